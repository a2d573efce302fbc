#include "session/ScoreRecord.h"

#include "platform/Database.h"
#include "session/SessionState.h"
#include "store/Schema.h"

namespace tiku {

ScoreRow SessionScoreRow(const SessionState &s, int answered, double score, double corrected, const QString &timeUsed)
{
    return {s.SessionMode, s.Clock->now(), s.Bank.title, s.ChapterLabel, score,
            corrected,     s.TotalPlanned, answered,     timeUsed};
}

void InsertScoreRow(DbConnection &scores, const ScoreRow &row)
{
    // Bound values, so a chapter caption holding a quote still gets its row.
    scores.execute(QStringLiteral("insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                                  "values(?,?,?,?,?,?,?,?,?)"),
                   {row.mode, row.handedIn.toString(schema::kScoreTimeFormat), row.subject, row.chapter,
                    double(float(row.score)), double(float(row.corrected)), row.planned, row.answered, row.timeUsed});
}

std::optional<Failure> AppendScoreRow(const QString &scoreFile, const ScoreRow &row)
{
    try {
        DbConnection scores(scoreFile);
        InsertScoreRow(scores, row);
    } catch (const DbError &e) {
        return e.failure();
    }
    return std::nullopt;
}

} // namespace tiku
