#pragma once
// The chapter selection: narrows the bank by chapter, answer history and type, with live
// counts, and launches a practice, a chapter test or the mock exam.

#include "selection/ChapterSelectionModel.h"

#include <QWidget>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;

namespace tiku {

struct SessionState;
class ClickableLabel;

class ChapterSelection : public QWidget {
    Q_OBJECT
public:
    explicit ChapterSelection(SessionState &state);

    // Opens the bank and fills the screen. Throws DbError.
    void load();

    const ChapterSelectionModel &model() const { return model_; }
    // The choices on the screen planned and counted again: back from the mock exam's notice,
    // which planned over the whole bank, or after the marks changed.
    void replan();

signals:
    // The session is planned in the state.
    void practiceRequested();
    void chapterTestRequested();
    void mockExamRequested();
    void backRequested();

protected:
    // The close box leads back to the main menu, as the back picture does.
    void closeEvent(QCloseEvent *event) override;

private:
    void addChapterRow(int index, const QString &caption);
    void chooseChapter(int index);
    void chooseHistory(int index);
    void typeToggled(int index, bool ticked);
    void showCounts();
    void hideAbsentTypes();
    void launchChapterSession(const QString &mode);
    void launchMockExam();
    void clearMarks();
    void deleteMarked();
    void backToMenu();

    SessionState &state_;
    ChapterSelectionModel model_;
    QLabel *selectedCountLabel_;
    QScrollArea *chapterList_;
    QWidget *chapterRows_;
    QVBoxLayout *chapterLayout_;
    QButtonGroup *chapterGroup_;
    QButtonGroup *historyGroup_;
    std::vector<QRadioButton *> chapterOptions_;
    std::vector<ClickableLabel *> chapterCaptions_;
    std::vector<ClickableLabel *> historyLabels_;
    std::array<QCheckBox *, 5> typeBoxes_{};
    std::array<ClickableLabel *, 5> typeLabels_{};
    bool chosenByToggle_ = false; // the click that follows has chosen its chapter already
};

} // namespace tiku
