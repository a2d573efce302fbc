#include "practice/PracticeBoard.h"

#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "boards/QuestionPanel.h"
#include "boards/VerdictMark.h"
#include "platform/CheckBoxWithField.h"
#include "platform/ClickableLabel.h"
#include "platform/EditableCombo.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "platform/ScrollingLabel.h"
#include "platform/Sound.h"
#include "practice/PracticeRules.h"
#include "rules/AnswerJudging.h"
#include "session/SessionState.h"
#include "store/DataFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

namespace tiku {

namespace {

// Choice questions under a small pane, the header line clear of the question panel; case
// questions have the large one.
constexpr QuestionPanel::PaneLayout kSmallPane{2075.468, 2265, 2255, 4484.378, 5120.675, false};

QLabel *makeLabel(QWidget *parent, const QString &name, const QFont &font, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    return label;
}

QComboBox *makeSecondsCombo(QWidget *parent, const QString &name, const QStringList &items, const QString &shown)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    MakeEditable(combo);
    combo->setInsertPolicy(QComboBox::NoInsert); // typing adds no entry
    combo->addItems(items);
    combo->setCurrentText(shown);
    combo->setFont(SongFont(10.5));
    // As high as its design: the two boxes stand one above the other with little room between.
    combo->setFixedSize(Twips(550), Twips(330));
    return combo;
}

// The longest delay a box accepts; anything longer is taken as this.
constexpr double kLongestDelaySeconds = 60;

// Milliseconds of the delay in a combo box's text; 0 when it is not a positive finite number.
int comboSeconds(const QComboBox *combo)
{
    bool ok = false;
    const double seconds = combo->currentText().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0)
        return 0;
    return int(std::min(seconds, kLongestDelaySeconds) * 1000);
}

void startTimerFrom(QTimer *timer, const QComboBox *combo)
{
    if (const int ms = comboSeconds(combo))
        timer->setInterval(ms);
    timer->start();
}

BoardKind kindFor(const SessionState &s)
{
    return s.UsePictureBoard ? BoardKind::Formlxdt : BoardKind::Formlxty;
}

} // namespace

PracticeBoard::PracticeBoard(SessionState &state) : BoardFrame(state, kindFor(state)), session_(state)
{
    panel_ = new QuestionPanel(*this, state_, withPane());
    createControls();
    installKeys();
    setTextLabels([this] { return panel_->textLabels(); });
    connect(clockTimer(), &QTimer::timeout, this, &PracticeBoard::tick);
    clockText()->setText(QStringLiteral("已用时间 ") + ClockText(0));
    rateLabel_->setText(QStringLiteral("首正率：0%"));
    nextButton_->setFocus();
}

bool PracticeBoard::withPane() const
{
    return kind() == BoardKind::Formlxdt;
}

void PracticeBoard::createControls()
{
    const bool lxty = !withPane();
    const QFont song12 = SongFont(12), song105 = SongFont(10.5);

    rateLabel_ = makeLabel(this, "Label10", HeiFont(lxty ? 15 : 14.25, true));
    connect(panel_, &QuestionPanel::markToggled, this, &PracticeBoard::markToggled);
    connect(panel_, &QuestionPanel::optionTextClicked, this, &PracticeBoard::optionTextClicked);
    connect(panel_, &QuestionPanel::optionButtonClicked, this, &PracticeBoard::judgeChoice);
    connect(panel_, &QuestionPanel::tickBoxClicked, this, &PracticeBoard::tickBoxClicked);

    rightMark_ = new VerdictMark("Label11", QStringLiteral("√"), bgrToColor(0x00008000), this);
    wrongMark_ = new VerdictMark("Label12", QStringLiteral("×"), bgrToColor(0x000000FF), this);
    rightMark_->setFont(HeiFont(42, true));
    wrongMark_->setFont(HeiFont(42, true));
    rightMark_->hide();
    wrongMark_->hide();
    panel_->setVerdictMarks({rightMark_, wrongMark_});

    previousButton_ = makeButton("Command1", QStringLiteral("上一题"));
    nextButton_ = makeButton("Command2", QStringLiteral("下一题"));
    confirmButton_ = makeButton("Command3", QStringLiteral("确定"));
    submitButton_ = makeButton("Command4", QStringLiteral("交卷"));
    connect(previousButton_, &QPushButton::clicked, this, &PracticeBoard::previousQuestion);
    connect(nextButton_, &QPushButton::clicked, this, &PracticeBoard::nextQuestion);
    connect(confirmButton_, &QPushButton::clicked, this, &PracticeBoard::confirmMultipleChoice);
    connect(submitButton_, &QPushButton::clicked, this, &PracticeBoard::submit);

    autoAdvanceSeconds_ = makeSecondsCombo(this, "Combo1", {"1", "2", "3", "4"}, "1");
    autoAdvanceBox_ = makeCheckWithField("Check2", QStringLiteral("自动翻页       秒"), song105, autoAdvanceSeconds_);
    autoConfirmSeconds_ = makeSecondsCombo(this, "Combo2", {"2", "3", "4"}, "3");
    autoConfirmBox_ = makeCheckWithField("Check3", QStringLiteral("多选判断       秒"), song105, autoConfirmSeconds_);
    soundBox_ = makeCheck("Check5", lxty ? QStringLiteral("答题提示音") : QStringLiteral("提示音"), song105);
    autoAdvanceSeconds_->raise();
    autoConfirmSeconds_->raise();

    const auto link = [this, &song12](const QString &name, const QString &text, bool colours) {
        auto *l = new ClickableLabel(this);
        l->setObjectName(name);
        l->setText(text);
        l->setFont(song12);
        connect(l, &ClickableLabel::clicked, this, [this, colours] { openEditor(colours); });
        return l;
    };
    editQuestionLink_ = link("Label9", lxty ? QStringLiteral("我来写解析或改错") : QStringLiteral("自写解析"), false);
    editColorsLink_ = link("Label13", lxty ? QStringLiteral("答题板自定义颜色") : QStringLiteral("自定颜色"), true);

    autoAdvanceTimer_ = new QTimer(this);
    autoAdvanceTimer_->setObjectName("Timer2");
    autoAdvanceTimer_->setSingleShot(true);
    autoAdvanceTimer_->setInterval(1000);
    // A timer never acts under an open message box: the box's question comes first,
    // and the session must not end while the box still stands on the board's stack.
    connect(autoAdvanceTimer_, &QTimer::timeout, this, [this] {
        autoAdvanceTimer_->stop();
        if (!QApplication::activeModalWidget())
            nextQuestion();
    });
    autoConfirmTimer_ = new QTimer(this);
    autoConfirmTimer_->setObjectName("Timer3");
    autoConfirmTimer_->setSingleShot(true);
    autoConfirmTimer_->setInterval(3000);
    connect(autoConfirmTimer_, &QTimer::timeout, this, [this] {
        autoConfirmTimer_->stop();
        if (!QApplication::activeModalWidget())
            confirmMultipleChoice();
    });
    // Typing a number changes the delay at once; a pick from the list counts at the next start.
    for (auto [combo, timer] :
         {std::pair{autoAdvanceSeconds_, autoAdvanceTimer_}, std::pair{autoConfirmSeconds_, autoConfirmTimer_}})
        connect(combo->lineEdit(), &QLineEdit::textEdited, timer, [combo, timer] {
            if (const int ms = comboSeconds(combo))
                timer->setInterval(ms);
        });

    rightMark_->raise();
    wrongMark_->raise();
}

// Letters and digits answer, arrows move, Enter confirms a multiple choice; on the other
// types Enter presses the focused button, as everywhere.
void PracticeBoard::installKeys()
{
    installAnswerKeys(
        [this](int i) {
            if (panel_->optionShown(i))
                optionTextClicked(i);
        },
        [this] { previousQuestion(); }, [this] { nextQuestion(); }, [this] { confirmMultipleChoice(); });
}

void PracticeBoard::ShowPracticeQuestion()
{
    if (!session_.atQuestion())
        return;
    try {
        showPracticeQuestion(session_.question());
    } catch (const DbError &e) {
        endOnUnreadableQuestion(e.failure());
    }
}

// A question that cannot be read (a damaged bank file) ends the practice as 交卷 does: what was
// answered is already in the bank, and the score row is written.
void PracticeBoard::endOnUnreadableQuestion(const Failure &failure)
{
    ShowFailure(this, state_.AppTitle,
                QStringLiteral("这道题无法从题库中读出，本次练习到此结束（已做的题照常记入成绩）"), failure);
    FinishPractice();
}

void PracticeBoard::showPracticeQuestion(const QuestionRecord &q)
{
    const bool known = q.type && (withPane() || !isSelfAssessed(*q.type));
    if (!known) {
        ShowInfo(this, state_.AppTitle,
                 QStringLiteral("第 %1 题的题型（%2）无法在本答题板上显示。").arg(q.position).arg(q.typeCode));
        return;
    }
    caseOnDisplay_ = isSelfAssessed(*q.type);
    if (withPane()) {
        panel_->showPicture();
        panel_->layOutPane(caseOnDisplay_ ? QuestionPanel::kCasePane : kSmallPane);
    }
    rightMark_->hide();
    wrongMark_->hide();
    panel_->setExplanation(QString());
    panel_->showQuestion(q);
    session_.questionShown();
    confirmButton_->setVisible(*q.type == QuestionType::MultipleChoice);
    setEnterEnabled(*q.type == QuestionType::MultipleChoice);
    restoreAnswer(q);
}

// This pass's answer shown again with its verdict; being answered before, it counts nothing.
void PracticeBoard::restoreAnswer(const QuestionRecord &q)
{
    const QString answer = session_.givenAnswer();
    if (answer.isEmpty())
        return;
    if (*q.type != QuestionType::MultipleChoice) {
        const int index = answer.at(0).unicode() - u'1';
        panel_->selectOption(index);
        judgeChoice(index);
        return;
    }
    showVerdictMarks(IsRightAnswer(answer, session_.key()));
    for (QChar digit : answer) {
        const int index = digit.unicode() - u'1';
        panel_->setTicked(index, true);
        panel_->setOptionBackground(index, KeyHasOption(session_.key(), index) ? state_.ColorScheme.DDcolor
                                                                               : state_.ColorScheme.DCcolor);
    }
    showExplanation();
}

void PracticeBoard::showVerdictMarks(bool right)
{
    rightMark_->setVisible(right);
    wrongMark_->setVisible(!right);
}

void PracticeBoard::playVerdict(bool right)
{
    if (soundBox_->isChecked())
        PlaySoundFile(datafiles::verdictSound(state_.ProgramDir, right));
}

void PracticeBoard::showRate()
{
    rateLabel_->setText(QStringLiteral("首正率：%1%").arg(session_.firstRightRate()));
}

void PracticeBoard::showExplanation()
{
    try {
        const QuestionRecord q = session_.question();
        panel_->setExplanation(AnswerAndExplanation(session_.key(), q.explanation, q.point));
    } catch (const DbError &e) {
        endOnUnreadableQuestion(e.failure());
    }
}

void PracticeBoard::reportSaveFailure(const std::optional<Failure> &failure)
{
    if (failure)
        ShowFailure(this, state_.AppTitle, QStringLiteral("做题记录没有保存到题库"), *failure);
}

void PracticeBoard::judgeChoice(int index)
{
    panel_->resetOptionBackgrounds();
    const Verdict v = session_.answer(QString::number(index + 1));
    reportSaveFailure(v.saveFailure);
    panel_->setOptionBackground(index, v.right ? state_.ColorScheme.DDcolor : state_.ColorScheme.DCcolor);
    showVerdictMarks(v.right);
    if (!v.answeredBefore)
        playVerdict(v.right);
    showRate();
    showExplanation();
}

void PracticeBoard::afterAnswer()
{
    if (autoAdvanceBox_->isChecked())
        startTimerFrom(autoAdvanceTimer_, autoAdvanceSeconds_);
    else
        nextButton_->setFocus();
}

void PracticeBoard::optionTextClicked(int index)
{
    if (!session_.atQuestion())
        return;
    if (panel_->answersWithTicks()) {
        panel_->setTicked(index, !panel_->ticked(index));
        tickBoxClicked(index);
        if (autoConfirmBox_->isChecked())
            startTimerFrom(autoConfirmTimer_, autoConfirmSeconds_);
        return;
    }
    panel_->selectOption(index);
    judgeChoice(index);
    afterAnswer();
}

void PracticeBoard::tickBoxClicked(int index)
{
    panel_->setOptionBackground(index, panel_->ticked(index) ? state_.ColorScheme.YXcolor : state_.ColorScheme.TBcolor);
}

void PracticeBoard::confirmMultipleChoice()
{
    autoConfirmTimer_->stop();
    if (!session_.atQuestion() || !confirmButton_->isVisible())
        return;
    const QString answer = panel_->shownAnswer();
    for (QChar digit : answer) {
        const int index = digit.unicode() - u'1';
        panel_->setOptionBackground(index, KeyHasOption(session_.key(), index) ? state_.ColorScheme.DDcolor
                                                                               : state_.ColorScheme.DCcolor);
    }
    const Verdict v = session_.answer(answer);
    reportSaveFailure(v.saveFailure);
    playVerdict(v.right); // on every press, unlike a choice
    showVerdictMarks(v.right);
    showRate();
    showExplanation();
    afterAnswer();
}

void PracticeBoard::stopAnswerTimers()
{
    autoAdvanceTimer_->stop();
    autoConfirmTimer_->stop();
}

void PracticeBoard::previousQuestion()
{
    stopAnswerTimers();
    if (session_.finished())
        return;
    session_.previous();
    ShowPracticeQuestion();
}

void PracticeBoard::nextQuestion()
{
    stopAnswerTimers();
    if (session_.finished())
        return;
    if (session_.next())
        ShowPracticeQuestion();
    else if (session_.passSize() > 0)
        endOfPass();
}

void PracticeBoard::endOfPass()
{
    if (session_.allRight()) {
        ShowInfo(this, state_.AppTitle, QStringLiteral("恭喜你，已全部正确！"));
        FinishPractice();
        return;
    }
    if (!AskYesNo(this, state_.AppTitle, QStringLiteral("是否错题重做？"))) {
        FinishPractice();
        return;
    }
    bool more = false;
    try {
        more = session_.startRedoPass();
    } catch (const DbError &e) {
        reportSaveFailure(e.failure());
    }
    if (!more) {
        FinishPractice();
        return;
    }
    ShowPracticeQuestion();
}

void PracticeBoard::submit()
{
    stopAnswerTimers();
    if (session_.allRight()) {
        ShowInfo(this, state_.AppTitle, QStringLiteral("恭喜你，已全部正确！"));
        FinishPractice();
    } else if (AskYesNo(this, state_.AppTitle, QStringLiteral("还没有全部做完或做对，确认交卷？"))) {
        FinishPractice();
    }
}

void PracticeBoard::markToggled(bool marked)
{
    reportSaveFailure(session_.setMarked(marked));
}

void PracticeBoard::openEditor(bool colours)
{
    if (session_.finished() || (!colours && !session_.atQuestion()))
        return;
    state_.UsePictureBoard = withPane();
    stopAnswerTimers();
    if (colours) {
        schemeBeforeEdit_ = state_.ColorScheme;
        emit colorEditRequested();
    } else {
        emit questionEditRequested();
    }
}

void PracticeBoard::refreshAfterQuestionEdit()
{
    ShowPracticeQuestion();
}

void PracticeBoard::refreshAfterColorEdit()
{
    ApplyColorScheme();
    panel_->recolorOptionBackgrounds(schemeBeforeEdit_);
}

void PracticeBoard::tick()
{
    session_.tick();
    clockText()->setText(QStringLiteral("已用时间 ") + ClockText(session_.elapsedSeconds()));
}

void PracticeBoard::FinishPractice()
{
    if (session_.finished())
        return;
    stopAnswerTimers();
    clockTimer()->stop();
    while (const std::optional<Failure> failure = session_.finish()) {
        if (!AskRetryAfterFailure(this, state_.AppTitle, QStringLiteral("本次练习的成绩没有写入成绩记录"), *failure)) {
            session_.abandon();
            break;
        }
    }
    emit finished();
}

void PracticeBoard::closeEvent(QCloseEvent *event)
{
    FinishPractice();
    event->accept();
}

BoardParts PracticeBoard::parts() const
{
    return {*panel_, {autoAdvanceBox_, autoConfirmBox_, soundBox_}, {editQuestionLink_, editColorsLink_}, rateLabel_};
}

void PracticeBoard::layOutQuestion()
{
    if (panel_)
        panel_->relayOut();
}

} // namespace tiku
