#pragma once
// The question the start asks about a test that was not handed in: go on, hand it in, or drop it.

#include <QString>

class QWidget;

namespace tiku {

struct RunningPaper;

enum class ResumeChoice { Continue, HandIn, Drop };

ResumeChoice AskResumePaper(QWidget *parent, const QString &title, const RunningPaper &paper);

} // namespace tiku
