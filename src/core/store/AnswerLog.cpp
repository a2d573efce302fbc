#include "store/AnswerLog.h"

#include "memory/MemoryFold.h"
#include "platform/Database.h"
#include "store/Schema.h"

#include <QUuid>
#include <algorithm>
#include <vector>

namespace tiku {

namespace answerlog {

namespace {

using memory::LoggedAnswer;
using memory::MemoryState;

// The counters start at 1 and count the logged answers too: what they count beyond those is the
// history from before the log. A log holding more (merged from elsewhere) leaves none.
std::optional<MemoryState> stateOf(const memory::Fsrs &model, qint64 selnum, qint64 rightnum,
                                   std::span<const LoggedAnswer> answers, qint64 today)
{
    const auto rights = std::count_if(answers.begin(), answers.end(), [](const LoggedAnswer &a) { return a.right; });
    const qint64 answered = std::max<qint64>(0, selnum - 1 - static_cast<qint64>(answers.size()));
    const qint64 right = std::clamp<qint64>(rightnum - 1 - rights, 0, answered);
    return memory::FoldAnswers(model, static_cast<int>(answered), static_cast<int>(right), answers, today);
}

// Integers first, then reals (see DbConnection::executeRows).
QString insertState(const QString &table)
{
    return QStringLiteral("replace into %1(id, last_review, due_day, difficulty, stability) values(?, ?, ?, ?, ?)")
        .arg(schema::memoryStates(table));
}

// Writes question `id`'s state anew from its counters and its log.
void refresh(DbConnection &bank, const QString &table, const memory::Fsrs &model, qint64 id, const QDateTime &now)
{
    const QueryResult history =
        bank.query(QStringLiteral("select r.selnum, r.rightnum, l.at, l.right from %1 as r left join %2 as l "
                                  "on l.id=r.id where r.id=? order by l.at, l.right")
                       .arg(schema::questionRows(table), schema::answerLog(table)),
                   {id});
    const int offset = now.offsetFromUtc();
    std::vector<LoggedAnswer> answers;
    for (const QVariantList &row : history.rows)
        if (!row.at(2).isNull())
            answers.push_back({memory::DayOf(row.at(2).toLongLong(), offset), row.at(3).toInt() != 0});
    const QVariantList counted = history.rows.value(0, {1, 1});
    const std::optional<MemoryState> state = stateOf(model, counted.at(0).toLongLong(), counted.at(1).toLongLong(),
                                                     answers, memory::DayOf(now.toSecsSinceEpoch(), offset));
    if (state)
        bank.executePrepared(insertState(table),
                             {id, state->lastDay, state->dueDay, state->difficulty, state->stability});
    else
        bank.executePrepared(QStringLiteral("delete from %1 where id=?").arg(schema::memoryStates(table)), {id});
}

} // namespace

bool CreateTables(DbConnection &bank, const QString &table)
{
    const QString log = schema::answerLog(table);
    const QString states = schema::memoryStates(table);
    bool created = false;
    if (!bank.hasTable(log)) {
        bank.execute(QStringLiteral("create table %1(event_id text primary key, id integer not null, "
                                    "at integer not null, right integer not null, answer text not null, "
                                    "seconds integer not null, mode integer not null)")
                         .arg(log));
        // A question's answers in time order, read from the index alone.
        bank.execute(QStringLiteral("create index %1_question on %1(id, at, right)").arg(log));
        created = true;
    }
    if (!bank.hasTable(states)) {
        bank.execute(QStringLiteral("create table %1(id integer primary key, difficulty real not null, "
                                    "stability real not null, last_review integer not null, due_day integer not null)")
                         .arg(states));
        bank.execute(QStringLiteral("create index %1_due on %1(due_day)").arg(states));
        created = true;
    }
    return created;
}

void Ensure(DbConnection &bank, const QString &table, const QDateTime &now)
{
    if (bank.hasTable(schema::answerLog(table)) && bank.hasTable(schema::memoryStates(table)))
        return;
    bank.inTransaction([&] {
        CreateTables(bank, table);
        // Made on opening a bank, before any plan is read: the default retention.
        RebuildStates(bank, table, memory::Fsrs{}, now);
    });
}

bool CopyLog(DbConnection &bank, const QString &table, const QString &from, const QString &condition)
{
    const QString log = schema::answerLog(table);
    if (!bank.scalar(QStringLiteral("select 1 from %1.sqlite_master where type='table' and name=?").arg(from), {log})
             .isValid())
        return false;
    CreateTables(bank, table);
    bank.execute(QStringLiteral("insert or ignore into main.%1 select l.* from %2.%1 as l join %2.%3 as o on o.id=l.id "
                                "join main.%3 as n on n.id=o.id where %4")
                     .arg(log, from, table, condition));
    return true;
}

void Append(DbConnection &bank, const QString &table, const memory::Fsrs &model, const QList<AnsweredQuestion> &answers)
{
    const QString insert = QStringLiteral("insert into %1(event_id, id, at, right, answer, seconds, mode) "
                                          "values(?, ?, ?, ?, ?, ?, ?)")
                               .arg(schema::answerLog(table));
    for (const AnsweredQuestion &a : answers) {
        // Nothing chosen is an answer too (a wrong one): "", which a null QString would bind as Null.
        const QString answer = a.answer.isNull() ? QStringLiteral("") : a.answer;
        bank.executePrepared(insert,
                             {QUuid::createUuid().toString(QUuid::WithoutBraces), a.questionId, a.at.toSecsSinceEpoch(),
                              a.right ? 1 : 0, answer, a.seconds, static_cast<int>(a.mode)});
        refresh(bank, table, model, a.questionId, a.at);
    }
}

void Record(DbConnection &bank, const QString &table, const memory::Fsrs &model, const QList<AnsweredQuestion> &answers,
            const std::function<void()> &writeCounters)
{
    bank.inTransaction([&] {
        writeCounters();
        Append(bank, table, model, answers);
    });
}

void Restart(DbConnection &bank, const QString &table, qint64 id, const std::function<void()> &writeCounters)
{
    bank.inTransaction([&] {
        writeCounters();
        bank.execute(QStringLiteral("delete from %1 where id=?").arg(schema::answerLog(table)), {id});
        // A history started afresh has no state, whatever the model.
        refresh(bank, table, memory::Fsrs{}, id, QDateTime::currentDateTime());
    });
}

void RebuildStates(DbConnection &bank, const QString &table, const memory::Fsrs &model, const QDateTime &now)
{
    // Once: the offset from UTC is looked up in the time zone files at every call.
    const int offset = now.offsetFromUtc();
    const qint64 today = memory::DayOf(now.toSecsSinceEpoch(), offset);
    // Both in id order, merged below. An answer comes as its time doubled, plus one when right:
    // ordered by it, a question's answers are in time order, a wrong one first within a second.
    const QList<std::pair<qint64, qint64>> answered = bank.integerPairs(
        QStringLiteral("select id, selnum from %1 where selnum>1 order by id").arg(schema::questionRows(table)));
    const QList<std::pair<qint64, qint64>> right = bank.integerPairs(
        QStringLiteral("select id, rightnum from %1 where selnum>1 order by id").arg(schema::questionRows(table)));
    const QList<std::pair<qint64, qint64>> log = bank.integerPairs(
        QStringLiteral("select id, at*2+right from %1 order by id, at, right").arg(schema::answerLog(table)));

    bank.execute(QStringLiteral("delete from ") + schema::memoryStates(table));
    std::vector<qint64> integers;
    std::vector<double> reals;
    std::vector<LoggedAnswer> answers;
    qsizetype c = 0;
    qsizetype e = 0;
    while (c < answered.size() || e < log.size()) {
        const qint64 id = std::min(c < answered.size() ? answered[c].first : log[e].first,
                                   e < log.size() ? log[e].first : answered[c].first);
        qint64 selnum = 1;
        qint64 rightnum = 1;
        if (c < answered.size() && answered[c].first == id) {
            selnum = answered[c].second;
            rightnum = right[c].second;
            ++c;
        }
        answers.clear();
        for (; e < log.size() && log[e].first == id; ++e)
            answers.push_back({memory::DayOf(log[e].second / 2, offset), log[e].second % 2 != 0});
        if (const std::optional<MemoryState> state = stateOf(model, selnum, rightnum, answers, today)) {
            integers.insert(integers.end(), {id, state->lastDay, state->dueDay});
            reals.insert(reals.end(), {state->difficulty, state->stability});
        }
    }
    bank.executeRows(insertState(table), integers, 3, reals, 2);
}

void Recompute(DbConnection &bank, const QString &table, const memory::Fsrs &model, const QDateTime &now)
{
    bank.inTransaction([&] { RebuildStates(bank, table, model, now); });
}

} // namespace answerlog

} // namespace tiku
