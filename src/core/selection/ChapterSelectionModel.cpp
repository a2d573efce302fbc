#include "selection/ChapterSelectionModel.h"

#include "selection/SelectionSql.h"
#include "session/Connections.h"
#include "session/SessionState.h"

namespace tiku {

namespace {
const QString kAllChapters = QStringLiteral("全部试题");
}

QString ChapterSelectionModel::counted(const QString &text, int n)
{
    return text + QStringLiteral("（") + QString::number(n) + QStringLiteral("）");
}

int ChapterSelectionModel::count(const QString &sql)
{
    return s_.BankConn->scalar(sql).toInt();
}

void ChapterSelectionModel::open()
{
    pendingTitle_ = s_.SessionTitle;
    s_.PracticeRightCount = 0;
    s_.PracticeAnsweredCount = 0;
    s_.ChapterFilter.clear();
    s_.HistoryFilter.clear();
    typeTotals_.clear();
    OpenBankDb(s_);
    const QString &table = s_.BankTable;
    bankTotal_ = count(selectionsql::countQuestions(table));
    doneCount_ = count(selectionsql::countAnswered(table));
    masteredCount_ = count(selectionsql::countMastered(table));
    captions_ = QStringList{kAllChapters};
    const QueryResult chapters = s_.BankConn->query(QStringLiteral("select zjh from zhang where tbn = ?"), {s_.BankCode});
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
    chapterTotal_ = index > 0 ? count(selectionsql::countOfChapter(s_.BankTable, index)) : bankTotal_;
    pendingTitle_ = s_.SessionTitle + captions_.value(index);
    s_.ChapterLabel = captions_.value(index);
    recount();
}

void ChapterSelectionModel::chooseHistory(int option)
{
    history_ = option;
    s_.HistoryFilter = selectionsql::historyFilter(option);
    recount();
}

const std::array<int, 5> &ChapterSelectionModel::typeTotalsOfChapter()
{
    auto found = typeTotals_.find(chapter_);
    if (found != typeTotals_.end())
        return found->second;
    std::array<int, 5> totals{};
    for (int t = 0; t < 5; ++t)
        totals[t] = count(selectionsql::countOfType(s_.BankTable, t, s_.ChapterFilter, QString()));
    return typeTotals_[chapter_] = totals;
}

void ChapterSelectionModel::recount()
{
    if (history_ == kNotMasteredFilter) {
        const std::array<int, 5> &totals = typeTotalsOfChapter();
        for (int t = 0; t < 5; ++t)
            s_.BankTypeCount[t] = totals[t] - count(selectionsql::countMasteredOfType(s_.BankTable, t, s_.ChapterFilter))
                                  - count(selectionsql::countRatelessOfType(s_.BankTable, t, s_.ChapterFilter));
    } else {
        for (int t = 0; t < 5; ++t)
            s_.BankTypeCount[t] = count(selectionsql::countOfType(s_.BankTable, t, s_.ChapterFilter, s_.HistoryFilter));
        if (history_ == 0)
            typeTotals_[chapter_] = s_.BankTypeCount;
    }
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
    for (int t = 0; t < 5; ++t)
        s_.BankTypeCount[t] = count(selectionsql::countOfType(s_.BankTable, t, QString(), QString()));
}

int ChapterSelectionModel::markedCount()
{
    return count(selectionsql::countMarked(s_.BankTable));
}

int ChapterSelectionModel::markedChoiceCount()
{
    return count(selectionsql::countMarkedChoices(s_.BankTable));
}

void ChapterSelectionModel::clearMarks()
{
    s_.BankConn->execute(selectionsql::clearMarks(s_.BankTable));
}

void ChapterSelectionModel::deleteMarkedChoices()
{
    typeTotals_.clear();
    s_.BankConn->execute(selectionsql::deleteMarkedChoices(s_.BankTable));
}

} // namespace tiku
