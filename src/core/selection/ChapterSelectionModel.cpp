#include "selection/ChapterSelectionModel.h"

#include "memory/MemoryFold.h"
#include "selection/SelectionSql.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/QuestionType.h"

namespace tiku {

namespace {
const QString kAllChapters = QStringLiteral("全部试题");
}

QString ChapterSelectionModel::counted(const QString &text, int n)
{
    return text + QStringLiteral("（") + QString::number(n) + QStringLiteral("）");
}

void ChapterSelectionModel::open()
{
    pendingTitle_ = s_.SessionTitle;
    s_.ChapterFilter.clear();
    s_.HistoryFilter.clear();
    s_.PracticeOrder.clear();
    OpenBankDb(s_);
    readCounts();
    captions_ = QStringList{kAllChapters};
    const QueryResult chapters = s_.BankConn->query(selectionsql::chapterCaptions(), {s_.Bank.code});
    for (const QVariantList &row : chapters.rows)
        captions_ << row.at(0).toString();
    ticked_.fill(true);
    history_ = 0;
    chooseChapter(0);
    // Chosen once as "全部试题", the first option then carries the bank's total.
    captions_[0] = counted(kAllChapters, bankTotal_);
}

void ChapterSelectionModel::chooseChapter(int index)
{
    chapter_ = index;
    s_.ChapterFilter = selectionsql::chapterFilter(index);
    chapterTotal_ = counts_.count(index, 0);
    pendingTitle_ = s_.SessionTitle + captions_.value(index);
    s_.ChapterLabel = captions_.value(index);
    recount();
}

void ChapterSelectionModel::chooseHistory(int option)
{
    history_ = option;
    if (option == kDueFilter && todayNow() != today_)
        readDue(); // the day turned since the counts were read
    s_.HistoryFilter = selectionsql::historyFilter(option, s_.Bank.table, today_);
    s_.PracticeOrder = selectionsql::practiceOrder(option, s_.Bank.table, today_);
    recount();
}

void ChapterSelectionModel::readCounts()
{
    counts_ = HistoryCounts::Read(*s_.BankConn, s_.Bank.table);
    bankTotal_ = counts_.count(0, 0);
    doneCount_ = counts_.count(0, kAnsweredFilter);
    masteredCount_ = bankTotal_ - counts_.count(0, kNotMasteredFilter);
    readDue();
}

qint64 ChapterSelectionModel::todayNow() const
{
    const QDateTime now = s_.Clock->now();
    return memory::DayOf(now.toSecsSinceEpoch(), now.offsetFromUtc());
}

void ChapterSelectionModel::readDue()
{
    today_ = todayNow();
    due_ = DueCounts::Read(*s_.BankConn, s_.Bank.table, today_);
}

int ChapterSelectionModel::count(int typeIndex) const
{
    return history_ == kDueFilter ? due_.count(chapter_, typeIndex) : counts_.count(chapter_, typeIndex, history_);
}

void ChapterSelectionModel::recount()
{
    for (int t = 0; t < 5; ++t)
        s_.BankTypeCount[t] = count(t);
    selectedCount_ = 0;
    for (int t = 0; t < 5; ++t)
        if (ticked_[t])
            selectedCount_ += s_.BankTypeCount[t];
}

void ChapterSelectionModel::setTypeTicked(int typeIndex, bool ticked)
{
    if (ticked_[typeIndex] == ticked)
        return;
    ticked_[typeIndex] = ticked;
    selectedCount_ += ticked ? s_.BankTypeCount[typeIndex] : -s_.BankTypeCount[typeIndex];
}

const std::array<int, 5> &ChapterSelectionModel::typeCounts() const
{
    return s_.BankTypeCount;
}

bool ChapterSelectionModel::planChapterSession(const QString &mode)
{
    s_.IsFullExam = false;
    s_.SessionMode = mode;
    s_.SessionTitle = pendingTitle_;
    s_.TotalPlanned = 0;
    for (int t = 0; t < 5; ++t) {
        s_.PlanCount[t] = ticked_[t] ? s_.BankTypeCount[t] : 0;
        s_.TotalPlanned += s_.PlanCount[t];
    }
    return s_.TotalPlanned > 0;
}

void ChapterSelectionModel::planMockExam()
{
    s_.IsFullExam = true;
    s_.SessionMode = QStringLiteral("全真模拟");
    s_.ChapterLabel = kAllChapters;
    s_.ChapterFilter.clear();
    s_.HistoryFilter.clear();
    s_.PracticeOrder.clear();
    for (int t = 0; t < 5; ++t)
        s_.BankTypeCount[t] = counts_.count(0, t, 0);
}

int ChapterSelectionModel::markedCount() const
{
    return counts_.count(0, kMarkedFilter);
}

int ChapterSelectionModel::markedChoiceCount() const
{
    int n = 0;
    for (QuestionType type : {QuestionType::SingleChoice, QuestionType::MultipleChoice, QuestionType::TrueFalse})
        n += counts_.count(0, *typeIndex(typeCode(type)), kMarkedFilter);
    return n;
}

void ChapterSelectionModel::clearMarks()
{
    s_.BankConn->execute(selectionsql::clearMarks(s_.Bank.table));
    readCounts();
    chooseChapter(chapter_);
}

void ChapterSelectionModel::deleteMarkedChoices()
{
    s_.BankConn->execute(selectionsql::deleteMarkedChoices(s_.Bank.table));
    readCounts();
    chooseChapter(chapter_);
}

} // namespace tiku
