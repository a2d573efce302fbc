/*
 * Builds and arranges what a board needs to show one question: the question text over its
 * background, a header line and mark box, up to five option rows with a radio button and a tick
 * box each, the explanation, and optionally a picture pane. showQuestion fills the texts, and
 * arrangeOptionRows fits them into the places the board's layout gives. It moves room between the
 * question panel and the rows and lets the rows scroll. relayOut repeats the arrangement after a
 * resize or a font change. Changes the program makes to buttons and boxes run with
 * settingByProgram_ set, so that only other changes emit the click and toggle signals.
 */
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
#include <QFontMetrics>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

namespace tiku {

namespace {
// The option background shown until the first showQuestion resets the rows to TBcolor.
constexpr uint32_t kOptionDesignBackground = 0x00FFC0FF;

// The least room between two option rows, and between the last one and the controls below.
int rowGap(const BoardFrame &board)
{
    // 45 canvas units, scaled to pixels at the board's current size.
    return board.canvasY(45);
}
} // namespace

QuestionPanel::QuestionPanel(BoardFrame &board, SessionState &state, bool withPicturePane)
    : QObject(&board), board_(board), state_(state)
{
    const QFont song12 = SongFont(12);
    if (withPicturePane) {
        paneTitle_ = new QLabel(&board);
        paneTitle_->setTextFormat(Qt::PlainText);
        paneTitle_->setObjectName(QStringLiteral("Label14"));
        paneTitle_->setFont(SongFont(42));
        paneTitle_->setAlignment(Qt::AlignCenter);
        QPalette pal = paneTitle_->palette();
        pal.setColor(QPalette::WindowText, bgrToColor(0x000000FF));
        paneTitle_->setPalette(pal);
        paneTitle_->setText(state_.AppTitle);
        // Lowered beneath its sibling controls, so the rest of the board is drawn over the title.
        paneTitle_->lower();
    }

    questionBackground_ = new QLabel(&board);
    questionBackground_->setObjectName(QStringLiteral("Label8"));
    questionBackground_->setAutoFillBackground(true);
    questionText_ = new ScrollingLabel(&board);
    questionText_->setObjectName(QStringLiteral("Label2"));
    questionText_->setOpaque(true);
    questionText_->setTextFont(song12);

    header_ = new QLabel(&board);
    header_->setTextFormat(Qt::PlainText);
    header_->setObjectName(QStringLiteral("Label6"));
    header_->setFont(song12);
    markBox_ = new QCheckBox(QStringLiteral("标记本题"), &board);
    markBox_->setObjectName(QStringLiteral("Check4"));
    markBox_->setFont(SongFont(10.5));
    // Only as high as its caption, and under the question panel: its background never cuts into it.
    markBox_->resize(markBox_->width(), markBox_->sizeHint().height());
    markBox_->stackUnder(questionBackground_);
    // The state, however it changed (a click, a key, a screen reader), unless the program set it.
    connect(markBox_, &QCheckBox::toggled, this, [this](bool marked) {
        if (!settingByProgram_)
            emit markToggled(marked);
    });

    // The option rows stand on the board's colour and scroll when they need more room than they have.
    optionArea_ = new QScrollArea(&board);
    optionArea_->setObjectName(QStringLiteral("OptionRows"));
    optionArea_->setFrameShape(QFrame::NoFrame);
    optionArea_->setFocusPolicy(Qt::NoFocus);
    optionArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    optionArea_->viewport()->setAutoFillBackground(false);
    optionRows_ = new QWidget;
    optionArea_->setWidget(optionRows_);
    optionRows_->setAutoFillBackground(false);

    optionGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        optionTexts_[i] = new ClickableLabel(optionRows_);
        optionTexts_[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        optionTexts_[i]->setFont(song12);
        optionTexts_[i]->setWordWrap(true);
        optionTexts_[i]->setAutoFillBackground(true);
        optionTexts_[i]->setCursor(Qt::ArrowCursor);
        // Same as the palette the colour scheme recolours: the row's Window role.
        setOptionBackground(i, kOptionDesignBackground);
        connect(optionTexts_[i], &ClickableLabel::clicked, this, [this, i] { emit optionTextClicked(i); });

        optionButtons_[i] = new QRadioButton(optionRows_);
        optionButtons_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        // Group ids 0–4 are the option indexes, which checkedId returns in shownAnswer.
        optionGroup_->addButton(optionButtons_[i], i);
        connect(optionButtons_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the turn to on is reported. In an exclusive group, choosing a row also toggles
            // the previous one off, and that toggle would otherwise emit as well.
            if (on && !settingByProgram_)
                emit optionButtonClicked(i);
        });

        tickBoxes_[i] = new QCheckBox(optionRows_);
        tickBoxes_[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        // Both directions of the toggle emit. The signal carries only the index, and ticked(i)
        // gives the new state.
        connect(tickBoxes_[i], &QCheckBox::toggled, this, [this, i] {
            if (!settingByProgram_)
                emit tickBoxClicked(i);
        });
    }

    explanation_ = new ScrollingLabel(&board);
    explanation_->setObjectName(QStringLiteral("Label4"));
    explanation_->setTextFont(song12);

    if (withPicturePane) {
        pane_ = new PicturePane(&board);
        pane_->setObjectName(QStringLiteral("WebBrowser1"));
        pane_->setRequestGuard([this](PicturePane::Request r) { return refusePaneRequest(int(r)); });
        pane_->hide();
    }
}

bool QuestionPanel::refusePaneRequest(int request)
{
    // Every request kind returns false. Copy and cut also show a message; the context menu shows
    // none.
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
    // The question text and the explanation come first, then the five option texts; these are the
    // labels whose font the board changes.
    std::vector<QWidget *> labels{questionText_, explanation_};
    labels.insert(labels.end(), optionTexts_.begin(), optionTexts_.end());
    return labels;
}

void QuestionPanel::setOptionBackground(int index, uint32_t bgr)
{
    QPalette pal = optionTexts_[index]->palette();
    pal.setColor(QPalette::Window, bgrToColor(bgr));
    optionTexts_[index]->setPalette(pal);
}

void QuestionPanel::resetOptionBackgrounds()
{
    for (int i = 0; i < 5; ++i)
        setOptionBackground(i, state_.ColorScheme.TBcolor);
}

void QuestionPanel::recolorOptionBackgrounds(const ColorScheme &was)
{
    const ColorScheme &now = state_.ColorScheme;
    const std::array<std::pair<uint32_t, uint32_t>, 4> roles{{{was.TBcolor, now.TBcolor},
                                                              {was.DDcolor, now.DDcolor},
                                                              {was.DCcolor, now.DCcolor},
                                                              {was.YXcolor, now.YXcolor}}};
    // Each row's colour is matched against the old scheme's four option roles in order and moved
    // to the same role's new colour, so a row shown in the old DDcolor turns to the new DDcolor.
    // The first match wins when two old roles share a colour. A row matching none keeps its
    // colour.
    for (int i = 0; i < 5; ++i) {
        const uint32_t shown = colorToBgr(optionTexts_[i]->palette().color(QPalette::Window));
        for (const auto &[before, after] : roles)
            if (shown == before) {
                setOptionBackground(i, after);
                break;
            }
    }
}

void QuestionPanel::setMarkChecked(bool marked)
{
    // The rollback puts settingByProgram_ back to its previous value when the scope ends, even
    // when calls nest.
    const QScopedValueRollback byProgram(settingByProgram_, true);
    markBox_->setChecked(marked);
}

void QuestionPanel::showRows(int count, bool ticks)
{
    ticks_ = ticks;
    const QScopedValueRollback byProgram(settingByProgram_, true);
    // Exclusivity is lifted while unchecking, because an exclusive group will not let its checked
    // button be set off. Without this, the previous question's choice would stay checked.
    optionGroup_->setExclusive(false);
    for (int i = 0; i < 5; ++i) {
        const bool shown = i < count;
        optionTexts_[i]->setVisible(shown);
        optionButtons_[i]->setVisible(shown && !ticks);
        tickBoxes_[i]->setVisible(shown && ticks);
        optionButtons_[i]->setChecked(false);
        tickBoxes_[i]->setChecked(false);
    }
    optionGroup_->setExclusive(true);
}

void QuestionPanel::showQuestion(const QuestionRecord &q)
{
    // A question without a type leaves the panel showing whatever it showed before.
    if (!q.type)
        return;
    header_->setText(questionTypeName(*q.type) + StatisticsText(q.id, q.selnum, q.rightnum));
    setMarkChecked(q.marked);
    questionText_->setText(QString::number(q.position) + QStringLiteral("、") + q.text);
    resetOptionBackgrounds();
    const QStringList lines = q.answerLines();
    for (int i = 0; i < 5; ++i)
        optionTexts_[i]->setText(lines.value(i));
    // Multiple choice shows tick boxes; every other type shows the radio buttons.
    showRows(int(lines.size()), *q.type == QuestionType::MultipleChoice);
    arrangeOptionRows();
}

bool QuestionPanel::showPicture()
{
    if (!pane_)
        return false;
    ShowQuestionPicture(state_, *pane_);
    // ShowQuestionPicture decides whether the pane shows; the result is whether it ended up
    // visible.
    return !pane_->isHidden();
}

void QuestionPanel::layOutPane(const PaneLayout &l)
{
    if (!pane_)
        return;
    paneLayout_ = l;
    applyPaneLayout();
}

void QuestionPanel::relayOut()
{
    applyPaneLayout();
    arrangeOptionRows();
}

void QuestionPanel::applyPaneLayout()
{
    // Until layOutPane has given a layout, nothing moves.
    if (!pane_ || !paneLayout_)
        return;
    const PaneLayout &l = *paneLayout_;
    // The question is hidden only when the layout covers it and the pane is actually showing.
    const bool covered = l.coversQuestion && !pane_->isHidden();
    questionText_->setVisible(!covered);
    questionBackground_->setVisible(!covered);
    board_.setCanvasHeight(pane_, l.paneHeight);
    for (QWidget *header : board_.headerLine())
        board_.setCanvasTop(header, l.headerTop);
    board_.setCanvasTop(markBox_, l.markTop);
    // Raised after the moves so that the pane and the header line never cover the marks.
    for (QWidget *mark : verdictMarks_)
        mark->raise();
}

std::pair<std::array<QRect, 5>, int> QuestionPanel::stackOptionRows(int textWidth) const
{
    const int gap = rowGap(board_);
    std::array<QRect, 5> rows;
    int bottom = -1, lastBottom = -1;
    for (int i = 0; i < 5; ++i) {
        ClickableLabel *text = optionTexts_[i];
        const QRect placed = board_.placedRect(text->objectName());
        int top = placed.top();
        // With a pane layout, the first two rows take their tops from it instead of from the
        // design.
        if (paneLayout_ && i < 2)
            top = board_.canvasY(i == 0 ? paneLayout_->firstRowTop : paneLayout_->secondRowTop);
        // Each row starts at least one gap below the last shown row above it. If row 0 ends at y
        // 299 (exclusive bottom 300) and the gap is 4, row 1's top is pushed to at least 304.
        if (bottom >= 0)
            top = std::max(top, bottom + gap);
        // A row is at least its design height, and taller when the wrapped text needs more.
        rows[i] = QRect(placed.left(), top, textWidth, std::max(placed.height(), text->heightForWidth(textWidth)));
        // Hidden rows still get a rectangle but push neither later rows nor the returned bottom,
        // which stays −1 when no row is shown.
        if (!text->isHidden())
            bottom = lastBottom = rows[i].bottom() + 1;
    }
    return {rows, lastBottom};
}

namespace {

// From the top of a line of `font`, the middle of its Chinese characters.
int characterMiddle(const QFont &font)
{
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("国"));
    // The ascent puts the baseline, and the ink rectangle lies relative to it with negative values
    // above. With ascent 16 and ink from −14 to 1, the result is 16 + (−14 + 1 + 1) / 2 = 10.
    return metrics.ascent() + (ink.top() + ink.bottom() + 1) / 2;
}

// From the top of `button` at `size`, the middle of its round or square mark.
int markMiddle(QAbstractButton *button, QSize size)
{
    QStyleOptionButton option;
    option.initFrom(button);
    // The style places the indicator within a button of the size it will be given, not its current
    // size.
    option.rect = QRect(QPoint(0, 0), size);
    const bool round = qobject_cast<QRadioButton *>(button) != nullptr;
    const QRect mark = button->style()->subElementRect(
        round ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    return (mark.top() + mark.bottom() + 1) / 2;
}

} // namespace

void QuestionPanel::arrangeOptionRows()
{
    // The verdict marks stand at the right end of what they are beside, the question or the
    // answer rows, and that text is narrowed to leave them room: they cover no text at any size.
    const std::vector<QWidget *> &marks = verdictMarks_;
    const QRect panelPlace = board_.placedRect(questionBackground_->objectName());
    // With no marks the value is 0. Otherwise it comes from the pane layout's verdictTop, or else
    // the first mark's design top.
    const int markPlace = marks.empty() ? 0
                          : paneLayout_ ? board_.canvasY(paneLayout_->verdictTop)
                                        : board_.placedRect(marks.front()->objectName()).top();
    // The marks sit on the question when it is shown and their top is above the bottom of the
    // panel's place; otherwise they sit at the end of the rows.
    const bool marksOnQuestion = !questionText_->isHidden() && markPlace < panelPlace.bottom();
    int markRoom = 0;
    for (QWidget *mark : marks)
        markRoom = std::max(markRoom, mark->width() + rowGap(board_));

    const QRect placed = board_.placedRect(optionTexts_[0]->objectName());
    // The rows are narrowed only when the marks stand beside them.
    const int rowWidth = placed.width() - (marksOnQuestion ? 0 : markRoom);
    auto [rows, lastBottom] = stackOptionRows(rowWidth);
    // Rows that need more room than the layout gives take it from the question panel above
    // them, which scrolls, rather than run into the buttons below.
    QRect panel = panelPlace;
    QRect question = board_.placedRect(questionText_->objectName());
    if (marksOnQuestion)
        question.setRight(question.right() - markRoom);
    // Rows must end one gap above the highest control placed below the first row.
    const int below = board_.topOfControlsBelow(rows[0].top()) - rowGap(board_);
    // A question longer than its panel takes the room the rows leave free above the buttons.
    if (!questionText_->isHidden() && rows[0].top() >= panel.bottom()) {
        // For example, a question needing 120 px in a 90 px place, with 20 px free under the rows,
        // grows by 20, and every row moves down by 20 with it.
        const int grow = std::clamp(questionText_->neededHeight(question.width()) - question.height(), 0,
                                    std::max(0, below - lastBottom));
        panel.setHeight(panel.height() + grow);
        question.setHeight(question.height() + grow);
        for (QRect &row : rows)
            row.translate(0, grow);
        lastBottom += grow;
    }
    const int overflow = lastBottom - below;
    const int line = QFontMetrics(questionText_->textFont()).lineSpacing();
    // The question keeps at least two lines plus 8 px. With an overflow of 50, a 100 px question
    // and 20 px lines, the limit is 100 − 48 = 52, so the lift is 50.
    const int lift = questionText_->isHidden() || rows[0].top() < panel.bottom()
                         ? 0
                         : std::clamp(overflow, 0, std::max(0, question.height() - (2 * line + 8)));
    panel.setHeight(panel.height() - lift);
    question.setHeight(questionText_->heightWithin(question.width(), question.height() - lift));
    questionBackground_->setGeometry(panel);
    questionText_->setGeometry(question);
    for (QWidget *mark : marks) {
        if (marksOnQuestion)
            mark->move(panel.right() - mark->width(), std::min(markPlace, panel.bottom() + 1 - mark->height()));
        else
            mark->move(placed.right() + 1 - mark->width(), markPlace);
    }

    // What still does not fit scrolls, the rows narrowed by the scroll bar.
    const int top = rows[0].top() - lift;
    // Rows scroll only when they still pass the limit after the lift.
    const bool scrolls = lastBottom - lift > below;
    if (scrolls)
        std::tie(rows, lastBottom) = stackOptionRows(rowWidth - optionArea_->verticalScrollBar()->sizeHint().width());
    const int left = board_.placedRect(optionButtons_[0]->objectName()).left();
    // The area starts at the buttons' design left, so buttons and rows scroll together. It ends at
    // the limit when scrolling, or else at the last row.
    optionArea_->setGeometry(left, top, placed.right() + 1 - left, (scrolls ? below : lastBottom - lift) - top);
    // The contents are as tall as the stacked rows; the area scrolls over them.
    optionRows_->resize(rows[0].right() + 1 - left, lastBottom - rows[0].top());

    for (int i = 0; i < 5; ++i) {
        ClickableLabel *text = optionTexts_[i];
        // Rows move into the contents' coordinates, with the first row at y 0.
        text->setGeometry(rows[i].translated(-left, -rows[0].top()));
        // The text is centred in its row; the button's mark stands level with the characters of
        // its first line, which sit lower in the line than its middle.
        const int needed = text->heightForWidth(text->width());
        // Centred text starts half the spare height below the row's top; a row 60 high needing 40
        // starts 10 lower.
        const int textTop = text->y() + std::max(0, (text->height() - needed) / 2);
        const int inkMiddle = textTop + characterMiddle(text->font());
        for (QAbstractButton *button :
             {static_cast<QAbstractButton *>(optionButtons_[i]), static_cast<QAbstractButton *>(tickBoxes_[i])}) {
            const QRect b = board_.placedRect(button->objectName());
            // The radio button and the tick box are both placed; showRows decides which of them
            // shows.
            button->setGeometry(b.left() - left, inkMiddle - markMiddle(button, b.size()), b.width(), b.height());
        }
    }
    // The explanation is refitted last so it follows the same size and font.
    fitExplanation();
}

void QuestionPanel::fitExplanation()
{
    const QRect placed = board_.placedRect(explanation_->objectName());
    // The explanation's height stays within its place; heightWithin decides how much of it is
    // used.
    explanation_->setGeometry(placed.left(), placed.top(), placed.width(),
                              explanation_->heightWithin(placed.width(), placed.height()));
}

bool QuestionPanel::optionShown(int index) const
{
    // isHidden reflects the row's own visibility even while the board itself is not shown.
    return !optionTexts_[index]->isHidden();
}

void QuestionPanel::selectOption(int index)
{
    const QScopedValueRollback byProgram(settingByProgram_, true);
    optionButtons_[index]->setChecked(true);
    optionArea_->ensureWidgetVisible(optionTexts_[index], 0, 0); // chosen by its key, it may have been scrolled away
}

void QuestionPanel::setTicked(int index, bool ticked)
{
    const QScopedValueRollback byProgram(settingByProgram_, true);
    tickBoxes_[index]->setChecked(ticked);
    optionArea_->ensureWidgetVisible(optionTexts_[index], 0, 0);
}

bool QuestionPanel::ticked(int index) const
{
    return tickBoxes_[index]->isChecked();
}

QString QuestionPanel::shownAnswer() const
{
    // With tick boxes, the answer is built from all five boxes, including those on hidden rows.
    if (ticks_) {
        std::array<bool, 5> ticked{};
        for (int i = 0; i < 5; ++i)
            ticked[i] = tickBoxes_[i]->isChecked();
        return TickedAnswer(ticked);
    }
    const int chosen = optionGroup_->checkedId();
    // Ids 0–4 become "1"–"5", so id 2 gives "3". With nothing checked, the id is −1 and the result
    // is an empty string.
    return chosen >= 0 ? QString(QChar(u'1' + chosen)) : QString();
}

void QuestionPanel::setExplanation(const QString &text)
{
    explanation_->setText(text);
    // The explanation's height follows its new text.
    fitExplanation();
}

} // namespace tiku
