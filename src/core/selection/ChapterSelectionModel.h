#pragma once
// What the chapter selection holds and decides: the bank's counts, the chosen chapter,
// answer-history filter and types, the live counts, and the plan of the session it launches.
// The screen shows these numbers and forwards the user's choices.

#include "selection/DueCounts.h"
#include "store/HistoryTally.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tiku {

struct SessionState;

class ChapterSelectionModel {
public:
    explicit ChapterSelectionModel(SessionState &state) : s_(state) {}

    // Opens the bank, counts it and reads its chapters, then chooses all chapters, the first
    // filter and every type. Every later count comes from what opening read. Throws DbError.
    void open();

    int bankTotal() const { return bankTotal_; }
    int doneCount() const { return doneCount_; }
    int masteredCount() const { return masteredCount_; }
    // Questions due for review today, over every type, in chapter `chapter` (0: the bank).
    int dueCount(int chapter) const { return due_.count(chapter); }
    // Captions of the chapter options; the first is all chapters. After opening it carries the bank's total.
    const QStringList &chapterCaptions() const { return captions_; }
    // "全部试题（590）": the first caption as it reads once opened.
    static QString counted(const QString &text, int n);

    void chooseChapter(int index);
    void chooseHistory(int option);
    void setTypeTicked(int typeIndex, bool ticked);

    int chapter() const { return chapter_; }
    int history() const { return history_; }
    bool typeTicked(int typeIndex) const { return ticked_[typeIndex]; }
    // Questions of the chosen chapter (or the bank) before any history filter.
    int chapterTotal() const { return chapterTotal_; }
    // Per type under the chosen chapter and filter: BankTypeCount.
    const std::array<int, 5> &typeCounts() const;
    // The sum over the ticked types.
    int selectedCount() const { return selectedCount_; }
    // The title a chapter session will carry.
    const QString &pendingTitle() const { return pendingTitle_; }

    // Fixes the plan of a chapter practice or test ("章节练习", "章节测试") from the ticked types;
    // false, with the plan at 0, when it holds no question.
    bool planChapterSession(const QString &mode);
    // The mock exam plans over the whole bank; its plan comes from the settings.
    void planMockExam();

    int markedCount() const;
    int markedChoiceCount() const;
    // Both write the bank and count it again. Throw DbError.
    void clearMarks();
    // Deletes the marked choice and true/false questions.
    void deleteMarkedChoices();

private:
    void readCounts();
    void readDue();
    // The Julian day of the session's clock.
    qint64 todayNow() const;
    // Of the chosen chapter and filter.
    int count(int typeIndex) const;
    void recount();

    SessionState &s_;
    int bankTotal_ = 0, doneCount_ = 0, masteredCount_ = 0, chapterTotal_ = 0, selectedCount_ = 0;
    int chapter_ = 0, history_ = 0;
    std::array<bool, 5> ticked_{true, true, true, true, true};
    QStringList captions_;
    QString pendingTitle_;
    HistoryCounts counts_;
    qint64 today_ = 0;
    DueCounts due_;
};

} // namespace tiku
