#pragma once
// The questions the chapter selection holds right now (chapter × history filter × ticked types,
// the very ones its count shows), with their pictures, for writing them out. They are read a
// chunk at a time, a query per chunk: memory stays flat in the size of the selection.

#include "store/FieldCodec.h"
#include "store/QuestionRecord.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <array>
#include <deque>

namespace tiku {

class DbConnection;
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

    int count() const { return int(ids_.size()); }
    bool atEnd() const { return done_ == count(); }
    // The current question, then moves on. Throws DbError.
    SelectedQuestion next();
    // Back to the first question, for a second pass.
    void restart();

private:
    void readChunk();

    DbConnection &conn_;
    QString table_;
    CodecAlphabets alphabets_;
    QList<qint64> ids_; // in the selection's order
    int done_ = 0;
    std::deque<SelectedQuestion> chunk_;
};

} // namespace tiku
