/*
 * Checks the mock-exam settings path, from the text in the settings boxes to the saved plan, and
 * from a planned session to the notice shown before the exam. The boxes, filled by PresetBoxes or
 * BoxesFromState, are filtered key by key and summarised. ReadExamSettingsBoxes then reads them
 * into either a problem message or an ExamPlan, which SaveExamSettings writes to the score
 * database and to the session. On the session side, planned() builds a state with a title, 90
 * minutes, bank counts, a plan and per-type points. LimitPlanToBank clamps that plan before
 * ExamNoticeLines or StartMockExam use it.
 */
#include "exam/ExamNoticeText.h"
#include "exam/ExamSettings.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/SettingsRecord.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

using Counts = std::array<int, 5>;
using Slots = std::array<int, 5>;

class ExamPlanTest : public QObject {
    Q_OBJECT

    static SessionState planned(Counts bank, Counts plan)
    {
        SessionState s;
        s.SessionTitle = QStringLiteral("财管习题1");
        s.ExamMinutes = 90;
        s.BankTypeCount = bank;
        s.PlanCount = plan;
        // Points per question by type. The notice test multiplies these, for example 40 singles ×
        // 1.5 = 60 points.
        s.TypePoints = {1.5f, 2, 1, 12, 16};
        return s;
    }

private slots:
    void noticeLines()
    {
        SessionState s = planned({100, 60, 57, 5, 4}, {40, 30, 80, 2, 0});
        // Only the true/false plan exceeds its bank, so 80 becomes 57 and the other counts stay as
        // planned.
        LimitPlanToBank(s);
        QCOMPARE(s.PlanCount, (Counts{40, 30, 57, 2, 0}));
        const ExamNoticeText text = ExamNoticeLines(s);
        QCOMPARE(text.subject, QStringLiteral("财管习题1"));
        // No submit delay is set on this state, and the notice shows it as 0 minutes.
        QCOMPARE(text.time, QStringLiteral("考试时间为 90 分钟，开考 0 分钟后可以交卷"));
        QCOMPARE(text.typeLines[0], QStringLiteral("单项选择共 40 题，每题 1.5 分，共 60 分"));
        QCOMPARE(text.typeLines[2], QStringLiteral("判断选择共 57 题，每题 1 分，共 57 分"));
        QCOMPARE(text.typeLines[3], QStringLiteral("计算题共 2 题，每题 12 分，共 24 分"));
        // 129 = 40 + 30 + 57 + 2 questions and 201 = 60 + 60 + 57 + 24 points. The comprehensive
        // type, planned 0, adds nothing.
        QCOMPARE(text.total, QStringLiteral("共 129 题，合计 201 分"));
    }

    void absentTypesAreHiddenAndTheLinesBelowMoveUp_data()
    {
        QTest::addColumn<Counts>("bank");
        QTest::addColumn<Counts>("plan");
        // places[t] is the notice line that type t uses, or -1 when hidden. Hiding a type moves
        // every later type up one line.
        QTest::addColumn<Slots>("places");
        QTest::newRow("all") << Counts{9, 9, 9, 9, 9} << Counts{1, 1, 1, 1, 1} << Slots{0, 1, 2, 3, 4};
        QTest::newRow("no true/false in the bank")
            << Counts{9, 9, 0, 9, 9} << Counts{1, 1, 1, 1, 1} << Slots{0, 1, -1, 2, 3};
        QTest::newRow("no true/false, no calculation")
            << Counts{9, 9, 0, 0, 9} << Counts{1, 1, 1, 1, 1} << Slots{0, 1, -1, -1, 2};
        QTest::newRow("none planned") << Counts{9, 9, 9, 9, 9} << Counts{0, 0, 0, 0, 0} << Slots{0, 1, -1, -1, -1};
        // Single and multiple keep their lines even with an empty bank. Calculation and
        // comprehensive, planned 5 out of 0, are hidden.
        QTest::newRow("single and multiple always")
            << Counts{0, 0, 9, 0, 0} << Counts{5, 5, 5, 5, 5} << Slots{0, 1, 2, -1, -1};
    }
    void absentTypesAreHiddenAndTheLinesBelowMoveUp()
    {
        QFETCH(Counts, bank);
        QFETCH(Counts, plan);
        QFETCH(Slots, places);
        SessionState s = planned(bank, plan);
        LimitPlanToBank(s);
        QCOMPARE(ExamNoticeLines(s).typeSlot, places);
    }

    void startingAppendsTheTitleOnceAndRefusesAnEmptyPlan()
    {
        SessionState s = planned({9, 9, 9, 9, 9}, {0, 0, 0, 0, 0});
        // An all-zero plan is refused, and the title is left alone.
        QVERIFY(!StartMockExam(s));
        QCOMPARE(s.SessionTitle, QStringLiteral("财管习题1"));
        s.PlanCount = {2, 1, 0, 0, 3};
        QVERIFY(StartMockExam(s));
        // Starting twice appends the mock-exam suffix only once. TotalPlanned is 2 + 1 + 0 + 0 + 3
        // = 6.
        QVERIFY(StartMockExam(s));
        QCOMPARE(s.SessionTitle, QStringLiteral("财管习题1全真模拟"));
        QCOMPARE(s.TotalPlanned, 6);
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        // LeadingNumber reads digits and at most one point from the start and ignores the rest.
        // "1.2.3" gives 1.2, and text with no digit gives 0.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("leading number") << "12ab" << 12.0;
        QTest::newRow("decimal") << "1.5" << 1.5;
        QTest::newRow("second point") << "1.2.3" << 1.2;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point alone") << "." << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(LeadingNumber(text), number);
    }

    void summaryRowsAndTotal()
    {
        // Preset 1 with the single-choice count set to 40 at 1.5 points. Each summary row leaves
        // the count and points blank and shows only their product.
        ExamSettingsBoxes boxes = PresetBoxes(1);
        boxes.counts[0] = "40";
        boxes.points[0] = "1.5";
        const PlanSummary summary = RefreshPlanSummary(boxes);
        QCOMPARE(summary.rows[0], QStringLiteral("单项选择共      题，每题      分，共 60 分"));
        QCOMPARE(summary.rows[3], QStringLiteral("计 算 题共      题，每题      分，共 0 分"));
        QCOMPARE(summary.rows[4], QStringLiteral("综 合 题共      题，每题      分，共 64 分"));
        // Totals run over all types. The comprehensive row's 64 points come from preset 1, and
        // dropping its count from 4 to 2 below removes 2 questions and 32 points, 16 each.
        QCOMPARE(summary.totalCount, 54);
        QCOMPARE(summary.total, QStringLiteral("共 54 题，合计 144 分"));
        // Letters in the comprehensive count box count as their leading number.
        boxes.counts[4] = "2x";
        QCOMPARE(RefreshPlanSummary(boxes).total, QStringLiteral("共 52 题，合计 112 分"));
    }

    void keyFilters_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("verdict");
        // FilterKey gives one of three verdicts for a typed key, given the box number and the
        // box's current text.
        const int enter = int(KeyVerdict::Enter), drop = int(KeyVerdict::Drop), beep = int(KeyVerdict::Beep);
        // The minutes box takes digits only. Count boxes drop letters but let backspace through,
        // points boxes take one point and beep at a second one, and box 11 takes any key.
        QTest::newRow("minutes digit") << 1 << QChar('7') << "9" << enter;
        QTest::newRow("minutes point") << 1 << QChar('.') << "9" << drop;
        QTest::newRow("count letter") << 4 << QChar('a') << "" << drop;
        QTest::newRow("count backspace") << 6 << QChar('\b') << "12" << enter;
        QTest::newRow("points first point") << 7 << QChar('.') << "1" << enter;
        QTest::newRow("points second point") << 10 << QChar('.') << "1.5" << beep;
        QTest::newRow("points letter") << 12 << QChar('x') << "1" << drop;
        QTest::newRow("comprehensive count takes anything") << 11 << QChar('x') << "1" << enter;
    }
    void keyFilters()
    {
        QFETCH(int, box);
        QFETCH(QChar, key);
        QFETCH(QString, current);
        QFETCH(int, verdict);
        QCOMPARE(int(FilterKey(box, key, current)), verdict);
    }

    void countLimitAndPenaltyOptions()
    {
        // LimitedCount lowers a count above the bank to the bank size, and keeps an empty box
        // empty.
        QCOMPARE(LimitedCount("80", 57), QStringLiteral("57"));
        QCOMPARE(LimitedCount("57", 57), QStringLiteral("57"));
        QCOMPARE(LimitedCount("", 0), QString());
        // The true/false penalty maps to a choice index: 0.5 → 2, 1 → 1, 0.25 → 0. PenaltyOfOption
        // maps index 2 back to 0.5.
        QCOMPARE(PenaltyOption(0.5f), 2);
        QCOMPARE(PenaltyOption(1), 1);
        QCOMPARE(PenaltyOption(0.25f), 0);
        QCOMPARE(PenaltyOfOption(2), 0.5f);
    }

    void checksBeforeSaving_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("submitAfter");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("problem");
        // The two messages checked here: one for a bad duration or submit delay, one for a count
        // above the bank.
        const QString time = QStringLiteral("考试时间设置不正确，请重新调整！");
        const QString tooMany = QStringLiteral("题量设置超过题库限制，请重新调整！");
        // Minutes below 3 are refused while 3 and 999 pass. The submit delay may equal the
        // duration but not exceed it.
        QTest::newRow("2 minutes") << "2"
                                   << "0" << 0 << "1" << time;
        QTest::newRow("3 minutes") << "3"
                                   << "0" << 0 << "1"
                                   << "";
        QTest::newRow("delay above duration") << "90"
                                              << "91" << 0 << "1" << time;
        QTest::newRow("delay equal to duration") << "90"
                                                 << "90" << 0 << "1"
                                                 << "";
        QTest::newRow("999 minutes") << "999"
                                     << "0" << 0 << "1"
                                     << "";
        // Counts are refused above 100 single, 60 multiple, 100 true/false and 40 calculation.
        // Comprehensive has no limit, so 500 passes.
        QTest::newRow("101 single") << "90"
                                    << "0" << 0 << "101" << tooMany;
        QTest::newRow("100 single") << "90"
                                    << "0" << 0 << "100"
                                    << "";
        QTest::newRow("61 multiple") << "90"
                                     << "0" << 1 << "61" << tooMany;
        QTest::newRow("60 multiple") << "90"
                                     << "0" << 1 << "60"
                                     << "";
        QTest::newRow("101 true/false") << "90"
                                        << "0" << 2 << "101" << tooMany;
        QTest::newRow("41 calculation") << "90"
                                        << "0" << 3 << "41" << tooMany;
        QTest::newRow("40 calculation") << "90"
                                        << "0" << 3 << "40"
                                        << "";
        QTest::newRow("comprehensive has no limit") << "90"
                                                    << "0" << 4 << "500"
                                                    << "";
        // With both a bad time and too many singles, only the time message is reported.
        QTest::newRow("time checked first") << "2"
                                            << "0" << 0 << "101" << time;
    }
    void checksBeforeSaving()
    {
        QFETCH(QString, minutes);
        QFETCH(QString, submitAfter);
        QFETCH(int, type);
        QFETCH(QString, count);
        QFETCH(QString, problem);
        // Preset 2 with one field replaced. The untouched preset values pass on their own, as the
        // rows expecting no problem show.
        ExamSettingsBoxes boxes = PresetBoxes(2);
        boxes.minutes = minutes;
        boxes.submitAfter = submitAfter;
        boxes.counts[type] = count;
        QCOMPARE(ReadExamSettingsBoxes(boxes, 0).problem, problem);
    }

    // What a box holds is what is saved: anything that is not plainly a number in range is refused
    // with a message, never saved as another number.
    void onlyWhatTheBoxesShowIsSaved_data()
    {
        QTest::addColumn<int>("box"); // 0 minutes, 1 submit after, 2–6 counts, 7–11 points
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const QString time = QStringLiteral("考试时间设置不正确，请重新调整！");
        // Counts and minutes must be plain digits. A minus sign, letters, hex, an exponent, a
        // fraction or a leading blank is refused with a message that names the box and quotes its
        // text.
        QTest::newRow("negative count") << 2 << "-8"
                                        << "单项选择的题数“-8”不正确：这里只能填写整数（如 0、16），请重新调整！";
        QTest::newRow("negative comprehensive count")
            << 6 << "-3"
            << "综合题的题数“-3”不正确：这里只能填写整数（如 0、16），请重新调整！";
        // A negative duration gets the format message rather than the time-range message, so the
        // format is checked first.
        QTest::newRow("negative minutes") << 0 << "-5"
                                          << "考试时间“-5”不正确：这里只能填写整数（如 0、16），请重新调整！";
        QTest::newRow("negative submit after")
            << 1 << "-1"
            << "允许交卷的时间“-1”不正确：这里只能填写整数（如 0、16），请重新调整！";
        QTest::newRow("negative points")
            << 7 << "-1"
            << "单项选择的每题分数“-1”不正确：这里只能填写数字（如 1 或 1.5），请重新调整！";
        QTest::newRow("letters") << 3 << "abc"
                                 << "多项选择的题数“abc”不正确：这里只能填写整数（如 0、16），请重新调整！";
        QTest::newRow("hex") << 4 << "0x1"
                             << "判断题的题数“0x1”不正确：这里只能填写整数（如 0、16），请重新调整！";
        QTest::newRow("point alone") << 8 << "."
                                     << "多项选择的每题分数“.”不正确：这里只能填写数字（如 1 或 1.5），请重新调整！";
        QTest::newRow("exponent") << 0 << "1e9"
                                  << "考试时间“1e9”不正确：这里只能填写整数（如 0、16），请重新调整！";
        QTest::newRow("exponent in points")
            << 11 << "1e2"
            << "综合题的每题分数“1e2”不正确：这里只能填写数字（如 1 或 1.5），请重新调整！";
        QTest::newRow("fraction of a question")
            << 2 << "4.6"
            << "单项选择的题数“4.6”不正确：这里只能填写整数（如 0、16），请重新调整！";
        // An empty count gets its own message, without a quoted value.
        QTest::newRow("empty count") << 5 << ""
                                     << "计算题的题数没有填写，请重新调整！";
        QTest::newRow("blank before digits") << 0 << " 90"
                                             << "考试时间“ 90”不正确：这里只能填写整数（如 0、16），请重新调整！";
        // Points accept a decimal point at either end or in the middle, and counts accept leading
        // zeros.
        QTest::newRow("points with a point") << 7 << "1.5"
                                             << "";
        QTest::newRow("points ending in a point") << 7 << "2."
                                                  << "";
        QTest::newRow("points starting with a point") << 7 << ".5"
                                                      << "";
        QTest::newRow("leading zeros") << 2 << "007"
                                       << "";
        QTest::newRow("minutes 999") << 0 << "999"
                                     << "";
    }
    void onlyWhatTheBoxesShowIsSaved()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        ExamSettingsBoxes boxes = PresetBoxes(1);
        // Pointers follow the box numbering in the column comment, so one index replaces exactly
        // one field.
        std::array<QString *, 12> texts = {&boxes.minutes,   &boxes.submitAfter, &boxes.counts[0], &boxes.counts[1],
                                           &boxes.counts[2], &boxes.counts[3],   &boxes.counts[4], &boxes.points[0],
                                           &boxes.points[1], &boxes.points[2],   &boxes.points[3], &boxes.points[4]};
        *texts[box] = text;
        const ExamSettingsReading reading = ReadExamSettingsBoxes(boxes, 0.5f);
        QCOMPARE(reading.problem, problem);
        if (!problem.isEmpty())
            return;
        // Saved exactly as shown: the value reads back as the box's text.
        const ExamPlan &plan = reading.plan;
        // The plan's fields, in the same order as the box pointers above.
        const std::array<double, 12> saved = {double(plan.Tt),    double(plan.Tj),    double(plan.MN[0]),
                                              double(plan.MN[1]), double(plan.MN[2]), double(plan.MN[3]),
                                              double(plan.MN[4]), double(plan.DF[0]), double(plan.DF[1]),
                                              double(plan.DF[2]), double(plan.DF[3]), double(plan.DF[4])};
        // Compared as floats with the box text's own value, so "007" must be saved as 7 and "2."
        // as 2.
        QCOMPARE(float(saved[box]), text.toFloat());
        // QF takes the penalty passed to ReadExamSettingsBoxes.
        QCOMPARE(plan.QF, 0.5f);
    }

    void savingWritesANewLastSettingsRowAndTheSession()
    {
        FixtureFolder folder;
        SessionState s;
        s.ProgramDir = folder.path();
        OpenScoreDb(s);
        // Reads the settings row before saving, so the test can show later that colours and
        // publisher texts are kept.
        const SettingsRecord before = ReadSettingsRecord(*s.ScoreConn);
        CloseScoreDb(s);

        ExamSettingsBoxes boxes = PresetBoxes(2);
        boxes.points[0] = "1.5";
        boxes.counts[4] = "2";
        const ExamSettingsReading reading = ReadExamSettingsBoxes(boxes, 0.5f);
        QCOMPARE(reading.problem, QString());
        SaveExamSettings(reading.plan, s);
        // SaveExamSettings leaves the score database closed.
        QVERIFY(!s.ScoreConn);
        QCOMPARE(s.ExamMinutes, 90);
        // Preset 2 gives 90 minutes, 40 singles and 30 multiples. The comprehensive count 2 and
        // the single points 1.5 are this test's edits.
        QCOMPARE(s.PlanCount, (Counts{40, 30, 0, 0, 2}));
        QCOMPARE(s.TypePoints, (std::array<float, 5>{1.5f, 1, 1, 0, 0}));
        QCOMPARE(s.JudgePenalty, 0.5f);

        OpenScoreDb(s);
        const SettingsRecord after = ReadSettingsRecord(*s.ScoreConn);
        CloseScoreDb(s);
        // After reopening, the last settings row holds the same plan as the session.
        QCOMPARE(after.Tt, 90);
        QCOMPARE(after.Tj, 0);
        QCOMPARE(after.MN, (Counts{40, 30, 0, 0, 2}));
        QCOMPARE(after.DF, (std::array<float, 5>{1.5f, 1, 1, 0, 0}));
        QCOMPARE(after.QF, 0.5f);
        // Colours and publisher texts stay as they were.
        QCOMPARE(after.colors, before.colors);
        QCOMPARE(after.MyTel, before.MyTel);
        QCOMPARE(after.MyShop, before.MyShop);
    }

    void boxesFromTheSession()
    {
        SessionState s = planned({9, 9, 9, 9, 9}, {16, 10, 0, 0, 4});
        s.SubmitAfterMinutes = 30;
        // The session's numbers become box text, with the float 1.5 written as "1.5".
        const ExamSettingsBoxes boxes = BoxesFromState(s);
        QCOMPARE(boxes.minutes, QStringLiteral("90"));
        QCOMPARE(boxes.submitAfter, QStringLiteral("30"));
        QCOMPARE(boxes.counts[0], QStringLiteral("16"));
        QCOMPARE(boxes.points[0], QStringLiteral("1.5"));
        // Each preset's message names its preset number.
        QCOMPARE(PresetMessage(1), QStringLiteral("已恢复成默认1，保存后更新！"));
        QCOMPARE(PresetMessage(2), QStringLiteral("已恢复成默认2，保存后更新！"));
    }
};

QTEST_MAIN(ExamPlanTest)
#include "tst_examplan.moc"
