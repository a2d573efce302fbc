#pragma once
// The settings record: the last row of `regid` in score.dat.

#include "store/ColorScheme.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tiku {

class DbConnection;

struct SettingsRecord {
    int Tt = 0, Tj = 0;
    std::array<int, 5> MN{};   // MNdaixt … MNalixt
    std::array<float, 5> DF{}; // DFdaixt … DFalixt
    float QF = 0;
    ColorScheme colors;
    // Publisher texts, readable (scrambled only in the table). The stored names do not say what two
    // of them hold: MyTel is the program's title (AppTitle), MyEmail the contact line (ContactLine).
    QString MyShop, MyTx, MyQQ, SoftName, MyTel, MyEmail;
    bool operator==(const SettingsRecord &) const = default;
};

// Reads the last row of `regid`; a publisher text that cannot be decoded reads as "". An exam value
// out of range reads as the preset's (FitExamPlan), and `replaced` gets a line for each. Throws DbError.
SettingsRecord ReadSettingsRecord(DbConnection &scoreConn, QStringList *replaced = nullptr);
// Appends `record` as a new last row, scrambling the publisher texts. Throws DbError.
void AppendSettingsRecord(DbConnection &scoreConn, const SettingsRecord &record);

} // namespace tiku
