#include "bank/BankSource.h"

#include <algorithm>

namespace tiku::bank {

QString SourceError::format(const QString &file, int line, const QString &column, const QString &message)
{
    QString where = file;
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    if (!column.isEmpty())
        where += QStringLiteral(": 列 %1").arg(column);
    return where + QStringLiteral(": ") + message;
}

SourceError::SourceError(const QString &file, int line, const QString &column, const QString &message)
    : std::runtime_error(format(file, line, column, message).toStdString())
{
}

QString AnswerLettersToDigits(const QString &letters)
{
    QString digits;
    for (QChar c : letters.trimmed().toUpper())
        digits += QChar(u'1' + (c.unicode() - u'A'));
    std::sort(digits.begin(), digits.end());
    return digits;
}

QString AnswerDigitsToLetters(const QString &digits)
{
    QString letters;
    for (QChar c : digits)
        letters += QChar(u'A' + (c.unicode() - u'1'));
    return letters;
}

} // namespace tiku::bank
