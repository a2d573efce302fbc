/*
 * Tests importing question banks from files into a bank database, checked against expected text
 * kept in each fixture folder, plus updates, refusals, export and removal. The helpers around the
 * tests work in pairs: requestFor and inputOf build an import from a fixture folder, succeeded
 * unwraps its outcome, dump decodes what got stored, digestOf hashes a file for byte-for-byte
 * checks, and setHistory and historyOf write and read a question's selnum, rightnum and bz. Each
 * test makes its own FixtureFolder whose test.dat already lists a bank coded zkcg14, so imports
 * always land beside that bank and never replace it.
 */
#include "errors/FailureWords.h"
#include "import/BankExport.h"
#include "import/BankImport.h"
#include "import/ImportReport.h"
#include "platform/Database.h"
#include "store/BankList.h"
#include "store/BankQuestions.h"
#include "store/QuestionRules.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace tiku;

namespace {

// The build defines TIKU_IMPORT_FIXTURES as the folder whose subfolders each hold one import case.
const QString kFixtures = QStringLiteral(TIKU_IMPORT_FIXTURES);

// Every request uses the same title and subject and only varies the file and code; code "mine" is
// stored in table minetk, as the last test shows.
ImportRequest requestFor(const QString &path, const QString &code = QStringLiteral("mine"))
{
    return ImportRequest{path, code, QStringLiteral("我的题库"), QStringLiteral("会计"), {}};
}

// The bank as stored, decoded: what a golden file holds after the import's own report.
QStringList dump(const QString &bankFile, const QString &code)
{
    // Read-only, so dumping a bank cannot change the file that later checks compare.
    DbConnection db(bankFile, DbConnection::Mode::ReadOnly);
    QStringList lines;
    // Only the bank with the asked code is written out, so the zkcg14 bank that every data file
    // starts with stays out of the expected text.
    for (const BankIdentity &b : ListBanks(db)) {
        if (b.code != code)
            continue;
        lines << QStringLiteral("题库 %1｜%2｜%3｜%4").arg(b.code, b.table, b.title, b.subject);
        const QStringList chapters = BankChapters(db, code);
        // Chapters are numbered from 1 in the order BankChapters returns them.
        for (qsizetype i = 0; i < chapters.size(); ++i)
            lines << QStringLiteral("章 %1：%2").arg(i + 1).arg(chapters[i]);
        ForEachPlainQuestion(db, b.table, [&](PlainQuestion &&q) {
            QStringList options;
            for (const QString &o : q.options)
                options << o;
            // One line per question with answer digits shown as letters; a picture appears only as
            // its byte count, so a picture of another content but the same size would not show up
            // here.
            lines << QStringLiteral("%1｜章%2｜型%3｜%4｜%5｜答案 %6｜%7｜%8｜图 %9")
                         .arg(QString::number(q.id), QString::number(q.chapter), QString::number(q.type), q.question,
                              options.join(QStringLiteral("/")), AnswerDigitsToLetters(q.answer), q.explanation,
                              q.point, QString::number(q.picture.size()));
        });
    }
    return lines;
}

QString inputOf(const QString &folder)
{
    // Exactly one bank.* file is required, otherwise the test fails, so a case can never be read
    // from the wrong file.
    const QStringList files = QDir(folder).entryList({"bank.*"}, QDir::Files);
    if (files.size() != 1)
        test::failLoudly(QStringLiteral("%1 must hold one bank.* file").arg(folder));
    return QDir(folder).filePath(files.first());
}

QByteArray digestOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        test::failLoudly(QStringLiteral("cannot read %1").arg(path));
    // SHA-256 of the whole file, so any change of even one byte shows.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// On a refusal the test fails with the refusal's words; otherwise the imported or exported value
// is returned.
template <typename T> T succeeded(const std::variant<T, Failure> &outcome)
{
    if (const auto *failure = std::get_if<Failure>(&outcome))
        test::failLoudly(QStringLiteral("refused: ") + FailureWords(*failure));
    return std::get<T>(outcome);
}

// The table name goes into the SQL text and the values are bound, setting one question's history
// directly before a reimport.
void setHistory(const QString &bankFile, const QString &table, int id, int selnum, int rightnum, int bz)
{
    DbConnection db(bankFile);
    db.execute(QStringLiteral("update %1 set selnum=?, rightnum=?, bz=? where id=?").arg(table),
               {selnum, rightnum, bz, id});
}

// Only the first matching row counts; with no row the list is empty, so a comparison against three
// values fails instead of reading past the end.
QVariantList historyOf(const QString &bankFile, const QString &table, const QString &where)
{
    DbConnection db(bankFile, DbConnection::Mode::ReadOnly);
    const auto rows = db.query(QStringLiteral("select selnum, rightnum, bz from %1 where %2").arg(table, where)).rows;
    return rows.isEmpty() ? QVariantList{} : QVariantList{rows[0][0].toInt(), rows[0][1].toInt(), rows[0][2].toInt()};
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as a failure just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        test::failLoudly(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

class BankImportTest : public QObject {
    Q_OBJECT

private slots:
    // Each folder of the fixtures holds a bank.* file and what importing it gives: the import's
    // report and the stored bank, or the refusal.
    void goldenFolders_data()
    {
        QTest::addColumn<QString>("folder");
        // One row per subfolder, named after it, so a new case folder is picked up without
        // changing this file.
        for (const QString &name : QDir(kFixtures).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QTest::newRow(qPrintable(name)) << QDir(kFixtures).filePath(name);
    }
    void goldenFolders()
    {
        QFETCH(QString, folder);
        // A fresh data folder per row keeps one case's import from becoming an update in the next.
        test::FixtureFolder data;
        const QString bankFile = data.dataPath("test.dat");
        const ImportRequest request = requestFor(inputOf(folder));
        const auto outcome = ImportBank(request, bankFile);
        QStringList lines;
        if (const auto *failure = std::get_if<Failure>(&outcome))
            lines << QStringLiteral("拒绝：") + FailureWords(*failure).replace(folder + u'/', QString());
        else
            lines << ImportResultLines(request, std::get<ImportResult>(outcome)) << dump(bankFile, request.code);
        // Lines end with a newline, the last one too, so the result compares whole with the
        // expected file's text.
        const QString actual = lines.join(u'\n') + u'\n';
        const QString expectedPath = QDir(folder).filePath("expected.txt");
        // With TIKU_WRITE_GOLDEN set, expected.txt is first overwritten with this run's output,
        // which then passes; this is how expected files are regenerated.
        if (qEnvironmentVariableIsSet("TIKU_WRITE_GOLDEN"))
            writeFile(expectedPath, actual.toUtf8());
        QFile expected(expectedPath);
        QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(expectedPath));
        QCOMPARE(actual, QString::fromUtf8(expected.readAll()));
        // The preview tells the same before anything is written.
        const auto preview = PreviewImport(request);
        if (const auto *failure = std::get_if<Failure>(&outcome))
            QCOMPARE(FailureWords(std::get<Failure>(preview)), FailureWords(*failure));
        else
            QCOMPARE(ImportPreviewLines(std::get<ImportPreview>(preview)),
                     ImportPreviewLines(std::get<ImportResult>(outcome).imported));
    }

    void refusedImportLeavesTheBankFileByteForByte_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("code");
        // The first two inputs fail on their files; the last two reuse csv-gbk, which imports
        // elsewhere, so the refusal comes from the code alone: one starts with a digit, the other
        // holds a blank.
        QTest::newRow("nothing to import") << "refused-nothing-good"
                                           << "mine";
        QTest::newRow("a header without answers") << "refused-no-answer-column"
                                                  << "mine";
        QTest::newRow("a code that is no table name") << "csv-gbk"
                                                      << "9lives";
        QTest::newRow("a code of letters and blanks") << "csv-gbk"
                                                      << "my bank";
    }
    void refusedImportLeavesTheBankFileByteForByte()
    {
        QFETCH(QString, input);
        QFETCH(QString, code);
        test::FixtureFolder data;
        const QString bankFile = data.dataPath("test.dat");
        // An earlier import makes the refused one an update of a bank with history.
        succeeded(ImportBank(requestFor(inputOf(QDir(kFixtures).filePath("word-text"))), bankFile));
        const QByteArray before = digestOf(bankFile);
        QVERIFY(std::holds_alternative<Failure>(
            ImportBank(requestFor(inputOf(QDir(kFixtures).filePath(input)), code), bankFile)));
        // Besides the unchanged hash, no SQLite rollback journal may be left beside the file.
        QCOMPARE(digestOf(bankFile), before);
        QVERIFY(!QFileInfo::exists(bankFile + "-journal"));
    }

    // Names go into the bank list as they are: they must be code page 936 text too.
    void requestIsCheckedBeforeTheFile()
    {
        ImportRequest request = requestFor(inputOf(QDir(kFixtures).filePath("csv-gbk")));
        // An emoji lies outside code page 936, so the request is refused and the words name its
        // code point.
        request.title = QStringLiteral("我的😀题库");
        const auto preview = PreviewImport(request);
        QVERIFY(std::holds_alternative<Failure>(preview));
        QCOMPARE(std::get<Failure>(preview).kind, FailureKind::Refused);
        QVERIFY(FailureWords(std::get<Failure>(preview)).contains(QStringLiteral("U+1F600")));
        // A title of blanks alone is refused as well.
        request.title = QStringLiteral("  ");
        QVERIFY(std::holds_alternative<Failure>(PreviewImport(request)));
    }

    void reimportKeepsHistoryOfTheSameQuestions_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::newRow("by id") << true;
        QTest::newRow("by stem and options") << false;
    }
    void reimportKeepsHistoryOfTheSameQuestions()
    {
        QFETCH(bool, numbered);
        test::FixtureFolder data;
        QTemporaryDir work;
        const QString bankFile = data.dataPath("test.dat");
        const QString csv = work.filePath("bank.csv");
        // With 序号 the file carries its own ids; without it questions are matched by stem and
        // options.
        const QByteArray header = numbered ? "序号,题干,A,B,答案\n" : "题干,A,B,答案\n";
        const auto row = [&](int id, const char *stem, const char *answer) {
            return (numbered ? QByteArray::number(id) + ',' : QByteArray()) + stem + ",甲,乙," + answer + '\n';
        };
        // Three questions: one to keep, one to drop, one whose answer will change.
        writeFile(csv, header + row(1, "留下的题", "A") + row(2, "删去的题", "B") + row(3, "改了答案的题", "A"));
        const ImportResult first = succeeded(ImportBank(requestFor(csv), bankFile));
        QVERIFY(!first.updated);
        // A second bank imported after mine lets the last check see that an update keeps mine in
        // its place.
        succeeded(ImportBank(requestFor(inputOf(QDir(kFixtures).filePath("csv-gbk")), "other"), bankFile));
        // Histories as selnum, rightnum, bz: question 1 gets 4, 3, 1, question 2 gets 2, 1, 0,
        // question 3 gets 3, 2, 1.
        setHistory(bankFile, first.table, 1, 4, 3, 1);
        setHistory(bankFile, first.table, 2, 2, 1, 0);
        setHistory(bankFile, first.table, 3, 3, 2, 1);
        // The same file again, one question gone, one new, one with another key.
        writeFile(csv, header + row(5, "新的题", "B") + row(1, "留下的题", "A") + row(3, "改了答案的题", "B"));
        const ImportResult second = succeeded(ImportBank(requestFor(csv), bankFile));
        QVERIFY(second.updated);
        QCOMPARE(second.table, first.table);
        QCOMPARE(second.keptHistory, 2);
        QCOMPARE(second.removed, 1);
        DbConnection db(bankFile, DbConnection::Mode::ReadOnly);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from %1").arg(second.table)).toInt(), 3);
        // Kept by id or by stem and options alike; the key is the file's.
        const int kept = numbered ? 1 : 2;
        const int changed = 3;
        QCOMPARE(historyOf(bankFile, second.table, QStringLiteral("id=%1").arg(kept)), (QVariantList{4, 3, 1}));
        QCOMPARE(historyOf(bankFile, second.table, QStringLiteral("id=%1").arg(changed)), (QVariantList{3, 2, 1}));
        // The new key B is stored as the digit 2 while the history from before is kept.
        QCOMPARE(db.scalar(QStringLiteral("select da from %1 where id=%2").arg(second.table).arg(changed)).toString(),
                 QStringLiteral("2"));
        const int fresh = numbered ? 5 : 1;
        // A question new to the bank starts from 1, 1, 0 rather than an empty history.
        QCOMPARE(historyOf(bankFile, second.table, QStringLiteral("id=%1").arg(fresh)), (QVariantList{1, 1, 0}));
        // The banks beside it are untouched, and it keeps its place among them.
        QStringList codes;
        for (const BankIdentity &b : ListBanks(db))
            codes << b.code;
        // zkcg14 first, then mine, then other: the update did not move mine behind the bank
        // imported after it.
        QCOMPARE(codes, (QStringList{"zkcg14", "mine", "other"}));
    }

    void exportThenImportGivesTheSameBank()
    {
        test::FixtureFolder data;
        QTemporaryDir work;
        const QString bankFile = data.dataPath("test.dat");
        const ImportResult imported =
            succeeded(ImportBank(requestFor(inputOf(QDir(kFixtures).filePath("xlsx-synonyms"))), bankFile));
        // The export reports as many questions as the import stored and writes pictures beside the
        // workbook, in a folder named after it, one file per question id.
        QCOMPARE(succeeded(ExportBank(bankFile, "mine", work.filePath("out.xlsx"))), imported.imported.questions);
        QVERIFY(QFileInfo::exists(work.filePath("out_图片/10.png")));
        succeeded(ImportBank(requestFor(work.filePath("out.xlsx"), "again"), bankFile));
        QStringList first = dump(bankFile, "mine"), second = dump(bankFile, "again");
        // The first dump line names the code and table, which differ between the two banks, so it
        // is dropped before comparing.
        first.removeFirst();
        second.removeFirst();
        QCOMPARE(second, first);
        // The shipped fixture bank exports and comes back too, pictures and all.
        succeeded(ExportBank(bankFile, "zkcg14", work.filePath("shipped.xlsx")));
        succeeded(ImportBank(requestFor(work.filePath("shipped.xlsx"), "shipped"), bankFile));
        DbConnection db(bankFile, DbConnection::Mode::ReadOnly);
        // The round trip of the shipped bank keeps the same number of questions with pictures.
        QCOMPARE(db.scalar("select count(*) from shippedtk where pic is not null").toInt(),
                 db.scalar("select count(*) from zkcg14zhjcb where pic is not null").toInt());
        QCOMPARE(BankChapters(db, "shipped"), BankChapters(db, "zkcg14"));
    }

    void removeBankDropsEverythingOfItAndNothingElse()
    {
        test::FixtureFolder data;
        const QString bankFile = data.dataPath("test.dat");
        // score.dat is hashed before anything happens, to show that removing a bank leaves it
        // alone.
        const QByteArray scores = digestOf(data.dataPath("score.dat"));
        const ImportResult r =
            succeeded(ImportBank(requestFor(inputOf(QDir(kFixtures).filePath("word-text"))), bankFile));
        {
            // The connection is closed at the end of this block, before RemoveBank opens the file.
            DbConnection db(bankFile);
            // The program makes the tally on first opening; it goes with the bank.
            db.scalar(QStringLiteral("select count(*) from %1").arg(r.table));
        }
        RemoveBank(bankFile, "mine");
        DbConnection db(bankFile, DbConnection::Mode::ReadOnly);
        // Nothing named from minetk remains, no chapter rows for mine, and only the shipped bank
        // is listed, while its questions are still there.
        QCOMPARE(db.scalar("select count(*) from sqlite_master where name like 'minetk%'").toInt(), 0);
        QCOMPARE(db.scalar("select count(*) from zhang where tbn='mine'").toInt(), 0);
        QCOMPARE(ListBanks(db).size(), 1);
        QVERIFY(db.scalar("select count(*) from zkcg14zhjcb").toInt() > 0);
        QCOMPARE(digestOf(data.dataPath("score.dat")), scores);
        // Removing a bank that is no longer there throws a DbError of kind Refused.
        try {
            RemoveBank(bankFile, "mine");
            QFAIL("a second removal must be refused");
        } catch (const DbError &e) {
            QCOMPARE(e.failure().kind, FailureKind::Refused);
        }
    }

    void olderBankListGetsItsSubjectColumn()
    {
        test::FixtureFolder data;
        const QString bankFile = data.dataPath("test.dat");
        {
            DbConnection db(bankFile);
            // The bank list is rebuilt without its subject column, and ListBanks then gives an
            // empty subject for the existing bank.
            db.execute("create table old_banks as select tbn, tablename, title from tiku_banks");
            db.execute("drop table tiku_banks");
            db.execute("alter table old_banks rename to tiku_banks");
            QCOMPARE(ListBanks(db).first().subject, QString());
        }
        // Importing into the older list works and stores the new bank with its subject.
        succeeded(ImportBank(requestFor(inputOf(QDir(kFixtures).filePath("csv-gbk"))), bankFile));
        DbConnection db(bankFile, DbConnection::Mode::ReadOnly);
        const QList<BankIdentity> banks = ListBanks(db);
        QCOMPARE(banks.size(), 2);
        QCOMPARE(banks[1], (BankIdentity{"mine", "minetk", "我的题库", "会计"}));
    }
};

QTEST_MAIN(BankImportTest)
#include "tst_bankimport.moc"
