/*
 * Builds the fixed-size results window for a paper from a TestSession shared with its caller:
 * createControls lays out the counts line, the wrapping question list, the links and the end
 * button, and load fills them from the session and the state. Clicking an item, or pressing Enter
 * or Space on the current one, emits reviewRequested with a 1-based position; 结束考试 runs endTest,
 * which asks first when answers are still wrong and retries writing the score until it works or
 * the user gives up. A half-second timer keeps the active links blinking, and mouse movement
 * resets their highlight. The window system's close is refused.
 */
#include "exam/ResultScreen.h"

#include "appearance/ButtonFace.h"
#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "exam/TestSession.h"
#include "platform/ClickableLabel.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "platform/WebLinks.h"
#include "session/SessionState.h"
#include "store/NumberText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace tiku {

namespace {

constexpr int kListColumns = 15;
const QColor kLightGreen = bgrToColor(0x00C0FFC0);
const QColor kLightOrange = bgrToColor(0x0080C0FF);
const QColor kMagenta(255, 0, 255);

void setTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

QLabel *addWord(QHBoxLayout *line, QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(SongFont(14.25));
    line->addWidget(label);
    return label;
}

void setLinkLook(QLabel *link, const QColor &color, bool bold)
{
    setTextColor(link, color);
    QFont f = link->font();
    f.setBold(bold);
    link->setFont(f);
}

} // namespace

ResultScreen::ResultScreen(SessionState &state, std::shared_ptr<TestSession> session)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      session_(std::move(session))
{
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(10890), Twips(5550));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kLightGreen);
    setPalette(pal);
    // Mouse tracking delivers mouseMoveEvent with no button held, so moving off a link onto the
    // window clears its highlight.
    setMouseTracking(true);
    createControls();
    load();
}

void ResultScreen::createControls()
{
    auto *top = new QWidget(this);
    top->setGeometry(Twips(360), Twips(200), Twips(10170), Twips(480));
    auto *line = new QHBoxLayout(top);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    addWord(line, top, "Label1(0)", QStringLiteral("共"));
    questionCount_ = addWord(line, top, "Label2", {});
    addWord(line, top, "Label1(1)", QStringLiteral("题"));
    line->addSpacing(Twips(360));
    addWord(line, top, "Label1(2)", QStringLiteral("您目前做对"));
    rightCount_ = addWord(line, top, "Label3", {});
    addWord(line, top, "Label1(3)", QStringLiteral("题"));
    line->addSpacing(Twips(360));
    addWord(line, top, "Label1(4)", QStringLiteral("您的最初得分是"));
    firstScore_ = addWord(line, top, "Label1(6)", {});
    addWord(line, top, "Label1(5)", QStringLiteral("分"));
    line->addStretch();
    // setFont takes a copy, so making redFont italic afterwards changes only the first score, not
    // the right count.
    QFont redFont = SongFont(14.25, true);
    rightCount_->setFont(redFont);
    setTextColor(rightCount_, Qt::red);
    redFont.setItalic(true);
    firstScore_->setFont(redFont);
    setTextColor(firstScore_, Qt::red);

    questionList_ = new QListWidget(this);
    questionList_->setObjectName(QStringLiteral("List1"));
    questionList_->setGeometry(Twips(360), Twips(780), Twips(10170), Twips(2880));
    questionList_->setFont(SongFont(15));
    // Top-to-bottom flow with wrapping fills columns and grows sideways, which is why only the
    // horizontal scroll bar is shown.
    questionList_->setFlow(QListView::TopToBottom);
    questionList_->setWrapping(true);
    questionList_->setResizeMode(QListView::Adjust);
    questionList_->setUniformItemSizes(true);
    questionList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    questionList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette listPal = questionList_->palette();
    listPal.setColor(QPalette::Base, kLightOrange);
    questionList_->setPalette(listPal);
    connect(questionList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit reviewRequested(questionList_->row(item) + 1); });
    questionList_->installEventFilter(this);

    auto *label8 = new QLabel(QStringLiteral("更多题库和新版本，请到我的淘宝店铺选购（点击下方“我的淘宝”）。"), this);
    label8->setObjectName(QStringLiteral("Label8"));
    label8->setFont(SongFont(12));
    setTextColor(label8, Qt::red);
    label8->setGeometry(Twips(360), Twips(3780), Twips(7700), Twips(360));

    contactLine_ = new QLabel(this);
    contactLine_->setObjectName(QStringLiteral("Label5"));
    contactLine_->setFont(SongFont(12));
    contactLine_->setWordWrap(true);
    contactLine_->setGeometry(Twips(360), Twips(4200), Twips(7700), Twips(480));

    // Each link reads its address through a pointer to a SessionState member, so a click opens
    // whatever the state holds at that moment; a label whose address fails IsWebAddress is built
    // inactive.
    const auto link = [this](const QString &name, const QString &text, int left, QString SessionState::*target) {
        auto *l = new ClickableLabel(this);
        l->setObjectName(name);
        l->setText(text);
        l->setFont(SongFont(12));
        l->setGeometry(Twips(left), Twips(4800), Twips(1400), Twips(400));
        l->setMouseTracking(true);
        l->makeCommand();
        l->setActive(IsWebAddress(state_.*target));
        connect(l, &ClickableLabel::clicked, this, [this, target] { OpenWebAddress(state_.*target); });
        connect(l, &ClickableLabel::hovered, this, [this, l] { highlightLink(l); });
        return l;
    };
    links_ = {link("Label7", QStringLiteral("我的空间"), 360, &SessionState::SpaceLink),
              link("Label4", QStringLiteral("我的淘宝"), 1900, &SessionState::ShopLink),
              link("Label6", QStringLiteral("QQ留言"), 3440, &SessionState::ContactLink)};
    // Paints the starting colours: blue for active links, black for the rest, none highlighted.
    highlightLink(nullptr);

    endButton_ = new QPushButton(QStringLiteral("结束考试"), this);
    endButton_->setObjectName(QStringLiteral("Command2"));
    endButton_->setFont(SongFont(15, true));
    SetButtonFace(endButton_, QColor(0xFF, 0xC0, 0xCB));
    endButton_->setGeometry(Twips(8280), Twips(3840), Twips(2250), Twips(1200));
    connect(endButton_, &QPushButton::clicked, this, &ResultScreen::endTest);

    blinkTimer_ = new QTimer(this);
    blinkTimer_->setObjectName(QStringLiteral("Timer1"));
    blinkTimer_->setInterval(500);
    connect(blinkTimer_, &QTimer::timeout, this, &ResultScreen::blink);
    blinkTimer_->start();
}

void ResultScreen::load()
{
    setWindowTitle(state_.SessionTitle + QStringLiteral("--评分  ") + state_.AppTitle);
    const QStringList items = session_->resultItems();
    questionList_->addItems(items);
    // Fifteen columns, unless the longest item needs more room than that leaves.
    const QFontMetrics fm(questionList_->font());
    // The last item is taken as the widest; with an empty list only the average character width
    // remains.
    const int widest = fm.horizontalAdvance(items.isEmpty() ? QString() : items.last()) + fm.averageCharWidth();
    // Example: a list 680 pixels wide inside a 1-pixel frame gives 678 / 15 = 45 per column; a
    // widest item of 60 pixels widens every column to 60, so fewer columns fit.
    const int column = std::max((questionList_->width() - 2 * questionList_->frameWidth()) / kListColumns, widest);
    questionList_->setGridSize(QSize(column, fm.height() + 4));
    // The question count comes from the state's paper, while the right count and the score come
    // from the session.
    questionCount_->setText(QString::number(state_.Questions.count()));
    rightCount_->setText(QString::number(session_->rightCount()));
    firstScore_->setText(ShortestRealText(session_->score()));
    contactLine_->setText(state_.ContactLine);
}

void ResultScreen::endTest()
{
    // A finished session ignores further clicks, so its score row is not written a second time.
    if (session_->finished())
        return;
    if (!session_->allRight()
        && !AskOkCancel(this, state_.AppTitle,
                        QStringLiteral("您还没有全部订正，确定退出吗？\n取消后点击做错题号可返回修改。")))
        return;
    // finish returns no failure on success; each failure offers a retry, and declining abandons
    // the session, after which finished is still emitted.
    while (const std::optional<Failure> failure = session_->finish()) {
        if (!AskRetryAfterFailure(this, state_.AppTitle, QStringLiteral("本次考试的成绩没有写入成绩记录"), *failure)) {
            session_->abandon();
            break;
        }
    }
    emit finished();
}

void ResultScreen::highlightLink(ClickableLabel *hovered)
{
    // Inactive links stay black and plain whatever is hovered; the hovered active link turns
    // magenta and bold, the other active ones blue and regular, overriding the blink's weight
    // until the next tick.
    for (ClickableLabel *l : links_)
        if (l->isActive())
            setLinkLook(l, l == hovered ? kMagenta : Qt::blue, l == hovered);
        else
            setLinkLook(l, Qt::black, false); // without an address: plain text
}

// Enter or Space on the focused item reviews it, as a click does.
bool ResultScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == questionList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && questionList_->currentItem()) {
            emit reviewRequested(questionList_->currentRow() + 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ResultScreen::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Any move the window itself receives clears every highlight; hovering a link sets it again
    // through that link's hovered signal.
    highlightLink(nullptr);
}

// The links take turns in bold: 我的淘宝 flips, the other two take its former weight.
void ResultScreen::blink()
{
    const bool wasBold = blinkBold_;
    blinkBold_ = !blinkBold_;
    for (ClickableLabel *l : links_) {
        if (!l->isActive())
            continue;
        QFont f = l->font();
        // Example: with blinkBold_ false before a tick, the middle link (links_[1]) turns bold and
        // the other active links turn regular; on the next tick they swap.
        f.setBold(l == links_[1] ? blinkBold_ : wasBold);
        l->setFont(f);
    }
}

void ResultScreen::closeEvent(QCloseEvent *event)
{
    // No close box: the window manager's close asks nothing and does nothing; the program's own close goes through.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

} // namespace tiku
