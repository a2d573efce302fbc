/*
 * Shows the banks of one bank file as a list and lets the user act on the selected one or on all
 * banks' study records. The rows are rebuilt from banks_ in order, so row i of the tree is
 * banks_[i], and current() turns the tree's selection back into a bank. Each action hands its work
 * to a store or import function and reports a Failure or a count in a message box. Importing,
 * removing and merging records set changed_. The last imported bank is kept in imported_. The
 * caller reads both through the accessors once the dialog closes.
 */
#include "banks/BankManager.h"

#include "appearance/Fonts.h"
#include "banks/ChosenBank.h"
#include "banks/ImportBankDialog.h"
#include "import/BankExport.h"
#include "platform/Database.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "session/Clock.h"
#include "memory/StudyPlan.h"
#include "store/BankList.h"
#include "store/Schema.h"
#include "store/StudyLogFile.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tiku {

namespace {
// Used as the window title and as the title of every message box this dialog opens.
const QString kTitle = QStringLiteral("题库管理");
}

// clock_ is kept as a reference, so the Clock must outlive the dialog. The constructor ends with
// showBanks, so the first row is selected and the buttons are enabled or disabled before the
// dialog is shown.
BankManager::BankManager(const QString &bankFile, const QList<BankIdentity> &banks, const Clock &clock, QWidget *parent)
    : QDialog(parent), bankFile_(bankFile), banks_(banks), clock_(clock)
{
    setObjectName(QStringLiteral("BankManager"));
    setWindowTitle(kTitle);
    setFont(SongFont(11));
    setMinimumSize(560, 360);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("BankList"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("题库名称"), QStringLiteral("考试科目"), QStringLiteral("代号")});
    // Stretch divides the width evenly among the three columns.
    list_->header()->setSectionResizeMode(QHeaderView::Stretch);

    auto *buttons = new QDialogButtonBox(this);
    auto *importButton = buttons->addButton(QStringLiteral("导入题库…"), QDialogButtonBox::ActionRole);
    importButton->setObjectName(QStringLiteral("BankImport"));
    exportButton_ = buttons->addButton(QStringLiteral("导出为 Excel…"), QDialogButtonBox::ActionRole);
    exportButton_->setObjectName(QStringLiteral("BankExport"));
    removeButton_ = buttons->addButton(QStringLiteral("删除题库…"), QDialogButtonBox::ActionRole);
    removeButton_->setObjectName(QStringLiteral("BankRemove"));
    // Both study-log buttons work on every bank's records, whatever row is selected, and sit in a
    // row of their own above the button box.
    auto *exportLog = new QPushButton(QStringLiteral("导出学习记录…"), this);
    exportLog->setObjectName(QStringLiteral("StudyLogExport"));
    exportLog->setToolTip(QStringLiteral("把全部题库的做题记录写入一个文件，带到另一台电脑上导入"));
    auto *importLog = new QPushButton(QStringLiteral("导入学习记录…"), this);
    importLog->setObjectName(QStringLiteral("StudyLogImport"));
    importLog->setToolTip(QStringLiteral("把另一台电脑导出的做题记录合并进来；同一个文件导入两次也只算一次"));
    // Nothing in this dialog calls accept, so the exec result says nothing about what happened;
    // imported() and changed() report it.
    auto *close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("BankClose"));

    auto *logRow = new QHBoxLayout;
    logRow->addWidget(exportLog);
    logRow->addWidget(importLog);
    logRow->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(logRow);
    layout->addWidget(buttons);

    connect(list_, &QTreeWidget::currentItemChanged, this, &BankManager::currentChanged);
    connect(importButton, &QPushButton::clicked, this, &BankManager::importBank);
    connect(exportButton_, &QPushButton::clicked, this, &BankManager::exportBank);
    connect(removeButton_, &QPushButton::clicked, this, &BankManager::removeBank);
    connect(exportLog, &QPushButton::clicked, this, &BankManager::exportStudyLog);
    connect(importLog, &QPushButton::clicked, this, &BankManager::importStudyLog);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    showBanks();
}

// Rebuilds the tree from banks_ in the same order, the rule current() depends on. With no banks,
// topLevelItem(0) is null, no row is current, and currentChanged disables both buttons.
// currentChanged is also called directly, so the buttons are right whether or not the selection
// signal fired.
void BankManager::showBanks()
{
    list_->clear();
    for (const BankIdentity &bank : banks_)
        new QTreeWidgetItem(list_, {bank.title, bank.subject, bank.code});
    list_->setCurrentItem(list_->topLevelItem(0));
    currentChanged();
}

const BankIdentity *BankManager::current() const
{
    // indexOfTopLevelItem gives -1 when no item is current. The returned pointer points into
    // banks_ and is no longer valid once banks_ is reassigned or shrinks.
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    return row >= 0 && row < banks_.size() ? &banks_[row] : nullptr;
}

void BankManager::currentChanged()
{
    const BankIdentity *bank = current();
    // The pointer converts to bool, so exporting needs only a selected row.
    exportButton_->setEnabled(bank);
    // The program's own bank comes back with every upgrade; only banks the user added go.
    const bool own = bank && bank->code == BankOfThisBuild().code;
    removeButton_->setEnabled(bank && !own);
    removeButton_->setToolTip(own ? QStringLiteral("本程序自带的题库不能删除") : QString());
}

void BankManager::importBank()
{
    ImportBankDialog dialog(bankFile_, banks_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // changed_ is set as soon as the import succeeded, even if the list cannot be reread below. In
    // that case showBanks still shows the old list.
    imported_ = dialog.imported();
    changed_ = true;
    try {
        // Reads the list back from the bank file, so a new or updated bank appears with its stored
        // name and subject.
        DbConnection bank(bankFile_);
        banks_ = ReadBankList(bank);
    } catch (const DbError &e) {
        ShowFailure(this, kTitle, QStringLiteral("无法重新读取题库清单"), e.failure());
    }
    showBanks();
}

void BankManager::exportBank()
{
    const BankIdentity *bank = current();
    if (!bank)
        return;
    // Offers the bank's title as the file name in the home directory, for example "Audit.xlsx" for
    // a bank titled "Audit".
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出题库"),
                                                      QDir::home().filePath(bank->title + QStringLiteral(".xlsx")),
                                                      QStringLiteral("Excel 表格 (*.xlsx)"));
    if (path.isEmpty())
        return;
    // ExportBank yields either a Failure or the number of questions written, which the message
    // below reports.
    const auto result = ExportBank(bankFile_, bank->code, path);
    if (const Failure *failure = std::get_if<Failure>(&result)) {
        ShowFailure(this, kTitle, QStringLiteral("题库没有导出"), *failure);
        return;
    }
    ShowInfo(this, kTitle,
             QStringLiteral("已把题库「%1」的 %2 道试题导出到\n%3\n可以在表格软件中修改后再导入。")
                 .arg(bank->title)
                 .arg(std::get<qint64>(result))
                 .arg(QDir::toNativeSeparators(path)));
}

// Only reads the bank file, so changed_ is left as it is.
void BankManager::exportStudyLog()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出学习记录"),
                                                      QDir::home().filePath(QStringLiteral("学习记录.tikulog")),
                                                      QStringLiteral("学习记录 (*.tikulog)"));
    if (path.isEmpty())
        return;
    const auto result = ExportStudyLog(bankFile_, path);
    if (const Failure *failure = std::get_if<Failure>(&result)) {
        ShowFailure(this, kTitle, QStringLiteral("学习记录没有导出"), *failure);
        return;
    }
    ShowInfo(this, kTitle,
             QStringLiteral("已把 %1 条做题记录导出到\n%2\n在另一台电脑上用「导入学习记录…」合并。")
                 .arg(std::get<qint64>(result))
                 .arg(QDir::toNativeSeparators(path)));
}

void BankManager::importStudyLog()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("导入学习记录"), QDir::homePath(),
                                                      QStringLiteral("学习记录 (*.tikulog)"));
    if (path.isEmpty())
        return;
    // Each bank's states as its study plan schedules them; the score file lies beside the bank file.
    const QString scoreFile = QFileInfo(bankFile_).dir().filePath(schema::kScoreFile);
    // The callback is called with a bank code. It opens its own connection to the score file and
    // returns that bank's study-plan model, which ImportStudyLog uses together with the current
    // time from clock_.
    const auto result = ImportStudyLog(bankFile_, path, clock_.now(), [&](const QString &bankCode) {
        DbConnection scores(scoreFile);
        return ReadStudyPlan(scores, bankCode).model();
    });
    if (const Failure *failure = std::get_if<Failure>(&result)) {
        ShowFailure(this, kTitle, QStringLiteral("学习记录没有导入，做题记录保持原样"), *failure);
        return;
    }
    const StudyLogMerge &merged = std::get<StudyLogMerge>(result);
    // Only new answers count as a change. A file whose records are all already present leaves
    // changed_ as it was, and once true it stays true.
    changed_ = changed_ || merged.answers > 0;
    ShowInfo(this, kTitle,
             merged.answers == 0
                 ? QStringLiteral("这个文件中的做题记录都已经在本机上了。")
                 : QStringLiteral("已合并 %1 条新的做题记录（%2 道试题）。").arg(merged.answers).arg(merged.questions));
}

void BankManager::removeBank()
{
    const BankIdentity *bank = current();
    if (!bank)
        return;
    // Copied because removeAll below deletes the element that bank points to, while doomed is
    // still needed afterwards for the comparison with imported_.
    const BankIdentity doomed = *bank;
    // Any answer but Yes, including closing the question box, leaves the bank in place.
    if (QMessageBox::question(
            this, kTitle,
            QStringLiteral("删除题库「%1」吗？它的试题和做题记录将一并删除，成绩记录保留。").arg(doomed.title))
        != QMessageBox::Yes)
        return;
    // On DbError the bank list, imported_ and changed_ stay untouched.
    try {
        RemoveBank(bankFile_, doomed.code);
    } catch (const DbError &e) {
        ShowFailure(this, kTitle, QStringLiteral("题库没有删除"), e.failure());
        return;
    }
    changed_ = true;
    banks_.removeAll(doomed);
    // Cleared so that the caller is not told to choose a bank that no longer exists.
    if (imported_ == doomed)
        imported_ = {};
    showBanks();
}

} // namespace tiku
