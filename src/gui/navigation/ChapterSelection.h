#pragma once
// The chapter selection: narrows the bank by chapter, answer history and type, with live
// counts, and launches a practice, a chapter test or the mock exam.

#include "selection/SelectionCounts.h"

#include <QWidget>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace tiku {

struct SessionState;
class Navigator;
class ClickableLabel;

class ChapterSelection : public QWidget {
    Q_OBJECT
public:
    ChapterSelection(SessionState &state, Navigator &navigator);

    // Opens the bank and fills the screen. Throws DbError.
    void load();

    // Values kept while the screen is open.
    int BankTotal = 0, DoneCount = 0, MasteredCount = 0, ChapterTotal = 0, SelectedCount = 0;
    QString PendingTitle;

private:
    void addChapterRow(int index, const QString &caption);
    void chooseChapter(int index);
    void chooseHistory(int index);
    void typeToggled(int index, bool ticked);
    void countAndRelabel();
    void relabelTypes();
    void writeSelectedCount();
    void hideAbsentTypes();
    void launchChapterSession(const QString &mode);
    void launchMockExam();
    void clearMarks();
    void deleteMarked();
    void backToMenu();

    SessionState &state_;
    Navigator &navigator_;
    std::unique_ptr<SelectionCounts> counts_;
    QLabel *label1_;
    QWidget *chapterRows_;
    QVBoxLayout *chapterLayout_;
    QButtonGroup *chapterGroup_;
    QButtonGroup *historyGroup_;
    std::vector<QRadioButton *> option2_;
    std::vector<ClickableLabel *> label5_;
    std::vector<ClickableLabel *> label6_;
    std::array<QCheckBox *, 5> typeBoxes_{};
    std::array<QLabel *, 5> label4_{};
};

} // namespace tiku
