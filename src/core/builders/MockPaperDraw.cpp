#include "builders/MockPaperDraw.h"

#include "builders/TestBuilder.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/QuestionType.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>

namespace tiku {

namespace {

// Far below SQLite's limit on bound values in one statement.
constexpr int kFlagChunk = 500;
// Random ids looked up per statement, and in all before the draw reads every candidate instead
// (a plan above what the bank holds, ids far apart).
constexpr int kProbeChunk = 500;
constexpr int kProbeBudget = 16 * kProbeChunk;

void flag(DbConnection &bank, const QString &table, const QList<qint64> &ids)
{
    for (qsizetype start = 0; start < ids.size(); start += kFlagChunk) {
        const qsizetype n = std::min<qsizetype>(kFlagChunk, ids.size() - start);
        QVariantList values;
        values.reserve(n);
        for (qsizetype i = start; i < start + n; ++i)
            values << ids[i];
        bank.execute(selectionsql::flagIds(table, int(n)), values);
    }
}

int typeIndexOf(qint64 code)
{
    for (int t = 0; t < 5; ++t)
        if (typeCode(kQuestionTypes[t]) == code)
            return t;
    return -1;
}

QList<qint64> idsOf(const QList<std::pair<qint64, qint64>> &idAndType)
{
    QList<qint64> ids;
    ids.reserve(idAndType.size());
    for (const auto &[id, type] : idAndType)
        ids << id;
    return ids;
}

// The run of `count` candidates of type `t` from `first` on, or the last `count` when fewer follow it:
// the block DrawOfType takes from the start it draws.
QList<qint64> runFrom(DbConnection &bank, const QString &table, int t, qint64 first, int count)
{
    const int code = typeCode(kQuestionTypes[t]);
    QList<qint64> run = idsOf(bank.integerPairs(selectionsql::undrawnRunFrom(table, code, first, count)));
    if (run.size() < count) {
        run = idsOf(bank.integerPairs(selectionsql::lastUndrawnRun(table, code, count)));
        std::reverse(run.begin(), run.end());
    }
    return run;
}

// Draws by looking up random ids in the bank's id range: each one that is an undrawn question
// of a type still short of its count is taken (the first of a block type is its start). Every
// candidate of a type is as likely as any other, as in DrawOfType, and only some 4 ids per
// question drawn are read. Types left short after kProbeBudget ids stay empty in `drawn`.
std::array<bool, 5> drawByRandomIds(DbConnection &bank, const SessionState &s, RandomSource &random,
                                    std::array<QList<qint64>, 5> &drawn)
{
    std::array<bool, 5> done{};
    for (int t = 0; t < 5; ++t)
        done[t] = s.PlanCount[t] <= 0;
    const auto range = bank.integerPairs(selectionsql::idRange(s.Bank.table));
    if (range.isEmpty() || range.first().second < range.first().first)
        return done;
    const qint64 low = range.first().first;
    const qint64 span = range.first().second - low + 1;
    if (span > std::numeric_limits<int>::max())
        return done;
    QSet<qint64> taken;
    for (int probes = 0; probes < kProbeBudget && !std::all_of(done.begin(), done.end(), [](bool d) { return d; });
         probes += kProbeChunk) {
        QList<qint64> ids;
        for (int i = 0; i < kProbeChunk; ++i)
            ids << low + random.below(int(span));
        QHash<qint64, qint64> typeOf;
        for (const auto &[id, type] : bank.integerPairs(selectionsql::undrawnAmong(s.Bank.table, ids)))
            typeOf.insert(id, type);
        for (qint64 id : ids) {
            const int t = typeIndexOf(typeOf.value(id, -1));
            if (t < 0 || done[t] || taken.contains(id))
                continue;
            taken.insert(id);
            if (t >= 3) {
                drawn[t] = runFrom(bank, s.Bank.table, t, id, s.PlanCount[t]);
                done[t] = true;
            } else {
                drawn[t] << id;
                done[t] = drawn[t].size() >= s.PlanCount[t];
            }
        }
    }
    for (int t = 0; t < 5; ++t)
        if (!done[t])
            drawn[t].clear();
    return done;
}

} // namespace

QList<qint64> DrawOfType(int typeIndex, const QList<qint64> &candidates, int count, RandomSource &random)
{
    const int n = int(candidates.size());
    const int m = std::clamp(count, 0, n);
    if (m == 0)
        return {};
    if (typeIndex >= 3) {
        const int start = std::min(random.below(n), n - m);
        return candidates.mid(start, m);
    }
    // The first m places of a partial shuffle: each step picks uniformly among those not yet picked.
    QList<qint64> pool = candidates;
    for (int i = 0; i < m; ++i)
        std::swap(pool[i], pool[i + random.below(n - i)]);
    QList<qint64> drawn = pool.first(m);
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

std::array<int, 5> DrawMockPaper(SessionState &s)
{
    DbConnection &bank = *s.BankConn;
    std::array<int, 5> drawnPerType{};
    bank.inTransaction([&] {
        std::array<QList<qint64>, 5> drawn;
        const std::array<bool, 5> done = drawByRandomIds(bank, s, s.Random, drawn);
        if (!std::all_of(done.begin(), done.end(), [](bool d) { return d; })) {
            // No type draws from another's questions, so the candidates of all are read in one pass.
            QHash<qint64, QList<qint64>> undrawnOfType;
            for (const auto &[id, type] : bank.integerPairs(selectionsql::undrawnQuestions(s.Bank.table)))
                undrawnOfType[type] << id;
            for (int t = 0; t < 5; ++t)
                if (!done[t])
                    drawn[t] =
                        DrawOfType(t, undrawnOfType.value(typeCode(kQuestionTypes[t])), s.PlanCount[t], s.Random);
        }
        for (int t = 0; t < 5; ++t) {
            std::sort(drawn[t].begin(), drawn[t].end());
            flag(bank, s.Bank.table, drawn[t]);
            drawnPerType[t] = int(drawn[t].size());
        }
    });
    return drawnPerType;
}

bool BuildMockPaper(SessionState &s)
{
    ResetSelection(s);
    DrawMockPaper(s);
    return OpenTestPaper(s);
}

} // namespace tiku
