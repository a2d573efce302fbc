#include "support/LayoutFaults.h"

#include "platform/CheckBoxWithField.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

namespace tiku::test {

namespace {

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A picture or an empty panel filling its parent: the others stand on it.
bool isBackground(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && label->text().isEmpty() && w->geometry().contains(w->parentWidget()->rect());
}

// Controls whose insides Qt arranges: looked at as a whole.
bool isLeaf(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabWidget *>(w)
           || qobject_cast<const QAbstractScrollArea *>(w);
}

// What a one-line text needs to show whole: room for its glyphs, not for its font's line
// spacing (CJK fonts give a line half an em more than their characters take).
QSize inkSize(const QWidget *w, const QString &text)
{
    const QFontMetrics fm = w->fontMetrics();
    const QRect ink = fm.tightBoundingRect(text);
    return {std::min(ink.right() + 1, fm.horizontalAdvance(text)), ink.height() + 2};
}

// A check box or radio button: where its caption's glyphs end. A caption with a box in its
// blank is as wide as its size hint.
QSize buttonNeeds(const QAbstractButton *button)
{
    if (qobject_cast<const CheckBoxWithField *>(button))
        return {button->sizeHint().width(), inkSize(button, button->text()).height()};
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const bool check = qobject_cast<const QCheckBox *>(button);
    const QStyle *style = button->style();
    const QRect indicator =
        style->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, button);
    if (button->text().isEmpty())
        return indicator.size() + QSize(indicator.left(), 0);
    const QRect contents =
        style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button);
    const QSize ink = inkSize(button, button->text());
    return {contents.left() + ink.width(), std::max(ink.height(), indicator.height())};
}

// The size a control with a one-line `text` needs, from its size hint with the text's ink in
// place of its advance.
QSize neededFor(const QWidget *w, const QString &text, int hintWidth)
{
    const QSize ink = inkSize(w, text);
    return {hintWidth - w->fontMetrics().horizontalAdvance(text) + ink.width(), ink.height()};
}

QString cutUnless(QSize needed, QSize room)
{
    return needed.width() > room.width() || needed.height() > room.height()
               ? QStringLiteral("needs %1×%2").arg(needed.width()).arg(needed.height())
               : QString();
}

// Controls drawn with a frame or face of their own: nothing may touch them.
bool hasFace(const QWidget *w)
{
    return qobject_cast<const QPushButton *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// Why the control's text does not show whole, or an empty string.
QString cutText(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty()) {
        if (!label->wordWrap())
            return cutUnless(neededFor(w, label->text(), label->sizeHint().width()), w->size());
        // The last line needs its glyphs only, not the room below them.
        const QFontMetrics fm = w->fontMetrics();
        const int height =
            label->heightForWidth(w->width()) - fm.descent() + fm.tightBoundingRect(label->text()).bottom() + 1;
        return cutUnless(QSize(0, height), w->size());
    }
    if (const auto *button = qobject_cast<const QPushButton *>(w); button && !button->text().isEmpty())
        return cutUnless(inkSize(w, button->text()) + QSize(6, 0), w->size());
    if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->text().isEmpty())
        return cutUnless(buttonNeeds(button), w->size());
    if (const auto *combo = qobject_cast<const QComboBox *>(w); combo && combo->lineEdit())
        return cutUnless(inkSize(combo->lineEdit(), combo->currentText()), combo->lineEdit()->size());
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return cutUnless(inkSize(w, edit->text()) + QSize(8, 0), w->size());
    return {};
}

bool intendedOverlap(const IntendedOverlaps &intended, const QWidget *a, const QWidget *b)
{
    for (const auto &[first, second] : intended)
        if ((first == a->objectName() && second == b->objectName())
            || (first == b->objectName() && second == a->objectName()))
            return true;
    return false;
}

bool paintsOwnBackground(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return w->autoFillBackground()
           && w->palette().color(w->backgroundRole()) != parent->palette().color(parent->backgroundRole());
}

// Where `w` shows anything, in its parent's coordinates: its whole rectangle when it paints a
// background of its own or draws a face (buttons, boxes), else only where its text, picture
// or children stand.
QRect footprint(const QWidget *w)
{
    const QRect all = w->geometry();
    if (w->isHidden())
        return {};
    if (paintsOwnBackground(w))
        return all;
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        const Qt::Alignment align = label->alignment();
        if (!label->pixmap().isNull())
            return QStyle::alignedRect(w->layoutDirection(), align, label->pixmap().deviceIndependentSize().toSize(),
                                       all);
        if (label->text().isEmpty())
            return {};
        const QSize text = label->wordWrap() ? QSize(w->width(), label->heightForWidth(w->width()))
                                             : neededFor(w, label->text(), label->sizeHint().width());
        return QStyle::alignedRect(w->layoutDirection(), align, text.boundedTo(all.size()), all);
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const QSize box = buttonNeeds(static_cast<const QAbstractButton *>(w));
        return QStyle::alignedRect(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, box.boundedTo(all.size()),
                                   all);
    }
    const auto *area = qobject_cast<const QScrollArea *>(w);
    if (isLeaf(w) && !(area && area->widget()))
        return all;
    QRect shown;
    if (area) {
        shown = footprint(area->widget()) & area->viewport()->rect();
        shown.translate(area->viewport()->pos());
    } else {
        for (const QObject *o : w->children())
            if (const auto *child = qobject_cast<const QWidget *>(o); child && !child->isWindow())
                shown |= footprint(child);
    }
    return shown.translated(all.topLeft()) & all;
}

QString where(const QWidget *w)
{
    const QRect r = footprint(w);
    return QStringLiteral("%1 (%2,%3 %4×%5)").arg(nameOf(w)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The faults among the children of `parent`; `scrolled` when it is the inside of a scroll
// area, which may reach past its edges.
void collect(QWidget *parent, bool scrolled, const IntendedOverlaps &intended, QStringList &faults)
{
    QList<QWidget *> shown;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && !w->isHidden() && !isBackground(w))
            shown << w;
    }
    for (int i = 0; i < shown.size(); ++i) {
        QWidget *w = shown[i];
        if (const QRect drawn = footprint(w); !scrolled && !drawn.isEmpty() && !parent->rect().contains(drawn))
            faults << QStringLiteral("%1 reaches out of %2").arg(where(w), nameOf(parent));
        if (const QString cut = cutText(w); !cut.isEmpty())
            faults << QStringLiteral("%1 is cut: %2").arg(where(w), cut);
        for (int j = i + 1; j < shown.size(); ++j) {
            if (intendedOverlap(intended, w, shown[j]))
                continue;
            if (footprint(w).intersects(footprint(shown[j])))
                faults << QStringLiteral("%1 overlaps %2").arg(where(w), where(shown[j]));
            else if ((hasFace(w) || hasFace(shown[j]))
                     && footprint(w).adjusted(-1, -1, 1, 1).intersects(footprint(shown[j])))
                faults << QStringLiteral("%1 touches %2").arg(where(w), where(shown[j]));
        }
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget()) {
            const QSize inside = area->widget()->size(), seen = area->viewport()->size();
            if ((inside.height() > seen.height() && !area->verticalScrollBar()->isVisible())
                || (inside.width() > seen.width() && !area->horizontalScrollBar()->isVisible()))
                faults << QStringLiteral("%1 hides what does not fit without a scroll bar").arg(where(w));
            collect(area->widget(), true, intended, faults);
        } else if (!isLeaf(w)) {
            collect(w, false, intended, faults);
        }
    }
}

} // namespace

QStringList layoutFaults(QWidget *window, const IntendedOverlaps &intended)
{
    QStringList faults;
    collect(window, false, intended, faults);
    return faults;
}

} // namespace tiku::test
