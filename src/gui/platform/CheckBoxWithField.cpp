#include "platform/CheckBoxWithField.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tiku {

namespace {
const QRegularExpression kBlank(QStringLiteral(" {2,}"));
constexpr int kFieldMargin = 3;
} // namespace

CheckBoxWithField::CheckBoxWithField(const QString &caption, QWidget *parent) : QCheckBox(caption, parent) {}

void CheckBoxWithField::setField(QWidget *field)
{
    field_ = field;
    updateGeometry();
}

// The caption with the blank widened to the field's width, in blanks of this font.
QString CheckBoxWithField::shownCaption() const
{
    const QRegularExpressionMatch blank = kBlank.match(text());
    if (!field_ || !blank.hasMatch())
        return text();
    const int space = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    const int count = std::max<int>(blank.capturedLength(), (field_->width() + 2 * kFieldMargin + space - 1) / space);
    QString shown = text();
    shown.replace(blank.capturedStart(), blank.capturedLength(), QString(count, QLatin1Char(' ')));
    return shown;
}

QSize CheckBoxWithField::sizeHint() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = shownCaption();
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, opt.text);
    return style()->sizeFromContents(QStyle::CT_CheckBox, &opt, text, this);
}

void CheckBoxWithField::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = shownCaption();
    p.drawControl(QStyle::CE_CheckBox, opt);
}

void CheckBoxWithField::placeField()
{
    const QRegularExpressionMatch blank = kBlank.match(text());
    if (!field_ || !blank.hasMatch())
        return;
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
    const int before = fontMetrics().horizontalAdvance(text().left(blank.capturedStart()));
    const QPoint at = mapToParent(QPoint(contents.left() + before + kFieldMargin, (height() - field_->height()) / 2));
    field_->move(at);
    field_->raise();
}

} // namespace tiku
