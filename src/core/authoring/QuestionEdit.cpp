#include "authoring/QuestionEdit.h"

#include "errors/FailureWords.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/AnswerLog.h"
#include "store/FieldCodec.h"
#include "store/QuestionRules.h"

#include <algorithm>

namespace tiku {

namespace col = questioncolumns;

QuestionEdit::QuestionEdit(SessionState &state)
    : s_(state), original_(ReadQuestionRecord(state.Questions.rows(), state.codecAlphabets()))
{
}

EditedQuestion QuestionEdit::initial() const
{
    return {original_.text, original_.options, QString::number(original_.chapter), original_.key,
            original_.explanation};
}

bool QuestionEdit::answersWithTicks() const
{
    return original_.typeCode == typeCode(QuestionType::MultipleChoice)
           || original_.typeCode == typeCode(QuestionType::Comprehensive);
}

QString QuestionEdit::typeAndPaper() const
{
    return QString::number(original_.typeCode) + QLatin1Char('.') + QString::number(original_.paper);
}

int QuestionEdit::chapterCount() const
{
    return s_.BankConn->scalar(selectionsql::countChapters(), {s_.Bank.code}).toInt();
}

QString QuestionEdit::problem(const EditedQuestion &e) const
{
    const auto blank = [](const QString &text) { return text.trimmed().isEmpty(); };
    if (blank(e.text) || std::any_of(e.options.begin(), e.options.begin() + 4, blank))
        return QStringLiteral("题目和ABCD选项请填写完整！");
    if (e.key.isEmpty())
        return QStringLiteral("请选择正确答案！");
    if (e.chapter.isEmpty())
        return QStringLiteral("请填写章号！");
    bool number = false;
    const int chapter = e.chapter.toInt(&number);
    const int chapters = chapterCount();
    if (!number || chapter < 1 || chapter > chapters)
        return QStringLiteral("本题库只有第1章到第%1章，请填写其中的一个章号！").arg(chapters);
    // The rest in the bank tool's words: what it would refuse in a source, the editor refuses here.
    if (const auto type = questionTypeFromCode(original_.typeCode))
        if (const QString wrong = AnswerProblem(AnswerDigitsToLetters(e.key), *type, e.options); !wrong.isEmpty())
            return wrong;
    for (int i = 0; i < 5; ++i)
        if (const QString wrong = CodePage936Problem(e.options[i]); !wrong.isEmpty())
            return QStringLiteral("选项 %1：%2").arg(QChar(u'A' + i)).arg(wrong);
    if (const QString wrong = CodePage936Problem(e.explanation); !wrong.isEmpty())
        return QStringLiteral("解析：%1").arg(wrong);
    return {};
}

QString QuestionEdit::save(const EditedQuestion &e)
{
    const CodecAlphabets alphabets = s_.codecAlphabets();
    Recordset &rs = s_.Questions.rows();
    try {
        rs.setField(col::kText, EncodeQuestionText(e.text, alphabets));
        for (int i = 0; i < 5; ++i)
            rs.setField(col::option(i), e.options[i]);
        rs.setField(col::kChapter, e.chapter.toInt());
        rs.setField(col::kType, original_.typeCode);
        rs.setField(col::kKey, e.key);
        rs.setField(col::kExplanation, EncodeExplanation(e.explanation, alphabets));
        rs.setField(col::kRight, 1);
        rs.setField(col::kAnswered, 1);
        answerlog::Restart(*s_.BankConn, s_.Bank.table, rs.field(QStringLiteral("id")).toLongLong(),
                           [&rs] { rs.update(); });
    } catch (const DbError &error) {
        rs.cancelUpdate();
        rs.moveTo(rs.absolutePosition()); // the row as the bank still holds it
        return QStringLiteral("修改没有保存，题库保持原样。题库文件可能是只读的，或正被其他程序使用；"
                              "请关闭其他程序或检查文件权限后再试。\n（%1）")
            .arg(FailureWords(error.failure()));
    }
    s_.Questions.reloadKey();
    return {};
}

} // namespace tiku
