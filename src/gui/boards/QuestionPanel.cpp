#include "boards/QuestionPanel.h"

#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "boards/BoardFrame.h"
#include "boards/QuestionPicture.h"
#include "platform/ClickableLabel.h"
#include "platform/MessageBox.h"
#include "platform/PicturePane.h"
#include "platform/ScrollingLabel.h"
#include "practice/PracticeRules.h"
#include "session/SessionState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace tiku {

namespace {
constexpr uint32_t kOptionDesignBackground = 0x00FFC0FF;
}

QuestionPanel::QuestionPanel(BoardFrame &board, SessionState &state, bool withPicturePane)
    : QObject(&board), board_(board), state_(state)
{
    const QFont song12 = SongFont(12);
    if (withPicturePane) {
        label14_ = new QLabel(&board);
        label14_->setObjectName(QStringLiteral("Label14"));
        label14_->setFont(SongFont(42));
        label14_->setAlignment(Qt::AlignCenter);
        QPalette pal = label14_->palette();
        pal.setColor(QPalette::WindowText, bgrToColor(0x000000FF));
        label14_->setPalette(pal);
        label14_->setText(state_.AppTitle);
        label14_->lower();
    }

    label8_ = new QLabel(&board);
    label8_->setObjectName(QStringLiteral("Label8"));
    label8_->setAutoFillBackground(true);
    label2_ = new ScrollingLabel(&board);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setOpaque(true);
    label2_->setTextFont(song12);

    label6_ = new QLabel(&board);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setFont(song12);
    check4_ = new QCheckBox(QStringLiteral("标记本题"), &board);
    check4_->setObjectName(QStringLiteral("Check4"));
    check4_->setFont(SongFont(10.5));
    connect(check4_, &QCheckBox::clicked, this, &QuestionPanel::markToggled);

    radios_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        label3_[i] = new ClickableLabel(&board);
        label3_[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        label3_[i]->setFont(song12);
        label3_[i]->setWordWrap(true);
        label3_[i]->setAutoFillBackground(true);
        label3_[i]->setCursor(Qt::ArrowCursor);
        setOptionBackground(i, kOptionDesignBackground);
        connect(label3_[i], &ClickableLabel::clicked, this, [this, i] { emit optionTextClicked(i); });

        option1_[i] = new QRadioButton(&board);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        radios_->addButton(option1_[i], i);
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { emit optionButtonClicked(i); });

        check1_[i] = new QCheckBox(&board);
        check1_[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        connect(check1_[i], &QCheckBox::clicked, this, [this, i] { emit tickBoxClicked(i); });
    }

    label4_ = new ScrollingLabel(&board);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setTextFont(song12);

    if (withPicturePane) {
        pane_ = new PicturePane(&board);
        pane_->setObjectName(QStringLiteral("WebBrowser1"));
        pane_->setRequestGuard([this](PicturePane::Request r) { return refusePaneRequest(int(r)); });
        pane_->hide();
    }
}

bool QuestionPanel::refusePaneRequest(int request)
{
    switch (PicturePane::Request(request)) {
    case PicturePane::Request::ContextMenu:
        break;
    case PicturePane::Request::Copy:
        ShowInfo(&board_, state_.AppTitle, QStringLiteral("禁止复制"));
        break;
    case PicturePane::Request::Cut:
        ShowInfo(&board_, state_.AppTitle, QStringLiteral("禁止剪切"));
        break;
    }
    return false;
}

std::vector<QWidget *> QuestionPanel::textLabels() const
{
    std::vector<QWidget *> labels{label2_, label4_};
    labels.insert(labels.end(), label3_.begin(), label3_.end());
    return labels;
}

void QuestionPanel::setOptionBackground(int index, uint32_t bgr)
{
    QPalette pal = label3_[index]->palette();
    pal.setColor(QPalette::Window, bgrToColor(bgr));
    label3_[index]->setPalette(pal);
}

void QuestionPanel::resetOptionBackgrounds()
{
    for (int i = 0; i < 5; ++i)
        setOptionBackground(i, state_.ColorScheme.TBcolor);
}

void QuestionPanel::setMarkChecked(bool marked)
{
    check4_->setChecked(marked); // clicked, not toggled, reports the user's changes
}

void QuestionPanel::showRows(int count, bool ticks)
{
    ticks_ = ticks;
    radios_->setExclusive(false);
    for (int i = 0; i < 5; ++i) {
        const bool shown = i < count;
        label3_[i]->setVisible(shown);
        option1_[i]->setVisible(shown && !ticks);
        check1_[i]->setVisible(shown && ticks);
        option1_[i]->setChecked(false);
        check1_[i]->setChecked(false);
    }
    radios_->setExclusive(true);
}

void QuestionPanel::showQuestion(const QuestionRecord &q)
{
    if (!q.type)
        return;
    label6_->setText(questionTypeName(*q.type) + StatisticsText(q.id, q.selnum, q.rightnum));
    setMarkChecked(q.marked);
    label2_->setText(QString::number(q.position) + QStringLiteral("、") + q.text);
    resetOptionBackgrounds();
    switch (*q.type) {
    case QuestionType::SingleChoice:
    case QuestionType::MultipleChoice:
        for (int i = 0; i < 5; ++i)
            label3_[i]->setText(QString(QChar(u'A' + i)) + QStringLiteral("、") + q.options[i]);
        showRows(q.choiceCount(), *q.type == QuestionType::MultipleChoice);
        break;
    case QuestionType::TrueFalse:
        label3_[0]->setText(QStringLiteral("A、正确"));
        label3_[1]->setText(QStringLiteral("B、错误"));
        showRows(2, false);
        break;
    case QuestionType::Calculation:
    case QuestionType::Comprehensive:
        label3_[0]->setText(QStringLiteral("A、会做"));
        label3_[1]->setText(QStringLiteral("B、不会"));
        showRows(2, false);
        break;
    }
}

bool QuestionPanel::showPicture()
{
    if (!pane_)
        return false;
    ShowQuestionPicture(state_, *pane_);
    return !pane_->isHidden();
}

void QuestionPanel::applyPaneLayout(const PaneLayout &l)
{
    if (!pane_)
        return;
    board_.setCanvasHeight(pane_, l.paneHeight);
    for (QWidget *header : board_.headerLine())
        board_.setCanvasTop(header, l.headerTop);
    board_.setCanvasTop(check4_, l.markTop);
    board_.setCanvasTop(label3_[0], l.firstRowTop);
    board_.setCanvasTop(label3_[1], l.secondRowTop);
    board_.setCanvasTop(option1_[0], l.firstButtonTop);
    board_.setCanvasTop(option1_[1], l.secondButtonTop);
}

bool QuestionPanel::optionShown(int index) const
{
    return !label3_[index]->isHidden();
}

void QuestionPanel::selectOption(int index)
{
    option1_[index]->setChecked(true);
}

void QuestionPanel::setTicked(int index, bool ticked)
{
    check1_[index]->setChecked(ticked);
}

bool QuestionPanel::ticked(int index) const
{
    return check1_[index]->isChecked();
}

QString QuestionPanel::shownAnswer() const
{
    if (ticks_) {
        std::array<bool, 5> ticked{};
        for (int i = 0; i < 5; ++i)
            ticked[i] = check1_[i]->isChecked();
        return TickedAnswer(ticked);
    }
    const int chosen = radios_->checkedId();
    return chosen >= 0 ? QString(QChar(u'1' + chosen)) : QString();
}

void QuestionPanel::setExplanation(const QString &text)
{
    label4_->setText(text);
}

} // namespace tiku
