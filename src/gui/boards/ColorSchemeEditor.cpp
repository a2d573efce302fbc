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

struct SampleDesign {
    const char *name;
    const char16_t *text;
    int left, top, width, height;
    bool opaque;
};

const SampleDesign kSamples[] = {
    {"Label11", u"提示文字颜色", 240, 120, 1935, 495, false},
    {"Label12", u"首正率 文字颜色", 2880, 120, 2295, 495, false},
    {"Label5", u"1、题目背景颜色", 240, 720, 5175, 1035, true},
    {"Label8", u"1、题目文字颜色", 5640, 720, 2055, 1035, true},
    {"Label1", u"A、末选背景颜色", 810, 1920, 4575, 555, true},
    {"Label7", u"A、选项文字颜色", 5640, 1920, 2055, 555, true},
    {"Label2", u"B、答对背景颜色", 810, 2520, 4575, 555, true},
    {"Label3", u"C、答错背景颜色", 810, 3120, 4575, 555, true},
    {"Label4", u"D、选中背景颜色", 810, 3720, 4575, 555, true},
    {"Label9", u"解析 文字颜色", 840, 4440, 2055, 615, false},
    {"Label6", u"底色->", 4320, 4560, 975, 375, false},
};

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
    setFixedSize(Twips(8250), Twips(6195));
    setAutoFillBackground(true);
    createControls();
    paintScheme(state_.ColorScheme, false);
}

void ColorSchemeEditor::createControls()
{
    for (const SampleDesign &d : kSamples) {
        auto *label = new ClickableLabel(this);
        label->setObjectName(QString::fromLatin1(d.name));
        label->setText(QString::fromUtf16(d.text));
        label->setGeometry(twipsRect(d.left, d.top, d.width, d.height));
        label->setFont(SongFont(12, !d.opaque));
        label->setAutoFillBackground(d.opaque);
        label->setCursor(Qt::ArrowCursor);
        if (!d.opaque)
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Each sample and what its pick paints.
    const struct {
        const char *sample;
        Part part;
        QStringList targets;
    } picks[] = {
        {"Label1", Part::Background, {"Label1", "Label7"}},
        {"Label2", Part::Background, {"Label2"}},
        {"Label3", Part::Background, {"Label3"}},
        {"Label4", Part::Background, {"Label4"}},
        {"Label5", Part::Background, {"Label5", "Label8"}},
        {"Label6", Part::Background, {}},
        {"Label7", Part::Text, {"Label7", "Label1", "Label2", "Label3", "Label4"}},
        {"Label8", Part::Text, {"Label8", "Label5"}},
        {"Label9", Part::Text, {"Label9"}},
        {"Label11", Part::Text, {"Label11"}},
        {"Label12", Part::Text, {"Label12"}},
    };
    for (const auto &pick : picks) {
        auto *label = findChild<ClickableLabel *>(QString::fromLatin1(pick.sample));
        connect(label, &ClickableLabel::clicked, this,
                [this, label, part = pick.part, targets = pick.targets] { pickColor(label, part, targets); });
    }

    const auto button = [this](const QString &name, const QString &text, int left) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(SongFont(12));
        SetButtonFace(b, bgrToColor(0x0080FF80));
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
    OnEscape(this, [this] { emit returnRequested(); });
}

void ColorSchemeEditor::paint(const QString &name, Part part, const QColor &color)
{
    QWidget *w = name.isEmpty() ? this : findChild<QWidget *>(name);
    QPalette pal = w->palette();
    pal.setColor(part == Part::Background ? QPalette::Window : QPalette::WindowText, color);
    w->setPalette(pal);
    // "底色->" stands on the background it names: readable on any of them.
    if (name.isEmpty() && part == Part::Background)
        paint(QStringLiteral("Label6"), Part::Text, color.lightnessF() > 0.5 ? Qt::black : Qt::white);
}

QColor ColorSchemeEditor::shown(const QString &name, Part part) const
{
    const QWidget *w = name.isEmpty() ? this : findChild<QWidget *>(name);
    return w->palette().color(part == Part::Background ? QPalette::Window : QPalette::WindowText);
}

void ColorSchemeEditor::paintScheme(const ColorScheme &c, bool questionTextOnBothSamples)
{
    const auto background = [this](const QString &name, uint32_t bgr) {
        paint(name, Part::Background, bgrToColor(bgr));
    };
    const auto text = [this](const QString &name, uint32_t bgr) { paint(name, Part::Text, bgrToColor(bgr)); };
    background("Label1", c.TBcolor);
    background("Label7", c.TBcolor);
    background("Label2", c.DDcolor);
    background("Label3", c.DCcolor);
    background("Label4", c.YXcolor);
    background("Label5", c.TMcolor);
    background("Label8", c.TMcolor);
    background(QString(), c.FMcolor);
    text("Label8", c.ColorTz);
    if (questionTextOnBothSamples)
        text("Label5", c.ColorTz);
    text("Label7", c.ColorXz);
    text("Label9", c.ColorJz);
    text("Label11", c.ColorDz);
    text("Label12", c.ColorSz);
}

ColorScheme ColorSchemeEditor::shownScheme() const
{
    const auto background = [this](const QString &name) { return colorToBgr(shown(name, Part::Background)); };
    const auto text = [this](const QString &name) { return colorToBgr(shown(name, Part::Text)); };
    ColorScheme c;
    c.TBcolor = background("Label1");
    c.DDcolor = background("Label2");
    c.DCcolor = background("Label3");
    c.YXcolor = background("Label4");
    c.TMcolor = background("Label5");
    c.FMcolor = background(QString());
    c.ColorTz = text("Label8");
    c.ColorXz = text("Label7");
    c.ColorJz = text("Label9");
    c.ColorDz = text("Label11");
    c.ColorSz = text("Label12");
    return c;
}

// Starts on the sample's own colour; Cancel leaves the samples as they are.
void ColorSchemeEditor::pickColor(QWidget *sample, Part part, const QStringList &targets)
{
    const QString name = sample == this ? QString() : sample->objectName();
    QColorDialog dialog(shown(targets.isEmpty() ? QString() : name, part), this);
    dialog.setWindowTitle(QStringLiteral("颜色"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    if (targets.isEmpty())
        paint(QString(), Part::Background, chosen);
    for (const QString &target : targets)
        paint(target, part, chosen);
}

void ColorSchemeEditor::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        pickColor(this, Part::Background, {});
    QWidget::mouseReleaseEvent(event);
}

void ColorSchemeEditor::save()
{
    if (const std::optional<Failure> failure = SaveColorScheme(state_, shownScheme())) {
        ShowFailure(this, state_.AppTitle, QStringLiteral("颜色更改没有保存"), *failure);
        return;
    }
    ShowInfo(this, state_.AppTitle, QStringLiteral("颜色更改已保存！"));
}

// Only "返回" leaves the editor; a close from the window system is refused.
void ColorSchemeEditor::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

} // namespace tiku
