#include "store/QuestionRecord.h"

#include "platform/Recordset.h"
#include "store/FieldCodec.h"

namespace tiku {

QStringList QuestionRecord::answerLines() const
{
    QStringList lines;
    if (!type)
        return lines;
    switch (*type) {
    case QuestionType::SingleChoice:
    case QuestionType::MultipleChoice:
        for (int i = 0; i < choiceCount(); ++i)
            lines << QString(QChar(u'A' + i)) + QStringLiteral("、") + options[i];
        break;
    case QuestionType::TrueFalse:
        lines << QStringLiteral("A、正确") << QStringLiteral("B、错误");
        break;
    case QuestionType::Calculation:
    case QuestionType::Comprehensive:
        lines << QStringLiteral("A、会做") << QStringLiteral("B、不会");
        break;
    }
    return lines;
}

QuestionRecord ReadQuestionRecord(Recordset &rs, const CodecAlphabets &alphabets)
{
    namespace col = questioncolumns;
    QuestionRecord q;
    q.position = rs.absolutePosition();
    q.id = rs.field(QStringLiteral("id")).toInt();
    q.typeCode = rs.field(col::kType).toInt();
    q.type = questionTypeFromCode(q.typeCode);
    q.text = DecodeQuestionText(rs.field(col::kText).toString(), alphabets);
    for (int i = 0; i < 5; ++i)
        q.options[i] = rs.field(col::option(i)).toString();
    q.key = rs.field(col::kKey).toString();
    q.explanation = DecodeExplanation(rs.field(col::kExplanation).toString(), alphabets);
    q.point = rs.field(col::kPoint).toString();
    q.chapter = rs.field(col::kChapter).toInt();
    q.paper = rs.field(QStringLiteral("th")).toInt();
    q.marked = rs.field(col::kMarked).toBool();
    q.selnum = rs.field(col::kAnswered).toInt();
    q.rightnum = rs.field(col::kRight).toInt();
    q.hasPicture = rs.fieldSize(col::kPicture) >= 0;
    return q;
}

} // namespace tiku
