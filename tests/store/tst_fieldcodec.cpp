#include "store/FieldCodec.h"

#include <QSet>
#include <QtTest>

using namespace tiku;

class FieldCodecTest : public QObject {
    Q_OBJECT

    const QString alphabet = BuildCodecAlphabets().first;

private slots:
    void alphabetsAreTwoOrdersOfTheSameDistinctCharacters()
    {
        const CodecAlphabets a = BuildCodecAlphabets();
        QCOMPARE(a.first.size(), 62);
        QCOMPARE(a.second.size(), 62);
        QVERIFY(a.first != a.second);
        QCOMPARE(QSet<QChar>(a.first.begin(), a.first.end()).size(), 62);
        QCOMPARE(QSet<QChar>(a.first.begin(), a.first.end()), QSet<QChar>(a.second.begin(), a.second.end()));
        for (QChar c : a.first)
            QVERIFY(c.isLetterOrNumber() && c.unicode() < 128);
        QCOMPARE(SettingsAlphabet.size(), 62);
        QCOMPARE(QSet<QChar>(SettingsAlphabet.begin(), SettingsAlphabet.end()).size(), 62);
    }

    void roundTripsWhateverTheNoise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "abc";
        QTest::newRow("chinese") << "财务成本管理：资本资产定价模型";
        QTest::newRow("mixed with line break") << "β系数1.2\r\n必要报酬率=4%+1.2×(10%-4%)";
        QTest::newRow("every byte value of GBK punctuation") << "【正确答案：ACD】“引号”、《书名》";
    }
    void roundTripsWhateverTheNoise()
    {
        QFETCH(QString, text);
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(DecodeText(EncodeText(text, alphabet), alphabet), text);
            QCOMPARE(DecodeSettingText(EncodeSettingText(text, SettingsAlphabet), SettingsAlphabet), text);
        }
        const CodecAlphabets a = BuildCodecAlphabets();
        QCOMPARE(DecodeQuestionText(EncodeQuestionText(text, a), a), text);
        QCOMPARE(DecodeExplanation(EncodeExplanation(text, a), a), text);
    }

    void lengthsAndCharacters()
    {
        QCOMPARE(EncodeText("abc", alphabet).size(), 6);
        QCOMPARE(EncodeText("财", alphabet).size(), 4);
        const CodecAlphabets a = BuildCodecAlphabets();
        QCOMPARE(EncodeQuestionText("abc", a).size(), 12);
        QCOMPARE(EncodeQuestionText("财", a).size(), 8);
        const QString out = EncodeText("会计考试 2027", alphabet);
        for (QChar c : out)
            QVERIFY(alphabet.contains(c));
        const QString settings = EncodeSettingText("启明工作室", SettingsAlphabet);
        for (qsizetype i = 1; i < settings.size(); i += 2)
            QVERIFY(SettingsAlphabet.indexOf(settings[i]) <= 37); // second of a pair: r ≤ 5 plus 8 × 4
    }

    void noiseMakesEncodingsDiffer()
    {
        const QString text = "同一段文字编码两次通常得到不同的结果";
        QSet<QString> seen;
        for (int i = 0; i < 5; ++i)
            seen.insert(EncodeText(text, alphabet));
        QVERIFY(seen.size() > 1);
    }

    // The noise of a pair is its second character's place mod 12: nine times the fraction of a
    // 16-bit draw, rounded, so 0 and 9 come half as often as the rest.
    void noiseIsRoundedNineTimesAUniformDraw()
    {
        const CodecAlphabets a = BuildCodecAlphabets();
        const QString text(3000, u'a');
        std::array<int, 12> counts{};
        const auto count = [&](const QString &pairs, const QString &alphabet) {
            for (qsizetype i = 1; i < pairs.size(); i += 2)
                ++counts.at(size_t(alphabet.indexOf(pairs[i]) % 12));
        };
        const QString stored = EncodeQuestionText(text, a); // three draws a byte
        count(stored, a.second);
        count(DecodeText(stored, a.second), a.first);
        count(EncodeText(text, alphabet), alphabet); // one draw a byte
        const double draws = 4 * text.size();
        for (int r = 0; r < 12; ++r) {
            const double expected = r > 9 ? 0 : draws / (r == 0 || r == 9 ? 18 : 9);
            QVERIFY2(
                qAbs(counts[size_t(r)] - expected) <= expected / 5,
                qPrintable(
                    QStringLiteral("noise %1: %2 times, expected %3").arg(r).arg(counts[size_t(r)]).arg(expected)));
        }
    }

    void emptyAndFailures()
    {
        QCOMPARE(EncodeText("", alphabet), QString());
        QCOMPARE(DecodeText("", alphabet), QString());
        // A character the code page cannot hold fails the whole call.
        QCOMPARE(EncodeText("答案😀", alphabet), QString());
        // A character outside the alphabet.
        QCOMPARE(DecodeText(EncodeText("abc", alphabet) + " ", alphabet), QString());
        QCOMPARE(DecodeText("a-", alphabet), QString());
        // First character at 61, second at 60: q = 5 gives a value above 255.
        QCOMPARE(DecodeText(QString(alphabet[61]) + alphabet[60], alphabet), QString());
        // The same pair decodes in the settings variant only if q stays small: 60 div 8 = 7, also too big.
        QCOMPARE(DecodeSettingText(QString(alphabet[61]) + alphabet[60], alphabet), QString());
    }

    // A pair carrying 256, one past the last byte, spoils the whole text (it is not byte 0).
    void aPairCarrying256IsRefused()
    {
        const QString good = EncodeText("AB", alphabet);
        QCOMPARE(DecodeText(good, alphabet), QStringLiteral("AB"));
        // a + 62·q with q = b div 12 and r = b mod 12 = 0: 8 + 62·4 = 256.
        const QString pair256 = QString(alphabet[8]) + alphabet[48];
        QCOMPARE(DecodeText(pair256, alphabet), QString());
        QCOMPARE(DecodeText(good + pair256, alphabet), QString());
        QCOMPARE(DecodeText(pair256 + good, alphabet), QString());
    }

    void oddLengthTreatsMissingPartnerAsPositionZero()
    {
        // 'A' (65) alone: a = 65 mod 62 = 3 needs q = 1, so encode a pair and drop a partner at position 0.
        const QString pair = QString(alphabet[3]) + alphabet[12]; // q = 1, r = 0 → 65
        QCOMPARE(DecodeText(pair, alphabet), QStringLiteral("A"));
        const QString alone = QString(alphabet[33]); // b = 0 → byte 33 = '!'
        QCOMPARE(DecodeText(alone, alphabet), QStringLiteral("!"));
        QCOMPARE(DecodeText(pair + alone, alphabet), QStringLiteral("A!"));
    }

    void wrongAlphabetDoesNotGiveTheText()
    {
        const CodecAlphabets a = BuildCodecAlphabets();
        const QString text = "会计";
        QVERIFY(DecodeText(EncodeText(text, a.first), a.second) != text);
    }
};

QTEST_GUILESS_MAIN(FieldCodecTest)
#include "tst_fieldcodec.moc"
