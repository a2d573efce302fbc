/*
 * Shows Qt's own save dialog with an added "AnswersAtEnd" check box. The box's toggled signal
 * writes the placement into the local choice. An accepted dialog returns that choice with the
 * first selected file; a cancel returns an empty path.
 */
#include "export/PdfFileDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

namespace tiku {

PdfChoice AskPdfFile(QWidget *parent, const QString &suggested)
{
    QFileDialog dialog(parent, QStringLiteral("导出所选试题"), suggested, QStringLiteral("PDF 文件 (*.pdf)"));
    dialog.setObjectName(QStringLiteral("ExportFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog, which has room for the choice below the file name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    PdfChoice choice;
    auto *atEnd = new QCheckBox(QStringLiteral("答案和解析集中放在最后（先印全部试题）"), &dialog);
    atEnd->setObjectName(QStringLiteral("AnswersAtEnd"));
    // choice is captured by reference, which is sound because the dialog and its box end with this
    // function.
    QObject::connect(atEnd, &QCheckBox::toggled, &dialog, [&choice](bool on) {
        choice.answers = on ? AnswerPlacement::AtTheEnd : AnswerPlacement::BelowEachQuestion;
    });
    // The box goes into a new full-width row only when the dialog's layout is a QGridLayout;
    // otherwise it is not placed.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(atEnd, grid->rowCount(), 0, 1, grid->columnCount());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    choice.path = dialog.selectedFiles().constFirst();
    return choice;
}

} // namespace tiku
