// "今日该复习": questions answered in practices on a clock that moves, a month later. The counts,
// the practice (most forgotten first), the chapter test and the export all take exactly the
// questions the memory model, replayed here answer by answer, says are due.
#include "builders/PracticeBuilder.h"
#include "builders/TestBuilder.h"
#include "export/SelectionQuestions.h"
#include "memory/Fsrs.h"
#include "practice/PracticeSession.h"
#include "selection/ChapterSelectionModel.h"
#include "session/Connections.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "store/QuestionType.h"
#include "support/TestSupport.h"

#include <QtTest>
#include <algorithm>
#include <map>

using namespace tiku;
using namespace tiku::test;

namespace {

constexpr int kQuestions = 60;
constexpr double kRetention = 0.8; // not the default: the plan's model schedules

int chapterOf(qint64 id)
{
    return int(id % 2) + 1;
}
int typeIndexOf(qint64 id)
{
    return int(id / 2) % 5;
}

struct Expected {
    qint64 id;
    int chapter, typeIndex;
    double forgetting; // days since the last answer over stability: R falls as it grows
};

} // namespace

class DueFilterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    std::unique_ptr<SessionState> s;
    ManualClock clock;
    const QDate firstDay{2024, 5, 6};
    std::map<qint64, std::optional<memory::MemoryState>> states; // replayed from the answers given
    const memory::Fsrs model{kRetention};

    void setDay(int day) { clock.setNow(QDateTime(firstDay.addDays(day), QTime(20, 15))); }
    qint64 julianToday() const { return clock.now().date().toJulianDay(); }

    // A practice of `chapter`, every type, each question answered right when `right` says so.
    void practise(int chapter, const std::function<bool(qint64)> &right)
    {
        ChapterSelectionModel selection(*s);
        selection.open();
        selection.chooseChapter(chapter);
        QVERIFY(selection.planChapterSession(QStringLiteral("章节练习")));
        QVERIFY(PracticeSession::build(*s));
        PracticeSession practice(*s);
        do {
            const qint64 id = s->Questions.rows().field(QStringLiteral("id")).toLongLong();
            const bool r = right(id);
            const QString key = s->Questions.key(practice.position());
            QCOMPARE(practice.answer(r ? key : QStringLiteral("9")).right, r);
            states[id] = model.review(states[id], julianToday(), r);
        } while (practice.next());
        practice.abandon();
    }

    // What the model says is due today, most forgotten first (ties by type and id, as the session has them).
    QList<Expected> expectedDue() const
    {
        QList<Expected> due;
        for (const auto &[id, state] : states)
            if (state && state->dueDay <= julianToday())
                due.append(
                    {id, chapterOf(id), typeIndexOf(id), double(julianToday() - state->lastDay) / state->stability});
        std::stable_sort(due.begin(), due.end(), [](const Expected &a, const Expected &b) {
            if (a.forgetting != b.forgetting)
                return a.forgetting > b.forgetting;
            return std::pair(typeCode(kQuestionTypes[a.typeIndex]), a.id)
                   < std::pair(typeCode(kQuestionTypes[b.typeIndex]), b.id);
        });
        return due;
    }

    static QList<qint64> idsOf(const QList<Expected> &due)
    {
        QList<qint64> ids;
        for (const Expected &e : due)
            ids << e.id;
        return ids;
    }

    QList<qint64> flaggedIds()
    {
        return s->BankConn->integers("select id from " + s->Bank.table + " where havesel=1 order by id");
    }

    ChapterSelectionModel openOnDueFilter(int chapter)
    {
        ChapterSelectionModel selection(*s);
        selection.open();
        selection.chooseChapter(chapter);
        selection.chooseHistory(kDueFilter);
        return selection;
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        s = std::make_unique<SessionState>();
        s->ProgramDir = folder->path();
        s->Clock = &clock;
        setDay(0);
        LoadSettings(*s);
        PrepareChosenBank(*s);
        s->Plan.desiredRetention = kRetention;
        states.clear();
        // A bank of two chapters, every type in each, none answered yet.
        OpenBankDb(*s);
        s->BankConn->inTransaction([&] {
            s->BankConn->execute("delete from " + s->Bank.table);
            for (qint64 id = 1; id <= kQuestions; ++id)
                s->BankConn->execute(
                    QStringLiteral("insert into %1(id, tm, da, zh, th, tx) values(?, '题', '1', ?, 1, ?)")
                        .arg(s->Bank.table),
                    {id, chapterOf(id), typeCode(kQuestionTypes[typeIndexOf(id)])});
        });
        CloseBankDb(*s);
    }
    void cleanup()
    {
        s.reset();
        folder.reset();
    }

    void aMonthLaterTheDueQuestionsAreTheModels()
    {
        practise(1, [](qint64 id) { return id % 3 != 0; });
        setDay(3);
        practise(2, [](qint64 id) { return id % 4 != 1; });
        setDay(16);
        practise(1, [](qint64 id) { return id % 5 != 0; });
        setDay(24);
        practise(1, [](qint64) { return true; });
        setDay(29); // some fall due exactly today

        const QList<Expected> due = expectedDue();
        QVERIFY2(!due.isEmpty() && due.size() < kQuestions, "some due, some not: else the test shows little");
        for (int chapter = 0; chapter <= 2; ++chapter) {
            ChapterSelectionModel selection = openOnDueFilter(chapter);
            int total = 0;
            for (int t = 0; t < 5; ++t) {
                const auto n = std::count_if(due.begin(), due.end(), [&](const Expected &e) {
                    return (chapter == 0 || e.chapter == chapter) && e.typeIndex == t;
                });
                QCOMPARE(selection.typeCounts()[t], int(n));
                total += int(n);
            }
            QCOMPARE(selection.dueCount(chapter), total);
            QCOMPARE(selection.selectedCount(), total);
        }

        // The day turns with the screen open: the next click counts as of the new day.
        ChapterSelectionModel selection = openOnDueFilter(0);
        setDay(60);
        const QList<Expected> later = expectedDue();
        QVERIFY(later.size() > due.size());
        selection.chooseHistory(0);
        selection.chooseHistory(kDueFilter);
        QCOMPARE(selection.selectedCount(), int(later.size()));
    }

    // The practice holds the due questions, most forgotten first; a test and the export take the same set.
    void theSessionsTakeTheDueQuestions()
    {
        practise(0, [](qint64 id) { return id % 3 != 0; });
        setDay(5);
        practise(2, [](qint64 id) { return id % 4 != 1; });
        setDay(12);
        practise(1, [](qint64 id) { return id % 7 != 0; });
        setDay(40);
        const QList<Expected> due = expectedDue();
        QVERIFY(!due.isEmpty() && due.size() < kQuestions);

        ChapterSelectionModel selection = openOnDueFilter(0);
        QVERIFY(selection.planChapterSession(QStringLiteral("章节练习")));
        QVERIFY(PracticeSession::build(*s));
        QList<qint64> order;
        Recordset &rs = s->Questions.rows();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            order << rs.field(QStringLiteral("id")).toLongLong();
        QCOMPARE(order, idsOf(due));

        QList<qint64> set = idsOf(due);
        std::sort(set.begin(), set.end());
        QVERIFY(BuildChapterTest(*s));
        QCOMPARE(flaggedIds(), set);

        std::array<bool, 5> ticked{};
        ticked.fill(true);
        SelectionQuestions exported(*s, ticked);
        QList<qint64> written;
        while (!exported.atEnd())
            written << exported.next().record.id;
        std::sort(written.begin(), written.end());
        QCOMPARE(written, set);
    }

    // Another filter's practice keeps type and id order.
    void otherFiltersKeepTheirOrder()
    {
        practise(0, [](qint64 id) { return id % 2 != 0; });
        setDay(30);
        ChapterSelectionModel selection(*s);
        selection.open();
        selection.chooseHistory(kDueFilter);
        selection.chooseHistory(kAnsweredFilter);
        QVERIFY(s->PracticeOrder.isEmpty());
        QVERIFY(selection.planChapterSession(QStringLiteral("章节练习")));
        QVERIFY(PracticeSession::build(*s));
        QList<std::pair<int, qint64>> order;
        Recordset &rs = s->Questions.rows();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            order << std::pair(rs.field(QStringLiteral("tx")).toInt(), rs.field(QStringLiteral("id")).toLongLong());
        QCOMPARE(order.size(), kQuestions);
        QVERIFY(std::is_sorted(order.begin(), order.end()));
    }
};

QTEST_MAIN(DueFilterTest)
#include "tst_duefilter.moc"
