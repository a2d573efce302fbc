#include "exam/MockExamScore.h"

#include "rules/AnswerJudging.h"
#include "session/SessionState.h"

#include <algorithm>

namespace tiku {

namespace {

enum TypeIndex { Single, Multiple, TrueFalse, Calculation, Comprehensive };

// Each step is computed in double precision and stored back into a single real.
void add(float &sum, double points)
{
    sum = static_cast<float>(double(sum) + points);
}

} // namespace

float MockExamScore(const SessionState &s, const QStringList &keys, const QStringList &answers)
{
    float score = 0;
    int first = 0; // index of the type's first position
    const int positions = std::min<int>(keys.size(), answers.size());
    for (int t = 0; t < 5; ++t) {
        const int end = std::min(first + std::max(s.PlanCount[t], 0), positions);
        const double points = s.TypePoints[t];
        float judged = 0;
        for (int i = first; i < end; ++i) {
            const QString &answer = answers[i];
            const bool right = IsRightAnswer(answer, keys[i]);
            if (t == Multiple) {
                if (right)
                    add(score, points);
                else if (EveryOptionInKey(answer, keys[i]))
                    add(score, 0.5 * answer.size());
            } else if (t == TrueFalse && s.JudgePenalty != 0) {
                if (right)
                    add(judged, points);
                else if (!answer.isEmpty())
                    add(judged, -double(s.JudgePenalty));
            } else if (right) {
                add(score, points);
            }
        }
        if (t == TrueFalse && s.JudgePenalty != 0)
            add(score, std::max(judged, 0.0f));
        first += std::max(s.PlanCount[t], 0);
    }
    return score;
}

} // namespace tiku
