#pragma once
// 导入题库: a file, the bank's name and subject, a preview of what will be stored and what will be
// skipped, then the import itself. Nothing is written before "导入".

#include "banks/BankIdentity.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tiku {

struct ImportRequest;

class ImportBankDialog : public QDialog {
    Q_OBJECT
public:
    // `bankFile`: the bank file the bank goes into; `taken`: the banks it holds already.
    ImportBankDialog(const QString &bankFile, const QList<BankIdentity> &taken, QWidget *parent);

    // The bank written by the last successful import.
    const BankIdentity &imported() const { return imported_; }

private:
    void chooseFile();
    void preview();
    void import();
    void inputChanged();
    ImportRequest request() const;

    QString bankFile_;
    QList<BankIdentity> taken_;
    BankIdentity imported_;
    QLineEdit *file_;
    QLineEdit *title_;
    QLineEdit *subject_;
    QLineEdit *code_;
    QLabel *summary_;
    QTreeWidget *counts_;
    QPlainTextEdit *details_;
    QPushButton *importButton_;
};

} // namespace tiku
