#pragma once
// The questions of the running practice or test in session order, with the key of each and the
// answer given to it. The builders open them; the practice or test running them records the
// answers; the screens and the editor read them through the session's cursor.

#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tiku {

class SessionQuestions {
public:
    // Takes `rows` as the session's first pass: every answer empty, every key read in one pass
    // (a session may hold tens of thousands), the cursor on the first row. Throws DbError.
    void open(std::unique_ptr<Recordset> rows);
    // Takes `rows` as a further pass over the questions not yet right; count() stays the first pass's.
    void reopen(std::unique_ptr<Recordset> rows);
    // Closes the rows (before the connection they read through goes) and forgets the answers.
    void close();

    bool isOpen() const { return rows_ != nullptr; }
    // Questions of the first pass: what the title and the scores count. Kept after close(), for the
    // result screen.
    int count() const { return count_; }
    // The open rows and their cursor. Only while open.
    Recordset &rows() const { return *rows_; }
    // 1-based position of the current row; 0 when closed or off the rows.
    int position() const { return rows_ ? rows_->absolutePosition() : 0; }

    // By 1-based position; "" outside the open rows.
    QString answer(int position) const { return answers_.value(position - 1); }
    QString key(int position) const { return keys_.value(position - 1); }
    const QStringList &answers() const { return answers_; }
    const QStringList &keys() const { return keys_; }

    void setAnswer(int position, const QString &answer);
    // Reads the current row's key again, after the question was edited.
    void reloadKey();

private:
    void take(std::unique_ptr<Recordset> rows);

    std::unique_ptr<Recordset> rows_;
    QStringList keys_;
    QStringList answers_;
    int count_ = 0;
};

} // namespace tiku
