#pragma once
// Correcting the question on a practice board: what the editor shows of the current row,
// what keeps an edit from being saved, and the write of the row with the session's key.

#include "store/QuestionRecord.h"

#include <QString>
#include <array>

namespace tiku {

struct SessionState;

// What the user can see and change, as the editor's boxes hold it.
struct EditedQuestion {
    QString text;                   // shown, not edited
    std::array<QString, 5> options; // A to E
    QString chapter;                // as typed
    QString key;                    // option digits, ascending
    QString explanation;
    bool operator==(const EditedQuestion &) const = default;
};

class QuestionEdit {
public:
    // Reads the current row of the session. Throws DbError.
    explicit QuestionEdit(SessionState &state);

    const QuestionRecord &original() const { return original_; }
    // The boxes as they are filled at opening.
    EditedQuestion initial() const;
    // Multiple-choice and comprehensive questions are keyed by tick boxes, the others by one option.
    bool answersWithTicks() const;
    // "2.1": type code and paper number.
    QString typeAndPaper() const;

    // The message that keeps `edited` from being saved, in the order the user meets them; "" when none.
    QString problem(const EditedQuestion &edited) const;
    // Writes `edited` into the current row in one statement (history restarted, type kept) and
    // takes its key into the session. On failure returns the reason in the user's words and
    // changes neither the row nor the key.
    QString save(const EditedQuestion &edited);

private:
    int chapterCount() const;

    SessionState &s_;
    QuestionRecord original_;
};

} // namespace tiku
