#pragma once
// The current question of a running practice or test: what the boards show and mark.

#include "errors/Failure.h"
#include "store/QuestionRecord.h"

#include <QString>
#include <optional>

namespace tiku {

struct SessionState;

class SessionCursor {
public:
    explicit SessionCursor(SessionState &state) : s_(state) {}

    bool atQuestion() const;
    // The current question. Throws DbError.
    QuestionRecord question() const;
    int position() const;
    // Questions in the pass now open (a redo pass holds fewer than the first).
    int passSize() const;
    // The stored answer at the current question ("" before one is given) and its key.
    QString givenAnswer() const;
    QString key() const;
    // Writes the mark when it differs from the stored one.
    std::optional<Failure> setMarked(bool marked);
    // Moves to the previous question, staying on the first.
    void previous();

protected:
    SessionState &s_;
};

} // namespace tiku
