#pragma once

#include "export/PdfFileDialog.h"

#include <functional>

namespace tiku {

class ChapterSelectionModel;
struct SessionState;

// "导出所选试题…": asks for a file and writes the questions the selection holds now into it as a
// PDF, under a progress dialog that can cancel (a cancelled export leaves no file).
void ExportSelectionPdf(QWidget *parent, SessionState &state, const ChapterSelectionModel &model);

// Where the file is asked for; tests put their own answer in. The default is AskPdfFile.
using PdfPathChooser = std::function<PdfChoice(QWidget *parent, const QString &suggested)>;
void SetPdfPathChooser(PdfPathChooser chooser);

// The title page's heading: "错题本" for the filters of wrong, unmastered or marked questions.
QString ExportHeading(int historyOption);

} // namespace tiku
