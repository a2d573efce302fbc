// A whole practice run through the core alone, from the chapter selection's plan to the score row.
#include "platform/Database.h"
#include "practice/PracticeSession.h"
#include "selection/ChapterSelectionModel.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class PracticeSessionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    std::unique_ptr<SessionState> s;
    ManualClock clock;

    QueryResult scores() { return DbConnection(folder->dataPath("score.dat")).query("select * from score"); }
    QVariant bank(const QString &sql) { return DbConnection(folder->dataPath("test.dat")).scalar(sql); }

    // The session as the main menu and "下一步" leave it, then the chapter selection opened on it.
    ChapterSelectionModel openSelection()
    {
        s = std::make_unique<SessionState>();
        s->ProgramDir = folder->path();
        clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0)));
        s->Clock = &clock;
        LoadSettings(*s);
        PrepareChosenBank(*s);
        ChapterSelectionModel selection(*s);
        selection.open();
        return selection;
    }

private slots:
    void init() { folder = std::make_unique<FixtureFolder>(); }
    void cleanup()
    {
        s.reset();
        folder.reset();
    }

    void wholePracticeWithARedoPassEndsInItsScoreRow()
    {
        ChapterSelectionModel selection = openSelection();
        selection.chooseChapter(1);
        QVERIFY(selection.planChapterSession(QStringLiteral("章节练习")));
        QVERIFY(PracticeSession::build(*s));
        PracticeSession practice(*s);
        QCOMPARE(s->Questions.count(), 2);

        QCOMPARE(practice.question().text, QStringLiteral("单选题一"));
        QVERIFY(!practice.answer("1").right); // A against B
        QVERIFY(practice.next());
        QCOMPARE(practice.question().type, QuestionType::MultipleChoice);
        QVERIFY(practice.answer("135").right);
        QVERIFY(!practice.next()); // the pass is over
        QVERIFY(!practice.allRight());
        QCOMPARE(practice.firstRightRate(), 50);

        QVERIFY(practice.startRedoPass());
        QCOMPARE(practice.question().id, 1);
        QVERIFY(practice.answer("2").right);
        QVERIFY(!practice.next());
        QVERIFY(practice.allRight());
        for (int i = 0; i < 75; ++i)
            practice.tick();
        QVERIFY(!practice.finish());
        QVERIFY(!practice.finish()); // once only

        const QueryResult r = scores();
        QCOMPARE(r.rows.size(), 1);
        const QVariantList row = r.rows[0];
        QCOMPARE(row[0].toString(), QStringLiteral("章节练习"));
        QCOMPARE(row[1].toString(), QStringLiteral("2026-12-13 09:30:00"));
        QCOMPARE(row[2].toString(), QStringLiteral("财管习题1"));
        QCOMPARE(row[3].toString(), QStringLiteral("第一章 总论"));
        QCOMPARE(row[4].toInt(), 66); // two of three first attempts
        QCOMPARE(row[6].toInt(), 2);
        QCOMPARE(row[7].toInt(), 3);
        QCOMPARE(row[8].toString(), QStringLiteral("0:01:15"));
        QVERIFY(!s->BankConn && !s->Questions.isOpen());
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=1").toInt(), 3);
        QCOMPARE(bank("select rightnum from zkcg14zhjcb where id=1").toInt(), 2);
    }

    void planFollowsTheTickedTypesAndTheWholeBankCaption()
    {
        ChapterSelectionModel selection = openSelection();
        QCOMPARE(selection.chapterCaptions().first(), QStringLiteral("全部试题（6）"));
        QCOMPARE(s->ChapterLabel, QStringLiteral("全部试题"));
        selection.setTypeTicked(3, false);
        selection.setTypeTicked(4, false);
        QCOMPARE(selection.selectedCount(), 4);
        QVERIFY(selection.planChapterSession(QStringLiteral("章节练习")));
        QCOMPARE(s->TotalPlanned, 4);
        QCOMPARE(s->SessionTitle, QStringLiteral("财管习题1全部试题"));
        selection.chooseChapter(2);
        selection.chooseChapter(0); // the caption now carries the count
        QCOMPARE(s->ChapterLabel, QStringLiteral("全部试题（6）"));
        selection.chooseHistory(2); // never answered
        selection.setTypeTicked(0, false);
        selection.setTypeTicked(1, false);
        selection.setTypeTicked(2, false);
        QVERIFY(!selection.planChapterSession(QStringLiteral("章节练习")));
        QCOMPARE(s->TotalPlanned, 0);
    }

    // From showing a question to its first answer, on the steady clock; a long absence counts 30 minutes.
    void theSecondsSpentAreLogged()
    {
        ChapterSelectionModel selection = openSelection();
        selection.chooseChapter(1);
        QVERIFY(selection.planChapterSession(QStringLiteral("章节练习")));
        QVERIFY(PracticeSession::build(*s));
        PracticeSession practice(*s);
        practice.questionShown();
        clock.advance(42'600);
        practice.answer("1");
        practice.answer("2"); // answered before: not logged
        QVERIFY(practice.next());
        practice.questionShown();
        clock.advance(3 * 3600 * 1000);
        practice.answer("135");
        QCOMPARE(DbConnection(folder->dataPath("test.dat")).integers("select seconds from zkcg14zhjcb_log order by at"),
                 (QList<qint64>{42, 30 * 60}));
    }

    void showingAndPagingWriteNothing()
    {
        ChapterSelectionModel selection = openSelection();
        QVERIFY(selection.planChapterSession(QStringLiteral("章节练习")));
        QVERIFY(PracticeSession::build(*s));
        PracticeSession practice(*s);
        const QString before = DbConnection(folder->dataPath("test.dat"))
                                   .query("select group_concat(id||havesel||selnum||rightnum||bz) from zkcg14zhjcb")
                                   .rows.value(0)
                                   .value(0)
                                   .toString();
        QVERIFY(!practice.setMarked(false)); // unchanged: nothing to write
        while (practice.next())
            practice.question();
        practice.previous();
        const QString after = DbConnection(folder->dataPath("test.dat"))
                                  .query("select group_concat(id||havesel||selnum||rightnum||bz) from zkcg14zhjcb")
                                  .rows.value(0)
                                  .value(0)
                                  .toString();
        QCOMPARE(after, before);
    }
};

QTEST_MAIN(PracticeSessionTest)
#include "tst_practicesession.moc"
