/*
 * Runs the bank tool as a separate process on a fresh fixture data folder and checks its exit
 * status and printed words for a dry-run import, a real import, an export, a re-import of that
 * export, two removes and a refused import. Steps that must not write are checked by comparing the
 * SHA-256 of the data folder's test.dat before and after.
 */
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QtTest>

namespace {

// Folder of import fixtures, one subfolder per case; the path is fixed when the tests are built.
const QString kFixtures = QStringLiteral(TIKU_IMPORT_FIXTURES);

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the tool with `args` and waits up to 60 s; a hang ends the whole run instead of returning
// a half-filled Outcome. Both streams are decoded as UTF-8, since the tool prints Chinese text.
Outcome runTool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(TIKU_BANK_TOOL), args);
    if (!p.waitForFinished(60000))
        tiku::test::failLoudly(QStringLiteral("tiku-bank did not finish: ") + args.join(u' '));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Hashes the whole file, so any change to test.dat, even one byte, gives a different digest.
QByteArray digestOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        tiku::test::failLoudly(QStringLiteral("cannot read %1").arg(path));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// The bank tool's import, export and remove as a candidate runs them: exit status and words.
class BankCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void importDryRunImportExportRemove()
    {
        tiku::test::FixtureFolder data;
        QTemporaryDir work;
        const QString dataDir = QFileInfo(data.dataPath("test.dat")).path();
        const QString input = QDir(kFixtures).filePath("word-text/bank.txt");
        const QByteArray before = digestOf(data.dataPath("test.dat"));

        // A dry run must report what it would import and leave test.dat byte for byte as it was.
        Outcome r = runTool({"import", input, dataDir, "--code", "mine", "--title", "我的题库", "--dry-run"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("可以导入 6 题，跳过 0 题。")), qPrintable(r.out));
        QCOMPARE(digestOf(data.dataPath("test.dat")), before);

        r = runTool({"import", input, dataDir, "--code", "mine", "--title", "我的题库", "--subject", "会计"});
        QCOMPARE(r.exitCode, 0);
        // The summary names the table made from the code "mine" as "minetk" and counts 6 questions
        // in 2 chapters.
        QVERIFY2(r.out.startsWith(QStringLiteral("已导入题库 我的题库（minetk）：6 题，2 章。")), qPrintable(r.out));

        r = runTool({"export", dataDir, "--code", "mine", work.filePath("out.xlsx")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFileInfo(work.filePath("out.xlsx")).size() > 0);

        // Importing the exported spreadsheet under the same code updates the bank in place: all 6
        // questions are still there, so all keep their history and none is deleted.
        r = runTool({"import", work.filePath("out.xlsx"), dataDir, "--code", "mine", "--title", "我的题库"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(
                     QStringLiteral("已更新题库 我的题库（minetk）：6 题，2 章；6 题保留了做题记录，删去 0 题。")),
                 qPrintable(r.out));

        r = runTool({"remove", dataDir, "--code", "mine"});
        QCOMPARE(r.exitCode, 0);
        // Once the bank is gone, a second remove exits with 1 and names the missing code on
        // standard error.
        r = runTool({"remove", dataDir, "--code", "mine"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("没有代码为 mine 的题库")), qPrintable(r.err));
    }

    void refusalSaysWhereAndWhyAndWritesNothing()
    {
        tiku::test::FixtureFolder data;
        const QString dataDir = QFileInfo(data.dataPath("test.dat")).path();
        const QByteArray before = digestOf(data.dataPath("test.dat"));
        const Outcome r = runTool({"import", QDir(kFixtures).filePath("refused-no-answer-column/bank.csv"), dataDir,
                                   "--code", "mine", "--title", "我的题库"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("bank.csv:1: 标题行缺少“答案”列")), qPrintable(r.err));
        QCOMPARE(digestOf(data.dataPath("test.dat")), before);
        QCOMPARE(runTool({"import", "x.csv", dataDir, "--code", "mine"}).exitCode, 2); // no title: usage
    }
};

QTEST_MAIN(BankCommandsTest)
#include "tst_bankcommands.moc"
