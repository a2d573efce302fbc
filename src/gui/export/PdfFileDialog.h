#pragma once
// Where "导出所选试题…" writes, and how: the file dialog with the choice of where the answers go.

#include "export/SelectionPdf.h"

#include <QString>

class QWidget;

namespace tiku {

struct PdfChoice {
    QString path; // empty when the user cancelled
    AnswerPlacement answers = AnswerPlacement::BelowEachQuestion;
};

// Asks for the file, offering `suggested`; the check box `AnswersAtEnd` puts the answers, explanations
// and knowledge points together after the questions.
PdfChoice AskPdfFile(QWidget *parent, const QString &suggested);

} // namespace tiku
