#include "practice/PracticeBoard.h"

#include "appearance/Artwork.h"
#include "appearance/ButtonFace.h"
#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "builders/PracticeBuilder.h"
#include "navigation/Navigator.h"
#include "platform/Calculator.h"
#include "platform/ClickableLabel.h"
#include "platform/MessageBox.h"
#include "platform/ScrollingLabel.h"
#include "platform/Sound.h"
#include "practice/PracticeRules.h"
#include "session/SessionState.h"
#include "store/Connections.h"
#include "store/QuestionType.h"
#include "store/ScoreRecord.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

namespace tiku {

namespace {

constexpr uint32_t kOptionDesignBackground = 0x00FFC0FF;
const QString kUnavailable = QStringLiteral("您的操作系统暂不支持此功能，请与开发者联系！");

QLabel *makeLabel(QWidget *parent, const QString &name, const QFont &font, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    return label;
}

QCheckBox *makeCheck(QWidget *parent, const QString &name, const QString &text, const QFont &font)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setFont(font);
    return box;
}

QComboBox *makeSecondsCombo(QWidget *parent, const QString &name, const QStringList &items, const QString &shown)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert); // typing adds no entry
    combo->addItems(items);
    combo->setCurrentText(shown);
    combo->setFont(SongFont(10.5));
    combo->setFixedSize(Twips(550), Twips(330) + 4);
    return combo;
}

// Seconds in a combo box's text; 0 when it is not a positive number.
int comboSeconds(const QComboBox *combo)
{
    bool ok = false;
    const double seconds = combo->currentText().trimmed().toDouble(&ok);
    return ok && seconds > 0 ? int(seconds * 1000) : 0;
}

void startTimerFrom(QTimer *timer, const QComboBox *combo)
{
    if (const int ms = comboSeconds(combo))
        timer->setInterval(ms);
    timer->start();
}

} // namespace

PracticeBoard::PracticeBoard(SessionState &state, Navigator &navigator)
    : PracticeBoard(state, navigator, BoardKind::Formlxty)
{
    completeLoad();
}

PracticeBoard::PracticeBoard(SessionState &state, Navigator &navigator, BoardKind kind)
    : BoardFrame(state, kind), navigator_(navigator), judge_(state)
{
    createControls(kind);
}

void PracticeBoard::completeLoad()
{
    installKeys();
    loadFrame();
    ElapsedSeconds = 0;
    label5_->setText(QStringLiteral("已用时间 ") + ClockText(0));
    label10_->setText(QStringLiteral("首正率：0%"));
    command2_->setFocus();
}

void PracticeBoard::createControls(BoardKind kind)
{
    const bool lxty = kind == BoardKind::Formlxty;
    const QFont song12 = SongFont(12), song105 = SongFont(10.5);

    label8_ = makeLabel(this, "Label8", song12);
    label8_->setAutoFillBackground(true);
    label2_ = new ScrollingLabel(this);
    label2_->setObjectName("Label2");
    label2_->setOpaque(true);
    label2_->setTextFont(song12);

    label6_ = makeLabel(this, "Label6", song12);
    label10_ = makeLabel(this, "Label10", HeiFont(lxty ? 15 : 14.25, true));
    label5_ = makeLabel(this, "Label5", song12);
    check4_ = makeCheck(this, "Check4", QStringLiteral("标记本题"), song105);
    connect(check4_, &QCheckBox::toggled, this, &PracticeBoard::markChanged);

    radios_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        label3_[i] = new ClickableLabel(this);
        label3_[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        label3_[i]->setFont(song12);
        label3_[i]->setWordWrap(true);
        label3_[i]->setAutoFillBackground(true);
        label3_[i]->setCursor(Qt::ArrowCursor);
        setOptionBackground(i, kOptionDesignBackground);
        connect(label3_[i], &ClickableLabel::clicked, this, [this, i] { optionTextClicked(i); });

        option1_[i] = new QRadioButton(this);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        radios_->addButton(option1_[i], i);
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { judgeChoice(i); });

        check1_[i] = new QCheckBox(this);
        check1_[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        connect(check1_[i], &QCheckBox::clicked, this, [this, i] { tickBoxClicked(i); });
    }

    label11_ = makeLabel(this, "Label11", HeiFont(42, true), QStringLiteral("√"));
    label12_ = makeLabel(this, "Label12", HeiFont(42, true), QStringLiteral("×"));
    QPalette right = label11_->palette();
    right.setColor(QPalette::WindowText, bgrToColor(0x00008000));
    label11_->setPalette(right);
    QPalette wrong = label12_->palette();
    wrong.setColor(QPalette::WindowText, bgrToColor(0x000000FF));
    label12_->setPalette(wrong);
    label11_->hide();
    label12_->hide();

    const auto button = [this, &song12](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(song12);
        SetButtonFace(b, bgrToColor(0x0080FF80));
        return b;
    };
    command1_ = button("Command1", QStringLiteral("上一题"));
    command2_ = button("Command2", QStringLiteral("下一题"));
    command3_ = button("Command3", QStringLiteral("确定"));
    command4_ = button("Command4", QStringLiteral("交卷"));
    connect(command1_, &QPushButton::clicked, this, &PracticeBoard::previousQuestion);
    connect(command2_, &QPushButton::clicked, this, &PracticeBoard::nextQuestion);
    connect(command3_, &QPushButton::clicked, this, &PracticeBoard::confirmMultipleChoice);
    connect(command4_, &QPushButton::clicked, this, &PracticeBoard::submit);

    check2_ = makeCheck(this, "Check2", QStringLiteral("自动翻页       秒"), song105);
    combo1_ = makeSecondsCombo(this, "Combo1", {"1", "2", "3", "4"}, "1");
    check3_ = makeCheck(this, "Check3", QStringLiteral("多选判断       秒"), song105);
    combo2_ = makeSecondsCombo(this, "Combo2", {"2", "3", "4"}, "3");
    check5_ = makeCheck(this, "Check5", lxty ? QStringLiteral("答题提示音") : QStringLiteral("提示音"), song105);
    combo1_->raise();
    combo2_->raise();

    label9_ = new ClickableLabel(this);
    label9_->setObjectName("Label9");
    label9_->setText(lxty ? QStringLiteral("我来写解析或改错") : QStringLiteral("自写解析"));
    label9_->setFont(song12);
    label13_ = new ClickableLabel(this);
    label13_->setObjectName("Label13");
    label13_->setText(lxty ? QStringLiteral("答题板自定义颜色") : QStringLiteral("自定颜色"));
    label13_->setFont(song12);
    connect(label9_, &ClickableLabel::clicked, this, &PracticeBoard::openUnavailable);
    connect(label13_, &ClickableLabel::clicked, this, &PracticeBoard::openUnavailable);

    image1_ = new ClickableLabel(this);
    image1_->setObjectName("Image1");
    image1_->setPixmap(artwork::CalculatorIcon(36));
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setToolTip(QStringLiteral("计算器"));
    connect(image1_, &ClickableLabel::clicked, this, &PracticeBoard::startCalculator);

    label4_ = new ScrollingLabel(this);
    label4_->setObjectName("Label4");
    label4_->setTextFont(song12);

    timer2_ = new QTimer(this);
    timer2_->setObjectName("Timer2");
    timer2_->setSingleShot(true);
    timer2_->setInterval(1000);
    connect(timer2_, &QTimer::timeout, this, [this] {
        timer2_->stop();
        nextQuestion();
    });
    timer3_ = new QTimer(this);
    timer3_->setObjectName("Timer3");
    timer3_->setSingleShot(true);
    timer3_->setInterval(3000);
    connect(timer3_, &QTimer::timeout, this, [this] {
        timer3_->stop();
        confirmMultipleChoice();
    });
    // Typing a number changes the delay at once; a pick from the list counts at the next start.
    for (auto [combo, timer] : {std::pair{combo1_, timer2_}, std::pair{combo2_, timer3_}})
        connect(combo->lineEdit(), &QLineEdit::textEdited, timer, [combo, timer] {
            if (const int ms = comboSeconds(combo))
                timer->setInterval(ms);
        });

    label11_->raise();
    label12_->raise();
}

// Letters and digits answer, arrows move, Enter confirms a multiple choice.
void PracticeBoard::installKeys()
{
    const auto shortcut = [this](const QKeySequence &key, auto action) {
        auto *s = new QShortcut(key, this);
        connect(s, &QShortcut::activated, this, action);
    };
    for (int i = 0; i < 5; ++i) {
        const auto answer = [this, i](bool digit) {
            // A delay typed into a combo box keeps its digits.
            if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
                if (digit)
                    edit->insert(QString::number(i + 1));
                return;
            }
            if (label3_[i]->isVisible())
                optionTextClicked(i);
        };
        shortcut(QKeySequence(Qt::Key_A + i), [answer] { answer(false); });
        shortcut(QKeySequence(Qt::Key_1 + i), [answer] { answer(true); });
    }
    shortcut(QKeySequence(Qt::Key_Left), [this] { previousQuestion(); });
    shortcut(QKeySequence(Qt::Key_Right), [this] { nextQuestion(); });
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        shortcut(QKeySequence(key), [this] {
            if (command3_->isVisible())
                confirmMultipleChoice();
        });
}

std::vector<QWidget *> PracticeBoard::textLabels() const
{
    std::vector<QWidget *> labels{label2_, label4_};
    labels.insert(labels.end(), label3_.begin(), label3_.end());
    return labels;
}

QString PracticeBoard::currentKey() const
{
    return state_.AnswerKey.value(state_.CurrentPos - 1);
}

void PracticeBoard::setOptionBackground(int index, uint32_t bgr)
{
    QPalette pal = label3_[index]->palette();
    pal.setColor(QPalette::Window, bgrToColor(bgr));
    label3_[index]->setPalette(pal);
}

QString PracticeBoard::explanation()
{
    Recordset &rs = *state_.QuestionRs;
    return ExplanationText(currentKey(), rs.field("jx").toString(), rs.field("zsd").toString(), state_.codecAlphabets());
}

void PracticeBoard::ShowPracticeQuestion()
{
    Recordset &rs = *state_.QuestionRs;
    if (rs.bof() || rs.eof())
        return;
    const int type = rs.field("tx").toInt();
    check4_->setChecked(rs.field("bz").toBool()); // a change writes the mark back
    if (!showQuestionOfType(type))
        ShowInfo(this, state_.AppTitle, QStringLiteral("第 %1 题的题型（%2）无法在本答题板上显示。").arg(rs.absolutePosition()).arg(type));
}

void PracticeBoard::showHeader(QuestionType type)
{
    Recordset &rs = *state_.QuestionRs;
    label6_->setText(questionTypeName(type)
                     + StatisticsText(rs.field("id").toInt(), rs.field("selnum").toInt(), rs.field("rightnum").toInt()));
}

bool PracticeBoard::showQuestionOfType(int type)
{
    const auto qt = questionTypeFromCode(type);
    if (!qt || isSelfAssessed(*qt))
        return false;
    showHeader(*qt);
    command3_->setVisible(*qt == QuestionType::MultipleChoice);
    switch (*qt) {
    case QuestionType::SingleChoice: ShowSingleChoice(); break;
    case QuestionType::MultipleChoice: ShowMultipleChoice(); break;
    default: ShowTrueFalse(); break;
    }
    return true;
}

// What the three displays share: marks hidden, explanation emptied, the question text shown.
void PracticeBoard::beginQuestion()
{
    Recordset &rs = *state_.QuestionRs;
    label11_->hide();
    label12_->hide();
    label4_->setText(QString());
    state_.CurrentPos = rs.absolutePosition();
    label2_->setText(QString::number(state_.CurrentPos) + QStringLiteral("、")
                     + DecodeQuestionText(rs.field("tm").toString(), state_.codecAlphabets()));
    for (int i = 0; i < 5; ++i) {
        setOptionBackground(i, state_.ColorScheme.TBcolor);
        const QString letter = QString(QChar(u'A' + i));
        label3_[i]->setText(letter + QStringLiteral("、") + rs.field(letter).toString());
    }
}

// Shows option rows A to D (and E when it has a text) with radio buttons or tick boxes, all cleared.
void PracticeBoard::showChoiceRows(int count, bool withRadios)
{
    radios_->setExclusive(false);
    for (int i = 0; i < 5; ++i) {
        const bool shown = i < count;
        label3_[i]->setVisible(shown);
        option1_[i]->setVisible(shown && withRadios);
        check1_[i]->setVisible(shown && !withRadios);
        option1_[i]->setChecked(false);
        check1_[i]->setChecked(false);
    }
    radios_->setExclusive(true);
}

// Shows the question with options A to D, and E when it has a text; returns this pass's answer.
QString PracticeBoard::beginOptions(bool withRadios)
{
    beginQuestion();
    const bool hasE = !state_.QuestionRs->field("E").toString().isEmpty();
    showChoiceRows(hasE ? 5 : 4, withRadios);
    return state_.UserAnswer.value(state_.CurrentPos - 1);
}

// Selecting the given answer again restores its verdict; being answered before, it counts nothing.
void PracticeBoard::restoreChoice(const QString &answer)
{
    if (answer.isEmpty())
        return;
    const int index = answer.at(0).unicode() - u'1';
    option1_[index]->setChecked(true);
    judgeChoice(index);
}

void PracticeBoard::ShowSingleChoice()
{
    restoreChoice(beginOptions(true));
}

void PracticeBoard::ShowMultipleChoice()
{
    const QString answer = beginOptions(false);
    if (!answer.isEmpty()) {
        showVerdictMarks(answer == currentKey());
        for (QChar digit : answer) {
            const int index = digit.unicode() - u'1';
            check1_[index]->setChecked(true);
            setOptionBackground(index, KeyHasOption(currentKey(), index) ? state_.ColorScheme.DDcolor
                                                                          : state_.ColorScheme.DCcolor);
        }
        label4_->setText(explanation());
    }
}

void PracticeBoard::ShowTrueFalse()
{
    showTwoChoices(QStringLiteral("A、正确"), QStringLiteral("B、错误"));
}

void PracticeBoard::showTwoChoices(const QString &first, const QString &second)
{
    beginQuestion();
    showChoiceRows(2, true);
    label3_[0]->setText(first);
    label3_[1]->setText(second);
    restoreChoice(state_.UserAnswer.value(state_.CurrentPos - 1));
}

void PracticeBoard::showVerdictMarks(bool right)
{
    label11_->setVisible(right);
    label12_->setVisible(!right);
}

void PracticeBoard::playVerdict(bool right)
{
    if (check5_->isChecked())
        PlaySoundFile(QDir(state_.ProgramDir).filePath(right ? QStringLiteral("data/mc2.wav") : QStringLiteral("data/mc1.wav")));
}

void PracticeBoard::showRate()
{
    FirstRightRate = judge_.firstRightRate();
    label10_->setText(QStringLiteral("首正率：%1%").arg(FirstRightRate));
}

void PracticeBoard::reportSaveFailure(const std::exception &e)
{
    ShowError(this, state_.AppTitle, QStringLiteral("做题记录没有保存到题库：%1").arg(QString::fromUtf8(e.what())));
}

void PracticeBoard::judgeChoice(int index)
{
    for (int i = 0; i < 5; ++i)
        setOptionBackground(i, state_.ColorScheme.TBcolor);
    Verdict v;
    try {
        v = judge_.judge(QString::number(index + 1));
    } catch (const DbError &e) {
        reportSaveFailure(e);
        v.right = state_.UserAnswer.value(state_.CurrentPos - 1) == currentKey();
    }
    setOptionBackground(index, v.right ? state_.ColorScheme.DDcolor : state_.ColorScheme.DCcolor);
    showVerdictMarks(v.right);
    if (!v.answeredBefore)
        playVerdict(v.right);
    showRate();
    label4_->setText(explanation());
}

void PracticeBoard::afterAnswer()
{
    if (check2_->isChecked())
        startTimerFrom(timer2_, combo1_);
    else
        command2_->setFocus();
}

void PracticeBoard::optionTextClicked(int index)
{
    if (state_.CurrentPos < 1)
        return;
    if (check1_[index]->isVisible()) {
        check1_[index]->setChecked(!check1_[index]->isChecked());
        tickBoxClicked(index);
        if (check3_->isChecked())
            startTimerFrom(timer3_, combo2_);
        return;
    }
    option1_[index]->setChecked(true);
    judgeChoice(index);
    afterAnswer();
}

void PracticeBoard::tickBoxClicked(int index)
{
    setOptionBackground(index, check1_[index]->isChecked() ? state_.ColorScheme.YXcolor : state_.ColorScheme.TBcolor);
}

void PracticeBoard::confirmMultipleChoice()
{
    timer3_->stop();
    if (state_.CurrentPos < 1 || !command3_->isVisible())
        return;
    std::array<bool, 5> ticked{};
    for (int i = 0; i < 5; ++i)
        ticked[i] = check1_[i]->isChecked();
    state_.CurrentPos = state_.QuestionRs->absolutePosition();
    for (int i = 0; i < 5; ++i)
        if (ticked[i])
            setOptionBackground(i, KeyHasOption(currentKey(), i) ? state_.ColorScheme.DDcolor : state_.ColorScheme.DCcolor);
    Verdict v;
    try {
        v = judge_.judge(TickedAnswer(ticked));
    } catch (const DbError &e) {
        reportSaveFailure(e);
        v.right = TickedAnswer(ticked) == currentKey();
    }
    playVerdict(v.right); // on every press, unlike a choice
    showVerdictMarks(v.right);
    showRate();
    label4_->setText(explanation());
    afterAnswer();
}

void PracticeBoard::stopAnswerTimers()
{
    timer2_->stop();
    timer3_->stop();
}

void PracticeBoard::previousQuestion()
{
    stopAnswerTimers();
    Recordset &rs = *state_.QuestionRs;
    if (!rs.bof())
        rs.movePrevious();
    if (rs.bof() && rs.recordCount() > 0)
        rs.moveFirst();
    ShowPracticeQuestion();
}

void PracticeBoard::nextQuestion()
{
    stopAnswerTimers();
    Recordset &rs = *state_.QuestionRs;
    if (!rs.eof())
        rs.moveNext();
    if (!rs.eof()) {
        ShowPracticeQuestion();
        return;
    }
    if (rs.recordCount() > 0)
        endOfPass();
}

void PracticeBoard::endOfPass()
{
    if (state_.PracticeRightCount >= state_.QuestionCount) {
        ShowInfo(this, state_.AppTitle, QStringLiteral("恭喜你，已全部正确！"));
        FinishPractice();
        return;
    }
    if (!AskYesNo(this, state_.AppTitle, QStringLiteral("是否错题重做？"))) {
        FinishPractice();
        return;
    }
    try {
        RedoWrongQuestions(state_);
    } catch (const DbError &e) {
        reportSaveFailure(e);
        FinishPractice();
        return;
    }
    if (state_.QuestionRs->recordCount() == 0) {
        FinishPractice();
        return;
    }
    ShowPracticeQuestion();
}

void PracticeBoard::submit()
{
    if (state_.PracticeRightCount >= state_.QuestionCount) {
        ShowInfo(this, state_.AppTitle, QStringLiteral("恭喜你，已全部正确！"));
        FinishPractice();
    } else if (AskYesNo(this, state_.AppTitle, QStringLiteral("还没有全部做完或做对，确认交卷？"))) {
        FinishPractice();
    }
}

void PracticeBoard::markChanged(bool marked)
{
    Recordset *rs = state_.QuestionRs.get();
    if (!rs || rs->bof() || rs->eof())
        return;
    try {
        rs->setField(QStringLiteral("bz"), marked);
        rs->update();
    } catch (const DbError &e) {
        reportSaveFailure(e);
    }
}

void PracticeBoard::openUnavailable()
{
    state_.UsePictureBoard = objectName() == u"Formlxdt";
    stopAnswerTimers();
    ShowInfo(this, state_.AppTitle, kUnavailable);
}

void PracticeBoard::startCalculator()
{
    if (!StartCalculator())
        ShowInfo(this, state_.AppTitle, QStringLiteral("没有找到计算器程序。请先安装一个计算器（例如 galculator 或 gnome-calculator）。"));
}

void PracticeBoard::tick()
{
    ++ElapsedSeconds;
    label5_->setText(QStringLiteral("已用时间 ") + ClockText(ElapsedSeconds));
}

void PracticeBoard::endSession()
{
    SessionEnded = true;
    stopAnswerTimers();
    timer1_->stop();
    state_.ScoreValue = float(FirstRightRate);
    state_.CorrectedValue = 0;
    state_.TimeUsedText = ClockText(ElapsedSeconds);
    WriteScoreRecord(state_);
    state_.ScoreValue = 0;
    state_.CorrectedValue = 0;
    CloseBankDb(state_); // the session's recordset goes with it
}

void PracticeBoard::FinishPractice()
{
    if (SessionEnded)
        return;
    endSession();
    close();
    navigator_.showMainMenu();
}

void PracticeBoard::closeEvent(QCloseEvent *event)
{
    if (!SessionEnded) {
        endSession();
        navigator_.showMainMenu();
    }
    event->accept();
}

} // namespace tiku
