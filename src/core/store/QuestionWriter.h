#pragma once
// Writes new questions into a bank's question tables, texts scrambled as the program reads them.

#include "store/PlainQuestion.h"

#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace tiku {

class DbConnection;

// A question's answer history: fresh, or kept from an earlier form of the bank.
struct QuestionHistory {
    double selnum = 1;
    double rightnum = 1;
    bool marked = false;
};

// Why a question was not written, in the words of a source's messages.
struct WriteProblem {
    QString column; // the column at fault, may be empty
    QString message;
};

// Prepared inserts straight into the two tables under a bank's view (no triggers), binding
// UTF-8 texts itself: through the driver SQLite would convert every text from UTF-16, a good
// part of the time on a big bank. Runs inside the caller's transaction.
class QuestionWriter {
public:
    QuestionWriter(DbConnection &db, const QString &table);
    ~QuestionWriter();
    QuestionWriter(const QuestionWriter &) = delete;
    QuestionWriter &operator=(const QuestionWriter &) = delete;

    // A repeated id or a text the codec cannot take is a problem; anything else throws DbError.
    std::optional<WriteProblem> write(const PlainQuestion &q, const QuestionHistory &history = {});

private:
    sqlite3_stmt *prepare(const QString &sql);

    DbConnection &db_;
    QString table_;
    sqlite3 *engine_;
    sqlite3_stmt *insertRow_ = nullptr;
    sqlite3_stmt *insertText_ = nullptr;
};

} // namespace tiku
