#include "history/ScoreHistory.h"

#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "store/Schema.h"

namespace tiku {

namespace {

// Runs `read` on the score connection, closed again whatever happens.
template <typename Read> auto withScores(SessionState &state, Read read)
{
    OpenScoreDb(state);
    try {
        auto result = read(*state.ScoreConn);
        CloseScoreDb(state);
        return result;
    } catch (...) {
        CloseScoreDb(state);
        throw;
    }
}

} // namespace

QueryResult ReadScoreHistory(SessionState &state)
{
    return withScores(state, [](DbConnection &scores) { return scores.query(schema::kScoreHistorySql); });
}

StudyCharts ReadStudyCharts(SessionState &state)
{
    StudyCharts charts;
    charts.scores = withScores(state, [](DbConnection &scores) { return ReadScoreTrend(scores); });
    // A connection of its own: the score history opens over the main menu, where the session's
    // bank connection may be closed.
    DbConnection bank(BankDbPath(state));
    const QString table = state.BankTable.isEmpty() ? thisbuild::kBankTable : state.BankTable;
    const QString code = state.BankCode.isEmpty() ? thisbuild::kBankCode : state.BankCode;
    charts.chapters = ReadChapterMastery(bank, table, code);
    return charts;
}

} // namespace tiku
