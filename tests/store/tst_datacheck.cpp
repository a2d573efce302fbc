// The start-up check of the two data files: what it reports, what it advises, and that it
// leaves a file that fails exactly as it found it.
#include "platform/Database.h"
#include "store/DataCheck.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QtTest>

using namespace tiku;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(when, QFileDevice::FileModificationTime))
        qFatal("cannot set the time of %s", qPrintable(path));
}

// The bank and its log as a kill leaves them: answers committed into the log, maybe checkpointed.
QPair<QByteArray, QByteArray> killedWithAnswers(const QString &path, bool checkpointed)
{
    tiku::DbConnection db(path);
    db.execute("update zkcg14zhjcb set selnum=selnum+5, rightnum=rightnum+5");
    if (checkpointed)
        db.scalar("pragma wal_checkpoint(PASSIVE)");
    return {contents(path), contents(path + "-wal")};
}

} // namespace

class DataCheckTest : public QObject {
    Q_OBJECT

private slots:
    void damageIsReportedAndTheFileLeftAlone_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("file");     // the damaged file
        QTest::addColumn<QString>("expected"); // part of the message
        QTest::addColumn<QString>("advice");   // rebuild keeping scores (a damaged file moved aside first), or none
        const auto row = [](const char *name, const char *damage, const char *file, const char *expected,
                            const char *advice) {
            QTest::newRow(name) << QString(damage) << QString(file) << QString::fromUtf8(expected) << QString(advice);
        };
        row("empty test.dat", "empty", "test.dat", "test.dat（文件是空的）", "keep");
        row("test.dat not a database", "garble", "test.dat", "不是 SQLite 数据库文件", "keep");
        row("table missing from test.dat", "drop zhang", "test.dat", "缺少数据表 zhang", "keep");
        row("read-only test.dat", "read-only", "test.dat", "test.dat 是只读的", "none");
        row("read-only data folder", "read-only folder", "", "数据目录", "none");
        row("broken score.dat", "garble", "score.dat", "score.dat（不是 SQLite 数据库文件）", "keep");
        row("no score.dat", "remove", "score.dat", "找不到数据文件", "keep");
    }
    void damageIsReportedAndTheFileLeftAlone()
    {
        QFETCH(QString, damage);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        QFETCH(QString, advice);
        test::FixtureFolder folder;
        const QString dataDir = folder.path() + "/data";
        // As after a first start: the program has switched both files to WAL mode.
        for (const char *name : {"test.dat", "score.dat"})
            DbConnection(folder.dataPath(name)).scalar("select count(*) from sqlite_master");
        const QString path = folder.dataPath(file);
        if (damage == "empty")
            overwrite(path, {});
        else if (damage == "garble")
            overwrite(path, QByteArray(8192, '\x5a'));
        else if (damage == "drop zhang")
            DbConnection(path).execute("drop table zhang");
        else if (damage == "read-only")
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        else if (damage == "read-only folder")
            QVERIFY(QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::ExeOwner));
        else if (damage == "remove")
            QVERIFY(QFile::remove(path));
        const bool exists = !file.isEmpty() && QFileInfo::exists(path);
        const QByteArray before = exists ? contents(path) : QByteArray();

        const QString problem = DataFilesProblem(folder.path(), "zkcg14zhjcb", "/opt/tiku");
        QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (exists)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

        QVERIFY2(problem.contains(expected), qPrintable(problem));
        // The tool is named where it lies, with the data folder in use.
        const QString command =
            QDir::toNativeSeparators("/opt/tiku/tiku-bank") + " build bank " + QDir::toNativeSeparators(dataDir);
        QCOMPARE(problem.contains(command), advice != "none");
        QCOMPARE(problem.contains("--keep-scores"), advice == "keep");
        // Following the advice never loses a file: one still there is moved aside, not rebuilt over.
        const QString moveAside = "mv " + QDir::toNativeSeparators(path) + " ";
        QCOMPARE(problem.contains(moveAside), advice == "keep" && exists);
        if (exists) {
            QCOMPARE(contents(path), before);
            for (const char *journal : {"-wal", "-shm", "-journal"})
                QVERIFY2(!QFileInfo::exists(path + journal), journal);
        }
    }

    // A log replays over whatever file stands beside it: one written for another file is reported,
    // and both are left as they are; a log beside its own file passes.
    void aLogThatIsNotTheFilesIsReported_data()
    {
        QTest::addColumn<QString>("file");      // what stands beside the log
        QTest::addColumn<bool>("checkpointed"); // the log was copied into its file before the kill
        QTest::addColumn<bool>("fileNewer");
        QTest::addColumn<bool>("foreign");
        QTest::newRow("backup restored beside a newer log") << "backup" << false << true << true;
        QTest::newRow("backup restored beside a checkpointed log") << "backup" << true << true << true;
        QTest::newRow("another copy of the bank") << "other" << false << true << true;
        QTest::newRow("its own file after a kill") << "own" << false << false << false;
        QTest::newRow("its own file, checkpointed just before the kill") << "own" << true << true << false;
    }
    void aLogThatIsNotTheFilesIsReported()
    {
        QFETCH(QString, file);
        QFETCH(bool, checkpointed);
        QFETCH(bool, fileNewer);
        QFETCH(bool, foreign);
        test::FixtureFolder folder, other;
        const QString path = folder.dataPath("test.dat");
        tiku::DbConnection(path).scalar("select count(*) from sqlite_master"); // now in WAL mode
        const QByteArray backup = contents(path);
        tiku::DbConnection(other.dataPath("test.dat")).execute("update zkcg14zhjcb set selnum=7");
        const auto [own, log] = killedWithAnswers(path, checkpointed);
        QVERIFY(!QFileInfo::exists(path + "-wal")); // closing took the log in
        const QByteArray beside = file == "backup" ? backup
                                  : file == "own"  ? own
                                                   : contents(other.dataPath("test.dat"));
        overwrite(path, beside);
        overwrite(path + "-wal", log);
        const QDateTime logged = QDateTime::currentDateTime().addSecs(-600);
        setModified(path + "-wal", logged);
        setModified(path, logged.addSecs(fileNewer ? 60 : -60));

        const QString problem = DataFilesProblem(folder.path(), "zkcg14zhjcb", "/opt/tiku");
        QCOMPARE(problem.contains(QStringLiteral("test.dat-wal 不是为这个文件写的")), foreign);
        QVERIFY2(foreign || problem.isEmpty(), qPrintable(problem));
        if (foreign) {
            QVERIFY(problem.contains(QStringLiteral("mv ") + path + "-wal "));
            QVERIFY(!problem.contains("tiku-bank")); // a rebuild would lose the history
        }
        QCOMPARE(contents(path), beside);
        QCOMPARE(contents(path + "-wal"), log);
    }

    void intactFilesPass()
    {
        test::FixtureFolder folder;
        QCOMPARE(DataFilesProblem(folder.path(), "zkcg14zhjcb", folder.path()), QString());
    }
};

QTEST_MAIN(DataCheckTest)
#include "tst_datacheck.moc"
