#pragma once
// The questions the chapter selection holds right now (chapter × history filter × ticked types,
// the very ones its count shows), read one by one with their pictures, for writing them out.

#include "store/QuestionRecord.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <memory>

namespace tiku {

class Recordset;
struct SessionState;

struct SelectedQuestion {
    QuestionRecord record; // position = place in the selection, from 1
    QByteArray picture;    // empty when the question has none
};

class SelectionQuestions {
public:
    // Opens the selection on the open bank connection of `state` under its ChapterFilter and
    // HistoryFilter. Throws DbError.
    SelectionQuestions(SessionState &state, const std::array<bool, 5> &tickedTypes);
    ~SelectionQuestions();

    int count() const;
    bool atEnd() const;
    // The current question, then moves on. Throws DbError.
    SelectedQuestion next();

private:
    SessionState &s_;
    std::unique_ptr<Recordset> rs_;
};

} // namespace tiku
