/*
 * Checks MockExamScore on plain inputs: the plan's five counts cut keys and answers into
 * consecutive position ranges (single, multiple, true/false, calculation, comprehensive), and each
 * range is scored at its type's points. Rows cover partial multiple-choice credit, the true/false
 * deduction and its floor at zero, which never reaches another type's points, self-assessed
 * calculation, a full preset and single-precision accumulation. Only PlanCount, TypePoints and
 * JudgePenalty are set on the SessionState.
 */
#include "exam/MockExamScore.h"
#include "session/SessionState.h"

#include <QtTest>

using namespace tiku;

using Plan = std::array<int, 5>;
using Points = std::array<float, 5>;
// Declared so these std::array types can be QTest columns and fetched with QFETCH.
Q_DECLARE_METATYPE(Plan)
Q_DECLARE_METATYPE(Points)

class MockExamScoreTest : public QObject {
    Q_OBJECT

    static QStringList repeated(const QString &text, int n) { return QStringList(n, text); }

private slots:
    void scoresByPositionRanges_data()
    {
        QTest::addColumn<Plan>("plan");
        QTest::addColumn<Points>("points");
        QTest::addColumn<float>("penalty");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<float>("expected");

        const Plan oneMultiple{0, 1, 0, 0, 0};
        const Points twoPoints{1, 2, 1, 0, 0};
        QTest::newRow("multiple right") << oneMultiple << twoPoints << 0.0f << QStringList{"134"} << QStringList{"134"}
                                        << 2.0f;
        // Partial credit here does not follow the points: each chosen key option earns 0.5, so two
        // of three give 1.0 and one gives 0.5.
        QTest::newRow("multiple two of three")
            << oneMultiple << twoPoints << 0.0f << QStringList{"134"} << QStringList{"13"} << 1.0f;
        QTest::newRow("multiple one of three")
            << oneMultiple << twoPoints << 0.0f << QStringList{"134"} << QStringList{"4"} << 0.5f;
        // Any option outside the key scores the question 0.
        QTest::newRow("multiple with an option off the key")
            << oneMultiple << twoPoints << 0.0f << QStringList{"134"} << QStringList{"123"} << 0.0f;
        QTest::newRow("multiple unanswered")
            << oneMultiple << twoPoints << 0.0f << QStringList{"134"} << QStringList{""} << 0.0f;
        // Three of four key options give 1.5 even though the full points are 1.
        QTest::newRow("partial above the full points")
            << oneMultiple << Points{1, 1, 1, 0, 0} << 0.0f << QStringList{"1234"} << QStringList{"123"} << 1.5f;

        // True/false, one point each: 6 right, 3 wrong, 1 unanswered.
        const Plan tenJudged{0, 0, 10, 0, 0};
        const QStringList tenKeys = repeated("1", 10);
        // 6 right minus 3 wrong at deduction 1 gives 3; the unanswered one is neither scored nor
        // deducted.
        const QStringList sixRight = repeated("1", 6) + repeated("2", 3) + QStringList{""};
        QTest::newRow("judged with deduction 1")
            << tenJudged << Points{1, 1, 1, 1, 1} << 1.0f << tenKeys << sixRight << 3.0f;
        QTest::newRow("judged without deduction")
            << tenJudged << Points{1, 1, 1, 1, 1} << 0.0f << tenKeys << sixRight << 6.0f;
        const Plan sevenJudged{0, 0, 7, 0, 0};
        // 2 right minus 5 wrong would be -3; the true/false range stops at 0.
        QTest::newRow("deduction stops at zero") << sevenJudged << Points{1, 1, 1, 1, 1} << 1.0f << repeated("1", 7)
                                                 << repeated("1", 2) + repeated("2", 5) << 0.0f;
        // 4 right minus 3 × 0.5 gives 2.5.
        QTest::newRow("deduction 0.5") << sevenJudged << Points{1, 1, 1, 1, 1} << 0.5f << repeated("1", 7)
                                       << repeated("1", 4) + repeated("2", 3) << 2.5f;
        // The deduction never reaches the other types' points.
        QTest::newRow("deduction keeps other types")
            << Plan{1, 0, 7, 0, 0} << Points{3, 1, 1, 1, 1} << 1.0f << repeated("1", 8)
            << QStringList{"1"} + repeated("1", 2) + repeated("2", 5) << 3.0f;

        // Calculation is self-assessed: "1" is 会做.
        QTest::newRow("calculation 会做")
            << Plan{0, 0, 0, 1, 0} << Points{1, 1, 1, 12, 1} << 0.0f << QStringList{"1"} << QStringList{"1"} << 12.0f;
        // Any answer other than "1" scores the calculation 0.
        QTest::newRow("calculation 不会")
            << Plan{0, 0, 0, 1, 0} << Points{1, 1, 1, 12, 1} << 0.0f << QStringList{"1"} << QStringList{"2"} << 0.0f;

        // "默认1": 16, 10, 0, 0, 4 at 1, 2, 1, 0, 16 is worth 100 at most.
        const Plan preset1{16, 10, 0, 0, 4};
        // 16 singles, 10 multiples and 4 comprehensive questions: 16×1 + 10×2 + 4×16 = 100.
        const QStringList presetKeys = repeated("2", 16) + repeated("13", 10) + repeated("1", 4);
        QTest::newRow("preset 1 all right")
            << preset1 << Points{1, 2, 1, 0, 16} << 0.0f << presetKeys << presetKeys << 100.0f;
        // Positions, not types: the first wrong single and a partial multiple.
        QStringList mixed = presetKeys;
        // Position 0 is the first single (loses 1), 16 the first multiple with one of two key
        // options (earns 0.5, loses 1.5), 29 the last comprehensive (loses 16): 81.5.
        mixed[0] = "3";
        mixed[16] = "3";
        mixed[29] = "2";
        QTest::newRow("preset 1 mixed") << preset1 << Points{1, 2, 1, 0, 16} << 0.0f << presetKeys << mixed
                                        << 100.0f - 1 - 1.5f - 16;

        // Every step is stored into a single real: ten times 0.1 is not exactly 1.
        float tenth = 0;
        // Each step is rounded to float, so the expected value is the float sum of ten 0.1 steps
        // rather than 1.
        for (int i = 0; i < 10; ++i)
            tenth = static_cast<float>(double(tenth) + double(0.1f));
        QTest::newRow("single-precision steps") << Plan{10, 0, 0, 0, 0} << Points{0.1f, 1, 1, 1, 1} << 0.0f
                                                << repeated("1", 10) << repeated("1", 10) << tenth;
    }

    void scoresByPositionRanges()
    {
        QFETCH(Plan, plan);
        QFETCH(Points, points);
        QFETCH(float, penalty);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, answers);
        QFETCH(float, expected);
        SessionState s;
        s.PlanCount = plan;
        s.TypePoints = points;
        s.JudgePenalty = penalty;
        QCOMPARE(MockExamScore(s, keys, answers), expected);
    }

    void aPaperShorterThanItsPlanScoresWhatItHolds()
    {
        SessionState s;
        s.PlanCount = {2, 2, 0, 0, 0};
        s.TypePoints = {1, 2, 1, 1, 1};
        // Only three keys for a plan of four: 1 + 1 for the singles and 2 for the one multiple;
        // the missing position adds nothing.
        QCOMPARE(MockExamScore(s, {"1", "1", "12"}, {"1", "1", "12"}), 4.0f);
    }
};

// No widgets are needed, so the run uses the GUI-less main.
QTEST_GUILESS_MAIN(MockExamScoreTest)
#include "tst_mockexamscore.moc"
