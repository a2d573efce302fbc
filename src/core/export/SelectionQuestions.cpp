#include "export/SelectionQuestions.h"

#include "platform/Recordset.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"

namespace tiku {

SelectionQuestions::SelectionQuestions(SessionState &state, const std::array<bool, 5> &tickedTypes)
    : s_(state),
      rs_(std::make_unique<Recordset>(
          *state.BankConn, state.BankTable,
          selectionsql::selectedQuestionsTail(tickedTypes, state.ChapterFilter, state.HistoryFilter)))
{
}

SelectionQuestions::~SelectionQuestions() = default;

int SelectionQuestions::count() const
{
    return rs_->recordCount();
}

bool SelectionQuestions::atEnd() const
{
    return rs_->eof();
}

SelectedQuestion SelectionQuestions::next()
{
    SelectedQuestion q{ReadQuestionRecord(*rs_, s_.codecAlphabets()), {}};
    if (q.record.hasPicture) {
        const qint64 size = rs_->fieldSize(questioncolumns::kPicture);
        q.picture = rs_->fieldPiece(questioncolumns::kPicture, 0, int(size));
    }
    rs_->moveNext();
    return q;
}

} // namespace tiku
