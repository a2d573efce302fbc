/*
 * Collects a source file, a title, an optional subject and a bank code, previews what
 * PreviewImport would store, and only then lets ImportBank write into the bank file. Any typed
 * change to the four fields, or a newly chosen file, disables the import button until the next
 * successful preview, so an import always uses the inputs last previewed. A successful import
 * fills imported_ and accepts the dialog. A failed one keeps the dialog open with the fields as
 * they were.
 */
#include "banks/ImportBankDialog.h"

#include "appearance/Fonts.h"
#include "import/BankImport.h"
#include "import/ImportReport.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "selection/SelectionSql.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tiku {

namespace {

// Window title and title of the message boxes shown here.
const QString kTitle = QStringLiteral("导入题库");

// A code no bank of the file has yet: "my1", "my2" …
QString freeCode(const QList<BankIdentity> &taken)
{
    // Returns the first unused number. With codes my1 and my3 taken, it returns my2. The list is
    // finite, so some n is always free and the loop ends.
    for (int n = 1;; ++n) {
        const QString code = QStringLiteral("my%1").arg(n);
        if (std::none_of(taken.begin(), taken.end(), [&](const BankIdentity &b) { return b.code == code; }))
            return code;
    }
}

} // namespace

// The code box starts with a free code, so an import makes a new bank unless the user types the
// code of an existing one, which updates that bank instead.
ImportBankDialog::ImportBankDialog(const QString &bankFile, const QList<BankIdentity> &taken, QWidget *parent)
    : QDialog(parent), bankFile_(bankFile), taken_(taken)
{
    setObjectName(QStringLiteral("ImportBankDialog"));
    setWindowTitle(kTitle);
    setFont(SongFont(11));
    setMinimumSize(640, 560);

    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("ImportFile"));
    file_->setPlaceholderText(QStringLiteral("Excel 表格（.xlsx）、CSV 表格或从 Word 复制的文本（.txt）"));
    auto *browse = new QPushButton(QStringLiteral("选择文件…"), this);
    browse->setObjectName(QStringLiteral("ImportBrowse"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);

    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("ImportTitle"));
    subject_ = new QLineEdit(this);
    subject_->setObjectName(QStringLiteral("ImportSubject"));
    subject_->setPlaceholderText(QStringLiteral("例如：会计、审计、经济法"));
    code_ = new QLineEdit(freeCode(taken), this);
    code_->setObjectName(QStringLiteral("ImportCode"));
    // The validator allows only 1 to 20 ASCII letters and digits, but an empty box still counts as
    // unfinished input, which is why preview checks for an empty code.
    code_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{1,20}")), code_));
    code_->setToolTip(QStringLiteral("题库的代号，只用英文字母和数字。用已有题库的代号导入，就更新那个题库，"
                                     "题干和选项没变的试题保留做题记录。"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("文件："), fileRow);
    form->addRow(QStringLiteral("题库名称："), title_);
    form->addRow(QStringLiteral("考试科目："), subject_);
    form->addRow(QStringLiteral("题库代号："), code_);

    auto *previewButton = new QPushButton(QStringLiteral("预览"), this);
    previewButton->setObjectName(QStringLiteral("ImportPreview"));
    summary_ = new QLabel(QStringLiteral("选好文件后按「预览」，先看看将导入哪些试题。"), this);
    summary_->setObjectName(QStringLiteral("ImportSummary"));
    summary_->setWordWrap(true);
    // Plain text, so a file name or failure message containing "<" is shown as it is and not read
    // as rich text.
    summary_->setTextFormat(Qt::PlainText);

    counts_ = new QTreeWidget(this);
    counts_->setObjectName(QStringLiteral("ImportCounts"));
    counts_->setRootIsDecorated(false);
    // Column 0 is the chapter, then one column per selection type, then the total. preview writes
    // byType[0..4] into columns 1 to 5 and the total into column 6.
    QStringList headers{QStringLiteral("章节")};
    for (const char16_t *name : kSelectionTypeNames)
        headers << QString::fromUtf16(name);
    headers << QStringLiteral("合计");
    counts_->setHeaderLabels(headers);
    // The chapter name takes the spare width, and the count columns are only as wide as their
    // contents.
    counts_->header()->setStretchLastSection(false);
    counts_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < headers.size(); ++c)
        counts_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);

    details_ = new QPlainTextEdit(this);
    details_->setObjectName(QStringLiteral("ImportDetails"));
    details_->setReadOnly(true);

    auto *buttons = new QDialogButtonBox(this);
    importButton_ = buttons->addButton(QStringLiteral("导入"), QDialogButtonBox::AcceptRole);
    importButton_->setObjectName(QStringLiteral("ImportStart"));
    // Stays disabled until a preview finds at least one question.
    importButton_->setEnabled(false);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ImportCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto *previewRow = new QHBoxLayout;
    previewRow->addWidget(previewButton);
    previewRow->addWidget(summary_, 1);
    layout->addLayout(previewRow);
    layout->addWidget(counts_, 1);
    layout->addWidget(details_, 2);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ImportBankDialog::chooseFile);
    connect(previewButton, &QPushButton::clicked, this, &ImportBankDialog::preview);
    connect(importButton_, &QPushButton::clicked, this, &ImportBankDialog::import);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only when the user types, not on setText, so chooseFile calls inputChanged
    // itself.
    for (QLineEdit *edit : {file_, title_, subject_, code_})
        connect(edit, &QLineEdit::textEdited, this, &ImportBankDialog::inputChanged);
}

// The file dialog opens at the path already in the box. The title is filled only when empty, from
// the complete base name, which drops only the last suffix: "/x/audit.v2.xlsx" gives "audit.v2".
void ImportBankDialog::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("选择要导入的题库文件"), file_->text(),
        QStringLiteral("题库文件 (*.xlsx *.csv *.txt);;Excel 表格 (*.xlsx);;CSV 表格 (*.csv);;文本 (*.txt)"));
    if (path.isEmpty())
        return;
    file_->setText(path);
    if (title_->text().isEmpty())
        title_->setText(QFileInfo(path).completeBaseName());
    inputChanged();
}

// All four fields are trimmed. The subject may come back empty, and import then uses the title in
// its place.
ImportRequest ImportBankDialog::request() const
{
    ImportRequest r;
    r.path = file_->text().trimmed();
    r.code = code_->text().trimmed();
    r.title = title_->text().trimmed();
    r.subject = subject_->text().trimmed();
    return r;
}

// What was previewed is no longer what would be imported.
void ImportBankDialog::inputChanged()
{
    // Also called from chooseFile, because setting the path there does not emit textEdited.
    importButton_->setEnabled(false);
}

void ImportBankDialog::preview()
{
    const ImportRequest r = request();
    // Subject is optional. The other three are required before anything is read.
    if (r.path.isEmpty() || r.title.isEmpty() || r.code.isEmpty()) {
        ShowInfo(this, kTitle, QStringLiteral("请选择文件，并填写题库名称和题库代号。"));
        return;
    }
    // Cleared first, so a failed preview leaves no counts or details from an earlier file.
    counts_->clear();
    details_->clear();
    const auto result = PreviewImport(r);
    if (const Failure *failure = std::get_if<Failure>(&result)) {
        summary_->setText(FailureMessage(QStringLiteral("这个文件不能导入"), *failure));
        importButton_->setEnabled(false);
        return;
    }
    const ImportPreview &p = std::get<ImportPreview>(result);
    for (const ChapterCount &chapter : p.chapters) {
        auto *item = new QTreeWidgetItem(counts_);
        item->setText(0, chapter.chapter);
        int total = 0;
        // The row total is the sum of the five type counts: 10, 5, 0, 3 and 2 give 20.
        for (int t = 0; t < 5; ++t) {
            item->setText(t + 1, QString::number(chapter.byType[t]));
            total += chapter.byType[t];
        }
        item->setText(6, QString::number(total));
    }
    // A code equal to an existing bank's code (case-sensitive) means this import updates that
    // bank, which only changes the wording of the summary here.
    const bool update =
        std::any_of(taken_.begin(), taken_.end(), [&](const BankIdentity &b) { return b.code == r.code; });
    QString summary = QStringLiteral("将导入 %1 道试题，共 %2 章").arg(p.questions).arg(p.chapters.size());
    if (update)
        summary += QStringLiteral("，更新代号为 %1 的题库（题干和选项没变的试题保留做题记录）").arg(r.code);
    summary += p.problems.isEmpty()
                   ? QStringLiteral("。")
                   : QStringLiteral("；%1 道试题有问题，将被跳过（见下面的清单）。").arg(p.problems.size());
    summary_->setText(summary);
    details_->setPlainText(ImportPreviewLines(p).join(QLatin1Char('\n')));
    // A file whose questions all have problems still gets its summary and list, but cannot be
    // imported.
    importButton_->setEnabled(p.questions > 0);
}

void ImportBankDialog::import()
{
    const ImportRequest r = request();
    // The request is read again here. This matches the preview because every change to the fields
    // disabled this button.
    const auto result = ImportBank(r, bankFile_);
    if (const Failure *failure = std::get_if<Failure>(&result)) {
        ShowFailure(this, kTitle, QStringLiteral("题库没有导入，数据文件保持原样"), *failure);
        return;
    }
    const ImportResult &done = std::get<ImportResult>(result);
    // A bank without a subject takes its title as subject. The fields are code, the table
    // ImportBank reports, title and subject.
    imported_ = {r.code, done.table, r.title, r.subject.isEmpty() ? r.title : r.subject};
    QString told = QStringLiteral("已导入 %1 道试题到题库「%2」。").arg(done.imported.questions).arg(r.title);
    if (done.updated)
        told += QStringLiteral("\n%1 道试题保留了做题记录，%2 道已不在文件中的试题被删除。")
                    .arg(done.keptHistory)
                    .arg(done.removed);
    if (!done.imported.problems.isEmpty())
        told += QStringLiteral("\n跳过了 %1 道有问题的试题：\n").arg(done.imported.problems.size())
                + ImportProblemLines(done.imported).join(QLatin1Char('\n'));
    ShowInfo(this, kTitle, told);
    // Accepted only after a successful write. BankManager then reads imported() and rereads the
    // bank list.
    accept();
}

} // namespace tiku
