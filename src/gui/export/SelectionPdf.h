#pragma once
// Writes questions into a PDF with Qt's own writer: a title page, then the questions grouped by
// chapter, each with its options, picture and the user's history, and its answer, explanation
// and knowledge point either right below it or all together in a part of their own at the end.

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

enum class AnswerPlacement { BelowEachQuestion, AtTheEnd };

// `chapterCaptions[i]` names chapter i (1-based, index 0 unused). `progress(done, total)` is
// called after every question written (twice per question when the answers come at the end);
// returning false cancels the export, and false is returned. Throws DbError when reading the bank fails.
bool WriteSelectionPdf(QIODevice &out, SelectionQuestions &questions, const PdfTitlePage &title,
                       const QStringList &chapterCaptions, AnswerPlacement answers,
                       const std::function<bool(int, int)> &progress);

} // namespace tiku
