/*
 * Tests the score trend window and the two readers behind it, ReadScoreTrend for score rows and
 * ReadChapterMastery for per-chapter mastery. addScores writes rows straight into score.dat. Each
 * test then either calls a reader on its own connection or opens the window with openTrend and
 * inspects its two charts, ChartScores and ChartMastery, by object name. Tests that go through the
 * window write their rows before calling openTrend. shots saves one screenshot per tab of the
 * window.
 */
#include "history/StudyProgress.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "support/GuiTestBase.h"

#include <QBarSet>
#include <QChartView>
#include <QCategoryAxis>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

// Only the private slots are run by Qt Test as test cases; the methods above them are helpers
// shared by those cases.
class ScoreTrendTest : public GuiTestBase {
    Q_OBJECT

    void addScores(int count)
    {
        DbConnection db(folder().dataPath("score.dat"));
        const QDateTime start(QDate(2026, 1, 5), QTime(9, 0));
        const QStringList modes = {"章节练习", "章节测试", "全真模拟"};
        // Row i gets mode modes[i % 3], hand-in time start plus i days and i*10 minutes, and score
        // 40 + (i*37) % 61, which always lies in 40..100. For example, i=0 gives 章节练习 at 01-05
        // 09:00 scoring 40, and i=3 gives 章节练习 at 01-08 09:30 scoring 40+111%61 = 90.
        for (int i = 0; i < count; ++i)
            db.execute(
                "insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                "values(?,?,'财管习题1','全部试题',?,0,20,18,'0:05:03')",
                {modes[i % 3], start.addDays(i).addSecs(i * 600).toString("yyyy-MM-dd hh:mm:ss"), 40 + (i * 37) % 61});
    }

    // Reaches the trend window the way a user does: starting the app, firing the welcome screen's
    // timer, opening the score history (Form1) from Mainbd, then pressing Command3 there.
    QWidget *openTrend()
    {
        app().start();
        fireTimer(findScreen("Welcome"), "Timer1");
        clickNamed(findScreen("Mainbd"), "Command3");
        clickNamed(findScreen("Form1"), "Command3");
        return findScreen("FormTrend");
    }
    static QChart *chart(QWidget *trend, const char *name) { return requireChild<QChartView>(trend, name)->chart(); }
    static void shots(QWidget *trend, const QString &name)
    {
        auto *tabs = requireChild<QTabWidget>(trend, "TabTrend");
        for (int i = 0; i < tabs->count(); ++i) {
            // settle runs between switching the tab and saving, so each image is taken after the
            // switch has been processed.
            tabs->setCurrentIndex(i);
            settle();
            saveShot(trend, QStringLiteral("%1-%2").arg(name).arg(i));
        }
    }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    void seriesPerModeOldestFirst()
    {
        addScores(7);
        DbConnection db(folder().dataPath("score.dat"));
        // Its 交卷时间 cannot be read as a time, so the row must not add a point or a session. This is
        // why 7 sessions are expected below and not 8.
        db.execute("insert into score(练习方式,交卷时间,成绩) values('章节练习','不是时间',50)");
        const ScoreTrend trend = ReadScoreTrend(db);
        const QList<ScoreSeries> &series = trend.series;
        // The modes cycle over 7 rows, so 章节练习 holds rows 0, 3 and 6, 章节测试 holds rows 1 and 4, and
        // 全真模拟 holds rows 2 and 5. A point's session is its place among all sessions, which makes
        // row 3 session 3.
        QCOMPARE(series.size(), 3);
        QCOMPARE(series[0].mode, QStringLiteral("章节练习"));
        QCOMPARE(series[0].points.size(), 3); // rows 0, 3, 6; the unreadable time is left out
        QCOMPARE(series[0].points[1].session, 3);
        QCOMPARE(series[0].points[0].score, 40.0);
        QCOMPARE(series[1].points.size(), 2);
        QCOMPARE(trend.sessions.size(), 7);
        QVERIFY(trend.sessions[0] < trend.sessions[1]);
    }

    // Sessions of one day each have a place of their own; one handed in with nothing answered is not a 0.
    void sessionsOfADayStandApartAndEmptyOnesAreLeftOut()
    {
        {
            // The rows are written in their own block, so this connection is out of scope before
            // the window opens.
            DbConnection db(folder().dataPath("score.dat"));
            const struct {
                const char *when;
                int score, answered;
            } rows[] = {{"2026-01-05 09:00:00", 60, 10},
                        {"2026-01-05 10:00:00", 0, 0},
                        {"2026-01-05 11:00:00", 80, 10},
                        {"2026-01-05 15:00:00", 90, 10}};
            for (const auto &r : rows)
                db.execute("insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                           "values('章节练习',?,'财管习题1','全部试题',?,0,20,?,'0:05:03')",
                           {QString::fromLatin1(r.when), r.score, r.answered});
        }
        QWidget *trend = openTrend();
        QChart *c = chart(trend, "ChartScores");
        QVERIFY(c->title().contains(QStringLiteral("另有 1 次交卷时一题未答")));
        auto *line = qobject_cast<QLineSeries *>(c->series().at(0));
        // The x value is the session's index, not its clock time: 09:00 goes to 0, 11:00 to 1 and
        // 15:00 to 2. The 10:00 row, with 0 answered, gets no place and is only counted in the
        // title.
        QCOMPARE(line->points(), (QList<QPointF>{{0, 60}, {1, 80}, {2, 90}}));
        auto *axis = qobject_cast<QCategoryAxis *>(c->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->categoriesLabels(), (QStringList{QStringLiteral("第1次 01-05"), QStringLiteral("第2次 01-05"),
                                                        QStringLiteral("第3次 01-05")}));
        shots(trend, "trend-one-day");
    }

    // Centred over the score history; 关闭 and Esc close it.
    void windowOpensCentredAndCloses()
    {
        addScores(3);
        QWidget *trend = openTrend();
        QWidget *history = findScreen("Form1");
        const QPoint off = trend->frameGeometry().center() - history->frameGeometry().center();
        // Allows up to 2 pixels between the two frame centres on each axis.
        QVERIFY2(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 off").arg(off.x()).arg(off.y())));
        clickNamed(trend, "Command1");
        QVERIFY(!findScreen("FormTrend"));
        // Reopened from the still-open history, this time to check that Esc closes it too.
        clickNamed(history, "Command3");
        trend = findScreen("FormTrend");
        QVERIFY(trend);
        QTest::keyClick(trend, Qt::Key_Escape);
        QVERIFY(!findScreen("FormTrend"));
        QVERIFY(findScreen("Form1"));
    }

    // Mastered is exactly what "目前还没有掌握" leaves out.
    void masteryIsTheNotMasteredFilterInverted()
    {
        // By the comments on these rows, ids 1 and 5 count as mastered and ids 2 and 6 do not.
        execBank("update zkcg14zhjcb set selnum=3, rightnum=3 where id=1"); // right twice
        execBank("update zkcg14zhjcb set selnum=3, rightnum=2 where id=2"); // half right: not mastered
        execBank("update zkcg14zhjcb set selnum=2, rightnum=2 where id=6"); // (2-1)/2 is 50%: not yet
        execBank("update zkcg14zhjcb set selnum=3, rightnum=3 where id=5");
        DbConnection db(folder().dataPath("test.dat"));
        const QList<ChapterMastery> chapters = ReadChapterMastery(db, "zkcg14zhjcb", "zkcg14");
        QCOMPARE(chapters.size(), 3);
        QCOMPARE(chapters[0].caption, QStringLiteral("第一章 总论"));
        QCOMPARE(chapters[0].total, 2);
        QCOMPARE(chapters[0].mastered, 1);
        QCOMPARE(chapters[0].percent(), 50.0);
        QCOMPARE(chapters[1].mastered, 0);
        QCOMPARE(chapters[2].mastered, 1);
        // where 1 is always true, so the clause appended by historyFilter decides the count alone.
        // The 6 questions minus the 2 mastered ones must leave 4.
        const int notMastered =
            db.scalar("select count(*) from zkcg14zhjcb where 1" + selectionsql::historyFilter(kNotMasteredFilter))
                .toInt();
        QCOMPARE(notMastered, 6 - 2);
    }

    void chartsWithNoScores()
    {
        QWidget *trend = openTrend();
        QVERIFY(trend);
        QCOMPARE(trend->windowTitle(), QStringLiteral("成绩走势"));
        QCOMPARE(chart(trend, "ChartScores")->title(), QStringLiteral("成绩走势（还没有成绩记录）"));
        // With no rows there are no score series at all. The mastery chart still has one bar set
        // with one value per chapter, 3 in all.
        QCOMPARE(chart(trend, "ChartScores")->series().size(), 0);
        auto *bars = qobject_cast<QHorizontalBarSeries *>(chart(trend, "ChartMastery")->series().value(0));
        QVERIFY(bars);
        QCOMPARE(bars->barSets().value(0)->count(), 3);
        shots(trend, "trend-0");
    }

    void oneScoreIsAPointOnTheSessionAxis()
    {
        addScores(1);
        QWidget *trend = openTrend();
        QChart *c = chart(trend, "ChartScores");
        // One score gives two series: the mode's line and a scatter of its recent points with
        // labels shown. The axis range reaching below 0 and above 0 keeps the single point at x=0
        // off both edges.
        QCOMPARE(c->series().size(), 2);
        auto *recent = qobject_cast<QScatterSeries *>(c->series().at(1));
        QVERIFY(recent && recent->pointLabelsVisible());
        QCOMPARE(recent->count(), 1);
        auto *order = qobject_cast<QCategoryAxis *>(c->axes(Qt::Horizontal).value(0));
        QVERIFY(order->min() < 0 && order->max() > 0);
        shots(trend, "trend-1");
    }

    void fiftyScoresLabelTheLastSessionsOfEachKind()
    {
        addScores(50);
        execBank("update zkcg14zhjcb set selnum=3, rightnum=3 where zh<3");
        QWidget *trend = openTrend();
        QChart *c = chart(trend, "ChartScores");
        // Three modes give a line and a recent-points scatter each, 6 series in all. 章节练习 takes i
        // = 0, 3, …, 48, which is 17 rows.
        QCOMPARE(c->series().size(), 6);
        auto *line = qobject_cast<QLineSeries *>(c->series().at(0));
        QCOMPARE(line->name(), QStringLiteral("章节练习"));
        QCOMPARE(line->count(), 17);
        auto *recent = qobject_cast<QScatterSeries *>(c->series().at(1));
        QCOMPARE(recent->count(), 5);
        // The scatter holds the last 5 points of the line, so its fifth point is the line's last,
        // index 16.
        QCOMPARE(recent->at(4), line->at(16));
        auto *bars = qobject_cast<QHorizontalBarSeries *>(chart(trend, "ChartMastery")->series().value(0));
        // zh<3 marks the questions of the first chapter as mastered; the horizontal bars list it
        // last, at index 2.
        QCOMPARE(bars->barSets().value(0)->at(2), 100.0); // chapter 1, at the top
        QCOMPARE(bars->barSets().value(0)->at(0), 0.0);
        shots(trend, "trend-50");
        clickNamed(findScreen("Form1"), "Command2"); // the score history closes, its chart with it
        QVERIFY(!findScreen("FormTrend"));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(ScoreTrendTest)
#include "tst_scoretrend.moc"
