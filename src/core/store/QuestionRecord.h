#pragma once
// One row of a bank table as the boards and the editor use it: texts readable, counters as numbers.

#include "store/QuestionType.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

namespace tiku {

class Recordset;
struct CodecAlphabets;

struct QuestionRecord {
    int position = 0; // 1-based in the session
    int id = 0;
    int typeCode = 0;
    std::optional<QuestionType> type; // none for a code outside the five
    QString text;                     // decoded
    std::array<QString, 5> options;   // A to E; a Null column reads as ""
    QString key;                      // da: option digits, ascending
    QString explanation;              // decoded; "" when there is none
    QString point;
    int chapter = 0;
    int paper = 0;
    bool marked = false;
    int selnum = 1, rightnum = 1; // both start at 1: answered selnum − 1 times, right rightnum − 1 times
    bool hasPicture = false;

    // Choice questions show option E only when it has a text.
    int choiceCount() const { return options[4].isEmpty() ? 4 : 5; }
    // The answer rows as shown, "A、…" on: a choice question's options, a true/false question's
    // 正确 and 错误, a calculation or comprehensive question's self-assessment.
    QStringList answerLines() const;
};

// The current row of `rs`. Throws DbError.
QuestionRecord ReadQuestionRecord(Recordset &rs, const CodecAlphabets &alphabets);
// A row read by a query naming `columns` (any case); position stays 0. Throws DbError for a column missing.
QuestionRecord ReadQuestionRecord(const QStringList &columns, const QVariantList &row, const CodecAlphabets &alphabets);

// Names of the columns the editor writes.
namespace questioncolumns {
inline const QString kText = QStringLiteral("tm");
inline const QString kKey = QStringLiteral("da");
inline const QString kExplanation = QStringLiteral("jx");
inline const QString kPoint = QStringLiteral("zsd");
inline const QString kChapter = QStringLiteral("zh");
inline const QString kType = QStringLiteral("tx");
inline const QString kMarked = QStringLiteral("bz");
inline const QString kFlag = QStringLiteral("havesel");
inline const QString kAnswered = QStringLiteral("selnum");
inline const QString kRight = QStringLiteral("rightnum");
inline const QString kPicture = QStringLiteral("pic");
inline QString option(int index)
{
    return QString(QChar(u'A' + index));
}
} // namespace questioncolumns

} // namespace tiku
