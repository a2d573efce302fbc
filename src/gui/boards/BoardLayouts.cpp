/*
 * Builds the design of each of the three answer boards from one shared table. Each row names a
 * control and gives its rectangle in canvas units for each board, and a board takes only the rows
 * whose width is above zero for it. The radio buttons and tick boxes of the five options are not
 * in the table; they are derived from each option row's top and a left per board. DesignOf hands
 * out references into a static array built on its first call and indexed by the BoardKind value,
 * so the array's order has to follow the enum's.
 */
#include "boards/BoardLayouts.h"

namespace tiku {

namespace {

// One control's rectangle for each board, in the order of BoardKind and of the array in DesignOf:
// lxty, lxdt, csdt.
struct Row {
    const char *name;
    double lxty[4], lxdt[4], csdt[4]; // a width of 0 marks a board without the control
};

// Left, Top, Width, Height per board; option rows follow below.
const Row kRows[] = {
    {"WebBrowser1", {0, 0, 0, 0}, {293, 120, 12135, 2055}, {270, 120, 12015, 2055}},
    {"Label14", {0, 0, 0, 0}, {1050, 240, 10575, 975}, {540, 480, 11415, 975}},
    {"Label6", {120, 120, 4695, 375}, {240, 2280, 5295, 375}, {120, 2280, 5295, 375}},
    {"Label10", {4800, 120, 2535, 375}, {5640, 2280, 2175, 375}, {0, 0, 0, 0}},
    {"Label5", {7320, 119, 2175, 375}, {9000, 2280, 2175, 375}, {8280, 2280, 2175, 375}},
    {"Check4", {9720, 119, 1215, 375}, {11400, 2280, 1215, 375}, {11280, 2280, 1215, 255}},
    {"Label8", {98, 480, 10695, 1695}, {240, 2640, 12255, 1695}, {240, 2640, 12135, 1575}},
    {"Label2", {240, 600, 10515, 1575}, {360, 2760, 12075, 1575}, {360, 2760, 12015, 1455}},
    {"Label11", {5280, 1320, 735, 735}, {6240, 3120, 1095, 975}, {0, 0, 0, 0}},
    {"Label12", {5160, 1320, 735, 735}, {5880, 3120, 975, 975}, {0, 0, 0, 0}},
    {"Label3(0)", {555, 2280, 10200, 555}, {585, 4440, 11880, 555}, {600, 4320, 11775, 555}},
    {"Label3(1)", {555, 2910, 10200, 555}, {585, 5070, 11880, 555}, {600, 4965, 11775, 555}},
    {"Label3(2)", {555, 3540, 10200, 555}, {585, 5700, 11880, 555}, {600, 5610, 11775, 555}},
    {"Label3(3)", {555, 4170, 10200, 555}, {585, 6330, 11880, 555}, {600, 6255, 11775, 555}},
    {"Label3(4)", {555, 4800, 10200, 555}, {585, 6960, 11880, 555}, {600, 6915, 11775, 555}},
    {"Command1", {2760, 5400, 1095, 615}, {2520, 7680, 1095, 615}, {4320, 7560, 1095, 615}},
    {"Command2", {4005, 5400, 1095, 615}, {3840, 7680, 1095, 615}, {5520, 7560, 1095, 615}},
    {"Command3", {5235, 5400, 1095, 615}, {5160, 7680, 1095, 615}, {7920, 7560, 1095, 615}},
    {"Command4", {6480, 5400, 1095, 615}, {6480, 7680, 1095, 615}, {0, 0, 0, 0}},
    {"Command5", {0, 0, 0, 0}, {0, 0, 0, 0}, {6720, 7560, 1095, 615}},
    {"Command6", {0, 0, 0, 0}, {0, 0, 0, 0}, {3120, 7560, 1095, 615}},
    {"Check2", {600, 5400, 2175, 375}, {120, 7574, 2415, 375}, {1920, 7680, 1095, 375}},
    {"Combo1", {1800, 5400, 550, 330}, {1320, 7560, 550, 330}, {0, 0, 0, 0}},
    {"Check3", {600, 5760, 2175, 375}, {120, 7920, 2415, 375}, {720, 7680, 1095, 375}},
    {"Combo2", {1800, 5760, 550, 330}, {1320, 7920, 550, 330}, {0, 0, 0, 0}},
    {"Check5", {600, 6120, 1695, 345}, {8040, 7920, 1095, 375}, {0, 0, 0, 0}},
    {"Check6", {7800, 5520, 1335, 366}, {8040, 7574, 1335, 345}, {9360, 7680, 1215, 366}},
    {"Combo3", {9000, 5520, 735, 360}, {9240, 7560, 735, 360}, {10560, 7680, 735, 360}},
    {"Image1", {9960, 5400, 720, 600}, {11640, 7680, 720, 600}, {11640, 7560, 720, 600}},
    {"Label9", {5880, 6120, 2055, 375}, {10410, 8040, 1005, 360}, {0, 0, 0, 0}},
    {"Label13", {3480, 6120, 2055, 375}, {10410, 7680, 1005, 360}, {0, 0, 0, 0}},
    {"Label4", {75, 6480, 10815, 1575}, {120, 8400, 12555, 1935}, {135, 8280, 12375, 1935}},
};

// Left of the radio buttons and tick boxes, which stand at their option's top, 255 × 255.
const double kOptionButtonLeft[] = {150, 200, 220};

BoardDesign makeDesign(int column, const QString &name, QSize canvas, QSize firstClient, const QStringList &fontSizes)
{
    BoardDesign d{name, canvas, firstClient, {}, fontSizes};
    for (const Row &row : kRows) {
        // Columns 0, 1 and 2 pick the lxty, lxdt and csdt rectangles; any other column value falls
        // through to csdt.
        const double *r = column == 0 ? row.lxty : column == 1 ? row.lxdt : row.csdt;
        // Only the width decides. Label10 is all zeros under csdt, so Formcsdt gets no Label10
        // place, while a row with left and top at 0 but a width above zero would still be kept.
        if (r[2] > 0)
            d.places.push_back({QString::fromLatin1(row.name), QRectF(r[0], r[1], r[2], r[3])});
    }
    // Each option row gets a 255 × 255 button place at its own top. For example, Label3(2) in
    // column 1 has top 5700, so its buttons stand at (200, 5700). The search below needs all five
    // Label3 rows to have a width in every column, which the table gives them.
    for (int i = 0; i < 5; ++i) {
        const QString option = QStringLiteral("Label3(%1)").arg(i);
        const auto it =
            std::find_if(d.places.begin(), d.places.end(), [&](const ControlPlace &p) { return p.name == option; });
        const QRectF button(kOptionButtonLeft[column], it->rect.top(), 255, 255);
        // Option1 and Check1 share one rectangle; the question panel shows only one of the pair
        // for a question.
        d.places.push_back({QStringLiteral("Option1(%1)").arg(i), button});
        d.places.push_back({QStringLiteral("Check1(%1)").arg(i), button});
    }
    return d;
}

} // namespace

const BoardDesign &DesignOf(BoardKind kind)
{
    // The two size lists differ only at the end: Formlxty's list ends at 22 instead of 24.
    static const QStringList sizes = {"9", "10", "12", "14", "16", "18", "20", "24"};
    static const QStringList practiceSizes = {"9", "10", "12", "14", "16", "18", "20", "22"};
    // Each design is built once, on the first call, and the references handed out stay valid for
    // the whole run.
    static const BoardDesign designs[] = {
        makeDesign(0, "Formlxty", {10965, 8150}, {10965, 8070}, practiceSizes),
        makeDesign(1, "Formlxdt", {12720, 10408}, {12720, 10305}, sizes),
        makeDesign(2, "Formcsdt", {12645, 10215}, {12645, 10215}, sizes),
    };
    // Indexing by the enum value ties the array order to BoardKind: Formlxty, Formlxdt, Formcsdt.
    return designs[static_cast<int>(kind)];
}

} // namespace tiku
