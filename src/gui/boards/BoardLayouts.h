#pragma once
// Design rectangles of the three answer boards, in canvas units (twips at the design size).

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace tiku {

enum class BoardKind { Formlxty, Formlxdt, Formcsdt };

struct ControlPlace {
    QString name;
    QRectF rect; // left, top, width, height
};

struct BoardDesign {
    QString name;      // the board's objectName
    QSize canvas;      // canvas units
    QSize firstClient; // client area when first opened, in twips
    std::vector<ControlPlace> places;
    QStringList fontSizes; // entries of Combo3
};

const BoardDesign &DesignOf(BoardKind kind);

} // namespace tiku
