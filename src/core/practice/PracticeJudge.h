#pragma once
// Judging an answer of a practice and keeping the question's history: the first
// judged attempt of a pass counts and is written into the bank at once; later ones do not.

#include <QString>

namespace tiku {

struct SessionState;

struct Verdict {
    bool right = false;
    bool answeredBefore = false;
};

class PracticeJudge {
public:
    explicit PracticeJudge(SessionState &state) : s_(state) {}

    // Judges `answer` for the current row of QuestionRs. Throws DbError when the row cannot be saved.
    Verdict judge(const QString &answer);
    int firstRightRate() const;

private:
    void recordFirstAttempt(bool right);

    SessionState &s_;
};

} // namespace tiku
