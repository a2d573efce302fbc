/*
 * Asks, in a modal message box, whether an interrupted paper is continued, handed in at once or
 * dropped, showing its title, mode, size, answered count and remaining time.
 */
#include "exam/ResumeQuestion.h"

#include "appearance/Fonts.h"
#include "exam/RunningPaper.h"
#include "practice/PracticeRules.h"

#include <QMessageBox>
#include <QPushButton>

namespace tiku {

ResumeChoice AskResumePaper(QWidget *parent, const QString &title, const RunningPaper &paper)
{
    QMessageBox box(
        QMessageBox::Question, title,
        QStringLiteral("上次的考试没有交卷就中断了：\n%1 %2，共 %3 题，已答 %4 题，剩余时间 %5。\n\n是否继续考试？")
            .arg(paper.title, paper.mode)
            .arg(paper.ids.size())
            .arg(paper.answeredCount())
            .arg(ClockText(paper.remainingSeconds())),
        QMessageBox::NoButton, parent);
    box.setFont(SongFont(12));
    QPushButton *goOn = box.addButton(QStringLiteral("继续考试"), QMessageBox::YesRole);
    goOn->setObjectName("resumeButton");
    QPushButton *handIn = box.addButton(QStringLiteral("直接交卷"), QMessageBox::AcceptRole);
    handIn->setObjectName("handInNowButton");
    // Dropping the paper cannot be undone: never the default, and Escape does not choose it.
    QPushButton *drop = box.addButton(QStringLiteral("放弃"), QMessageBox::DestructiveRole);
    drop->setObjectName("dropPaperButton");
    box.setDefaultButton(goOn);
    box.exec();
    if (box.clickedButton() == drop)
        return ResumeChoice::Drop;
    // Anything other than the two explicit choices 放弃 and 直接交卷 counts as Continue, the default
    // button.
    return box.clickedButton() == handIn ? ResumeChoice::HandIn : ResumeChoice::Continue;
}

} // namespace tiku
