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

// A question's values as they are bound into the tables: the texts scrambled or in UTF-8 (a null
// text stays null). Encoding takes about as long as the inserts, so an importer encodes on the
// thread that reads while another writes.
struct EncodedQuestion {
    int id = 0;
    int chapter = 0;
    int paper = 0;
    int type = 0;
    QByteArray answer;
    QByteArray question;    // scrambled; empty when the text cannot be encoded
    QByteArray explanation; // scrambled; empty for none, or when the text cannot be encoded
    bool hasExplanation = false;
    QByteArray options[5];
    QByteArray point;
    QByteArray picture;
};
EncodedQuestion EncodeQuestion(const PlainQuestion &q);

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
    std::optional<WriteProblem> write(const EncodedQuestion &q, const QuestionHistory &history = {});

private:
    sqlite3_stmt *prepare(const QString &sql);

    DbConnection &db_;
    QString table_;
    sqlite3 *engine_;
    sqlite3_stmt *insertRow_ = nullptr;
    sqlite3_stmt *insertText_ = nullptr;
};

} // namespace tiku
