#include "session/SessionCursor.h"

#include "platform/Database.h"
#include "session/SessionState.h"

namespace tiku {

bool SessionCursor::atQuestion() const
{
    return s_.Questions.isOpen() && !s_.Questions.rows().bof() && !s_.Questions.rows().eof();
}

QuestionRecord SessionCursor::question() const
{
    return ReadQuestionRecord(s_.Questions.rows(), s_.codecAlphabets());
}

int SessionCursor::position() const
{
    return s_.Questions.position();
}

int SessionCursor::passSize() const
{
    return s_.Questions.isOpen() ? s_.Questions.rows().recordCount() : 0;
}

QString SessionCursor::givenAnswer() const
{
    return s_.Questions.answer(position());
}

QString SessionCursor::key() const
{
    return s_.Questions.key(position());
}

std::optional<Failure> SessionCursor::setMarked(bool marked)
{
    if (!atQuestion())
        return {};
    Recordset &rs = s_.Questions.rows();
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
    Recordset &rs = s_.Questions.rows();
    if (!rs.bof())
        rs.movePrevious();
    if (rs.bof() && rs.recordCount() > 0)
        rs.moveFirst();
}

} // namespace tiku
