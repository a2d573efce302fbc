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

namespace {

// Every reader of a question row fills the record the same way; `field(name)` gives a column.
template <typename Field> QuestionRecord readQuestion(Field field, const CodecAlphabets &alphabets)
{
    namespace col = questioncolumns;
    QuestionRecord q;
    q.id = field(QStringLiteral("id")).toInt();
    q.typeCode = field(col::kType).toInt();
    q.type = questionTypeFromCode(q.typeCode);
    q.text = DecodeQuestionText(field(col::kText).toString(), alphabets);
    for (int i = 0; i < 5; ++i)
        q.options[i] = field(col::option(i)).toString();
    q.key = field(col::kKey).toString();
    q.explanation = DecodeExplanation(field(col::kExplanation).toString(), alphabets);
    q.point = field(col::kPoint).toString();
    q.chapter = field(col::kChapter).toInt();
    q.paper = field(QStringLiteral("th")).toInt();
    q.marked = field(col::kMarked).toBool();
    q.selnum = field(col::kAnswered).toInt();
    q.rightnum = field(col::kRight).toInt();
    return q;
}

} // namespace

QuestionRecord ReadQuestionRecord(Recordset &rs, const CodecAlphabets &alphabets)
{
    QuestionRecord q = readQuestion([&rs](const QString &name) { return rs.field(name); }, alphabets);
    q.position = rs.absolutePosition();
    q.hasPicture = rs.fieldSize(questioncolumns::kPicture) >= 0;
    return q;
}

QuestionRecord ReadQuestionRecord(const QStringList &columns, const QVariantList &row, const CodecAlphabets &alphabets)
{
    const auto field = [&](const QString &name) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return row.at(i);
        throw DbError(Failure{FailureKind::Incomplete, name, QStringLiteral("no such column")});
    };
    QuestionRecord q = readQuestion(field, alphabets);
    q.hasPicture = !field(questioncolumns::kPicture).isNull();
    return q;
}

} // namespace tiku
