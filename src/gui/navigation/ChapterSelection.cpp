#include "navigation/ChapterSelection.h"

#include "appearance/Artwork.h"
#include "appearance/ButtonFace.h"
#include "appearance/Fonts.h"
#include "export/ExportSelection.h"
#include "platform/ClickableLabel.h"
#include "platform/EscapeKey.h"
#include "platform/FocusCaption.h"
#include "platform/MessageBox.h"
#include "platform/FailureMessage.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tiku {

namespace {

QString counted(const QString &text, int n)
{
    return ChapterSelectionModel::counted(text, n);
}

const QString kSelectedPrefix = QStringLiteral("当前您挑选的试题数为：");
// Ten filters and five types fit in the column's panel.
constexpr int kRowHeight = 23;
constexpr int kRightColumn = 358;

void setTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

} // namespace

ChapterSelection::ChapterSelection(SessionState &state)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state), model_(state)
{
    setObjectName(QStringLiteral("Selfzcs"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("智能选题——挑选试题"));
    setFixedSize(Twips(9375), Twips(7665));
    setFont(SongFont(12));

    auto *background = new QLabel(this);
    background->setPixmap(artwork::SelectionBackground(size()));
    background->setGeometry(rect());

    selectedCountLabel_ = new QLabel(this);
    selectedCountLabel_->setObjectName(QStringLiteral("Label1"));
    selectedCountLabel_->setFont(HeiFont(14.25, true));
    selectedCountLabel_->setAlignment(Qt::AlignCenter);
    setTextColor(selectedCountLabel_, Qt::red);
    selectedCountLabel_->setGeometry(0, 12, width(), 34);

    // Chapters: as many rows as the bank has, scrolling when they do not fit.
    auto *scroll = chapterList_ = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ChapterList"));
    scroll->setGeometry(20, 68, kRightColumn - 36, height() - 162);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Long captions wrap: a sideways bar would cover the last row.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    chapterRows_ = new QWidget;
    chapterRows_->setFont(SongFont(12));
    chapterLayout_ = new QVBoxLayout(chapterRows_);
    chapterLayout_->setContentsMargins(6, 4, 6, 4);
    chapterLayout_->setSpacing(Twips(65));
    chapterLayout_->addStretch();
    scroll->setWidget(chapterRows_);
    chapterGroup_ = new QButtonGroup(this);
    connect(chapterGroup_, &QButtonGroup::idToggled, this, [this](int index, bool on) {
        if (on) {
            chooseChapter(index);
            chosenByToggle_ = true;
        }
    });
    // A click on the chapter already chosen chooses it again: its caption may carry the count by now.
    connect(chapterGroup_, &QButtonGroup::idClicked, this, [this](int index) {
        if (!std::exchange(chosenByToggle_, false))
            chooseChapter(index);
    });
    addChapterRow(0, QStringLiteral("全部试题"));

    // Answer-history filters.
    historyGroup_ = new QButtonGroup(this);
    connect(historyGroup_, &QButtonGroup::idToggled, this, [this](int index, bool on) {
        if (on)
            chooseHistory(index);
    });
    for (int j = 0; j < kFilterOptionCount; ++j) {
        const int top = 70 + j * kRowHeight;
        auto *option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(j));
        option->setGeometry(kRightColumn + 14, top, 22, kRowHeight);
        historyGroup_->addButton(option, j);
        auto *label = new ClickableLabel(this);
        label->setObjectName(QStringLiteral("Label6(%1)").arg(j));
        label->setText(historyrules::label(j));
        label->setGeometry(kRightColumn + 38, top, width() - kRightColumn - 58, kRowHeight);
        label->setCursor(Qt::ArrowCursor);
        connect(label, &ClickableLabel::clicked, option, [option] { option->setChecked(true); });
        ShowFocusOnCaption(option, label);
        historyLabels_.push_back(label);
    }

    // Question types, all ticked.
    for (int t = 0; t < 5; ++t) {
        const int top = 70 + (kFilterOptionCount + t) * kRowHeight + 6;
        auto *box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Check%1").arg(t + 1));
        box->setChecked(true);
        box->setGeometry(kRightColumn + 14, top, 22, kRowHeight);
        connect(box, &QCheckBox::toggled, this, [this, t](bool on) { typeToggled(t, on); });
        typeBoxes_[t] = box;
        // A click on the type's name ticks its box, as on the box itself.
        auto *label = new ClickableLabel(this);
        label->setObjectName(QStringLiteral("Label4(%1)").arg(t));
        label->setCursor(Qt::ArrowCursor);
        label->setGeometry(kRightColumn + 38, top, width() - kRightColumn - 58, kRowHeight);
        connect(label, &ClickableLabel::clicked, box, &QCheckBox::click);
        ShowFocusOnCaption(box, label);
        typeLabels_[t] = label;
    }

    const auto launchButton = [this](const QString &name, const QString &text, int left) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(left, height() - 86, Twips(1335), Twips(735));
        SetButtonFace(b, QColor(0xC0, 0xFF, 0xC0));
        return b;
    };
    connect(launchButton("Command3", QStringLiteral("全真模拟"), 40), &QPushButton::clicked, this,
            &ChapterSelection::launchMockExam);
    connect(launchButton("Command1", QStringLiteral("章节测试"), 150), &QPushButton::clicked, this,
            [this] { launchChapterSession(QStringLiteral("章节测试")); });
    connect(launchButton("Command2", QStringLiteral("章节练习"), 260), &QPushButton::clicked, this,
            [this] { launchChapterSession(QStringLiteral("章节练习")); });

    const auto commandLabel = [this](const QString &name, const QString &text, int left) {
        auto *l = new ClickableLabel(this);
        l->setObjectName(name);
        l->setText(text);
        l->setFont(HeiFont(14.25, true));
        setTextColor(l, Qt::red);
        l->setGeometry(left, height() - 30, 200, 26);
        l->makeCommand();
        return l;
    };
    connect(commandLabel("Label3", QStringLiteral("清除试题上的标记"), 40), &ClickableLabel::clicked, this,
            &ChapterSelection::clearMarks);
    connect(commandLabel("Label2", QStringLiteral("删除标记过的试题"), 250), &ClickableLabel::clicked, this,
            &ChapterSelection::deleteMarked);

    auto *exportLink = commandLabel("Label7", QStringLiteral("导出所选试题…"), kRightColumn + 14);
    exportLink->setGeometry(kRightColumn + 14, height() - 74, width() - kRightColumn - 60, 26);
    exportLink->setToolTip(QStringLiteral("把当前挑选的试题连同答案、解析和您的做题记录写成 PDF（错题本）"));
    connect(exportLink, &ClickableLabel::clicked, this, [this] { ExportSelectionPdf(this, state_, model_); });

    auto *back = new ClickableLabel(this);
    back->setObjectName(QStringLiteral("Image1"));
    back->setPixmap(artwork::BackArrow(Twips(480)));
    back->setToolTip(QStringLiteral("返回主菜单"));
    back->setGeometry(width() - Twips(480) - 12, height() - Twips(480) - 10, Twips(480), Twips(480));
    back->makeCommand();
    connect(back, &ClickableLabel::clicked, this, &ChapterSelection::backToMenu);
    OnEscape(this, [this] { backToMenu(); });
}

void ChapterSelection::addChapterRow(int index, const QString &caption)
{
    auto *row = new QWidget(chapterRows_);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *option = new QRadioButton(row);
    option->setObjectName(QStringLiteral("Option2(%1)").arg(index));
    chapterGroup_->addButton(option, index);
    auto *label = new ClickableLabel(row);
    label->setObjectName(QStringLiteral("Label5(%1)").arg(index));
    label->setText(caption);
    label->setCursor(Qt::ArrowCursor);
    // A caption longer than the list wraps onto a second line.
    label->setWordWrap(true);
    label->setToolTip(caption);
    label->setFont(SongFont(12)); // the transparent scroll area's style would otherwise reset it
    QSizePolicy wraps(QSizePolicy::Expanding, QSizePolicy::Preferred);
    wraps.setHeightForWidth(true);
    label->setSizePolicy(wraps);
    connect(label, &ClickableLabel::clicked, option, &QRadioButton::click);
    ShowFocusOnCaption(option, label);
    layout->addWidget(option, 0, Qt::AlignVCenter);
    layout->addWidget(label, 1);
    chapterLayout_->insertWidget(chapterLayout_->count() - 1, row);
    chapterOptions_.push_back(option);
    chapterCaptions_.push_back(label);
}

void ChapterSelection::load()
{
    model_.open();
    hideAbsentTypes();
    setWindowTitle(QStringLiteral("智能筛选试题--%1 共%2题 已做过%3题 已掌握%4题 %5")
                       .arg(state_.Bank.title)
                       .arg(model_.bankTotal())
                       .arg(model_.doneCount())
                       .arg(model_.masteredCount())
                       .arg(state_.AppTitle));
    const QStringList &captions = model_.chapterCaptions();
    for (int i = 1; i < captions.size(); ++i)
        addChapterRow(i, captions[i]);
    chapterCaptions_[0]->setText(captions[0]);
    {
        // Chosen by the model as it opened: nothing to count again.
        const QSignalBlocker quietChapters(chapterGroup_), quietHistory(historyGroup_);
        chapterOptions_[0]->setChecked(true);
        historyGroup_->button(0)->setChecked(true);
    }
    showCounts();
}

// Rows of absent types are hidden once, here, and the rows below them move up.
void ChapterSelection::hideAbsentTypes()
{
    const auto moveRow = [this](int to, int from) {
        typeBoxes_[to]->move(typeBoxes_[to]->x(), typeBoxes_[from]->y());
        typeLabels_[to]->move(typeLabels_[to]->x(), typeLabels_[from]->y());
    };
    const std::array<int, 5> &present = model_.typeCounts();
    if (present[2] == 0) {
        typeBoxes_[2]->hide();
        typeLabels_[2]->hide();
        moveRow(4, 3);
        moveRow(3, 2);
    }
    if (present[3] == 0) {
        typeBoxes_[3]->hide();
        typeLabels_[3]->hide();
        moveRow(4, 3);
    }
    if (present[4] == 0) {
        typeBoxes_[4]->hide();
        typeLabels_[4]->hide();
    }
}

void ChapterSelection::replan()
{
    model_.chooseHistory(model_.history());
    chooseChapter(model_.chapter());
}

void ChapterSelection::chooseChapter(int index)
{
    model_.chooseChapter(index);
    showCounts();
    // Chosen with the arrow keys, the row may lie below the list's edge.
    chapterList_->ensureWidgetVisible(chapterOptions_[index]->parentWidget(), 0, 0);
}

void ChapterSelection::chooseHistory(int index)
{
    model_.chooseHistory(index);
    showCounts();
}

void ChapterSelection::typeToggled(int index, bool ticked)
{
    model_.setTypeTicked(index, ticked);
    showCounts();
}

void ChapterSelection::showCounts()
{
    historyLabels_[0]->setText(counted(historyrules::label(0), model_.chapterTotal()));
    historyLabels_[kDueFilter]->setText(counted(historyrules::label(kDueFilter), model_.dueCount(model_.chapter())));
    for (int t = 0; t < 5; ++t)
        typeLabels_[t]->setText(counted(QString::fromUtf16(kSelectionTypeNames[t]), model_.typeCounts()[t]));
    selectedCountLabel_->setText(counted(kSelectedPrefix, model_.selectedCount()));
}

void ChapterSelection::launchChapterSession(const QString &mode)
{
    if (!model_.planChapterSession(mode)) {
        ShowInfo(this, state_.AppTitle, QStringLiteral("题目数量不能为零！"));
        return;
    }
    if (mode == u"章节练习")
        emit practiceRequested();
    else
        emit chapterTestRequested();
}

void ChapterSelection::launchMockExam()
{
    model_.planMockExam();
    emit mockExamRequested();
}

void ChapterSelection::clearMarks()
{
    const int n = model_.markedCount();
    ShowInfo(this, state_.AppTitle, counted(QStringLiteral("所选题库标记的总题数"), n));
    if (n == 0)
        return;
    if (!AskOkCancel(this, state_.AppTitle,
                     QStringLiteral("所选题库中标记的试题将被去掉所做标记，\n只是去掉标记，标记的试题并不会被删除。"),
                     Irreversible::Yes))
        return;
    model_.clearMarks();
    replan(); // the marked filter counts no more
    ShowInfo(this, state_.AppTitle, QStringLiteral("已经全部去掉本题库中试题的标注"));
}

void ChapterSelection::deleteMarked()
{
    int n = 0;
    try {
        n = model_.markedChoiceCount();
    } catch (const DbError &) {
    }
    ShowInfo(this, state_.AppTitle, counted(QStringLiteral("所选题库标记的总题数"), n));
    if (n == 0)
        return;
    if (!AskOkCancel(this, state_.AppTitle,
                     QStringLiteral("所选题库中标记的试题将彻底被删除，\n删除后试题将不能恢复，请慎重！"),
                     Irreversible::Yes))
        return;
    try {
        model_.deleteMarkedChoices();
    } catch (const DbError &e) {
        // Never claim a deletion that did not happen.
        ShowError(this, state_.AppTitle,
                  FailureMessage(QStringLiteral("删除标记过的试题没有成功，题库未作改动"), e.failure()));
        return;
    }
    replan();
    ShowInfo(this, state_.AppTitle, QStringLiteral("已经彻底删除本题库中标记的试题"));
}

void ChapterSelection::closeEvent(QCloseEvent *event)
{
    emit backRequested();
    QWidget::closeEvent(event);
}

void ChapterSelection::backToMenu()
{
    emit backRequested();
}

} // namespace tiku
