#include "practice/PictureBoard.h"

#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "platform/ClickableLabel.h"
#include "platform/MessageBox.h"
#include "platform/PicturePane.h"
#include "platform/ScrollingLabel.h"
#include "practice/QuestionPicture.h"
#include "session/SessionState.h"
#include "store/QuestionType.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tiku {

namespace {
constexpr PictureBoard::PaneLayout kSmallPane{2075.468, 2312.709, 2302.709, 4484.378, 5120.675, 4605.418, 5256.843};
constexpr PictureBoard::PaneLayout kLargePane{5000, 5305.647, 5305.647, 5787.072, 6438.496, 5887.072, 6538.496};
} // namespace

PictureBoard::PictureBoard(SessionState &state, Navigator &navigator)
    : PracticeBoard(state, navigator, BoardKind::Formlxdt)
{
    label14_ = new QLabel(this);
    label14_->setObjectName(QStringLiteral("Label14"));
    label14_->setFont(SongFont(42));
    label14_->setAlignment(Qt::AlignCenter);
    QPalette pal = label14_->palette();
    pal.setColor(QPalette::WindowText, bgrToColor(0x000000FF));
    label14_->setPalette(pal);
    label14_->lower();

    pane_ = new PicturePane(this);
    pane_->setObjectName(QStringLiteral("WebBrowser1"));
    pane_->setRequestGuard([this](PicturePane::Request r) { return refuse(int(r)); });

    completeLoad();
    pane_->hide();
    label14_->setText(state_.AppTitle);
}

bool PictureBoard::refuse(int request)
{
    switch (PicturePane::Request(request)) {
    case PicturePane::Request::ContextMenu:
        break;
    case PicturePane::Request::Copy:
        ShowInfo(this, state_.AppTitle, QStringLiteral("禁止复制"));
        break;
    case PicturePane::Request::Cut:
        ShowInfo(this, state_.AppTitle, QStringLiteral("禁止剪切"));
        break;
    }
    return false;
}

void PictureBoard::applyPaneLayout(const PaneLayout &l)
{
    setCanvasHeight(pane_, l.paneHeight);
    for (QWidget *header : std::initializer_list<QWidget *>{label5_, label6_, label10_})
        setCanvasTop(header, l.headerTop);
    setCanvasTop(check4_, l.markTop);
    setCanvasTop(label3_[0], l.firstRowTop);
    setCanvasTop(label3_[1], l.secondRowTop);
    setCanvasTop(option1_[0], l.firstButtonTop);
    setCanvasTop(option1_[1], l.secondButtonTop);
}

void PictureBoard::SmallPaneLayout()
{
    applyPaneLayout(kSmallPane);
}

void PictureBoard::LargePaneLayout()
{
    applyPaneLayout(kLargePane);
}

bool PictureBoard::showQuestionOfType(int type)
{
    const auto qt = questionTypeFromCode(type);
    if (!qt)
        return false;
    ShowQuestionPicture(state_, *pane_);
    if (!isSelfAssessed(*qt)) {
        label2_->show();
        label8_->show();
        SmallPaneLayout();
        return PracticeBoard::showQuestionOfType(type);
    }
    LargePaneLayout();
    // The pane lies over the question panel; its edges would show beside the pane.
    const bool covered = pane_->isVisible();
    label2_->setVisible(!covered);
    label8_->setVisible(!covered);
    showHeader(*qt);
    command3_->hide();
    ShowSelfAssessment();
    return true;
}

void PictureBoard::resizeEvent(QResizeEvent *event)
{
    PracticeBoard::resizeEvent(event);
    // Back at its recorded size the pane no longer covers the question panel.
    label2_->show();
    label8_->show();
}

void PictureBoard::ShowSelfAssessment()
{
    showTwoChoices(QStringLiteral("A、会做"), QStringLiteral("B、不会"));
}

} // namespace tiku
