/*
 * Checks building and redoing a practice session against a fixture bank. init gives each test a
 * fresh fixture folder and SessionState, opens the bank chosen for this build, and sets every
 * havesel flag, so a build must first clear stale flags; cleanup closes the bank. Tests set the
 * chapter and history filters and PlanCount, call BuildPractice or RedoWrongQuestions, then
 * compare the bank's flagged ids with the session's Questions recordset, its keys, its answers and
 * its cursor.
 */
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

    // Ids flagged in the bank table, in id order.
    QList<int> flagged() { return ids("select id from zkcg14zhjcb where havesel=1 order by id"); }
    QList<int> ids(const QString &sql)
    {
        QList<int> out;
        for (const auto &row : s.BankConn->query(sql).rows)
            out << row[0].toInt();
        return out;
    }
    // Ids in session order, walking the recordset from its first row. This moves the session's
    // shared cursor.
    QList<int> sessionIds()
    {
        QList<int> out;
        Recordset &rs = s.Questions.rows();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field("id").toInt();
        return out;
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        // A fresh state, so filters and plans from an earlier test do not carry over.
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
        // Gives ids 3 and 4 one wrong answer each, so the history filter selnum-rightnum>0 keeps
        // them. With the chapter filter and only type index 2 ticked, id 3 alone is left.
        s.BankConn->execute("update zkcg14zhjcb set selnum=2, rightnum=1 where id in (3, 4)");
        s.ChapterFilter = " and zh= 2";
        s.HistoryFilter = " and selnum-rightnum>0 ";
        s.PlanCount = {0, 0, 1, 0, 0}; // calculation unticked
        QVERIFY(BuildPractice(s));
        QCOMPARE(flagged(), QList<int>{3});
        QVERIFY(!s.UsePictureBoard);
        QCOMPARE(s.Questions.count(), 1);
        QCOMPARE(s.Questions.keys(), QStringList{"2"});
        QCOMPARE(s.Questions.answers(), QStringList{""});
        QCOMPARE(s.Questions.position(), 1);
    }

    void orderIsTypeThenIdAndPicturesNeedTheOtherBoard()
    {
        s.PlanCount = {1, 1, 1, 1, 1};
        QVERIFY(BuildPractice(s));
        // Six questions although each type has 1, so these values act as ticks, not counts. Order
        // is by type, then by id, which puts id 6 before ids of a later type.
        QCOMPARE(sessionIds(), (QList<int>{1, 6, 2, 3, 4, 5}));
        QCOMPARE(s.Questions.keys(), (QStringList{"2", "5", "135", "2", "1", "1"}));
        QVERIFY(s.UsePictureBoard);
    }

    void redoPassKeepsTheFirstPassSize()
    {
        s.PlanCount = {1, 1, 1, 0, 0};
        QVERIFY(BuildPractice(s));
        QCOMPARE(s.Questions.count(), 4);
        s.Questions.setAnswer(1, "2");
        // Ids 1 and 2 count as answered right once their flags are cleared, and the redo pass
        // keeps the other two. count() still reports 4, the first pass size, while keys and
        // answers cover only the redo rows.
        s.BankConn->execute("update zkcg14zhjcb set havesel=0 where id in (1, 2)"); // answered right
        QCOMPARE(RedoWrongQuestions(s), 2);
        QCOMPARE(s.Questions.count(), 4);
        QCOMPARE(s.Questions.keys(), (QStringList{"5", "2"}));
        QCOMPARE(s.Questions.answers(), (QStringList{"", ""}));
        QCOMPARE(sessionIds(), (QList<int>{6, 3}));
        // One question's key is reloaded after it changed.
        s.BankConn->execute("update zkcg14zhjcb set da='3' where id=3");
        // Moves to the second session row (id 3) and reloads only its key from the bank, which
        // picks up the new da.
        s.Questions.rows().moveTo(2);
        s.Questions.reloadKey();
        QCOMPARE(s.Questions.keys(), (QStringList{"5", "3"}));
    }

    // Taken out of the next pass, a question answered right is still there when the user goes back to it.
    void aQuestionAnsweredRightStaysInItsPass()
    {
        s.PlanCount = {1, 1, 1, 0, 0};
        QVERIFY(BuildPractice(s));
        Recordset &rs = s.Questions.rows();
        const QString text = rs.field("tm").toString();
        // Clears the flag on the current row, id 1, and writes it back to the bank.
        rs.setField("havesel", 0);
        rs.update();
        // Moving away and back must still find id 1 with its text, although it is no longer
        // flagged.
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
        // The filters match no question, so the build reports failure and leaves Questions closed
        // and empty.
        QVERIFY(!BuildPractice(s));
        QVERIFY(!s.Questions.isOpen());
        QCOMPARE(s.Questions.count(), 0);
    }
};

QTEST_MAIN(PracticeBuilderTest)
#include "tst_practicebuilder.moc"
