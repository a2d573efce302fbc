/*
 * Tests QuestionEdit against the fixture bank, opened directly without windows. init builds the
 * session the editor needs: the bank, both codec alphabets, an open bank connection and a
 * practice. goTo moves the session's recordset to a question by id before each QuestionEdit is
 * built, since the editor fills from the current row. The tests cover the filled values, which
 * question types answer with ticks, and the message problem() gives for each rule. They also cover
 * save(), which writes the row and the session's key, and leaves both alone when the write is
 * refused or the file is locked.
 */
#include "banks/ChosenBank.h"
#include "authoring/QuestionEdit.h"
#include "builders/PracticeBuilder.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "store/FieldCodec.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

// The editor's rules and the write of the row, on a practice of the fixture bank without windows.
class QuestionEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    SessionState s;

    QVariant column(int id, const QString &name)
    {
        // The column name is placed in the SQL text in double quotes; only the id is a bound
        // parameter.
        return s.BankConn->scalar(QStringLiteral("select \"%1\" from zkcg14zhjcb where id=?").arg(name), {id});
    }
    // Moves the session to the question with this id.
    void goTo(int id)
    {
        Recordset &rs = s.Questions.rows();
        // Leaves the cursor on the matching row. If no row matches, the cursor ends at eof and the
        // test fails naming the id.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.field("id").toInt() == id)
                return;
        failLoudly(QStringLiteral("question %1 is not in the session").arg(id));
    }
    QueryResult row(int id) { return s.BankConn->query("select * from zkcg14zhjcb where id=?", {id}); }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        s = SessionState();
        s.ProgramDir = folder->path();
        s.Bank = BankOfThisBuild();
        // The session keeps both alphabets, which are needed to read the coded text columns.
        const CodecAlphabets a = BuildCodecAlphabets();
        s.CodecAlphabet1 = a.first;
        s.CodecAlphabet2 = a.second;
        OpenBankDb(s);
        s.PlanCount = {1, 1, 1, 1, 1};
        QVERIFY(BuildPractice(s)); // session order: ids 1, 6, 2, 3, 4, 5
    }
    // Closing the bank connection after each test lets init open the next fixture's.
    void cleanup() { CloseBankDb(s); }

    void fillsFromTheCurrentRow()
    {
        goTo(2);
        QuestionEdit edit(s);
        const EditedQuestion e = edit.initial();
        // position counts from 1. In the session order 1, 6, 2, id 2 is third, so position is 3.
        QCOMPARE(edit.original().position, 3);
        QCOMPARE(e.text, QStringLiteral("多选题一\n第二行"));
        QCOMPARE(e.options, (std::array<QString, 5>{"甲", "乙", "丙", "丁", "戊"}));
        QCOMPARE(e.chapter, QStringLiteral("1"));
        // The key lists ticked options as digits, A being 1, so a multiple choice keyed ACE gives
        // "135".
        QCOMPARE(e.key, QStringLiteral("135"));
        QCOMPARE(e.explanation, QStringLiteral("解析二，含\"引号\""));
        QCOMPARE(edit.typeAndPaper(), QStringLiteral("2.1"));
        QVERIFY(edit.answersWithTicks());
    }

    void answerControlsByType_data()
    {
        // Only multiple choice and comprehensive questions answer with tick boxes.
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("ticks");
        QTest::newRow("single choice") << 1 << false;
        QTest::newRow("multiple choice") << 2 << true;
        QTest::newRow("true/false") << 3 << false;
        QTest::newRow("calculation") << 4 << false;
        QTest::newRow("comprehensive") << 5 << true;
    }
    void answerControlsByType()
    {
        QFETCH(int, id);
        QFETCH(bool, ticks);
        goTo(id);
        QCOMPARE(QuestionEdit(s).answersWithTicks(), ticks);
    }

    void problems_data()
    {
        // Each row edits at most one field of the question with the given id, then compares
        // problem()'s message. An empty field name leaves the question as loaded; an empty message
        // means accepted.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("as it is") << 1 << ""
                                  << ""
                                  << "";
        QTest::newRow("option D empty") << 1 << "D"
                                        << ""
                                        << "题目和ABCD选项请填写完整！";
        // E may be empty only when the key does not use it: ids 6 (keyed E) and 2 (keyed ACE) are
        // refused when E is emptied.
        QTest::newRow("E may be empty") << 1 << "E"
                                        << ""
                                        << "";
        QTest::newRow("true/false needs texts A to D") << 3 << ""
                                                       << ""
                                                       << "题目和ABCD选项请填写完整！";
        QTest::newRow("no answer") << 1 << "key"
                                   << ""
                                   << "请选择正确答案！";
        QTest::newRow("no chapter") << 1 << "chapter"
                                    << ""
                                    << "请填写章号！";
        // This bank has chapters 1 to 3. Both 0 and 4 get the range message, while 3 is accepted.
        QTest::newRow("chapter 0") << 1 << "chapter"
                                   << "0"
                                   << "本题库只有第1章到第3章，请填写其中的一个章号！";
        QTest::newRow("chapter past the last") << 1 << "chapter"
                                               << "4"
                                               << "本题库只有第1章到第3章，请填写其中的一个章号！";
        QTest::newRow("last chapter") << 1 << "chapter"
                                      << "3"
                                      << "";
        // A character GBK cannot hold is refused with the field's name and its code point.
        QTest::newRow("explanation beyond code page 936") << 1 << "explanation"
                                                          << "好😀"
                                                          << "解析：字符“😀”（U+1F600）不能用 GBK（代码页 936）保存";
        QTest::newRow("option beyond code page 936") << 1 << "E"
                                                     << "😀"
                                                     << "选项 E：字符“😀”（U+1F600）不能用 GBK（代码页 936）保存";
        // A field of spaces and tabs counts as empty.
        QTest::newRow("option D blanks only") << 1 << "D"
                                              << " \t"
                                              << "题目和ABCD选项请填写完整！";
        QTest::newRow("the answer's option emptied") << 6 << "E"
                                                     << ""
                                                     << "答案中的 E 选项没有内容";
        QTest::newRow("the answer's option blanks only") << 6 << "E"
                                                         << "  "
                                                         << "答案中的 E 选项没有内容";
        // A multiple choice needs at least two answers. The lone key "3" is quoted back as the
        // letter C.
        QTest::newRow("one tick of a multiple choice") << 2 << "key"
                                                       << "3"
                                                       << "多项选择题的答案至少有两个字母，而不是“C”";
        QTest::newRow("a ticked option emptied") << 2 << "E"
                                                 << ""
                                                 << "答案中的 E 选项没有内容";
    }
    void problems()
    {
        QFETCH(int, id);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        goTo(id);
        QuestionEdit edit(s);
        EditedQuestion e = edit.initial();
        // Only these field names are edited; any other name changes nothing.
        if (field == "D")
            e.options[3] = value;
        else if (field == "E")
            e.options[4] = value;
        else if (field == "key")
            e.key = value;
        else if (field == "chapter")
            e.chapter = value;
        else if (field == "explanation")
            e.explanation = value;
        QCOMPARE(edit.problem(e), message);
    }

    void saveWritesTheRowAndTheKey()
    {
        // Sets columns the editor does not own, so the checks after the save can show they are
        // kept.
        s.BankConn->execute("update zkcg14zhjcb set selnum=4, rightnum=2, bz=1, zsd='点' where id=1");
        goTo(1);
        const QVariant picBefore = column(1, "pic");
        QuestionEdit edit(s);
        EditedQuestion e = edit.initial();
        e.options = {"甲'", "乙", "丙", "丁改", ""};
        e.chapter = "3";
        e.key = "4";
        e.explanation = "新的解析\n第二行";
        // An empty string from save() means the row was written.
        QCOMPARE(edit.save(e), QString());

        const CodecAlphabets a = s.codecAlphabets();
        // tm is coded and not edited here, so it decodes to the loaded text.
        QCOMPARE(DecodeQuestionText(column(1, "tm").toString(), a), QStringLiteral("单选题一"));
        QCOMPARE(DecodeExplanation(column(1, "jx").toString(), a), e.explanation);
        QCOMPARE(column(1, "A").toString(), QStringLiteral("甲'"));
        QCOMPARE(column(1, "D").toString(), QStringLiteral("丁改"));
        QCOMPARE(column(1, "E").toString(), QString());
        // The chapter lands in zh and the key in da, while tx and th stay 1.
        QCOMPARE(column(1, "zh").toInt(), 3);
        QCOMPARE(column(1, "da").toString(), QStringLiteral("4"));
        QCOMPARE(column(1, "tx").toInt(), 1);
        QCOMPARE(column(1, "th").toInt(), 1);
        QCOMPARE(column(1, "selnum").toInt(), 1);
        QCOMPARE(column(1, "rightnum").toInt(), 1);
        // Not the editor's: mark, flag, knowledge point, picture.
        QCOMPARE(column(1, "bz").toInt(), 1);
        QCOMPARE(column(1, "havesel").toInt(), 1);
        QCOMPARE(column(1, "zsd").toString(), QStringLiteral("点"));
        QCOMPARE(column(1, "pic"), picBefore);
        // key() is by session position. Position 2 is id 6, keyed E, so it stays "5".
        QCOMPARE(s.Questions.key(1), QStringLiteral("4"));
        QCOMPARE(s.Questions.key(2), QStringLiteral("5")); // the others keep theirs
        // The session reads the new row at once.
        QCOMPARE(ReadQuestionRecord(s.Questions.rows(), a).options[3], QStringLiteral("丁改"));
        // The cursor stays on the edited question, at position 1.
        QCOMPARE(s.Questions.position(), 1);
    }

    void emptyExplanationStoresEmpty()
    {
        goTo(3);
        QuestionEdit edit(s);
        EditedQuestion e = edit.initial();
        // A true/false question with C and D given as "-" passes the ABCD rule. The empty
        // explanation is stored as empty, and the key stays 2.
        e.options = {"正确", "错误", "-", "-", ""};
        QVERIFY(edit.problem(e).isEmpty());
        QCOMPARE(edit.save(e), QString());
        QCOMPARE(column(3, "jx").toString(), QString());
        QCOMPARE(column(3, "da").toString(), QStringLiteral("2"));
    }

    void failedWriteChangesNothing()
    {
        goTo(1);
        const QueryResult before = row(1);
        QuestionEdit edit(s);
        EditedQuestion e = edit.initial();
        e.key = "3";
        e.options[0] = "改过";
        // Stands for a file that cannot be written: every update of the table is refused.
        s.BankConn->execute(
            "create trigger refuse before update on zkcg14zhjcb_texts begin select raise(abort, 'readonly'); end");
        // The trigger is on zkcg14zhjcb_texts, yet the whole save is refused: the error has the
        // unchanged-bank prefix, and the session key keeps "2".
        const QString error = edit.save(e);
        QVERIFY(error.startsWith(QStringLiteral("修改没有保存，题库保持原样。")));
        QCOMPARE(s.Questions.key(1), QStringLiteral("2"));
        s.BankConn->execute("drop trigger refuse");
        // Moving away does not write the refused change after all.
        s.Questions.rows().moveNext();
        s.Questions.rows().moveFirst();
        QCOMPARE(row(1).rows, before.rows);
        QCOMPARE(ReadQuestionRecord(s.Questions.rows(), s.codecAlphabets()).options[0], QStringLiteral("甲"));
    }

    void lockedBankChangesNothing()
    {
        goTo(1);
        const QueryResult before = row(1);
        QuestionEdit edit(s);
        EditedQuestion e = edit.initial();
        e.key = "3";
        // A second connection holding an exclusive transaction locks the file. save() reports the
        // bank as in use by another program, and after the rollback neither the row nor the
        // session key has changed.
        DbConnection other(folder->dataPath("test.dat"));
        other.execute("begin exclusive");
        const QString error = edit.save(e);
        other.execute("rollback");
        QVERIFY(error.contains(QStringLiteral("正被其他程序使用")));
        QCOMPARE(row(1).rows, before.rows);
        QCOMPARE(s.Questions.key(1), QStringLiteral("2"));
    }
};

QTEST_MAIN(QuestionEditTest)
#include "tst_questionedit.moc"
