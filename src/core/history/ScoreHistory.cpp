/*
 * Reads data for the history screens from two databases. The score file is read through the
 * session's score connection, which withScores opens and closes around each read. The bank is read
 * through a connection opened locally. When no bank is chosen, the bank reads fall back to
 * BankOfThisBuild.
 */
#include "history/ScoreHistory.h"

#include "session/Connections.h"
#include "session/SessionState.h"
#include "banks/ChosenBank.h"
#include "store/AnswerLog.h"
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

BankIdentity chosenBank(const SessionState &state)
{
    return state.Bank.isEmpty() ? BankOfThisBuild() : state.Bank;
}

} // namespace

QueryResult ReadScoreHistory(SessionState &state, const QString &subject)
{
    return withScores(state, [&subject](DbConnection &scores) {
        // An empty subject means no filter. Otherwise the subject is passed as the query's
        // parameter rather than spliced into the SQL.
        return subject.isEmpty() ? scores.query(schema::kScoreHistorySql)
                                 : scores.query(schema::kScoreHistoryOfSubjectSql, {subject});
    });
}

QStringList ReadScoreSubjects(SessionState &state)
{
    return withScores(state, [](DbConnection &scores) {
        QStringList subjects;
        for (const QVariantList &row : scores.query(schema::kScoreSubjectsSql).rows)
            subjects << row[0].toString();
        return subjects;
    });
}

StudyCharts ReadStudyCharts(SessionState &state)
{
    StudyCharts charts;
    // The score connection is closed again before the bank is opened, so the two are not open at
    // once here.
    charts.scores = withScores(state, [](DbConnection &scores) { return ReadScoreTrend(scores); });
    // A connection of its own: the score history opens over the main menu, where the session's
    // bank connection may be closed.
    DbConnection bank(BankDbPath(state));
    const BankIdentity chosen = chosenBank(state);
    charts.chapters = ReadChapterMastery(bank, chosen.table, chosen.code);
    // Both reads below that touch the answer log come after this Ensure, and
    // ReadPlanQuestions(SessionState&) keeps the same order.
    answerlog::Ensure(bank, chosen.table, state.Clock->now());
    charts.plan = ReadPlanQuestions(bank, chosen.table);
    charts.answers = ReadAnswerHistory(bank, chosen.table, state.Clock->now());
    return charts;
}

QList<PlanQuestion> ReadPlanQuestions(SessionState &state)
{
    DbConnection bank(BankDbPath(state));
    const BankIdentity chosen = chosenBank(state);
    answerlog::Ensure(bank, chosen.table, state.Clock->now());
    return ReadPlanQuestions(bank, chosen.table);
}

} // namespace tiku
