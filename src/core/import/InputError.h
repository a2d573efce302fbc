#pragma once
// A file that cannot be taken as it is, located as precisely as it can be: the bank tool's
// source and a candidate's own bank alike.

#include <QString>
#include <stdexcept>

namespace tiku {

class InputError : public std::runtime_error {
public:
    InputError(const QString &file, int line, const QString &column, const QString &message);
    // "file:line: 列 column: message", leaving out what is not known.
    static QString format(const QString &file, int line, const QString &column, const QString &message);
    QString where() const { return where_; }
    QString message() const { return message_; }

private:
    QString where_;
    QString message_;
};

} // namespace tiku
