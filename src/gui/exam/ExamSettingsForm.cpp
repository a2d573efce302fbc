/*
 * Builds the pink 全真模拟考试设置 dialog, where each setting is a sentence label with runs of blanks and
 * a line edit laid exactly over each run. Keys typed into the boxes pass through eventFilter to
 * FilterKey, which is told the box by its textNumber; count edits are clamped to the bank's
 * per-type count, and every edit rewrites the sentences and the total through RefreshPlanSummary.
 * Stored settings and the two presets both enter through fill, and save reads the boxes with
 * ReadExamSettingsBoxes before SaveExamSettings writes them, reporting either a reading problem or
 * a database failure. The chosen true/false deduction is kept in chosenPenalty_ as its radio
 * button toggles.
 */
#include "exam/ExamSettingsForm.h"

#include "appearance/ButtonFace.h"
#include "appearance/Fonts.h"
#include "exam/BlankSentenceLabel.h"
#include "platform/EscapeKey.h"
#include "platform/MessageBox.h"
#include "platform/FailureMessage.h"
#include "platform/Sound.h"
#include "session/SessionState.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tiku {

namespace {

const QColor kPink(0xFF, 0xC0, 0xCB);
constexpr int kRowTop = 30;
constexpr int kRowHeight = 28;
constexpr int kLineHeight = 24;
constexpr int kLabelLeft = 16;
// Text numbers of each type's count box and points box, by type index; addBox stores them as the
// textNumber property that eventFilter hands to FilterKey.
constexpr std::array<int, 5> kCountBoxes = {3, 4, 5, 6, 11};
constexpr std::array<int, 5> kPointsBoxes = {7, 8, 9, 10, 12};

void setTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

BlankSentenceLabel *sentence(QWidget *parent, const QString &name, const QString &text, int top)
{
    auto *label = new BlankSentenceLabel(text, parent);
    label->setObjectName(name);
    label->setMargin(0);
    label->setIndent(0);
    label->setGeometry(kLabelLeft, top, parent->width() - 2 * kLabelLeft, kLineHeight);
    return label;
}

// Lays `box` over the gap-th run of blanks (0 = first) of the label's sentence, so that they read as one.
void coverBlanks(QLineEdit *box, const BlankSentenceLabel *label, int gap)
{
    // Each pass searches just past the previous match, so gap 0 finds the first run of blanks and
    // gap 1 the second.
    const QString text = label->text();
    qsizetype at = -1;
    for (int i = 0; i <= gap; ++i)
        at = text.indexOf(kBoxBlanks, at + 1);
    // The box runs from the pixel advance at the start of the run to the advance at its end,
    // shifted by the label's own position in the shared parent.
    const int left = label->advanceTo(at);
    box->setGeometry(label->x() + left, label->y(), label->advanceTo(at + kBoxBlanks.size()) - left, label->height());
}

} // namespace

ExamSettingsForm::ExamSettingsForm(SessionState &state)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state)
{
    setObjectName(QStringLiteral("FmKsst"));
    setAttribute(Qt::WA_DeleteOnClose);
    // With several banks each keeps its own plan: the title says whose this is.
    setWindowTitle(state.Banks.size() > 1 ? QStringLiteral("全真模拟考试设置——%1").arg(state.Bank.subject)
                                          : QStringLiteral("全真模拟考试设置"));
    setFixedSize(Twips(6240), Twips(5850));
    setFont(SongFont(12));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kPink);
    setPalette(pal);

    auto *note = new QLabel(QStringLiteral("根据您所在省份的实际情况进行调整，暂不支持综合题。"), this);
    note->setWordWrap(true);
    setTextColor(note, Qt::blue);
    note->setGeometry(8, 6, width() - 16, 24);

    auto *frame1 = new QGroupBox(QStringLiteral("设置时间"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(8, 34, width() - 16, 64);
    // The time sentence's two blanks take boxes 1 and 2, in that order.
    BlankSentenceLabel *timeSentence = sentence(frame1, QStringLiteral("Label1"), kTimeSentence, kRowTop);
    minutes_ = addBox(frame1, 1);
    submitAfter_ = addBox(frame1, 2);
    coverBlanks(minutes_, timeSentence, 0);
    coverBlanks(submitAfter_, timeSentence, 1);

    auto *frame2 = new QGroupBox(QStringLiteral("设置题型"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(8, 104, width() - 16, kRowTop + 7 * kRowHeight);
    const std::array<QString, 5> rowNames = {"Label2", "Label3", "Label4", "Label5", "Label9"};
    // Rows start with the summary of empty boxes, whose sentences hold the blanks that coverBlanks
    // searches for to place each box.
    const PlanSummary empty = RefreshPlanSummary({});
    for (int t = 0; t < 5; ++t) {
        rows_[t] = sentence(frame2, rowNames[t], empty.rows[t], kRowTop + t * kRowHeight);
        counts_[t] = addBox(frame2, kCountBoxes[t]);
        points_[t] = addBox(frame2, kPointsBoxes[t]);
        coverBlanks(counts_[t], rows_[t], 0);
        coverBlanks(points_[t], rows_[t], 1);
        // Count edits go through countChanged to be clamped first; point edits only redraw the
        // summary.
        connect(counts_[t], &QLineEdit::textChanged, this, [this, t] { countChanged(t); });
        connect(points_[t], &QLineEdit::textChanged, this, &ExamSettingsForm::refreshPlanSummary);
    }
    // The comprehensive count has no key filter: digits only, as in every other count box.
    counts_[4]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), counts_[4]));

    penaltyLine_ = new QWidget(frame2);
    penaltyLine_->setGeometry(kLabelLeft, kRowTop + 5 * kRowHeight, frame2->width() - 2 * kLabelLeft, kLineHeight);
    auto *penaltyLabel = new QLabel(QStringLiteral("判断题做错倒扣"), penaltyLine_);
    penaltyLabel->setObjectName(QStringLiteral("Label8"));
    penaltyLabel->setGeometry(0, 0, penaltyLabel->sizeHint().width(), kLineHeight);
    penaltyGroup_ = new QButtonGroup(this);
    const std::array<QString, 3> penaltyTexts = {"0分", "1分", "0.5分"};
    int left = penaltyLabel->width() + 10;
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(penaltyTexts[i], penaltyLine_);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        option->setGeometry(left, 0, option->sizeHint().width(), kLineHeight);
        left += option->width() + 10;
        // The button id is the option index 0..2 that PenaltyOfOption and PenaltyOption convert to
        // and from the deduction.
        penaltyGroup_->addButton(option, i);
    }
    // Option 0 is checked before idToggled is connected, so this toggle does not reach
    // chosenPenalty_; if the stored option is also 0, no toggle follows and chosenPenalty_ keeps
    // its initial value.
    penaltyGroup_->button(0)->setChecked(true);
    connect(penaltyGroup_, &QButtonGroup::idToggled, this, [this](int option, bool on) {
        // Only the newly checked button's toggle is used; the one being unchecked also reports,
        // with on false, and is ignored.
        if (on)
            chosenPenalty_ = PenaltyOfOption(option);
    });

    total_ = sentence(frame2, QStringLiteral("Label6"), QString(), kRowTop + 6 * kRowHeight);
    total_->setAlignment(Qt::AlignCenter);
    setTextColor(total_, Qt::red);

    const std::array<QString, 4> buttonNames = {"Command3", "Command4", "Command1", "Command2"};
    const std::array<QString, 4> buttonTexts = {"默认1", "默认2", "保存", "返回"};
    // Five equal gaps: before, between and after the four buttons.
    const int buttonWidth = Twips(1215), gapWidth = (width() - 4 * buttonWidth) / 5;
    std::array<QPushButton *, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QPushButton(buttonTexts[i], this);
        buttons[i]->setObjectName(buttonNames[i]);
        buttons[i]->setGeometry(gapWidth + i * (buttonWidth + gapWidth), height() - 44, buttonWidth, 34);
        SetButtonFace(buttons[i], kPink.darker(108));
    }
    connect(buttons[0], &QPushButton::clicked, this, [this] { applyPreset(1); });
    connect(buttons[1], &QPushButton::clicked, this, [this] { applyPreset(2); });
    connect(buttons[2], &QPushButton::clicked, this, &ExamSettingsForm::save);
    connect(buttons[3], &QPushButton::clicked, this, &ExamSettingsForm::backRequested);
    OnEscape(this, [this] { emit backRequested(); });

    // Absent rows are hidden and moved before the stored values are filled in; the final redraw
    // brings every sentence and the total in line with the filled boxes, and the stored deduction
    // is chosen last.
    hideAbsentTypes();
    fill(BoxesFromState(state_));
    refreshPlanSummary();
    penaltyGroup_->button(PenaltyOption(state_.JudgePenalty))->setChecked(true);
}

QLineEdit *ExamSettingsForm::addBox(QWidget *parent, int textNumber)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(textNumber));
    box->setAlignment(Qt::AlignCenter);
    // Three characters at most per box, on top of the key filter.
    box->setMaxLength(3);
    box->setTextMargins(0, 0, 0, 0);
    // eventFilter reads this property back to tell FilterKey which box is being typed into.
    box->setProperty("textNumber", textNumber);
    box->installEventFilter(this);
    return box;
}

// Absent types' rows are hidden and the rows below move up; without true/false the deduction goes too.
void ExamSettingsForm::hideAbsentTypes()
{
    // Moves row `to` (its sentence and both boxes) to the height of row `from`; the boxes keep the
    // x that coverBlanks gave them from their own sentence.
    const auto moveRow = [this](int to, int from) {
        rows_[to]->move(rows_[to]->x(), rows_[from]->y());
        counts_[to]->move(counts_[to]->x(), rows_[from]->y());
        points_[to]->move(points_[to]->x(), rows_[from]->y());
    };
    const auto hideRow = [this](int t) {
        rows_[t]->hide();
        counts_[t]->hide();
        points_[t]->hide();
    };
    // Each move reads rows_[from]->y() after the earlier moves, so the order matters. Example with
    // type 2 absent: row 4 takes row 3's place before row 3 takes row 2's, so both rise one line;
    // if type 3 is absent too, row 4 then takes row 3's new place and has risen two lines.
    const std::array<int, 5> &present = state_.BankTypeCount;
    if (present[2] == 0) {
        hideRow(2);
        penaltyLine_->hide();
        moveRow(4, 3);
        moveRow(3, 2);
    }
    if (present[3] == 0) {
        hideRow(3);
        moveRow(4, 3);
    }
    if (present[4] == 0)
        hideRow(4);
}

bool ExamSettingsForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // Only key presses on the line edits are filtered; every other event gets the default
    // handling.
    if (!box || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent *>(event)->text();
    // Editing keys (arrows, Delete, shortcuts) type nothing printable and pass.
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    // Enter lets the line edit insert the character; Beep and Drop both swallow it, and only Beep
    // sounds.
    switch (FilterKey(box->property("textNumber").toInt(), typed[0], box->text())) {
    case KeyVerdict::Enter:
        return false;
    case KeyVerdict::Beep:
        Beep();
        return true;
    case KeyVerdict::Drop:
        return true;
    }
    // Reached only by a verdict outside the three cases; the key is swallowed.
    return true;
}

void ExamSettingsForm::countChanged(int typeIndex)
{
    QLineEdit *box = counts_[typeIndex];
    // When LimitedCount changes the text, setText re-enters this slot through textChanged; the
    // early return leaves the redraw to that re-entry, so the summary is drawn once, from the
    // clamped text.
    const QString limited = LimitedCount(box->text(), state_.BankTypeCount[typeIndex]);
    if (limited != box->text()) {
        box->setText(limited); // comes back here, within the limit
        return;
    }
    refreshPlanSummary();
}

void ExamSettingsForm::refreshPlanSummary()
{
    // Every row's sentence and the total are rewritten from the current box texts, whichever box
    // changed.
    const PlanSummary summary = RefreshPlanSummary(boxes());
    for (int t = 0; t < 5; ++t)
        rows_[t]->setText(summary.rows[t]);
    total_->setText(summary.total);
}

ExamSettingsBoxes ExamSettingsForm::boxes() const
{
    ExamSettingsBoxes b;
    b.minutes = minutes_->text();
    b.submitAfter = submitAfter_->text();
    for (int t = 0; t < 5; ++t) {
        b.counts[t] = counts_[t]->text();
        b.points[t] = points_[t]->text();
    }
    return b;
}

void ExamSettingsForm::fill(const ExamSettingsBoxes &b)
{
    minutes_->setText(b.minutes);
    submitAfter_->setText(b.submitAfter);
    for (int t = 0; t < 5; ++t) {
        counts_[t]->setText(b.counts[t]);
        points_[t]->setText(b.points[t]);
    }
}

void ExamSettingsForm::applyPreset(int preset)
{
    // Filling the boxes fires their textChanged handlers, so counts are clamped to the bank and
    // the summary redrawn; the deduction returns to option 0 before the preset's message appears.
    fill(PresetBoxes(preset));
    penaltyGroup_->button(0)->setChecked(true);
    ShowInfo(this, state_.AppTitle, PresetMessage(preset));
}

void ExamSettingsForm::save()
{
    const ExamSettingsReading reading = ReadExamSettingsBoxes(boxes(), chosenPenalty_);
    // A reading problem stops the save before the database is touched, and the typed values stay
    // in the boxes.
    if (!reading.problem.isEmpty()) {
        ShowInfo(this, state_.AppTitle, reading.problem);
        return;
    }
    try {
        SaveExamSettings(reading.plan, state_);
    } catch (const DbError &e) {
        ShowFailure(this, state_.AppTitle, QStringLiteral("设置没有保存成功"), e.failure());
        return;
    }
    ShowInfo(this, state_.AppTitle, kExamSettingsSaved);
}

void ExamSettingsForm::closeEvent(QCloseEvent *event)
{
    // Only the window system's close emits backRequested; a close from the program itself just
    // accepts, and WA_DeleteOnClose deletes the dialog either way.
    if (event->spontaneous())
        emit backRequested();
    event->accept();
}

} // namespace tiku
