#include "banks/ChosenBank.h"
#include "builders/PracticeBuilder.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "session/Connections.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class PracticeBuilderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    SessionState s;

    QList<int> flagged() { return ids("select id from zkcg14zhjcb where havesel=1 order by id"); }
    QList<int> ids(const QString &sql)
    {
        QList<int> out;
        for (const auto &row : s.BankConn->query(sql).rows)
            out << row[0].toInt();
        return out;
    }
    QList<int> sessionIds()
    {
        QList<int> out;
        for (s.QuestionRs->moveFirst(); !s.QuestionRs->eof(); s.QuestionRs->moveNext())
            out << s.QuestionRs->field("id").toInt();
        return out;
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        s = SessionState();
        s.ProgramDir = folder->path();
        s.Bank = BankOfThisBuild();
        OpenBankDb(s);
        // Leftover flags from an earlier session must not leak in.
        s.BankConn->execute("update zkcg14zhjcb set havesel=1");
    }
    void cleanup() { CloseBankDb(s); }

    void flagsTheTickedTypesUnderTheFiltersInSessionOrder()
    {
        s.BankConn->execute("update zkcg14zhjcb set selnum=2, rightnum=1 where id in (3, 4)");
        s.ChapterFilter = " and zh= 2";
        s.HistoryFilter = " and selnum-rightnum>0 ";
        s.PlanCount = {0, 0, 1, 0, 0}; // calculation unticked
        QVERIFY(BuildPractice(s));
        QCOMPARE(flagged(), QList<int>{3});
        QVERIFY(!s.UsePictureBoard);
        QCOMPARE(s.QuestionCount, 1);
        QCOMPARE(s.AnswerKey, QStringList{"2"});
        QCOMPARE(s.UserAnswer, QStringList{""});
        QCOMPARE(s.QuestionRs->absolutePosition(), 1);
    }

    void orderIsTypeThenIdAndPicturesNeedTheOtherBoard()
    {
        s.PlanCount = {1, 1, 1, 1, 1};
        s.PracticeRightCount = 9;
        QVERIFY(BuildPractice(s));
        QCOMPARE(sessionIds(), (QList<int>{1, 6, 2, 3, 4, 5}));
        QCOMPARE(s.AnswerKey, (QStringList{"2", "5", "135", "2", "1", "1"}));
        QVERIFY(s.UsePictureBoard);
        QCOMPARE(s.PracticeRightCount, 0);
    }

    void redoPassKeepsTheFirstPassSize()
    {
        s.PlanCount = {1, 1, 1, 0, 0};
        QVERIFY(BuildPractice(s));
        QCOMPARE(s.QuestionCount, 4);
        s.BankConn->execute("update zkcg14zhjcb set havesel=0 where id in (1, 2)"); // answered right
        s.QuestionRs.reset();
        RedoWrongQuestions(s);
        QCOMPARE(s.QuestionCount, 4);
        QCOMPARE(s.AnswerKey, (QStringList{"5", "2"}));
        QCOMPARE(s.UserAnswer.size(), 2);
        QCOMPARE(sessionIds(), (QList<int>{6, 3}));
        // One question's key is reloaded after it changed.
        s.BankConn->execute("update zkcg14zhjcb set da='3' where id=3");
        s.QuestionRs->moveTo(2);
        LoadAnswerKeyRow(s);
        QCOMPARE(s.AnswerKey, (QStringList{"5", "3"}));
    }

    // Taken out of the next pass, a question answered right is still there when the user goes back to it.
    void aQuestionAnsweredRightStaysInItsPass()
    {
        s.PlanCount = {1, 1, 1, 0, 0};
        QVERIFY(BuildPractice(s));
        Recordset &rs = *s.QuestionRs;
        const QString text = rs.field("tm").toString();
        rs.setField("havesel", 0);
        rs.update();
        rs.moveNext();
        rs.movePrevious();
        QCOMPARE(rs.field("id").toInt(), 1);
        QCOMPARE(rs.field("tm").toString(), text);
        QVERIFY(!text.isEmpty());
        QCOMPARE(rs.field("havesel").toInt(), 0);
        QCOMPARE(flagged(), (QList<int>{2, 3, 6}));
    }

    void nothingFlaggedOpensNothing()
    {
        s.ChapterFilter = " and zh= 1";
        s.HistoryFilter = " and bz=true ";
        s.PlanCount = {1, 0, 0, 0, 0};
        QVERIFY(!BuildPractice(s));
        QVERIFY(!s.QuestionRs);
        QCOMPARE(s.QuestionCount, 0);
    }
};

QTEST_MAIN(PracticeBuilderTest)
#include "tst_practicebuilder.moc"
