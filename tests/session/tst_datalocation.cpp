/*
 * Exercises ChooseDataLocation, which picks the data folder for a program installed as PREFIX/bin.
 * A data folder beside the program is used as it is; otherwise the copy under share/tiku/data is
 * copied into the user folder on first start, and later starts bring a changed installed bank into
 * the user's copy. Each test gets a fresh temporary tree from init, then checks the returned
 * folder and problem text along with database contents read directly. In the merged copy the
 * question text comes from the installed file, while the user's counts, marks, scores and imported
 * banks are kept.
 */
#include "bank/BankDatabase.h"
#include "banks/ChosenBank.h"
#include "bank/SourceReader.h"
#include "platform/Database.h"
#include "session/DataLocation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tiku;

// An installed program: PREFIX/bin without data/, the installed copy in PREFIX/share/tiku/data,
// and a user folder of its own.
class DataLocationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;
    // All three paths lie inside the temporary root. bin exists and is empty, installed holds the
    // fixture bank, and user does not exist yet.
    QString bin, installed, user;

    QString path(const QString &relative) const { return root->filePath(relative); }
    // Each call opens its own connection, so it reads the file as the previous step left it.
    static QVariant value(const QString &db, const QString &sql) { return DbConnection(db).scalar(sql); }
    static void exec(const QString &db, const QString &sql) { DbConnection(db).execute(sql); }

    void buildInstalledCopy(const QString &dir)
    {
        // A sound file goes next to the bank files, so the copy is seen to take more than the
        // databases.
        bank::BuildDatabases(bank::ReadSource(QStringLiteral(TIKU_FIXTURE_BANK)), dir, false);
        QFile wav(QDir(dir).filePath("mc2.wav"));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.write("RIFF-sound");
    }

private slots:
    void init()
    {
        root = std::make_unique<QTemporaryDir>();
        bin = path("usr/bin");
        installed = path("usr/share/tiku/data");
        user = path("home/.local/share/tiku");
        QDir().mkpath(bin);
        buildInstalledCopy(installed);
    }

    void installedCopyFollowsTheProgram()
    {
        // The last path component, bin, is replaced by share/tiku/data, and a trailing slash makes
        // no difference.
        QCOMPARE(InstalledDataDir("/usr/bin"), QStringLiteral("/usr/share/tiku/data"));
        QCOMPARE(InstalledDataDir("/opt/tiku/bin/"), QStringLiteral("/opt/tiku/share/tiku/data"));
    }

    void writableDataBesideTheProgramIsUsedAsItIs()
    {
        // Writable data beside the program wins, and the user folder is not even created.
        buildInstalledCopy(path("usr/bin/data"));
        const DataLocation where = ChooseDataLocation(bin, installed, user);
        QCOMPARE(where.folder, bin);
        QVERIFY(where.problem.isEmpty());
        QVERIFY(!QFileInfo::exists(user));
    }

    void firstStartCopiesTheInstalledDataIntoTheUsersFolder()
    {
        const DataLocation where = ChooseDataLocation(bin, installed, user);
        QCOMPARE(where.folder, user);
        QVERIFY(where.problem.isEmpty());
        for (const char *file : {"test.dat", "score.dat", "mc2.wav"})
            QVERIFY2(QFileInfo(user + "/data/" + file).isFile(), file);
        // The copy must be writable by its owner so that answers can be stored.
        QVERIFY(QFileInfo(user + "/data/test.dat").permissions() & QFile::WriteOwner);
        // The fixture bank's table holds six questions.
        QCOMPARE(value(user + "/data/test.dat", "select count(*) from zkcg14zhjcb").toInt(), 6);
    }

    void laterStartsKeepTheUsersHistory()
    {
        ChooseDataLocation(bin, installed, user);
        // History written after the first start must survive the second call.
        exec(user + "/data/test.dat", "update zkcg14zhjcb set selnum=4, rightnum=2 where id=1");
        exec(user + "/data/score.dat", "insert into score(练习方式) values('章节练习')");
        QCOMPARE(ChooseDataLocation(bin, installed, user).folder, user);
        QCOMPARE(value(user + "/data/test.dat", "select selnum from zkcg14zhjcb where id=1").toInt(), 4);
        QCOMPARE(value(user + "/data/score.dat", "select count(*) from score").toInt(), 1);
    }

    // A newer installed bank replaces the questions and keeps what the user did with them.
    void anUpgradedBankKeepsHistoryMarksAndScores()
    {
        ChooseDataLocation(bin, installed, user);
        const QString mine = user + "/data/test.dat";
        exec(mine, "update zkcg14zhjcb set selnum=5, rightnum=3, bz=1 where id=2");
        exec(mine, "update zkcg14zhjcb set selnum=2, rightnum=2 where id=3");
        exec(user + "/data/score.dat", "insert into score(练习方式) values('章节测试')");
        // The installed bank now differs three ways: id 2 has a new knowledge point, id 3 is gone,
        // and id 99 is new.
        exec(installed + "/test.dat", "update zkcg14zhjcb set zsd='新知识点' where id=2");
        exec(installed + "/test.dat", "delete from zkcg14zhjcb where id=3");
        exec(installed + "/test.dat", "insert into zkcg14zhjcb(id, tm, tx, zh) values(99, 'x', 1, 1)");

        const DataLocation where = ChooseDataLocation(bin, installed, user);
        QVERIFY2(where.problem.isEmpty(), qPrintable(where.problem));
        // Text comes from the installed bank, while counts and the mark for id 2 stay the user's.
        // Id 3 leaves along with its history, and the new id 99 starts at the stored value 1.
        QCOMPARE(value(mine, "select zsd from zkcg14zhjcb where id=2").toString(), QStringLiteral("新知识点"));
        QCOMPARE(value(mine, "select selnum from zkcg14zhjcb where id=2").toInt(), 5);
        QCOMPARE(value(mine, "select rightnum from zkcg14zhjcb where id=2").toInt(), 3);
        QCOMPARE(value(mine, "select bz from zkcg14zhjcb where id=2").toInt(), 1);
        QCOMPARE(value(mine, "select count(*) from zkcg14zhjcb where id=3").toInt(), 0);
        QCOMPARE(value(mine, "select selnum from zkcg14zhjcb where id=99").toInt(), 1);
        QCOMPARE(value(user + "/data/score.dat", "select count(*) from score").toInt(), 1);
        // The merge leaves no working file behind.
        QVERIFY(!QFileInfo::exists(mine + ".upgrading"));
    }

    // A bank the user imported is not in the installed file: it stays, with its history and chapters.
    void anUpgradeKeepsTheUsersOwnBanks()
    {
        ChooseDataLocation(bin, installed, user);
        const QString mine = user + "/data/test.dat";
        // A second bank is built into the user's existing data folder, as an import would add it.
        bank::BuildDatabases(bank::ReadSource(QStringLiteral(TIKU_FIXTURE_TWO_BANKS)), user + "/data", true);
        exec(mine, "update kj01tk set selnum=3, rightnum=2, bz=1 where id=2");
        exec(installed + "/test.dat", "update zkcg14zhjcb set zsd='新知识点' where id=2");

        const DataLocation where = ChooseDataLocation(bin, installed, user);
        QVERIFY2(where.problem.isEmpty(), qPrintable(where.problem));
        QCOMPARE(value(mine, "select zsd from zkcg14zhjcb where id=2").toString(), QStringLiteral("新知识点"));
        DbConnection db(mine);
        const QList<BankIdentity> banks = ReadBankList(db);
        QCOMPARE(banks.size(), 2);
        // The imported bank stays listed after the installed one.
        QCOMPARE(banks[1].table, QStringLiteral("kj01tk"));
        QCOMPARE(db.scalar("select group_concat(zjh, '|') from zhang where tbn='kj01'").toString(),
                 QStringLiteral("第一章 总论|第二章 会计政策"));
        // selnum 3, rightnum 2 and bz 1 joined as text give "321".
        QCOMPARE(
            db.scalar("select cast(selnum as int) || cast(rightnum as int) || bz from kj01tk where id=2").toString(),
            QStringLiteral("321"));
        QCOMPARE(db.scalar("select count(*) from kj01tk").toInt(), 3);
        // Its views and triggers came along: an answer is written through the view as before.
        db.execute("update kj01tk set selnum=4 where id=2");
        // The value written through kj01tk is read back through kj01tk_rows.
        QCOMPARE(db.scalar("select selnum from kj01tk_rows where id=2").toInt(), 4);
    }

    // Counts kept for a question whose key or options changed would be counts of another question.
    void aChangedKeyOrOptionRestartsTheCounts_data()
    {
        // Each row changes one column of id 2 in the installed bank, and restarts says whether the
        // user's counts give way.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("restarts");
        QTest::newRow("key") << "da='13'" << true;
        QTest::newRow("option A") << "A='新甲'" << true;
        QTest::newRow("option E emptied") << "E=''" << true;
        // An option that becomes null counts as changed, just as an emptied one does.
        QTest::newRow("option E dropped to null") << "E=null" << true;
        QTest::newRow("knowledge point") << "zsd='新知识点'" << false;
        QTest::newRow("paper") << "th=3" << false;
    }

    void aChangedKeyOrOptionRestartsTheCounts()
    {
        QFETCH(QString, change);
        QFETCH(bool, restarts);
        ChooseDataLocation(bin, installed, user);
        const QString mine = user + "/data/test.dat";
        // Id 1 gets the same counts but is left unchanged in the installed bank, so it shows that
        // only the changed question restarts.
        exec(mine, "update zkcg14zhjcb set selnum=5, rightnum=3, bz=1 where id in (1, 2)");
        exec(installed + "/test.dat", "update zkcg14zhjcb set " + change + " where id=2");

        QVERIFY(ChooseDataLocation(bin, installed, user).problem.isEmpty());
        const auto of = [](const QString &db, const char *column, int id) {
            return value(db, QString("select %1 from zkcg14zhjcb where id=%2").arg(column).arg(id)).toInt();
        };
        const QString installedBank = installed + "/test.dat";
        // A restarted count takes the installed bank's value for that question.
        QCOMPARE(of(mine, "selnum", 2), restarts ? of(installedBank, "selnum", 2) : 5);
        QCOMPARE(of(mine, "rightnum", 2), restarts ? of(installedBank, "rightnum", 2) : 3);
        QCOMPARE(of(mine, "bz", 2), 1); // the mark is the user's, not a count
        QCOMPARE(of(mine, "selnum", 1), 5);
        QCOMPARE(of(mine, "rightnum", 1), 3);
    }

    void aFailedCopyIsToldAndNamesTheFolder()
    {
        // A plain file at the user folder's path makes the copy fail.
        QFile blocker(path("home/.local/share/tiku"));
        QDir().mkpath(path("home/.local/share"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        const DataLocation where = ChooseDataLocation(bin, installed, user);
        // The message must say the copy failed and give the data folder in native separators.
        QVERIFY(where.problem.contains(QStringLiteral("无法")));
        QVERIFY(where.problem.contains(QDir::toNativeSeparators(user + "/data")));
    }

    void withNothingToCopyTheProgramFolderStays()
    {
        // Without share there is no installed copy, so the program's own folder is kept and no
        // problem is reported.
        QVERIFY(QDir(path("usr/share")).removeRecursively());
        const DataLocation where = ChooseDataLocation(bin, installed, user);
        QCOMPARE(where.folder, bin);
        QVERIFY(where.problem.isEmpty());
    }
};

QTEST_MAIN(DataLocationTest) // the fixture bank renders its picture with Qt Gui
#include "tst_datalocation.moc"
