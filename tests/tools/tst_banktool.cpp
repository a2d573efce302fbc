/*
 * Tests the bank build tool's library directly. It covers building databases from a source folder
 * and dumping them back, the scrambled stored form, and refusing bad input with a short error that
 * names file, line and column and writes nothing. It also covers keeping score history, CSV
 * encodings and line numbers, the summary and key-spread report, and rebuilding while an old
 * write-ahead journal lies about. EditableSource gives each test its own copy of the fixture
 * source to change one line at a time. buildError and checkError turn a thrown exception into its
 * message, or an empty string on success, so the two can be compared.
 */
#include "bank/BankDatabase.h"
#include "import/CsvFile.h"
#include "bank/KeyShares.h"
#include "bank/SourceReader.h"
#include "platform/Database.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/FieldCodec.h"
#include "store/Schema.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QStringEncoder>
#include <QtTest>

using namespace tiku;
using namespace tiku::bank;

namespace {

// A copy of the fixture source that a test may change.
class EditableSource {
public:
    // Copies the whole fixture tree into a temporary folder that is deleted along with this
    // object.
    EditableSource() { copyDir(QStringLiteral(TIKU_FIXTURE_BANK), dir.path()); }
    QString path() const { return dir.path(); }
    // The question CSV of the fixture's one bank, in its folder zkcg14.
    QString csvPath() const { return dir.filePath("zkcg14/questions.csv"); }
    void writeCsv(const QByteArray &bytes) { write(csvPath(), bytes); }
    // Replaces one line (1-based) of a file of the source.
    void replaceLine(const QString &file, int line, const QByteArray &text)
    {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(f.fileName()));
        QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        // Splitting on '\n' alone leaves any '\r' on the untouched lines, so the join writes back
        // every other line byte for byte.
        lines[line - 1] = text;
        write(f.fileName(), lines.join('\n'));
    }
    void replaceLine(int line, const QString &text) { replaceLine("zkcg14/questions.csv", line, text.toUtf8()); }

private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A short write counts as a failure just like a failed open and stops the run.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    // Recurses into subfolders so pictures referenced from the CSV are copied too.
    static void copyDir(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        for (const QFileInfo &fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (fi.isDir())
                copyDir(fi.filePath(), to + '/' + fi.fileName());
            else
                QFile::copy(fi.filePath(), to + '/' + fi.fileName());
        }
    }
    QTemporaryDir dir;
};

// Builds into `data` with scores not kept and returns the exception text; an empty result means
// the build succeeded.
QString buildError(const QString &source, const QString &data)
{
    try {
        BuildFromSource(source, data, false);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The same for the check, which writes nothing, so a test can require check and build to refuse
// with the very same words.
QString checkError(const QString &source)
{
    try {
        CheckSource(source);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void copyFile(const QString &from, const QString &to)
{
    // The target is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

} // namespace

class BankToolTest : public QObject {
    Q_OBJECT

private slots:
    // Round trip: source to databases to a dumped source, read again. Settings, bank fields,
    // chapters and every question must match, and a mismatch is reported by question id.
    void buildThenDumpGivesBackTheSource()
    {
        const Source original = ReadSource(TIKU_FIXTURE_BANK);
        QTemporaryDir work;
        BuildDatabases(original, work.filePath("data"), false);
        WriteSource(ReadDatabases(work.filePath("data")), work.filePath("dump"));
        const Source again = ReadSource(work.filePath("dump"));
        QCOMPARE(again.settings, original.settings);
        QCOMPARE(again.banks.size(), original.banks.size());
        const SourceBank &a = original.banks.front(), &b = again.banks.front();
        QCOMPARE(b.code, a.code);
        QCOMPARE(b.table, a.table);
        QCOMPARE(b.title, a.title);
        QCOMPARE(b.chapters, a.chapters);
        QCOMPARE(b.questions.size(), a.questions.size());
        for (size_t i = 0; i < a.questions.size(); ++i)
            QVERIFY2(b.questions[i] == a.questions[i], qPrintable(QString("question %1").arg(a.questions[i].id)));
    }

    // Checks the built fixture's stored columns for question 2 and others, the chapter rows, the
    // statistics row, the names the build gives its tables and indexes, and a fresh score file.
    void storedFormIsScrambledWithFreshHistory()
    {
        test::FixtureFolder folder;
        DbConnection db(folder.dataPath("test.dat"));
        const QueryResult r =
            db.query("select tm, jx, da, tx, selnum, rightnum, bz, havesel, pic is null from zkcg14zhjcb where id=2");
        const QVariantList row = r.rows.first();
        const CodecAlphabets a = BuildCodecAlphabets();
        // The raw column must not contain the plain text; decoding it with the alphabets gives
        // back the source text, newline included.
        QVERIFY(!row[0].toString().contains("多选"));
        QCOMPARE(DecodeQuestionText(row[0].toString(), a), QStringLiteral("多选题一\n第二行"));
        QCOMPARE(DecodeExplanation(row[1].toString(), a), QStringLiteral("解析二，含\"引号\""));
        QCOMPARE(row[2].toString(), QStringLiteral("135")); // "ECA" stored ascending
        QCOMPARE(row[3].toInt(), 2);                        // "多项选择" may be named
        QCOMPARE(row[4].toInt(), 1);
        QCOMPARE(row[5].toInt(), 1);
        QCOMPARE(row[6].toInt(), 0);
        QCOMPARE(row[7].toInt(), 0);
        QCOMPARE(row[8].toInt(), 1);
        QCOMPARE(db.scalar("select da from zkcg14zhjcb where id=3").toString(), QStringLiteral("2")); // "b" = 错误
        // An empty explanation is stored empty, not as an encoded empty string.
        QVERIFY(db.scalar("select jx from zkcg14zhjcb where id=3").toString().isEmpty());
        QImage picture;
        // The picture column holds image bytes Qt can load, wider than 100 pixels.
        QVERIFY(picture.loadFromData(db.scalar("select pic from zkcg14zhjcb where id=4").toByteArray()));
        QVERIFY(picture.width() > 100);
        QCOMPARE(db.query("select zjh from zhang where tbn='zkcg14' order by rowid").rows.size(), 3);
        QCOMPARE(db.scalar("select stat from sqlite_stat1 where tbl='zkcg14zhjcb_flags'").toString(),
                 schema::kFlagStatistics);
        // A bank's table name may not end like a name the build makes of it: the endings refused
        // must cover every index and table beside the bank's own view.
        const QStringList refused = schema::kQuestionIndexSuffixes + schema::kQuestionTableSuffixes;
        // The "sql is not null" filter drops SQLite's automatic indexes, which have no SQL text.
        // Every other made table or index must carry one of the refused endings.
        for (const QVariantList &made :
             db.query("select name from sqlite_master where type in ('index','table') and "
                      "sql is not null and name not like 'sqlite%' and name not in ('zhang','tiku_banks')")
                 .rows)
            QVERIFY2(std::any_of(refused.begin(), refused.end(),
                                 [&](const QString &ending) { return made[0].toString().endsWith(ending); }),
                     qPrintable(made[0].toString()));
        // A build without kept scores leaves no score rows and exactly one regid row.
        DbConnection scores(folder.dataPath("score.dat"));
        QCOMPARE(scores.scalar("select count(*) from score").toInt(), 0);
        QCOMPARE(scores.scalar("select count(*) from regid").toInt(), 1);
        QVERIFY(scores.scalar("select MyTel from regid").toString() != QStringLiteral("测试工作室"));
    }

    // Each row gives the source file to change, the 1-based line to replace, the new bytes and a
    // piece of the expected error text.
    void badInputIsRefusedAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QString>("expected");
        const QString csv = "zkcg14/questions.csv", bank = "zkcg14/bank.json", settings = "settings.json";
        QTest::newRow("unknown type") << csv << 2 << QByteArray("1,1,填空题,题,甲,乙,丙,丁,,B,解,点,1,")
                                      << "questions.csv:2: 列 type";
        QTest::newRow("single with two letters")
            << csv << 2 << QByteArray("1,1,1,题,甲,乙,丙,丁,,AB,解,点,1,") << "questions.csv:2: 列 answer";
        QTest::newRow("multiple with one letter")
            << csv << 2 << QByteArray("1,1,2,题,甲,乙,丙,丁,,A,解,点,1,") << "questions.csv:2: 列 answer";
        QTest::newRow("absent option") << csv << 2 << QByteArray("1,1,1,题,甲,乙,丙,丁,,E,解,点,1,")
                                       << "E 选项没有内容";
        QTest::newRow("not a letter") << csv << 2 << QByteArray("1,1,1,题,甲,乙,丙,丁,,F,解,点,1,") << "不是 A–E";
        QTest::newRow("true/false with C") << csv << 2 << QByteArray("1,1,3,题,,,,,,C,解,点,1,") << "判断题的答案";
        QTest::newRow("chapter out of range")
            << csv << 2 << QByteArray("1,4,1,题,甲,乙,丙,丁,,A,解,点,1,") << "questions.csv:2: 列 chapter";
        QTest::newRow("chapter zero") << csv << 2 << QByteArray("1,0,1,题,甲,乙,丙,丁,,A,解,点,1,") << "列 chapter";
        QTest::newRow("duplicate id") << csv << 2 << QByteArray("6,1,1,题,甲,乙,丙,丁,,A,解,点,1,")
                                      << "questions.csv:8: 列 id: 试题号 6 重复";
        QByteArray manyRows = "1,1,1,题,甲,乙,丙,丁,,A,解,点,1,";
        for (int id = 1001; id <= 3000; ++id) // more than the writer takes at once, so reading goes on meanwhile
            manyRows += "\n" + QByteArray::number(id == 1001 ? 1 : id) + ",1,1,题,甲,乙,丙,丁,,A,解,点,1,";
        QTest::newRow("duplicate id among many rows")
            << csv << 2 << manyRows << "questions.csv:3: 列 id: 试题号 1 重复";
        QTest::newRow("missing picture") << csv << 2 << QByteArray("1,1,1,题,甲,乙,丙,丁,,A,解,点,1,pictures/none.png")
                                         << "列 picture";
        // bank.json exists but is no image, so the picture is found and then fails to decode.
        QTest::newRow("undecodable picture")
            << csv << 2 << QByteArray("1,1,1,题,甲,乙,丙,丁,,A,解,点,1,bank.json") << "无法解码";
        QTest::newRow("character outside code page 936")
            << csv << 2 << QByteArray("1,1,1,题😀,甲,乙,丙,丁,,A,解,点,1,") << "列 question";
        QTest::newRow("unclosed quote") << csv << 2 << QByteArray("1,1,1,\"题,甲,乙,丙,丁,,A,解,点,1,") << "引号";
        QTest::newRow("missing column") << csv << 1
                                        << QByteArray(
                                               "id,chapter,type,question,A,B,C,D,E,explanation,point,paper,picture")
                                        << "questions.csv:1: 列 answer";
        QTest::newRow("a cell more than the header") << csv << 2 << QByteArray("1,1,1,题,甲,乙,丙,丁,,B,解,点,1,,多余")
                                                     << "questions.csv:2: 第 2 行有 15 个单元格，而标题行有 14 个";
        QTest::newRow("a cell less than the header") << csv << 2 << QByteArray("1,1,1,题,甲,乙,丙,丁,,B,解,点,1")
                                                     << "questions.csv:2: 第 2 行有 13 个单元格，而标题行有 14 个";
        QTest::newRow("row neither UTF-8 nor GB18030")
            << csv << 5 << QByteArray("3,2,3,判断题\xFF\xFF,,,,,,b,,,2,") << "questions.csv:5: 这一行不是 UTF-8 编码";
        // A 2,000,000-character cell in the type column: the error gives its length and, as the
        // test below checks, stays under 300 characters.
        QTest::newRow("huge cell quoted short")
            << csv << 2 << "1,1," + QByteArray(2000000, 'x') + ",题,甲,乙,丙,丁,,A,解,点,1,"
            << "（共 2000000 个字符）";
        // 4294967386 is 90 more than 2^32, so it fits no 32-bit field.
        QTest::newRow("minutes beyond 32 bits") << settings << 2 << QByteArray(R"(  "Tt": 4294967386, "Tj": 30,)")
                                                << "settings.json:2: 列 Tt: 4294967386 超出范围";
        // A number in exponent form is range-checked too and shown as 1e+20.
        QTest::newRow("minutes in exponent form")
            << settings << 2 << QByteArray(R"(  "Tt": 1e20, "Tj": 30,)") << "settings.json:2: 列 Tt: 1e+20 超出范围";
        QTest::newRow("JSON syntax")
            << settings << 3
            << QByteArray(R"(  "MNdaixt": 16 "MNduoxt": 10, "MNpaixt": 0, "MNbudxt": 0, "MNalixt": 4,)")
            << "settings.json:3: JSON 格式错误";
        // The JSON line holds bytes that are not valid UTF-8, and unlike the CSV no other encoding
        // is tried.
        QTest::newRow("JSON not UTF-8") << bank << 4 << QByteArray("  \"title\": \"\xB2\xC6\xB9\xDC\",")
                                        << "bank.json:4: 这一行不是 UTF-8 编码";
        QTest::newRow("table name not plain")
            << bank << 3 << QByteArray(R"(  "table": "q; drop table zhang",)") << "表名只能由";
        QTest::newRow("table name a keyword")
            << bank << 3 << QByteArray(R"(  "table": "order",)") << "bank.json:3: 列 table: 表名 order 是 SQL 关键字";
        QTest::newRow("table name of SQLite's")
            << bank << 3 << QByteArray(R"(  "table": "sqlite_q",)") << "bank.json:3: 列 table: 以 sqlite_ 开头";
        QTest::newRow("table name like an index") << bank << 3 << QByteArray(R"(  "table": "zkcg14_session",)")
                                                  << "bank.json:3: 列 table: 表名不能以 _session 结尾";
        // "ZHANG" is refused although the program's table is "zhang", so the clash check ignores
        // case.
        QTest::newRow("table name of the program's")
            << bank << 3 << QByteArray(R"(  "table": "ZHANG",)") << "已被程序占用";
    }
    // The build goes into a data path that does not exist yet. The error must contain the expected
    // text, stay under 300 characters and equal the check's error, and the folder must never be
    // made.
    void badInputIsRefusedAndNothingIsWritten()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, expected);
        EditableSource source;
        source.replaceLine(file, line, replacement);
        QTemporaryDir work;
        const QString data = work.filePath("data");
        const QString error = buildError(source.path(), data);
        QVERIFY2(error.contains(expected), qPrintable(error.left(500)));
        QVERIFY2(error.size() < 300, qPrintable(error.left(500))); // never a whole cell
        QCOMPARE(checkError(source.path()), error);
        QVERIFY(!QFileInfo::exists(data));
    }

    // A refused build over a working folder must leave test.dat byte for byte as it was and
    // exactly two files in data/, so no temporary is left behind.
    void failedBuildLeavesOldFilesAsTheyWere()
    {
        test::FixtureFolder folder;
        QFile bank(folder.dataPath("test.dat"));
        QVERIFY(bank.open(QIODevice::ReadOnly));
        const QByteArray before = bank.readAll();
        bank.close();
        EditableSource source;
        source.replaceLine(2, "1,1,9,题,甲,乙,丙,丁,,A,解,点,1,");
        QVERIFY(!buildError(source.path(), folder.path() + "/data").isEmpty());
        QVERIFY(bank.open(QIODevice::ReadOnly));
        QCOMPARE(bank.readAll(), before);
        QCOMPARE(QDir(folder.path() + "/data").entryList(QDir::Files).size(), 2);
    }

    // Keeping scores leaves an existing score file's rows. A build without it writes a fresh file,
    // so the count drops from 1 to 0.
    void keepScoresLeavesTheHistory()
    {
        test::FixtureFolder folder;
        {
            // The inner block closes this connection before the build replaces the file.
            DbConnection scores(folder.dataPath("score.dat"));
            scores.execute("insert into score(练习方式) values('章节练习')");
        }
        BuildDatabases(ReadSource(TIKU_FIXTURE_BANK), folder.path() + "/data", true);
        DbConnection scores(folder.dataPath("score.dat"));
        QCOMPARE(scores.scalar("select count(*) from score").toInt(), 1);
        BuildDatabases(ReadSource(TIKU_FIXTURE_BANK), folder.path() + "/data", false);
        DbConnection fresh(folder.dataPath("score.dat"));
        QCOMPARE(fresh.scalar("select count(*) from score").toInt(), 0);
    }

    void spreadsheetEncodingsAreAccepted_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") << QByteArray("UTF-8");
        QTest::newRow("GB18030") << QByteArray() << QByteArray("GB18030");
    }
    // The same one-question CSV, written as UTF-8 with a BOM or as GB18030 without one, must read
    // back with its curly quotes intact.
    void spreadsheetEncodingsAreAccepted()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, encoding);
        EditableSource source;
        // The header lists the columns in a different order, picture first, and the type is given
        // by name with CRLF line ends, so columns are found by header name.
        const QString csv = "picture,id,chapter,type,question,A,B,C,D,E,answer,explanation,point,paper\r\n"
                            ",1,1,单项选择,“资本成本”是什么,甲,乙,丙,丁,,A,解析,点,1\r\n";
        QStringEncoder enc(encoding.constData());
        source.writeCsv(prefix + QByteArray(enc.encode(csv)));
        const Source s = ReadSource(source.path());
        QCOMPARE(s.banks.front().questions.size(), size_t(1));
        QCOMPARE(s.banks.front().questions.front().question, QStringLiteral("“资本成本”是什么"));
    }

    void csvRowsKnowTheirLinesAndKeepTheirBlanks_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("cell of two lines")
            << QByteArray("a,b\n\"x\ny\",z\n3,4\n") << QList<int>{1, 2, 4} << QStringList{"x\ny", "z"};
        QTest::newRow("blank lines") << QByteArray("a,b\r\n\r\n\r\nc,d") << QList<int>{1, 4} << QStringList{"c", "d"};
        QTest::newRow("blanks of unquoted cells")
            << QByteArray("a,b\n  x , y\t\n") << QList<int>{1, 2} << QStringList{"  x ", " y\t"};
    }
    void csvRowsKnowTheirLinesAndKeepTheirBlanks()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QList<int>, lines);
        QFETCH(QStringList, second);
        const QList<CsvRow> rows = ParseCsv(csv, "f.csv");
        QList<int> seen;
        for (const CsvRow &row : rows)
            seen << row.line;
        QCOMPARE(seen, lines);
        QCOMPARE(rows[1].fields, second);
    }

    // A title containing %1 and %2 must come out unchanged in the summary line.
    void summaryLineKeepsPercentSigns()
    {
        EditableSource source;
        source.replaceLine("zkcg14/bank.json", 4, R"(  "title": "财管%1%2",)");
        QCOMPARE(SummaryLine(CheckSource(source.path())), QStringLiteral("财管%1%2（zkcg14zhjcb）：3 章，6 题"));
    }

    // The spread of multiple-choice keys is told, never refused: a user's bank may spread them as it likes.
    void checkTellsHowKeysAreSpread()
    {
        // The same kind of title is used so the report lines are shown to keep it too.
        EditableSource source;
        source.replaceLine("zkcg14/bank.json", 4, R"(  "title": "财管%1",)");
        // Chapter 1 has multiple-choice keys of 2, 3, 3 and 4 letters, "ECA" counting as three.
        // Chapter 2 has a single choice with an E option and a true/false question. Chapter 3 has
        // a five-letter key and a single choice.
        source.writeCsv("id,chapter,type,question,A,B,C,D,E,answer,explanation,point,paper,picture\n"
                        "1,1,2,q,a,b,c,d,,AB,,,1,\n"
                        "2,1,2,q,a,b,c,d,,ABC,,,1,\n"
                        "3,1,2,q,a,b,c,d,e,ECA,,,1,\n"
                        "4,1,2,q,a,b,c,d,,ABCD,,,1,\n"
                        "5,2,1,q,a,b,c,d,e,E,,,1,\n"
                        "6,2,3,q,,,,,,A,,,1,\n"
                        "7,3,2,q,a,b,c,d,e,EDCBA,,,1,\n"
                        "8,3,1,q,a,b,c,d,,A,,,1,\n");
        KeyShares shares;
        QCOMPARE(SummaryLine(CheckSource(source.path(), &shares)), QStringLiteral("财管%1（zkcg14zhjcb）：3 章，8 题"));
        QCOMPARE(shares.banks().size(), 1);
        const BankChoiceCounts &bank = shares.banks().first();
        QCOMPARE(bank.byChapter.size(), size_t(3));
        // keysOfLength is indexed by key length 0 to 5: chapter 1 has one key of two letters, two
        // of three and one of four.
        QCOMPARE(bank.byChapter[0].keysOfLength, (std::array<int, 6>{0, 0, 1, 2, 1, 0}));
        // Two of the bank's five multiple-choice keys have three letters: 2 / 5 = 0.4.
        QCOMPARE(bank.total().share(3), 0.4);
        // Chapter 2 has no multiple choice, so its line only counts E options. Chapter 3 lists
        // every length up to five, zeros included. Rows 3, 5 and 7 fill E, giving 3 in all.
        QCOMPARE(shares.reportLines(),
                 (QStringList{
                     "财管%1 第 1 章：多项选择 4 题：两个答案 1 题（25%），三个答案 2 题（50%），四个答案 1 题（25%）；"
                     "有 E 选项的选择题 1 题",
                     "财管%1 第 2 章：有 E 选项的选择题 1 题",
                     "财管%1 第 3 章：多项选择 1 题：两个答案 0 题（0%），三个答案 0 题（0%），四个答案 0 题（0%），"
                     "五个答案 1 题（100%）；有 E 选项的选择题 1 题",
                     "财管%1 全部：多项选择 5 题：两个答案 1 题（20%），三个答案 2 题（40%），四个答案 1 题（20%），"
                     "五个答案 1 题（20%）；有 E 选项的选择题 3 题",
                 }));
    }

    // A rebuild while the program has the bank open, or after it was killed, must not let SQLite
    // lay the old bank's journal over the new one.
    void rebuildNeverBringsBackTheOldBank_data()
    {
        // When the old journal meets the rebuilt bank: while the program still has it open, after
        // a kill, or copied in after the build.
        QTest::addColumn<QString>("journal");
        QTest::newRow("program still has the bank open") << "open";
        QTest::newRow("program killed, its journal left") << "killed";
        QTest::newRow("old journal appears beside the new bank") << "after";
    }
    void rebuildNeverBringsBackTheOldBank()
    {
        QFETCH(QString, journal);
        test::FixtureFolder folder;
        const QString bank = folder.dataPath("test.dat");
        QTemporaryDir aside;
        // The database file with its write-ahead log and shared-memory files.
        const QStringList suffixes = {"", "-wal", "-shm"};
        // The program at work on v1: answers and an edited key sit in the WAL, not yet checkpointed.
        auto program = std::make_unique<DbConnection>(bank);
        // With automatic checkpoints off, the update below stays in the -wal file, as the next
        // check requires.
        program->scalar("pragma wal_autocheckpoint=0");
        program->execute("update zkcg14zhjcb set da='4', selnum=5 where id=1");
        QVERIFY(QFileInfo(bank + "-wal").size() > 0);
        // Snapshots all three files as they stand while the change is only in the log.
        for (const QString &suffix : suffixes)
            copyFile(bank + suffix, aside.filePath("test.dat" + suffix));
        if (journal != "open")
            program.reset(); // a clean close checkpoints: put back what a kill leaves
        // Puts back the snapshot, so the old log lies beside the old bank when the rebuild starts.
        if (journal == "killed")
            for (const QString &suffix : suffixes)
                copyFile(aside.filePath("test.dat" + suffix), bank + suffix);

        // v2: question 1 corrected, its key changed from B to C.
        EditableSource v2;
        v2.replaceLine(2, "1,1,单项选择,单选题一（已更正）,甲,乙,丙,丁,,C,解析一,知识点一,1,");
        // The rebuild keeps scores, as a user updating a bank would.
        BuildFromSource(v2.path(), folder.path() + "/data", true);
        // The old log and shared-memory files appear beside the new bank after it is built.
        if (journal == "after")
            for (const char *suffix : {"-wal", "-shm"})
                copyFile(aside.filePath("test.dat" + QString(suffix)), bank + suffix);

        // Opens the bank as the program does. It must be intact and show v2's key, C stored as
        // "3", not the "4" held in the old log.
        SessionState s;
        s.ProgramDir = folder.path();
        OpenBankDb(s);
        QCOMPARE(s.BankConn->scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(s.BankConn->scalar("select da from zkcg14zhjcb where id=1").toString(), QStringLiteral("3"));
        QCOMPARE(DecodeQuestionText(s.BankConn->scalar("select tm from zkcg14zhjcb where id=1").toString(),
                                    BuildCodecAlphabets()),
                 QStringLiteral("单选题一（已更正）"));
        CloseBankDb(s);
    }
};

QTEST_MAIN(BankToolTest)
#include "tst_banktool.moc"
