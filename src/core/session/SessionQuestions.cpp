#include "session/SessionQuestions.h"

#include "store/QuestionRecord.h"

namespace tiku {

void SessionQuestions::open(std::unique_ptr<Recordset> rows)
{
    take(std::move(rows));
    count_ = rows_->recordCount();
}

void SessionQuestions::reopen(std::unique_ptr<Recordset> rows)
{
    take(std::move(rows));
}

void SessionQuestions::take(std::unique_ptr<Recordset> rows)
{
    close();
    keys_ = rows->columnTexts(questioncolumns::kKey);
    answers_ = QStringList(rows->recordCount(), QString());
    rows->moveFirst();
    rows_ = std::move(rows);
}

void SessionQuestions::close()
{
    rows_.reset();
    keys_.clear();
    answers_.clear();
}

void SessionQuestions::setAnswer(int position, const QString &answer)
{
    if (position >= 1 && position <= answers_.size())
        answers_[position - 1] = answer;
}

void SessionQuestions::reloadKey()
{
    const int at = position();
    if (at >= 1 && at <= keys_.size())
        keys_[at - 1] = rows_->field(questioncolumns::kKey).toString();
}

} // namespace tiku
