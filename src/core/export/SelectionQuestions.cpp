#include "export/SelectionQuestions.h"

#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"

#include <QHash>

namespace tiku {

namespace {

// Rows per query: few queries, and a few pictures in memory at a time.
constexpr int kChunk = 32;

} // namespace

SelectionQuestions::SelectionQuestions(SessionState &state, const std::array<bool, 5> &tickedTypes)
    : conn_(*state.BankConn), table_(state.Bank.table), alphabets_(state.codecAlphabets())
{
    ids_ = conn_.integers(QStringLiteral("select id from ") + table_
                          + selectionsql::selectedQuestionsTail(tickedTypes, state.ChapterFilter, state.HistoryFilter));
}

void SelectionQuestions::readChunk()
{
    const int from = done_ + int(chunk_.size());
    const int n = std::min(kChunk, count() - from);
    QStringList ids;
    QHash<qint64, int> place;
    for (int i = 0; i < n; ++i) {
        ids << QString::number(ids_[from + i]);
        place.insert(ids_[from + i], i);
    }
    // The picture first, and then the whole row as a question record reads it.
    const QueryResult rows = conn_.query(QStringLiteral("select %1, * from %2 where id in (%3)")
                                             .arg(questioncolumns::kPicture, table_, ids.join(QLatin1Char(','))));
    std::vector<SelectedQuestion> read(n);
    std::vector<bool> found(n, false);
    for (const QVariantList &row : rows.rows) {
        SelectedQuestion q{ReadQuestionRecord(rows.columns, row, alphabets_), {}};
        const int at = place.value(q.record.id, -1);
        if (at < 0)
            continue;
        if (q.record.hasPicture)
            q.picture = row.at(0).toByteArray();
        q.record.position = from + at + 1;
        read[at] = std::move(q);
        found[at] = true;
    }
    // Deleted since the selection was read: the file would lack a question its count promised.
    for (int i = 0; i < n; ++i)
        if (!found[i])
            throw DbError(Failure{FailureKind::Incomplete, QStringLiteral("试题 %1").arg(ids_[from + i]),
                                  QStringLiteral("question gone")});
    for (SelectedQuestion &q : read)
        chunk_.push_back(std::move(q));
}

SelectedQuestion SelectionQuestions::next()
{
    if (chunk_.empty())
        readChunk();
    SelectedQuestion q = std::move(chunk_.front());
    chunk_.pop_front();
    ++done_;
    return q;
}

void SelectionQuestions::restart()
{
    done_ = 0;
    chunk_.clear();
}

} // namespace tiku
