#include "session/ScoreRecord.h"

#include "session/SessionState.h"
#include "session/Connections.h"
#include "store/Schema.h"

namespace tiku {

bool WriteScoreRecord(SessionState &s)
{
    bool written = false;
    try {
        OpenScoreDb(s);
        // Bound values, so a chapter caption holding a quote still gets its row.
        s.ScoreConn->execute(QStringLiteral("insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                                            "values(?,?,?,?,?,?,?,?,?)"),
                             {s.SessionMode, s.Clock->now().toString(schema::kScoreTimeFormat),
                              s.BankTitle, s.ChapterLabel, double(s.ScoreValue), double(s.CorrectedValue), s.TotalPlanned,
                              s.AnsweredCount, s.TimeUsedText});
        written = true;
    } catch (const DbError &) {
    }
    CloseScoreDb(s);
    s.AnsweredCount = 0;
    return written;
}

} // namespace tiku
