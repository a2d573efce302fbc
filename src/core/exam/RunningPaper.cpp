#include "exam/RunningPaper.h"

#include "exam/TestScoring.h"
#include "platform/Database.h"
#include "session/ScoreRecord.h"
#include "session/SessionSetup.h"
#include "store/ExamPlanLimits.h"
#include "session/SessionState.h"
#include "store/AnswerLog.h"
#include "store/Schema.h"

namespace tiku {

namespace {

const QString kPaperTable = QStringLiteral("tiku_running_paper");
const QString kQuestionsTable = QStringLiteral("tiku_running_questions");

void ensureTables(DbConnection &scores)
{
    scores.execute(QStringLiteral(
        "create table if not exists tiku_running_paper(stage integer, bank_code text, bank_table text, "
        "bank_title text, bank_subject text, full_exam integer, mode text, title text, chapter text, "
        "planned integer, plan text, points text, penalty real, total_seconds integer, submit_after integer, "
        "used_seconds integer, score real, answered integer, time_used text, hand_in_at integer, touched integer)"));
    scores.execute(QStringLiteral("create table if not exists tiku_running_questions(position integer primary key, "
                                  "id integer, key text, answer text, seconds integer)"));
    // Kept by a build that did not count each question's seconds.
    if (!scores.columns(kQuestionsTable).contains(QStringLiteral("seconds")))
        scores.execute(QStringLiteral("alter table tiku_running_questions add column seconds integer"));
}

template <typename T> QString joined(const std::array<T, 5> &values)
{
    QStringList parts;
    for (T v : values)
        parts << QString::number(v);
    return parts.join(u',');
}

template <typename T> std::array<T, 5> split(const QString &text)
{
    std::array<T, 5> values{};
    const QStringList parts = text.split(u',');
    for (int i = 0; i < 5 && i < parts.size(); ++i)
        values[i] = static_cast<T>(parts[i].toDouble());
    return values;
}

// A null QString binds as Null; an answer is never Null.
QString text(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QDateTime fromSeconds(const QVariant &v)
{
    return v.isNull() ? QDateTime() : QDateTime::fromSecsSinceEpoch(v.toLongLong());
}

QVariant seconds(const QDateTime &t)
{
    return t.isValid() ? QVariant(t.toSecsSinceEpoch()) : QVariant();
}

} // namespace

int RunningPaper::answeredCount() const
{
    return int(std::count_if(answers.begin(), answers.end(), [](const QString &a) { return !a.isEmpty(); }));
}

namespace runningpaper {

void ApplyPaper(const RunningPaper &paper, SessionState &s)
{
    s.Bank = paper.bank;
    s.IsFullExam = paper.fullExam;
    s.SessionMode = paper.mode;
    s.SessionTitle = paper.title;
    s.ChapterLabel = paper.chapter;
    s.TotalPlanned = paper.planned;
    ApplyExamPlan({paper.totalSeconds / 60, paper.submitAfterSeconds / 60, paper.plan, paper.points, paper.penalty}, s);
}

RunningPaper FromSession(const SessionState &s, int totalSeconds, int submitAfterSeconds)
{
    RunningPaper paper;
    paper.bank = s.Bank;
    paper.fullExam = s.IsFullExam;
    paper.mode = s.SessionMode;
    paper.title = s.SessionTitle;
    paper.chapter = s.ChapterLabel;
    paper.planned = s.TotalPlanned;
    paper.plan = s.PlanCount;
    paper.points = s.TypePoints;
    paper.penalty = s.JudgePenalty;
    paper.totalSeconds = totalSeconds;
    paper.submitAfterSeconds = submitAfterSeconds;
    for (const QString &id : s.Questions.rows().columnTexts(QStringLiteral("id")))
        paper.ids << id.toLongLong();
    paper.keys = s.Questions.keys();
    paper.answers = s.Questions.answers();
    paper.touched = s.Clock->now();
    return paper;
}

std::optional<RunningPaper> Load(DbConnection &scores)
{
    if (!scores.hasTable(kPaperTable) || !scores.hasTable(kQuestionsTable))
        return std::nullopt;
    const QueryResult head = scores.query(
        QStringLiteral("select stage, bank_code, bank_table, bank_title, bank_subject, full_exam, mode, title, "
                       "chapter, planned, plan, points, penalty, total_seconds, submit_after, used_seconds, score, "
                       "answered, time_used, hand_in_at, touched from tiku_running_paper limit 1"));
    if (head.rows.isEmpty())
        return std::nullopt;
    const QVariantList &r = head.rows.first();
    RunningPaper p;
    p.stage = static_cast<RunningPaper::Stage>(std::clamp(r[0].toInt(), 0, 2));
    p.bank = {r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()};
    p.fullExam = r[5].toInt() != 0;
    p.mode = r[6].toString();
    p.title = r[7].toString();
    p.chapter = r[8].toString();
    p.planned = r[9].toInt();
    p.plan = split<int>(r[10].toString());
    p.points = split<float>(r[11].toString());
    p.penalty = r[12].toFloat();
    p.totalSeconds = r[13].toInt();
    p.submitAfterSeconds = r[14].toInt();
    p.usedSeconds = r[15].toInt();
    p.score = r[16].toFloat();
    p.answered = r[17].toInt();
    p.timeUsed = r[18].toString();
    p.handInAt = fromSeconds(r[19]);
    p.touched = fromSeconds(r[20]);
    const QString seconds = scores.columns(kQuestionsTable).contains(QStringLiteral("seconds"))
                                ? QStringLiteral("seconds")
                                : QStringLiteral("null");
    for (const QVariantList &q :
         scores
             .query(QStringLiteral("select id, key, answer, %1 from tiku_running_questions order by position")
                        .arg(seconds))
             .rows) {
        p.ids << q[0].toLongLong();
        p.keys << q[1].toString();
        p.answers << q[2].toString();
        p.seconds << q[3].toInt();
    }
    return p;
}

void Store(DbConnection &scores, const RunningPaper &p)
{
    scores.inTransaction([&] {
        ensureTables(scores);
        scores.execute(QStringLiteral("delete from tiku_running_paper"));
        scores.execute(QStringLiteral("delete from tiku_running_questions"));
        scores.execute(
            QStringLiteral("insert into tiku_running_paper values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {int(p.stage),       p.bank.code,      p.bank.table,      p.bank.title,     p.bank.subject,
             p.fullExam ? 1 : 0, p.mode,           p.title,           p.chapter,        p.planned,
             joined(p.plan),     joined(p.points), double(p.penalty), p.totalSeconds,   p.submitAfterSeconds,
             p.usedSeconds,      double(p.score),  p.answered,        text(p.timeUsed), seconds(p.handInAt),
             seconds(p.touched)});
        const QString insert =
            QStringLiteral("insert into tiku_running_questions(position, id, key, answer, seconds) values(?,?,?,?,?)");
        for (qsizetype i = 0; i < p.ids.size(); ++i)
            scores.executePrepared(
                insert, {int(i + 1), p.ids[i], text(p.keys.value(i)), text(p.answers.value(i)), p.seconds.value(i)});
    });
}

void StoreAnswer(DbConnection &scores, int position, const QString &answer, int questionSeconds, int usedSeconds,
                 const QDateTime &now)
{
    scores.inTransaction([&] {
        scores.executePrepared(QStringLiteral("update tiku_running_questions set answer=?, seconds=? where position=?"),
                               {text(answer), questionSeconds, position});
        scores.executePrepared(QStringLiteral("update tiku_running_paper set used_seconds=?, touched=?"),
                               {usedSeconds, seconds(now)});
    });
}

void StoreStage(DbConnection &scores, const RunningPaper &p)
{
    scores.execute(QStringLiteral("update tiku_running_paper set stage=?, used_seconds=?, score=?, answered=?, "
                                  "time_used=?, hand_in_at=?, touched=?"),
                   {int(p.stage), p.usedSeconds, double(p.score), p.answered, text(p.timeUsed), seconds(p.handInAt),
                    seconds(p.touched)});
}

void Finish(DbConnection &scores, const ScoreRow &row)
{
    scores.inTransaction([&] {
        InsertScoreRow(scores, row);
        if (scores.hasTable(kPaperTable)) {
            scores.execute(QStringLiteral("delete from tiku_running_paper"));
            scores.execute(QStringLiteral("delete from tiku_running_questions"));
        }
    });
}

void Remove(DbConnection &scores)
{
    if (!scores.hasTable(kPaperTable))
        return;
    scores.inTransaction([&] {
        scores.execute(QStringLiteral("delete from tiku_running_paper"));
        scores.execute(QStringLiteral("delete from tiku_running_questions"));
    });
}

bool HistoryWritten(DbConnection &bank, const RunningPaper &p)
{
    QStringList answeredIds;
    for (qsizetype i = 0; i < p.ids.size(); ++i)
        if (!p.answers.value(i).isEmpty())
            answeredIds << QString::number(p.ids[i]);
    // Nothing answered writes nothing: handing it in again cannot count anything twice.
    if (answeredIds.isEmpty() || !p.handInAt.isValid() || !bank.hasTable(schema::answerLog(p.bank.table)))
        return answeredIds.isEmpty();
    // The hand-in logs every answered question in the transaction of the counters: one row tells.
    const AnswerMode mode = p.fullExam ? AnswerMode::MockExam : AnswerMode::ChapterTest;
    return bank.scalar(QStringLiteral("select count(*) from %1 where mode=? and at>=? and id in (%2)")
                           .arg(schema::answerLog(p.bank.table), answeredIds.join(u',')),
                       {int(mode), p.handInAt.toSecsSinceEpoch()})
               .toInt()
           > 0;
}

ScoreRow ScoreRowOf(const RunningPaper &paper)
{
    SessionState s;
    ApplyPaper(paper, s);
    return {paper.mode,    paper.touched,  paper.bank.title,
            paper.chapter, paper.score,    CorrectedScore(s, paper.keys, paper.answers),
            paper.planned, paper.answered, paper.timeUsed};
}

} // namespace runningpaper

} // namespace tiku
