/*
 * Shows the score history in a fixed-size window. refresh rereads the subjects and rows, rebuilds
 * the tree list and fits the column widths unless the user has dragged one. The constructor fills
 * nothing, so the list stays empty until refresh is first called. Choosing a subject or pressing
 * 刷新 calls refresh again, and any DbError it throws is shown as a message instead of being passed
 * on. fittingColumns_ marks the widths set by fitColumns, so the header's resize signal does not
 * count them as the user's.
 */
#include "exam/ScoreHistoryForm.h"

#include "appearance/ButtonFace.h"
#include "appearance/Fonts.h"
#include "exam/ScoreTrendChart.h"
#include "history/ScoreHistory.h"
#include "platform/EscapeKey.h"
#include "platform/MessageBox.h"
#include "platform/FailureMessage.h"
#include "session/SessionState.h"
#include "store/NumberText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace tiku {

namespace {

// twips is a column's design width, but fitColumns only uses the ratios between widths; align goes
// to both the header and every cell. Columns past the end of kColumnLooks keep Qt's default
// alignment and are left out of fitColumns.
struct ColumnLook {
    int twips;
    Qt::Alignment align;
};
// Widths and alignments by column number.
const ColumnLook kColumnLooks[] = {{900, Qt::AlignLeft},  {1000, Qt::AlignLeft},  {2400, Qt::AlignLeft},
                                   {600, Qt::AlignRight}, {600, Qt::AlignRight},  {600, Qt::AlignRight},
                                   {600, Qt::AlignRight}, {1000, Qt::AlignRight}, {2400, Qt::AlignHCenter}};

// A null value gives an empty cell. A double goes through toFloat before ShortestRealText, so it
// shows at float precision. Any other type uses QVariant's own text.
QString cellText(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return ShortestRealText(v.toFloat());
    return v.toString();
}

const QColor kPink(0xFF, 0xC0, 0xCB);

// The form's three buttons share this face and a 12-point SongFont; name becomes the object name.
QPushButton *pinkButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(SongFont(12));
    SetButtonFace(b, kPink);
    return b;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the minimise, maximise
// and close buttons, so the form closes through 退出 or Escape; WA_DeleteOnClose then frees it.
ScoreHistoryForm::ScoreHistoryForm(SessionState &state, QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state)
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("查看成绩"));
    setFixedSize(Twips(10770), Twips(7320));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    setPalette(pal);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lstv"));
    list_->setFont(SongFont(9));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The bottom 110 pixels are left for the title and buttons; showSubjects raises that to 146
    // when the subject row shows.
    list_->setGeometry(8, 8, width() - 16, height() - 110);
    // The last column takes what is left, so no strip of the form shows beside the headers.
    list_->header()->setStretchLastSection(true);
    // Any resize made outside fitColumns is taken as the user's. It sets userSizedColumns_, and
    // refresh then stops fitting widths until the column count changes.
    connect(list_->header(), &QHeaderView::sectionResized, this, [this] {
        if (!fittingColumns_)
            userSizedColumns_ = true;
    });
    // The note is a child of the viewport so it draws over the empty list; refresh shows it only
    // when there are no rows.
    emptyNote_ =
        new QLabel(QStringLiteral("还没有成绩记录。做完一次练习或测试，成绩就会列在这里。"), list_->viewport());
    emptyNote_->setObjectName(QStringLiteral("emptyHistoryNote"));
    emptyNote_->setFont(SongFont(12));
    emptyNote_->setAlignment(Qt::AlignCenter);
    emptyNote_->setGeometry(0, 16, list_->width(), 40);
    emptyNote_->hide();

    subjectLabel_ = new QLabel(QStringLiteral("考试科目："), this);
    subjectLabel_->setObjectName(QStringLiteral("SubjectFilterLabel"));
    subjectLabel_->setFont(SongFont(12));
    subjectFilter_ = new QComboBox(this);
    subjectFilter_->setObjectName(QStringLiteral("SubjectFilter"));
    subjectFilter_->setFont(SongFont(12));
    subjectLabel_->setBuddy(subjectFilter_);
    // At height()-138 the row starts just where the shortened list ends: 8 + (height()-146).
    subjectLabel_->setGeometry(12, height() - 138, 100, 30);
    subjectFilter_->setGeometry(112, height() - 138, 320, 30);
    subjectLabel_->hide();
    subjectFilter_->hide();
    // Only a user's choice emits activated, so the clear and setCurrentIndex inside showSubjects
    // do not re-enter refresh.
    connect(subjectFilter_, &QComboBox::activated, this, [this] {
        try {
            refresh();
        } catch (const DbError &e) {
            ShowError(this, state_.AppTitle, FailureMessage(QStringLiteral("无法读取成绩记录"), e.failure()));
        }
    });

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->setFont(HeiFont(21.75, true));
    title_->setAlignment(Qt::AlignCenter);
    QPalette titlePal = title_->palette();
    titlePal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    title_->setPalette(titlePal);
    title_->setGeometry(128, height() - 92, width() - 370, 76);

    auto *trendButton = pinkButton(this, QStringLiteral("Command3"), QStringLiteral("成绩走势"));
    trendButton->setGeometry(12, height() - 78, 108, 46);
    connect(trendButton, &QPushButton::clicked, this, [this] {
        try {
            ScoreTrendChart::open(state_, this);
        } catch (const DbError &e) {
            ShowError(this, state_.AppTitle, FailureMessage(QStringLiteral("无法读取成绩或题库"), e.failure()));
        }
    });

    auto *refreshButton = pinkButton(this, QStringLiteral("Command1"), QStringLiteral("刷新"));
    refreshButton->setGeometry(width() - 232, height() - 78, 100, 46);
    connect(refreshButton, &QPushButton::clicked, this, [this] {
        try {
            refresh();
        } catch (const DbError &e) {
            ShowError(this, state_.AppTitle, FailureMessage(QStringLiteral("无法读取成绩记录"), e.failure()));
        }
    });
    auto *exitButton = pinkButton(this, QStringLiteral("Command2"), QStringLiteral("退出"));
    exitButton->setGeometry(width() - 120, height() - 78, 100, 46);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    OnEscape(this, [this] { close(); });
}

// The subjects are reread before the chosen one is taken from the filter, so the filter's items
// and visibility match the data. Item 0 yields an empty subject.
void ScoreHistoryForm::refresh()
{
    title_->setText(state_.AppTitle);
    showSubjects(ReadScoreSubjects(state_));
    // Item 0 is every subject.
    const QString subject = subjectFilter_->currentIndex() > 0 ? subjectFilter_->currentText() : QString();
    const QueryResult result = ReadScoreHistory(state_, subject);

    list_->clear();
    const int looks = int(std::size(kColumnLooks));
    // A different number of columns makes the dragged widths meaningless, so they are forgotten;
    // with the same count they are kept.
    if (list_->columnCount() != result.columns.size()) {
        list_->setColumnCount(result.columns.size());
        userSizedColumns_ = false;
    }
    list_->setHeaderLabels(result.columns);
    for (int c = 0; c < result.columns.size() && c < looks; ++c)
        list_->headerItem()->setTextAlignment(c, kColumnLooks[c].align | Qt::AlignVCenter);
    QList<QTreeWidgetItem *> items;
    items.reserve(result.rows.size());
    for (const QVariantList &row : result.rows) {
        auto *item = new QTreeWidgetItem;
        for (int c = 0; c < row.size(); ++c) {
            item->setText(c, cellText(row[c]));
            item->setToolTip(c, item->text(c)); // narrow columns cut long texts
            if (c < looks)
                item->setTextAlignment(c, kColumnLooks[c].align | Qt::AlignVCenter);
        }
        items << item;
    }
    list_->addTopLevelItems(items);
    emptyNote_->setVisible(items.isEmpty());
    if (!userSizedColumns_) // widths the user dragged stay
        fitColumns();
}

// With one 考试科目 the list shows it all; with several the user may narrow it to one of them.
void ScoreHistoryForm::showSubjects(const QStringList &subjects)
{
    const bool several = subjects.size() > 1;
    const QString chosen = subjectFilter_->currentIndex() > 0 ? subjectFilter_->currentText() : QString();
    subjectFilter_->clear();
    subjectFilter_->addItem(QStringLiteral("全部科目"));
    subjectFilter_->addItems(subjects);
    // The earlier choice is kept by its text. For example, 'B' chosen from ['A','B'] is index 2
    // and stays index 2 after an unchanged reread; if it has gone, indexOf gives -1 and +1 falls
    // back to index 0, 全部科目.
    subjectFilter_->setCurrentIndex(std::max(0, int(subjects.indexOf(chosen)) + 1));
    subjectLabel_->setVisible(several);
    subjectFilter_->setVisible(several);
    // The list loses 36 pixels to make room for the subject row.
    list_->setGeometry(8, 8, width() - 16, height() - (several ? 146 : 110));
}

// The starting widths scaled to the list's width; a column whose texts need more takes it
// from the columns that have room to spare.
void ScoreHistoryForm::fitColumns()
{
    const int count = std::min(list_->columnCount(), int(std::size(kColumnLooks)));
    if (count == 0)
        return;
    // The scroll bar's width is always subtracted, so the columns still fit when it appears.
    const int room = list_->width() - 2 * list_->frameWidth() - list_->verticalScrollBar()->sizeHint().width();
    double designTotal = 0;
    for (int c = 0; c < count; ++c)
        designTotal += kColumnLooks[c].twips;
    std::vector<double> widths(count), needed(count);
    double shortfall = 0, spare = 0;
    for (int c = 0; c < count; ++c) {
        // Each column is worked out as design width × room / total design width, and the columns
        // are then evened out. For example, two columns of 1000 with room 400 start at 200 each.
        // If they need 260 and 100, then shortfall = 60, spare = 100 and moved = 60. Column 0
        // gains 60 to reach 260, column 1 loses 100 × 60/100 = 60 to reach 140, and the total
        // stays 400.
        widths[c] = kColumnLooks[c].twips * room / designTotal;
        int text = list_->header()->fontMetrics().horizontalAdvance(list_->headerItem()->text(c));
        for (int row = 0; row < list_->topLevelItemCount(); ++row)
            text = std::max(text, list_->fontMetrics().horizontalAdvance(list_->topLevelItem(row)->text(c)));
        needed[c] = text + 14; // the cell's margins
        shortfall += std::max(0.0, needed[c] - widths[c]);
        spare += std::max(0.0, widths[c] - needed[c]);
    }
    // If either shortfall or spare is zero, moved is zero and the scaled widths stand, which also
    // keeps the divisions below from dividing by zero. If shortfall is larger than spare, the
    // roomy columns shrink exactly to what they need.
    const double moved = std::min(shortfall, spare);
    // setColumnWidth emits sectionResized, and this flag keeps those calls from counting as the
    // user's.
    fittingColumns_ = true;
    for (int c = 0; c < count; ++c) {
        if (moved > 0 && needed[c] > widths[c])
            widths[c] += (needed[c] - widths[c]) * moved / shortfall;
        else if (moved > 0)
            widths[c] -= (widths[c] - needed[c]) * moved / spare;
        list_->setColumnWidth(c, qRound(widths[c]));
    }
    fittingColumns_ = false;
}

} // namespace tiku
