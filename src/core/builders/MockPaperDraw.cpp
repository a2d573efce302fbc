#include "builders/MockPaperDraw.h"

#include "builders/TestBuilder.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/QuestionType.h"

#include <QHash>
#include <algorithm>

namespace tiku {

namespace {

// Far below SQLite's limit on bound values in one statement.
constexpr int kFlagChunk = 500;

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
    bank.transaction();
    try {
        // No type draws from another's questions, so the candidates of all are read in one pass.
        QHash<qint64, QList<qint64>> undrawnOfType;
        for (const auto &[type, id] : bank.integerPairs(selectionsql::undrawnQuestions(s.BankTable)))
            undrawnOfType[type] << id;
        for (int t = 0; t < 5; ++t) {
            if (s.PlanCount[t] <= 0)
                continue;
            const QList<qint64> candidates = undrawnOfType.value(typeCode(kQuestionTypes[t]));
            const QList<qint64> drawn = DrawOfType(t, candidates, s.PlanCount[t], s.Random);
            flag(bank, s.BankTable, drawn);
            drawnPerType[t] = int(drawn.size());
        }
        bank.commit();
    } catch (...) {
        bank.rollback();
        throw;
    }
    return drawnPerType;
}

bool BuildMockPaper(SessionState &s)
{
    ResetSelection(s);
    DrawMockPaper(s);
    return OpenTestPaper(s);
}

} // namespace tiku
