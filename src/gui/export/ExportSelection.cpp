/*
 * Exports the current chapter selection as a PDF. A file is suggested from the bank title, the
 * heading and the chapter, then asked for through a replaceable chooser. The PDF is written
 * through QSaveFile, with a progress dialog whose callback can cancel. Only a finished and
 * committed write leaves a file; a cancel, a bank read error or a failed commit discards it.
 */
#include "export/ExportSelection.h"

#include "export/PdfFileDialog.h"
#include "export/SelectionPdf.h"
#include "export/SelectionQuestions.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/FailureMessage.h"
#include "selection/ChapterSelectionModel.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace tiku {

namespace {

// History options of 4 and above are the wrong-question filters: 3 gives "试题本" and 4 gives "错题本".
constexpr int kFirstWrongFilter = 4;

// Chapter 0 stands for all chapters, and any other number picks its caption. The type names listed
// are those ticked among the five types.
PdfTitlePage titlePage(const SessionState &s, const ChapterSelectionModel &model)
{
    QStringList types;
    for (int t = 0; t < 5; ++t)
        if (model.typeTicked(t))
            types << QString::fromUtf16(kSelectionTypeNames[t]);
    PdfTitlePage page;
    page.heading = ExportHeading(model.history());
    page.lines = {
        QStringLiteral("科目：%1（%2）").arg(s.Bank.subject, s.Bank.title),
        QStringLiteral("章节：%1")
            .arg(model.chapter() == 0 ? QStringLiteral("全部章节") : model.chapterCaptions().value(model.chapter())),
        QStringLiteral("筛选：%1").arg(historyrules::label(model.history())),
        QStringLiteral("题型：%1").arg(types.join(QStringLiteral("、"))),
        QStringLiteral("题数：%1").arg(model.selectedCount()),
        QStringLiteral("导出日期：%1").arg(s.Clock->now().toString(QStringLiteral("yyyy年M月d日")))};
    page.footer = s.Bank.title + QStringLiteral(" · ") + page.heading;
    return page;
}

PdfPathChooser &pathChooser()
{
    // Function-local static, so a chooser set by SetPdfPathChooser stays for every later export.
    static PdfPathChooser chooser = AskPdfFile;
    return chooser;
}

QString suggestedPath(const SessionState &s, const ChapterSelectionModel &model)
{
    // For example, a bank title, then "错题本", then "-" and the chapter caption when one chapter is
    // chosen.
    QString name = s.Bank.title + ExportHeading(model.history());
    if (model.chapter() > 0)
        name += QStringLiteral("-") + model.chapterCaptions().value(model.chapter());
    // Characters that Windows file names reject are replaced by "_".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(name + QStringLiteral(".pdf"));
}

} // namespace

void SetPdfPathChooser(PdfPathChooser chooser)
{
    // A null chooser restores AskPdfFile.
    pathChooser() = chooser ? std::move(chooser) : PdfPathChooser(AskPdfFile);
}

QString ExportHeading(int historyOption)
{
    return historyOption >= kFirstWrongFilter ? QStringLiteral("错题本") : QStringLiteral("试题本");
}

void ExportSelectionPdf(QWidget *parent, SessionState &state, const ChapterSelectionModel &model)
{
    if (model.selectedCount() == 0) {
        ShowInfo(parent, state.AppTitle, QStringLiteral("题目数量不能为零！"));
        return;
    }
    const PdfChoice choice = pathChooser()(parent, suggestedPath(state, model));
    QString path = choice.path;
    if (path.isEmpty())
        return;
    // ".pdf" is added only when the name has no suffix at all, so "a.txt" stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");

    // QSaveFile writes to a temporary file, and only commit puts it at path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowError(parent, state.AppTitle,
                  QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    std::array<bool, 5> ticked{};
    for (int t = 0; t < 5; ++t)
        ticked[t] = model.typeTicked(t);
    // The count given here is a start; the callback then sets the maximum to the total the writer
    // reports.
    QProgressDialog progress(QStringLiteral("正在导出所选试题……"), QStringLiteral("取消"), 0, model.selectedCount(),
                             parent);
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowTitle(state.AppTitle);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the export lasts longer than 400 ms.
    progress.setMinimumDuration(400);
    bool finished = false;
    try {
        SelectionQuestions questions(state, ticked);
        // The callback returns false once "取消" is pressed, and finished then stays false.
        finished = WriteSelectionPdf(file, questions, titlePage(state, model), model.chapterCaptions(), choice.answers,
                                     [&progress](int done, int total) {
                                         progress.setMaximum(total);
                                         progress.setValue(done);
                                         return !progress.wasCanceled();
                                     });
    } catch (const DbError &e) {
        file.cancelWriting();
        progress.reset();
        ShowError(parent, state.AppTitle, FailureMessage(QStringLiteral("读取题库时出错，没有导出"), e.failure()));
        return;
    }
    progress.reset();
    if (!finished) {
        file.cancelWriting();
        return;
    }
    // Even a complete PDF can fail here, when the temporary file cannot replace the target.
    if (!file.commit()) {
        ShowError(parent, state.AppTitle,
                  QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    ShowInfo(parent, state.AppTitle,
             QStringLiteral("已把 %1 道试题导出到\n%2").arg(model.selectedCount()).arg(QDir::toNativeSeparators(path)));
}

} // namespace tiku
