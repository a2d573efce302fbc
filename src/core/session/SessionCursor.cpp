#include "session/SessionCursor.h"

#include "platform/Database.h"
#include "session/SessionState.h"

namespace tiku {

bool SessionCursor::atQuestion() const
{
    const Recordset *rs = s_.QuestionRs.get();
    return rs && !rs->bof() && !rs->eof();
}

QuestionRecord SessionCursor::question() const
{
    return ReadQuestionRecord(*s_.QuestionRs, s_.codecAlphabets());
}

int SessionCursor::position() const
{
    return s_.QuestionRs ? s_.QuestionRs->absolutePosition() : 0;
}

QString SessionCursor::givenAnswer() const
{
    return s_.UserAnswer.value(position() - 1);
}

QString SessionCursor::key() const
{
    return s_.AnswerKey.value(position() - 1);
}

std::optional<Failure> SessionCursor::setMarked(bool marked)
{
    if (!atQuestion())
        return {};
    Recordset &rs = *s_.QuestionRs;
    try {
        if (rs.field(questioncolumns::kMarked).toBool() == marked)
            return {};
        rs.setField(questioncolumns::kMarked, marked);
        rs.update();
    } catch (const DbError &e) {
        return e.failure();
    }
    return {};
}

void SessionCursor::previous()
{
    Recordset &rs = *s_.QuestionRs;
    if (!rs.bof())
        rs.movePrevious();
    if (rs.bof() && rs.recordCount() > 0)
        rs.moveFirst();
}

} // namespace tiku
