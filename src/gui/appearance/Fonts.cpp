#include "appearance/Fonts.h"

#include <QStringList>

namespace tiku {

void InstallFontSubstitutes()
{
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    QFont::insertSubstitutions(QStringLiteral("宋体"), QStringList() << serif << sans);
    QFont::insertSubstitutions(QStringLiteral("黑体"), QStringList() << sans << serif);
}

namespace {
QFont makeFont(const QString &family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
} // namespace

QFont SongFont(double points, bool bold)
{
    return makeFont(QStringLiteral("宋体"), points, bold);
}
QFont HeiFont(double points, bool bold)
{
    return makeFont(QStringLiteral("黑体"), points, bold);
}

} // namespace tiku
