#pragma once
// The reversible scrambler of stored question texts and publisher texts.
// A text of n code page 936 bytes becomes 2n alphabet characters, one pair per byte;
// the noise drawn per byte makes repeated encodings differ, and decoding ignores it.

#include <QByteArray>
#include <QString>

namespace tiku {

QString EncodeText(const QString &text, const QString &alphabet);
QString DecodeText(const QString &scrambled, const QString &alphabet);
QString EncodeSettingText(const QString &text, const QString &alphabet);
QString DecodeSettingText(const QString &scrambled, const QString &alphabet);

// The constant alphabet of the publisher texts in the settings record.
extern const QString SettingsAlphabet;

struct CodecAlphabets {
    QString first;  // CodecAlphabet1
    QString second; // CodecAlphabet2
};
// Assembles the two run-time alphabets of question texts from their stored pieces.
CodecAlphabets BuildCodecAlphabets();

// The stored forms of the question text `tm` and the explanation `jx`.
QString EncodeQuestionText(const QString &text, const CodecAlphabets &a);
// The same as UTF-8, to bind straight into SQLite (empty when the text cannot be encoded).
QByteArray EncodeQuestionTextUtf8(const QString &text, const CodecAlphabets &a);
QString DecodeQuestionText(const QString &stored, const CodecAlphabets &a);
QString EncodeExplanation(const QString &text, const CodecAlphabets &a);
QByteArray EncodeExplanationUtf8(const QString &text, const CodecAlphabets &a);
QString DecodeExplanation(const QString &stored, const CodecAlphabets &a);

} // namespace tiku
