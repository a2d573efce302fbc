#include "bank/BankDatabase.h"
#include "bank/CsvFile.h"
#include "bank/SourceReader.h"
#include "platform/Database.h"
#include "store/FieldCodec.h"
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
    EditableSource()
    {
        copyDir(QStringLiteral(TIKU_FIXTURE_BANK), dir.path());
    }
    QString path() const { return dir.path(); }
    QString csvPath() const { return dir.filePath("zkcg14/questions.csv"); }
    void writeCsv(const QByteArray &bytes)
    {
        QFile f(csvPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Replaces one line of questions.csv (1-based).
    void replaceLine(int line, const QString &text)
    {
        QFile f(csvPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        lines[line - 1] = text.toUtf8();
        writeCsv(lines.join('\n'));
    }

private:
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

QString buildError(const QString &source, const QString &data)
{
    try {
        BuildDatabases(ReadSource(source), data, false);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

class BankToolTest : public QObject {
    Q_OBJECT

private slots:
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

    void storedFormIsScrambledWithFreshHistory()
    {
        test::FixtureFolder folder;
        DbConnection db(folder.dataPath("test.dat"));
        const QueryResult r = db.query("select tm, jx, da, tx, selnum, rightnum, bz, havesel, pic is null from zkcg14zhjcb where id=2");
        const QVariantList row = r.rows.first();
        const CodecAlphabets a = BuildCodecAlphabets();
        QVERIFY(!row[0].toString().contains("多选"));
        QCOMPARE(DecodeQuestionText(row[0].toString(), a), QStringLiteral("多选题一\n第二行"));
        QCOMPARE(DecodeExplanation(row[1].toString(), a), QStringLiteral("解析二，含\"引号\""));
        QCOMPARE(row[2].toString(), QStringLiteral("135")); // "ECA" stored ascending
        QCOMPARE(row[3].toInt(), 2);                       // "多项选择" may be named
        QCOMPARE(row[4].toInt(), 1);
        QCOMPARE(row[5].toInt(), 1);
        QCOMPARE(row[6].toInt(), 0);
        QCOMPARE(row[7].toInt(), 0);
        QCOMPARE(row[8].toInt(), 1);
        QCOMPARE(db.scalar("select da from zkcg14zhjcb where id=3").toString(), QStringLiteral("2")); // "b" = 错误
        QVERIFY(db.scalar("select jx from zkcg14zhjcb where id=3").toString().isEmpty());
        QImage picture;
        QVERIFY(picture.loadFromData(db.scalar("select pic from zkcg14zhjcb where id=4").toByteArray()));
        QVERIFY(picture.width() > 100);
        QCOMPARE(db.query("select zjh from zhang where tbn='zkcg14' order by rowid").rows.size(), 3);
        DbConnection scores(folder.dataPath("score.dat"));
        QCOMPARE(scores.scalar("select count(*) from score").toInt(), 0);
        QCOMPARE(scores.scalar("select count(*) from regid").toInt(), 1);
        QVERIFY(scores.scalar("select MyTel from regid").toString() != QStringLiteral("测试工作室"));
    }

    void badInputIsReportedAndNothingIsWritten_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown type") << 2 << "1,1,填空题,题,甲,乙,丙,丁,,B,解,点,1," << "questions.csv:2: 列 type";
        QTest::newRow("single with two letters") << 2 << "1,1,1,题,甲,乙,丙,丁,,AB,解,点,1," << "questions.csv:2: 列 answer";
        QTest::newRow("multiple with one letter") << 2 << "1,1,2,题,甲,乙,丙,丁,,A,解,点,1," << "questions.csv:2: 列 answer";
        QTest::newRow("absent option") << 2 << "1,1,1,题,甲,乙,丙,丁,,E,解,点,1," << "E 选项没有内容";
        QTest::newRow("not a letter") << 2 << "1,1,1,题,甲,乙,丙,丁,,F,解,点,1," << "不是 A–E";
        QTest::newRow("true/false with C") << 2 << "1,1,3,题,,,,,,C,解,点,1," << "判断题的答案";
        QTest::newRow("chapter out of range") << 2 << "1,4,1,题,甲,乙,丙,丁,,A,解,点,1," << "questions.csv:2: 列 chapter";
        QTest::newRow("chapter zero") << 2 << "1,0,1,题,甲,乙,丙,丁,,A,解,点,1," << "列 chapter";
        QTest::newRow("duplicate id") << 2 << "6,1,1,题,甲,乙,丙,丁,,A,解,点,1," << "试题号 6 重复";
        QTest::newRow("missing picture") << 2 << "1,1,1,题,甲,乙,丙,丁,,A,解,点,1,pictures/none.png" << "列 picture";
        QTest::newRow("undecodable picture") << 2 << "1,1,1,题,甲,乙,丙,丁,,A,解,点,1,bank.json" << "无法解码";
        QTest::newRow("character outside code page 936") << 2 << "1,1,1,题😀,甲,乙,丙,丁,,A,解,点,1," << "列 question";
        QTest::newRow("unclosed quote") << 2 << "1,1,1,\"题,甲,乙,丙,丁,,A,解,点,1," << "引号";
        QTest::newRow("missing column") << 1 << "id,chapter,type,question,A,B,C,D,E,explanation,point,paper,picture"
                                       << "questions.csv:1: 列 answer";
    }
    void badInputIsReportedAndNothingIsWritten()
    {
        QFETCH(int, line);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        EditableSource source;
        source.replaceLine(line, replacement);
        QTemporaryDir data;
        const QString error = buildError(source.path(), data.path());
        QVERIFY2(error.contains(expected), qPrintable(error));
        QCOMPARE(QDir(data.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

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

    void keepScoresLeavesTheHistory()
    {
        test::FixtureFolder folder;
        {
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
    void spreadsheetEncodingsAreAccepted()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, encoding);
        EditableSource source;
        const QString csv = "picture,id,chapter,type,question,A,B,C,D,E,answer,explanation,point,paper\r\n"
                            ",1,1,单项选择,“资本成本”是什么,甲,乙,丙,丁,,A,解析,点,1\r\n";
        QStringEncoder enc(encoding.constData());
        source.writeCsv(prefix + QByteArray(enc.encode(csv)));
        const Source s = ReadSource(source.path());
        QCOMPARE(s.banks.front().questions.size(), size_t(1));
        QCOMPARE(s.banks.front().questions.front().question, QStringLiteral("“资本成本”是什么"));
    }

    void multiLineCellsKeepTheirLineNumbers()
    {
        const QList<CsvRow> rows = ParseCsv("a,b\n\"x\ny\",z\n3,4\n", "f.csv");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].fields.first(), QStringLiteral("x\ny"));
        QCOMPARE(rows[1].line, 2);
        QCOMPARE(rows[2].line, 4);
    }

    void unsafeTableNameIsRefused()
    {
        EditableSource source;
        QFile meta(source.path() + "/zkcg14/bank.json");
        QVERIFY(meta.open(QIODevice::WriteOnly | QIODevice::Truncate));
        meta.write(R"({"code":"x","table":"q; drop table zhang","title":"t","chapters":["c"]})");
        meta.close();
        QVERIFY(buildError(source.path(), QTemporaryDir().path()).contains("表名"));
    }
};

QTEST_MAIN(BankToolTest)
#include "tst_banktool.moc"
