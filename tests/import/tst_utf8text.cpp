/*
 * Checks DecodePlainUtf8 against QString::fromUtf8 over a table of byte strings. A row marked
 * decoded must give a value equal to Qt's own decoding, and every other row must give no value at
 * all. The refused rows cover empty input, a leading byte order mark, overlong forms, a surrogate,
 * two noncharacters, a cut-short sequence, broken or lone continuation bytes, a four-byte
 * character and the row named GBK bytes.
 */
#include "import/Utf8Text.h"

#include <QtTest>

using namespace tiku;

class Utf8TextTest : public QObject {
    Q_OBJECT

private slots:
    // What it decodes reads as Qt reads it; what it leaves is left whole to Qt.
    void decodesWhatQtDecodesAlikeAndLeavesTheRest_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("ascii, longer than eight") << QByteArray("Accounting entity 2027") << true;
        QTest::newRow("chinese and full-width") << QStringLiteral("会计主体，（ ）。“引号”").toUtf8() << true;
        QTest::newRow("two-byte and mixed") << QStringLiteral("β系数1.2×(10%-4%)\r\n√").toUtf8() << true;
        // These code points sit at the edges of the refused ranges: just outside the FDD0 block,
        // just below FFFE, the first three-byte value, and the last value before the surrogates
        // and the first after them. All of them must still decode.
        QTest::newRow("last characters before the noncharacters")
            << QStringLiteral("\uFDCF\uFDF0\uFFFD\u0800\uD7FF\uE000").toUtf8() << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("byte order mark first") << QByteArray("\xEF\xBB\xBF"
                                                             "abc")
                                               << false;
        QTest::newRow("overlong three bytes") << QByteArray("a\xE0\x80\xAF") << false;
        QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("noncharacter FFFE") << QByteArray("\xEF\xBF\xBE") << false;
        QTest::newRow("noncharacter FDD0") << QByteArray("\xEF\xB7\x90") << false;
        QTest::newRow("cut short") << QByteArray("\xE4\xBC") << false;
        QTest::newRow("bad continuation") << QByteArray("\xE4\x3C\x9A") << false;
        QTest::newRow("lone continuation") << QByteArray("ab\x80") << false;
        // Well-formed four-byte UTF-8 is still expected to give no value.
        QTest::newRow("four bytes") << QStringLiteral("😀").toUtf8() << false;
        QTest::newRow("GBK bytes") << QByteArray("\xBB\xE1\xBC\xC6") << false;
    }
    void decodesWhatQtDecodesAlikeAndLeavesTheRest()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decoded);
        const std::optional<QString> text = DecodePlainUtf8(bytes);
        QCOMPARE(text.has_value(), decoded);
        // Qt's text is compared only for decoded rows, because a refused row has no value to
        // dereference.
        if (decoded)
            QCOMPARE(*text, QString::fromUtf8(bytes));
    }
};

QTEST_GUILESS_MAIN(Utf8TextTest)
#include "tst_utf8text.moc"
