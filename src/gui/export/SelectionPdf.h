#pragma once
// Writes questions into a PDF with Qt's own writer: a title page, then the questions grouped by
// chapter, each with its options, picture, answer, explanation, knowledge point and the user's
// history. A question is never cut at a page end unless it is taller than a page, and then
// only between lines.

#include <QStringList>
#include <functional>

class QIODevice;

namespace tiku {

class SelectionQuestions;

struct PdfTitlePage {
    QString heading;   // "错题本"
    QStringList lines; // "科目：…", "筛选：…", …
    QString footer;    // the bank's title, repeated at the foot of every page
};

// `chapterCaptions[i]` names chapter i (1-based, index 0 unused). `progress(done, total)` is
// called after every question; returning false cancels the export, and false is returned.
// Throws DbError when reading the bank fails.
bool WriteSelectionPdf(QIODevice &out, SelectionQuestions &questions, const PdfTitlePage &title,
                       const QStringList &chapterCaptions, const std::function<bool(int, int)> &progress);

} // namespace tiku
