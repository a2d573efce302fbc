/*
 * Provides the window shared by the practice boards. The placement of each control comes from a
 * design chosen by BoardKind, given in canvas units and scaled to the window's current pixel size.
 * Controls are matched to their places by object name, so a child missing from the design, or a
 * place with no child, is simply skipped. The constructor builds the clock, font-size box, bold
 * box and calculator icon. The rest is made through makeButton and makeCheckWithField, and parts()
 * and textLabels_ supply the board-specific widgets. On first show, colours are applied, controls
 * are placed and the clock starts. Every later resize places the controls again.
 * setExplanationRoomFree can move the lower band of controls down in place of the explanation.
 */
#include "boards/BoardFrame.h"

#include "appearance/Artwork.h"
#include "appearance/ButtonFace.h"
#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "boards/QuestionPanel.h"
#include "platform/Calculator.h"
#include "platform/CheckBoxWithField.h"
#include "platform/ClickableLabel.h"
#include "platform/EditableCombo.h"
#include "platform/MessageBox.h"
#include "platform/ScrollingLabel.h"
#include "session/SessionState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>

namespace tiku {

namespace {

// Does nothing for a null widget, so optional parts such as the rate label can be passed without a
// check. For the Window role, auto-fill is turned on as well, since without it the background
// colour would not be painted.
void setColor(QWidget *w, QPalette::ColorRole role, uint32_t bgr)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(role, bgrToColor(bgr));
    w->setPalette(pal);
    if (role == QPalette::Window) {
        w->setBackgroundRole(QPalette::Window);
        w->setAutoFillBackground(true);
    }
}

} // namespace

// For a session titled "Mock" with 100 questions, app title "A" and machine "M", this gives
// "Mock——共100题  A  机号：M".
QString BoardCaption(const SessionState &s)
{
    return s.SessionTitle + QStringLiteral("——共") + QString::number(s.Questions.count()) + QStringLiteral("题  ")
           + s.AppTitle + QStringLiteral("  机号：") + s.MachineName;
}

// The frame has no parent and is its own top-level window. WA_DeleteOnClose deletes it when
// closed, so no pointer to it may be used after that.
BoardFrame::BoardFrame(SessionState &state, BoardKind kind)
    : QWidget(nullptr, Qt::Window), state_(state), kind_(kind), design_(DesignOf(kind))
{
    setObjectName(design_.name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(BoardCaption(state_));

    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("Timer1"));
    // Ticks once a second, but is started only in the first showEvent.
    clockTimer_->setInterval(1000);

    clockText_ = new QLabel(this);
    clockText_->setObjectName(QStringLiteral("Label5"));
    clockText_->setFont(SongFont(12));

    fontSizeBox_ = new QComboBox(this);
    fontSizeBox_->setObjectName(QStringLiteral("Combo3"));
    MakeEditable(fontSizeBox_);
    fontSizeBox_->setInsertPolicy(QComboBox::NoInsert); // typing adds no entry
    fontSizeBox_->addItems(design_.fontSizes);
    // 12 is only the text shown at first. The size actually applied is pickedSize_, which changes
    // only on a pick.
    fontSizeBox_->setCurrentText(QStringLiteral("12"));
    fontSizeBox_->setFont(SongFont(12));
    // Wide enough to show "22" beside its arrow; the layout moves it but keeps its size.
    fontSizeBox_->setFixedSize(std::max(Twips(735), 72), Twips(360) + 4);
    // Keeps the start of the text in view in the narrow box.
    fontSizeBox_->lineEdit()->setCursorPosition(0);
    // Only a pick from the list changes the size; typing alone does not.
    connect(fontSizeBox_, &QComboBox::activated, this, [this](int index) {
        pickedSize_ = fontSizeBox_->itemText(index).toInt();
        applyTextFont();
    });
    // A size typed in is a pick when the list offers it; any other text gives way to the size in use.
    connect(fontSizeBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // For example, " 14 " is trimmed to "14" and chosen if the list has it. "13", when not in
        // the list, puts back the size in use. The font is re-applied only when the chosen size
        // differs from pickedSize_.
        const int index = fontSizeBox_->findText(fontSizeBox_->currentText().trimmed());
        if (index < 0) {
            fontSizeBox_->setCurrentText(QString::number(pickedSize_));
            return;
        }
        fontSizeBox_->setCurrentIndex(index);
        if (pickedSize_ != fontSizeBox_->itemText(index).toInt()) {
            pickedSize_ = fontSizeBox_->itemText(index).toInt();
            applyTextFont();
        }
    });

    boldBox_ = new QCheckBox(QStringLiteral("文字加粗"), this);
    boldBox_->setObjectName(QStringLiteral("Check6"));
    boldBox_->setFont(SongFont(10.5));
    // Toggling bold re-applies the whole font with the current picked size.
    connect(boldBox_, &QCheckBox::toggled, this, [this] { applyTextFont(); });

    calculatorIcon_ = new ClickableLabel(this);
    calculatorIcon_->setObjectName(QStringLiteral("Image1"));
    calculatorIcon_->setPixmap(artwork::CalculatorIcon(36));
    // At the right of its place: the size box beside it is wider than its design.
    calculatorIcon_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    calculatorIcon_->setToolTip(QStringLiteral("计算器"));
    calculatorIcon_->makeCommand();
    connect(calculatorIcon_, &ClickableLabel::clicked, this, &BoardFrame::startCalculator);

    // Initial size from the design's first client area. The minimum is that same size.
    resize(Twips(design_.firstClient.width()), Twips(design_.firstClient.height()));
    // Smaller, the captions and boxes, which keep their size, would run into each other.
    setMinimumSize(size());
}

// Every button is kept in buttons_, so showEvent can raise it above check boxes placed next to it.
QPushButton *BoardFrame::makeButton(const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setFont(SongFont(12));
    SetButtonFace(b, bgrToColor(0x0080FF80));
    buttons_.push_back(b);
    return b;
}

QCheckBox *BoardFrame::makeCheck(const QString &name, const QString &text, const QFont &font)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setFont(font);
    return box;
}

// Registered in fieldBoxes_, so placeControls moves each box's field after the box itself has been
// placed.
CheckBoxWithField *BoardFrame::makeCheckWithField(const QString &name, const QString &text, const QFont &font,
                                                  QWidget *field)
{
    auto *box = new CheckBoxWithField(text, this);
    box->setObjectName(name);
    box->setFont(font);
    box->setField(field);
    fieldBoxes_.push_back(box);
    return box;
}

// Letters A to E and digits 1 to 5 choose options 0 to 4: C or 3 calls choose(2). This relies on
// Qt's key codes for A–E and 1–5 being consecutive. While a line edit has focus, the key is meant
// for it: a digit is inserted there and a letter is ignored.
void BoardFrame::installAnswerKeys(std::function<void(int)> choose, std::function<void()> previous,
                                   std::function<void()> next, std::function<void()> enter)
{
    const auto shortcut = [this](const QKeySequence &key, std::function<void()> action) {
        auto *s = new QShortcut(key, this);
        connect(s, &QShortcut::activated, this, std::move(action));
        return s;
    };
    for (int i = 0; i < 5; ++i) {
        const auto answer = [choose, i](bool digit) {
            // A delay typed into a combo box keeps its digits.
            if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
                if (digit)
                    edit->insert(QString::number(i + 1));
                return;
            }
            choose(i);
        };
        shortcut(QKeySequence(Qt::Key_A + i), [answer] { answer(false); });
        shortcut(QKeySequence(Qt::Key_1 + i), [answer] { answer(true); });
    }
    shortcut(QKeySequence(Qt::Key_Left), std::move(previous));
    shortcut(QKeySequence(Qt::Key_Right), std::move(next));
    // The Enter action is optional. Return and keypad Enter both trigger it, and their shortcuts
    // are kept so setEnterEnabled can switch them together.
    if (enter)
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
            enterKeys_.push_back(shortcut(QKeySequence(key), enter));
}

void BoardFrame::setEnterEnabled(bool enabled)
{
    for (QShortcut *s : enterKeys_)
        s->setEnabled(enabled);
}

// Runs its setup only on the first show. Later shows, such as after restoring the window, just
// call the base class. shown_ also tells setExplanationRoomFree whether placing controls is
// possible yet.
void BoardFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    // Every named control exists by now.
    shown_ = true;
    fontSizeBox_->raise(); // the bold box's background overlaps its left edge
    // A check box beside a button never covers the button's edge.
    for (QPushButton *b : buttons_)
        b->raise();
    ApplyColorScheme();
    placeControls();
    clockTimer_->start();
}

void BoardFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A minimized window's size is not used for placement, so controls keep their last positions.
    if (!isMinimized())
        placeControls();
}

// Each place is mapped from canvas units to pixels. Check4 keeps its own height, and combo boxes
// are only moved because their size is fixed. Check boxes with a caption are at most as wide as
// their size hint. Every other control fills its mapped rectangle.
void BoardFrame::placeControls()
{
    for (const ControlPlace &place : design_.places) {
        // The option rows, inside their own area, are arranged with the question.
        QWidget *w = findChild<QWidget *>(place.name, Qt::FindDirectChildrenOnly);
        if (!w)
            continue;
        const QRect mapped = toPixels(canvasRect(place));
        if (place.name == u"Check4")
            w->setGeometry(mapped.left(), mapped.top(), mapped.width(), w->height());
        else if (place.name.startsWith(u"Combo"))
            w->move(mapped.topLeft());
        else if (auto *box = qobject_cast<QCheckBox *>(w); box && box->text().size() > 0)
            // As wide as its caption, at most: a wider box would reach over its neighbour.
            w->setGeometry(
                QRect(mapped.topLeft(), QSize(std::min(mapped.width(), box->sizeHint().width()), mapped.height())));
        else
            w->setGeometry(mapped);
    }
    for (CheckBoxWithField *box : fieldBoxes_)
        box->placeField();
    layOutQuestion();
}

QRect BoardFrame::toPixels(const QRectF &r) const
{
    // Separate scale factors for width and height: with a canvas 1000 units wide and a window 800
    // pixels wide, sx is 0.8, and a place at left 250 lands at pixel 200.
    const double sx = double(width()) / design_.canvas.width();
    const double sy = double(height()) / design_.canvas.height();
    return QRect(qRound(r.left() * sx), qRound(r.top() * sy), qRound(r.width() * sx), qRound(r.height() * sy));
}

// The band starts at the top of the highest Command control, or at the canvas foot if there is
// none. Its bottom is the lowest bottom among the other places at or below that top. The freed
// room is the explanation's bottom minus 60 minus the band's bottom, never below 0: 900 − 60 − 700
// gives 140 units. The explanation is hidden exactly when some room is freed.
void BoardFrame::setExplanationRoomFree(bool free)
{
    // The band of the buttons and boxes under the answer rows moves down to the board's foot.
    const QRectF *explanation = nullptr;
    bandTop_ = design_.canvas.height();
    for (const ControlPlace &place : design_.places) {
        if (place.name == u"Label4")
            explanation = &place.rect;
        else if (place.name.startsWith(u"Command"))
            bandTop_ = std::min(bandTop_, place.rect.top());
    }
    double bandBottom = 0;
    for (const ControlPlace &place : design_.places)
        if (place.name != u"Label4" && place.rect.top() >= bandTop_)
            bandBottom = std::max(bandBottom, place.rect.bottom());
    constexpr double kFootMargin = 60;
    freedRoom_ = free && explanation ? std::max(0.0, explanation->bottom() - kFootMargin - bandBottom) : 0;
    parts().panel.explanation()->setVisible(freedRoom_ == 0);
    if (shown_)
        placeControls();
}

QRectF BoardFrame::canvasRect(const ControlPlace &place) const
{
    // Only places at or below the band's top move, and Label4 never does, so the question area
    // above stays where the design puts it.
    if (freedRoom_ == 0 || place.name == u"Label4" || place.rect.top() < bandTop_)
        return place.rect;
    return place.rect.translated(0, freedRoom_);
}

QRect BoardFrame::placedRect(const QString &name) const
{
    // Returns an empty QRect when the design has no place of that name.
    for (const ControlPlace &place : design_.places)
        if (place.name == name)
            return toPixels(canvasRect(place));
    return {};
}

int BoardFrame::canvasY(double units) const
{
    // Converts canvas units to vertical pixels at the window's current height.
    return qRound(units * height() / design_.canvas.height());
}

// Gives the pixel top of the nearest control placed below y, or the window height if there is
// none. isHidden ignores explicitly hidden controls but still counts ones not shown yet.
int BoardFrame::topOfControlsBelow(int y) const
{
    int top = height();
    for (const ControlPlace &place : design_.places)
        if (const int placed = toPixels(canvasRect(place)).top(); placed > y)
            if (const QWidget *w = findChild<QWidget *>(place.name, Qt::FindDirectChildrenOnly); w && !w->isHidden())
                top = std::min(top, placed);
    return top;
}

void BoardFrame::setCanvasTop(QWidget *w, double top)
{
    w->move(w->x(), canvasY(top));
}

void BoardFrame::setCanvasHeight(QWidget *w, double h)
{
    w->resize(w->width(), canvasY(h));
}

// The rate label joins the line only on boards whose parts provide one.
std::vector<QWidget *> BoardFrame::headerLine() const
{
    const BoardParts p = parts();
    std::vector<QWidget *> line{clockText_, p.panel.header()};
    if (p.rate)
        line.push_back(p.rate);
    return line;
}

void BoardFrame::ApplyColorScheme()
{
    // The scheme stores colours as BGR values, and bgrToColor converts each one. Check boxes,
    // option text, prompts, rate and explanation each take their own entry.
    const ColorScheme &c = state_.ColorScheme;
    const BoardParts p = parts();
    const QuestionPanel &panel = p.panel;
    setColor(this, QPalette::Window, c.FMcolor);
    setColor(panel.panelBackground(), QPalette::Window, c.TMcolor);
    panel.questionText()->setBackground(bgrToColor(c.TMcolor));
    panel.questionText()->setTextColor(bgrToColor(c.ColorTz));
    std::vector<QCheckBox *> boxes = p.checkBoxes;
    boxes.insert(boxes.end(), {panel.markBox(), boldBox_});
    for (QCheckBox *box : boxes) {
        setColor(box, QPalette::Window, c.FMcolor);
        setColor(box, QPalette::WindowText, c.ColorDz);
    }
    for (int i = 0; i < 5; ++i) {
        setColor(panel.tickBox(i), QPalette::Window, c.FMcolor);
        setColor(panel.optionButton(i), QPalette::Window, c.FMcolor);
        setColor(panel.optionText(i), QPalette::WindowText, c.ColorXz);
    }
    std::vector<QLabel *> prompts = p.links;
    prompts.insert(prompts.end(), {clockText_, panel.header()});
    for (QLabel *prompt : prompts)
        setColor(prompt, QPalette::WindowText, c.ColorDz);
    // p.rate may be null. setColor then does nothing.
    setColor(p.rate, QPalette::WindowText, c.ColorSz);
    panel.explanation()->setTextColor(bgrToColor(c.ColorJz));
}

void BoardFrame::applyTextFont()
{
    // Does nothing until a board sets textLabels_.
    if (!textLabels_)
        return;
    // Each label keeps its font family and changes only size and weight. A ScrollingLabel's text
    // font is set through its own accessor, not through the widget font.
    for (QWidget *w : textLabels_()) {
        auto *scrolling = qobject_cast<ScrollingLabel *>(w);
        QFont f = scrolling ? scrolling->textFont() : w->font();
        f.setPointSize(pickedSize_);
        f.setBold(boldBox_->isChecked());
        if (scrolling)
            scrolling->setTextFont(f);
        else
            w->setFont(f);
    }
    layOutQuestion(); // longer options wrap onto more lines
}

void BoardFrame::startCalculator()
{
    // Only a failure to start is reported. Nothing is shown when the calculator starts.
    if (!StartCalculator())
        ShowInfo(this, state_.AppTitle,
                 QStringLiteral("没有找到计算器程序。请先安装一个计算器（例如 galculator 或 gnome-calculator）。"));
}

} // namespace tiku
