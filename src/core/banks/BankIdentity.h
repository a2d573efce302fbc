#pragma once
// What names a question bank: its code (the key of its chapters in zhang), its question table,
// its title (also the score rows' 考试科目) and the subject it prepares for.

#include <QString>

namespace tiku {

struct BankIdentity {
    QString code;
    QString table;
    QString title;
    QString subject;

    bool isEmpty() const { return table.isEmpty(); }
    bool operator==(const BankIdentity &) const = default;
};

} // namespace tiku
