#include "practice/PracticeJudge.h"

#include "practice/PracticeRules.h"
#include "session/SessionState.h"

namespace tiku {

Verdict PracticeJudge::judge(const QString &answer)
{
    Recordset &rs = *s_.QuestionRs;
    s_.CurrentPos = rs.absolutePosition();
    QString &stored = s_.UserAnswer[s_.CurrentPos - 1];
    Verdict v;
    v.answeredBefore = !stored.isEmpty();
    s_.AnsweredBefore = v.answeredBefore;
    stored = answer;
    v.right = answer == s_.AnswerKey[s_.CurrentPos - 1];
    if (!v.answeredBefore)
        recordFirstAttempt(v.right);
    return v;
}

void PracticeJudge::recordFirstAttempt(bool right)
{
    Recordset &rs = *s_.QuestionRs;
    ++s_.PracticeAnsweredCount;
    if (right) {
        ++s_.PracticeRightCount;
        rs.setField(QStringLiteral("havesel"), 0); // out of the next pass
        rs.setField(QStringLiteral("rightnum"), rs.field(QStringLiteral("rightnum")).toInt() + 1);
    }
    rs.setField(QStringLiteral("selnum"), rs.field(QStringLiteral("selnum")).toInt() + 1);
    ++s_.AnsweredCount;
    rs.update();
}

int PracticeJudge::firstRightRate() const
{
    return FirstRightRate(s_.PracticeRightCount, s_.PracticeAnsweredCount);
}

} // namespace tiku
