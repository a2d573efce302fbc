/*
 * Builds the fixed-size 考生须知 dialog shown before a mock exam, from the session state it shares
 * with its caller. The constructor first limits the plan to the bank, then places the subject,
 * time, per-type and total lines from ExamNoticeLines at fixed positions. Its two buttons either
 * ask for the settings or try to start the exam; Escape and the window system's close both emit
 * backRequested, and the caller decides where each signal leads. state_ is a reference, so the
 * state must outlive the dialog, which deletes itself when closed.
 */
#include "exam/ExamNotice.h"

#include "appearance/ButtonFace.h"
#include "appearance/Fonts.h"
#include "exam/ExamNoticeText.h"
#include "platform/EscapeKey.h"
#include "platform/MessageBox.h"
#include "session/SessionState.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace tiku {

namespace {

constexpr int kMargin = 24;
constexpr int kLineHeight = 20;
const QColor kLightGreen(0xC0, 0xFF, 0xC0);
const QColor kDarkBlue(0, 0, 0x80);

// Places a label across the width between the two margins at a fixed top; an empty name leaves the
// object name unset.
QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, const QColor &color,
                 int top, int height = kLineHeight)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setGeometry(kMargin, top, parent->width() - 2 * kMargin, height);
    return label;
}

QFont sectionFont()
{
    QFont f = SongFont(12);
    f.setItalic(true);
    return f;
}

} // namespace

ExamNotice::ExamNotice(SessionState &state)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state)
{
    setObjectName(QStringLiteral("Fmksxz"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("考生须知"));
    // Tall enough for the three lines of the rules above the buttons.
    setFixedSize(Twips(6240), Twips(6270));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kLightGreen);
    setPalette(pal);

    // Runs before ExamNoticeLines so the lines describe the plan as limited to the bank, not as it
    // was stored.
    LimitPlanToBank(state_);
    const ExamNoticeText text = ExamNoticeLines(state_);

    auto *heading =
        addLabel(this, QString(), QStringLiteral("模拟考试考生须知"), HeiFont(15.75, true), Qt::black, 10, 30);
    heading->setAlignment(Qt::AlignCenter);

    const QFont content = SongFont(10.5);
    addLabel(this, QString(), QStringLiteral("一、考试科目"), sectionFont(), Qt::blue, 46);
    addLabel(this, QStringLiteral("Label5"), text.subject, content, Qt::black, 68);
    addLabel(this, QString(), QStringLiteral("二、考试时间"), sectionFont(), Qt::blue, 92);
    addLabel(this, QStringLiteral("Label6"), text.time, content, Qt::black, 114);
    addLabel(this, QString(), QStringLiteral("三、考试内容"), sectionFont(), Qt::blue, 138);
    // The type lines take the first free places; an absent type's line is hidden.
    constexpr int kFirstTypeLine = 160;
    // Names are fixed per type index, so index 4 is Label14 while indexes 0 to 3 are Label7 to
    // Label10.
    const std::array<QString, 5> typeLabels = {"Label7", "Label8", "Label9", "Label10", "Label14"};
    for (int t = 0; t < 5; ++t) {
        // A present type sits in row typeSlot[t]; a negative slot marks the type absent, and its
        // line is still built, at row t, but hidden. Example: slots {0, 1, -1, 2, 3} put type 3 at
        // 160 + 2 * 20 = 200 and hide type 2.
        QLabel *line = addLabel(this, typeLabels[t], text.typeLines[t], content, Qt::black,
                                kFirstTypeLine + (text.typeSlot[t] >= 0 ? text.typeSlot[t] : t) * kLineHeight);
        line->setVisible(text.typeSlot[t] >= 0);
    }
    // The total sits below room for all five rows, at 160 + 5 * 20 = 260, however many of them are
    // hidden.
    addLabel(this, QStringLiteral("Label13"), text.total, content, kDarkBlue, kFirstTypeLine + 5 * kLineHeight);
    addLabel(this, QString(), QStringLiteral("四、注意事项"), sectionFont(), Qt::blue,
             kFirstTypeLine + 6 * kLineHeight + 4);
    QLabel *rules = addLabel(this, QStringLiteral("Label12"),
                             QStringLiteral("考生在考试中应严格按照考试系统要求操作，不得擅自进行冷、热启动、复位、刷新"
                                            "网页及其他与考试无关的任何操作。凡未按要求操作的，一切后果自负。"),
                             content, Qt::red, kFirstTypeLine + 7 * kLineHeight + 4);
    rules->setWordWrap(true);
    rules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With word wrap on, the label grows to the height the rule text needs at this width instead
    // of keeping the single-line height.
    rules->resize(rules->width(), rules->heightForWidth(rules->width()));

    const auto button = [this](const QString &name, const QString &caption, int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFont(SongFont(12));
        // Both buttons sit 46 pixels above the bottom of the fixed-size window; the second is
        // placed from the right edge with the same 30-pixel inset the first has from the left.
        b->setGeometry(left, height() - 46, Twips(1335), Twips(555));
        SetButtonFace(b, kLightGreen.darker(110));
        return b;
    };
    connect(button(QStringLiteral("Command1"), QStringLiteral("更改设置"), kMargin + 30), &QPushButton::clicked, this,
            &ExamNotice::settingsRequested);
    connect(button(QStringLiteral("Command2"), QStringLiteral("开始考试"), width() - kMargin - 30 - Twips(1335)),
            &QPushButton::clicked, this, &ExamNotice::start);
    OnEscape(this, [this] { emit backRequested(); });
}

void ExamNotice::start()
{
    // A false result is reported as a zero question count and the dialog stays open; only on
    // success does the caller get examStartRequested.
    if (!StartMockExam(state_)) {
        ShowInfo(this, state_.AppTitle, QStringLiteral("题目数量不能为零！"));
        return;
    }
    emit examStartRequested();
}

void ExamNotice::closeEvent(QCloseEvent *event)
{
    // The window system's close; the navigator's own close of the notice goes through as it is.
    if (event->spontaneous())
        emit backRequested();
    // Accepting in both cases lets WA_DeleteOnClose delete the dialog.
    event->accept();
}

} // namespace tiku
