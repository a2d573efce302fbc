#include "exam/PaperRecovery.h"

#include "builders/PracticeBuilder.h"
#include "builders/TestBuilder.h"
#include "exam/TestSession.h"
#include "platform/Database.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/FieldCodec.h"

#include <QHash>

namespace tiku {

namespace {

// A hand-in cut short before its answer history was written: handed in now, as 交卷 would, in a
// session of its own, so the main menu's bank and plan stay as they are.
std::optional<ScoreRow> completeHandIn(const SessionState &from, const RunningPaper &paper)
{
    SessionState s;
    s.ProgramDir = from.ProgramDir;
    s.Clock = from.Clock;
    if (!ReopenPaper(s, paper)) {
        CloseBankDb(s);
        DiscardPaper(s);
        return std::nullopt;
    }
    TestSession test(s, paper);
    test.handIn(test.givenAnswer());
    const ScoreRow row = test.scoreRow();
    if (const std::optional<Failure> failure = test.finish())
        throw DbError(*failure);
    return row;
}

} // namespace

LeftOverPaper RecoverPaper(const SessionState &s)
{
    DbConnection scores(ScoreDbPath(s));
    std::optional<RunningPaper> paper = runningpaper::Load(scores);
    if (!paper)
        return {};
    if (paper->stage != RunningPaper::Stage::HandedIn) {
        bool written = false;
        {
            DbConnection bank(BankDbPath(s));
            // Its bank removed since, the paper can neither go on nor count: it goes too.
            if (!bank.hasTable(paper->bank.table)) {
                runningpaper::Remove(scores);
                return {};
            }
            written = paper->stage == RunningPaper::Stage::HandingIn && runningpaper::HistoryWritten(bank, *paper);
        }
        if (paper->stage == RunningPaper::Stage::HandingIn) {
            if (!written)
                return {std::nullopt, completeHandIn(s, *paper)};
            paper->stage = RunningPaper::Stage::HandedIn;
        }
    }
    if (paper->stage == RunningPaper::Stage::HandedIn) {
        const ScoreRow row = runningpaper::ScoreRowOf(*paper);
        runningpaper::Finish(scores, row);
        return {std::nullopt, row};
    }
    return {paper, std::nullopt};
}

bool ReopenPaper(SessionState &s, const RunningPaper &paper)
{
    runningpaper::ApplyPaper(paper, s);
    const CodecAlphabets alphabets = BuildCodecAlphabets();
    s.CodecAlphabet1 = alphabets.first;
    s.CodecAlphabet2 = alphabets.second;
    OpenBankDb(s);
    s.Questions.close();
    QStringList ids;
    for (qint64 id : paper.ids)
        ids << QString::number(id);
    FlagSession(s, QStringLiteral("id in (") + ids.join(u',') + QStringLiteral(")"));
    if (!OpenTestPaper(s))
        return false;
    // By question, not by position: a question gone from the bank leaves the others their answers.
    QHash<qint64, QString> given;
    for (qsizetype i = 0; i < paper.ids.size(); ++i)
        given.insert(paper.ids[i], paper.answers.value(i));
    const QStringList opened = s.Questions.rows().columnTexts(QStringLiteral("id"));
    for (qsizetype i = 0; i < opened.size(); ++i)
        s.Questions.setAnswer(int(i) + 1, given.value(opened[i].toLongLong()));
    return true;
}

void DiscardPaper(const SessionState &s)
{
    DbConnection scores(ScoreDbPath(s));
    runningpaper::Remove(scores);
}

} // namespace tiku
