#include "practice/PracticeRules.h"
#include "store/FieldCodec.h"

#include <QtTest>

using namespace tiku;

class PracticeRulesTest : public QObject {
    Q_OBJECT

private slots:
    void correctAnswerText()
    {
        QCOMPARE(CorrectAnswerText("134"), QStringLiteral("  【正确答案：ACD】 "));
        QCOMPARE(CorrectAnswerText("2"), QStringLiteral("  【正确答案：B】 "));
        QCOMPARE(CorrectAnswerText("1x9"), QStringLiteral("  【正确答案：A】 "));
    }

    void explanationOnlyWithAnExplanation()
    {
        const CodecAlphabets a = BuildCodecAlphabets();
        QCOMPARE(ExplanationText("2", EncodeExplanation("因为如此。", a), "知识点", a),
                 QStringLiteral("  【正确答案：B】 因为如此。\n知识点：知识点"));
        QCOMPARE(ExplanationText("2", QString(), "知识点", a), QStringLiteral("  【正确答案：B】 "));
    }

    void firstRightRate_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("rate");
        QTest::newRow("none yet") << 0 << 0 << 0;
        QTest::newRow("2 of 3") << 2 << 3 << 66;
        QTest::newRow("29 of 100 rounds down in double precision") << 29 << 100 << 28;
        QTest::newRow("all") << 7 << 7 << 100;
        QTest::newRow("beyond 16 bits") << 40000 << 50000 << 80;
    }
    void firstRightRate()
    {
        QFETCH(int, right);
        QFETCH(int, answered);
        QFETCH(int, rate);
        QCOMPARE(FirstRightRate(right, answered), rate);
    }

    void clockText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << "0:00:00";
        QTest::newRow("minutes") << 307 << "0:05:07";
        QTest::newRow("an hour") << 3725 << "1:02:05";
        QTest::newRow("hours unpadded") << 43200 << "12:00:00";
        QTest::newRow("past 16 bits") << 40000 << "11:06:40";
    }
    void clockText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ClockText(seconds), text);
    }

    void statisticsAndTickedAnswers()
    {
        QCOMPARE(StatisticsText(12, 1, 1), QStringLiteral(" (试题号12，已做0次，做对0次)"));
        QCOMPARE(StatisticsText(12, 3, 2), QStringLiteral(" (试题号12，已做2次，做对1次)"));
        QCOMPARE(TickedAnswer({true, false, true, true, false}), QStringLiteral("134"));
        QCOMPARE(TickedAnswer({}), QString());
        QVERIFY(KeyHasOption("13", 2) && !KeyHasOption("13", 1));
    }
};

QTEST_GUILESS_MAIN(PracticeRulesTest)
#include "tst_practicerules.moc"
