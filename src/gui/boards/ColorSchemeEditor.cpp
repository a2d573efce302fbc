/*
 * A fixed-size window of colour samples, one per role in a ColorScheme, whose palettes hold the
 * scheme being edited. paintScheme writes a scheme into the palettes, pickColor and the built-in
 * buttons change them, and shownScheme reads them back, so the palettes are the only copy of the
 * edited colours until save stores them. Some roles are painted on more than one sample, so each
 * sample shows its colour with its neighbour's. shownScheme reads each role from one chosen
 * sample. The board background is kept in the editor's own palette and is picked by a click on
 * free space.
 */
#include "boards/ColorSchemeEditor.h"

#include "appearance/ButtonFace.h"
#include "appearance/ColorSchemes.h"
#include "appearance/Colors.h"
#include "appearance/Fonts.h"
#include "platform/ClickableLabel.h"
#include "platform/EscapeKey.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "session/SessionState.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QMouseEvent>
#include <QPushButton>

namespace tiku {

namespace {

// Each of the four twip values goes through Twips on its own.
QRect twipsRect(int left, int top, int width, int height)
{
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

} // namespace

ColorSchemeEditor::ColorSchemeEditor(SessionState &state)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("自定义颜色"));
    // Like every sample and button below, the size is given in twips and turned into pixels by
    // Twips.
    setFixedSize(Twips(8250), Twips(6195));
    setAutoFillBackground(true);
    createControls();
    // Passing false here means that at load the question background sample keeps its own text
    // colour. Only the built-in scheme buttons also paint the question text colour onto it.
    paintScheme(state_.ColorScheme, false);
}

ClickableLabel *ColorSchemeEditor::makeSample(const QString &name, const QString &text, const QRect &twips, bool opaque)
{
    auto *label = new ClickableLabel(this);
    label->setObjectName(name);
    label->setText(text);
    // The rectangle arrives in twips and is converted edge by edge.
    label->setGeometry(twipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
    label->setFont(SongFont(12, !opaque));
    // Opaque samples fill and show a background colour. The others stand on the editor's
    // background, show only a text colour, and are left-aligned.
    label->setAutoFillBackground(opaque);
    label->setCursor(Qt::ArrowCursor);
    if (!opaque)
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void ColorSchemeEditor::createControls()
{
    promptSample_ = makeSample("Label11", QStringLiteral("提示文字颜色"), {240, 120, 1935, 495}, false);
    rateSample_ = makeSample("Label12", QStringLiteral("首正率 文字颜色"), {2880, 120, 2295, 495}, false);
    questionBackgroundSample_ = makeSample("Label5", QStringLiteral("1、题目背景颜色"), {240, 720, 5175, 1035}, true);
    questionTextSample_ = makeSample("Label8", QStringLiteral("1、题目文字颜色"), {5640, 720, 2055, 1035}, true);
    optionBackgroundSample_ = makeSample("Label1", QStringLiteral("A、末选背景颜色"), {810, 1920, 4575, 555}, true);
    optionTextSample_ = makeSample("Label7", QStringLiteral("A、选项文字颜色"), {5640, 1920, 2055, 555}, true);
    rightBackgroundSample_ = makeSample("Label2", QStringLiteral("B、答对背景颜色"), {810, 2520, 4575, 555}, true);
    wrongBackgroundSample_ = makeSample("Label3", QStringLiteral("C、答错背景颜色"), {810, 3120, 4575, 555}, true);
    selectedBackgroundSample_ = makeSample("Label4", QStringLiteral("D、选中背景颜色"), {810, 3720, 4575, 555}, true);
    explanationSample_ = makeSample("Label9", QStringLiteral("解析 文字颜色"), {840, 4440, 2055, 615}, false);
    boardBackgroundSample_ = makeSample("Label6", QStringLiteral("底色->"), {4320, 4560, 975, 375}, false);

    // Each sample and what its pick paints.
    const struct {
        ClickableLabel *sample;
        Part part;
        std::vector<QWidget *> targets;
    } picks[] = {
        {optionBackgroundSample_, Part::Background, {optionBackgroundSample_, optionTextSample_}},
        {rightBackgroundSample_, Part::Background, {rightBackgroundSample_}},
        {wrongBackgroundSample_, Part::Background, {wrongBackgroundSample_}},
        {selectedBackgroundSample_, Part::Background, {selectedBackgroundSample_}},
        {questionBackgroundSample_, Part::Background, {questionBackgroundSample_, questionTextSample_}},
        {boardBackgroundSample_, Part::Background, {this}},
        {optionTextSample_,
         Part::Text,
         {optionTextSample_, optionBackgroundSample_, rightBackgroundSample_, wrongBackgroundSample_,
          selectedBackgroundSample_}},
        {questionTextSample_, Part::Text, {questionTextSample_, questionBackgroundSample_}},
        {explanationSample_, Part::Text, {explanationSample_}},
        {promptSample_, Part::Text, {promptSample_}},
        {rateSample_, Part::Text, {rateSample_}},
    };
    // The part and the targets are copied into each lambda because the picks array ends with this
    // function.
    for (const auto &pick : picks)
        connect(pick.sample, &ClickableLabel::clicked, this,
                [this, part = pick.part, targets = pick.targets] { pickColor(part, targets); });

    const auto button = [this](const QString &name, const QString &text, int left) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(SongFont(12));
        SetButtonFace(b, bgrToColor(0x0080FF80));
        // Command1 and Command4 carry longer captions and get 2055 twips; the other buttons get
        // 1095.
        b->setGeometry(twipsRect(left, 5280, name == u"Command1" || name == u"Command4" ? 2055 : 1095, 615));
        return b;
    };
    connect(button("Command1", QStringLiteral("默认1黑底"), 600), &QPushButton::clicked, this,
            [this] { paintScheme(DarkBuiltInScheme(), true); });
    connect(button("Command4", QStringLiteral("默认2白底"), 2925), &QPushButton::clicked, this,
            [this] { paintScheme(LightBuiltInScheme(), true); });
    connect(button("Command2", QStringLiteral("保存"), 5235), &QPushButton::clicked, this, &ColorSchemeEditor::save);
    connect(button("Command3", QStringLiteral("返回"), 6600), &QPushButton::clicked, this,
            &ColorSchemeEditor::returnRequested);
    // Escape does the same as "返回".
    OnEscape(this, [this] { emit returnRequested(); });
}

void ColorSchemeEditor::paint(QWidget *w, Part part, const QColor &color)
{
    QPalette pal = w->palette();
    // A background goes to QPalette::Window and a text colour to WindowText. shown reads the same
    // two roles, so whatever is painted here is what shownScheme saves.
    pal.setColor(part == Part::Background ? QPalette::Window : QPalette::WindowText, color);
    w->setPalette(pal);
    // "底色->" stands on the background it names: readable on any of them.
    if (w == this && part == Part::Background)
        paint(boardBackgroundSample_, Part::Text, color.lightnessF() > 0.5 ? Qt::black : Qt::white);
}

QColor ColorSchemeEditor::shown(const QWidget *w, Part part) const
{
    return w->palette().color(part == Part::Background ? QPalette::Window : QPalette::WindowText);
}

void ColorSchemeEditor::paintScheme(const ColorScheme &c, bool questionTextOnBothSamples)
{
    const auto background = [this](QWidget *w, uint32_t bgr) { paint(w, Part::Background, bgrToColor(bgr)); };
    const auto text = [this](QWidget *w, uint32_t bgr) { paint(w, Part::Text, bgrToColor(bgr)); };
    // The option text sample also gets TBcolor, so it shows the option text colour on the option
    // background. The question text sample gets TMcolor below for the same reason.
    background(optionBackgroundSample_, c.TBcolor);
    background(optionTextSample_, c.TBcolor);
    background(rightBackgroundSample_, c.DDcolor);
    background(wrongBackgroundSample_, c.DCcolor);
    background(selectedBackgroundSample_, c.YXcolor);
    background(questionBackgroundSample_, c.TMcolor);
    background(questionTextSample_, c.TMcolor);
    // FMcolor goes onto the editor itself, which shownScheme reads back as FMcolor.
    background(this, c.FMcolor);
    text(questionTextSample_, c.ColorTz);
    if (questionTextOnBothSamples)
        text(questionBackgroundSample_, c.ColorTz);
    text(optionTextSample_, c.ColorXz);
    text(explanationSample_, c.ColorJz);
    text(promptSample_, c.ColorDz);
    text(rateSample_, c.ColorSz);
}

ColorScheme ColorSchemeEditor::shownScheme() const
{
    const auto background = [this](const QWidget *w) { return colorToBgr(shown(w, Part::Background)); };
    const auto text = [this](const QWidget *w) { return colorToBgr(shown(w, Part::Text)); };
    ColorScheme c;
    // Each role is read from one sample only. TBcolor comes from the option background sample even
    // though the option text sample carries it too, and ColorTz comes from the question text
    // sample.
    c.TBcolor = background(optionBackgroundSample_);
    c.DDcolor = background(rightBackgroundSample_);
    c.DCcolor = background(wrongBackgroundSample_);
    c.YXcolor = background(selectedBackgroundSample_);
    c.TMcolor = background(questionBackgroundSample_);
    c.FMcolor = background(this);
    c.ColorTz = text(questionTextSample_);
    c.ColorXz = text(optionTextSample_);
    c.ColorJz = text(explanationSample_);
    c.ColorDz = text(promptSample_);
    c.ColorSz = text(rateSample_);
    return c;
}

// Cancel leaves the samples as they are.
void ColorSchemeEditor::pickColor(Part part, const std::vector<QWidget *> &targets)
{
    QColorDialog dialog(shown(targets.front(), part), this);
    dialog.setWindowTitle(QStringLiteral("颜色"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Every target gets the same colour, so samples that share a role stay equal.
    const QColor chosen = dialog.selectedColor();
    for (QWidget *target : targets)
        paint(target, part, chosen);
}

void ColorSchemeEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // childAt returns null only where no sample or button lies. A click on a sample is handled by
    // that sample's own clicked signal instead.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        pickColor(Part::Background, {this});
    QWidget::mouseReleaseEvent(event);
}

void ColorSchemeEditor::save()
{
    // An empty optional means the scheme was stored; a Failure is shown and the samples keep their
    // colours.
    if (const std::optional<Failure> failure = SaveColorScheme(state_, shownScheme())) {
        ShowFailure(this, state_.AppTitle, QStringLiteral("颜色更改没有保存"), *failure);
        return;
    }
    ShowInfo(this, state_.AppTitle, QStringLiteral("颜色更改已保存！"));
}

// Only "返回" leaves the editor; a close from the window system is refused.
void ColorSchemeEditor::closeEvent(QCloseEvent *event)
{
    // A close() called by the program is not spontaneous and is accepted; with WA_DeleteOnClose
    // set in the constructor, the editor is then deleted.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

} // namespace tiku
