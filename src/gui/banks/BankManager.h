#pragma once
// 题库管理: the banks of the bank file, with importing one, writing one out as an Excel sheet,
// removing one the user added, and carrying the study progress to and from another computer.

#include "banks/BankIdentity.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace tiku {

class Clock;

class BankManager : public QDialog {
    Q_OBJECT
public:
    BankManager(const QString &bankFile, const QList<BankIdentity> &banks, const Clock &clock, QWidget *parent);

    // The bank last imported, for the menu to choose; empty when none was.
    const BankIdentity &imported() const { return imported_; }
    // Whether a bank was added, updated or removed.
    bool changed() const { return changed_; }

private:
    void showBanks();
    const BankIdentity *current() const;
    void currentChanged();
    void importBank();
    void exportBank();
    void removeBank();
    void exportStudyLog();
    void importStudyLog();

    QString bankFile_;
    QList<BankIdentity> banks_;
    const Clock &clock_;
    BankIdentity imported_;
    bool changed_ = false;
    QTreeWidget *list_;
    QPushButton *exportButton_;
    QPushButton *removeButton_;
};

} // namespace tiku
