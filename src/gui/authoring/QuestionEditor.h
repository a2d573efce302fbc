#pragma once
// FormUp: corrects the question shown on a practice board — option texts, chapter, answer and
// explanation — and writes it back. It is left only by its two buttons.

#include "authoring/QuestionEdit.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tiku {

struct SessionState;

class QuestionEditor final : public QWidget {
    Q_OBJECT
public:
    // Reads the session's current question. Throws DbError.
    explicit QuestionEditor(SessionState &state);

    // The boxes as the user has left them.
    EditedQuestion edited() const;

signals:
    // The row was written: the board shows the question afresh.
    void saved();
    // Left without saving: the board is shown as it was.
    void leftWithoutSaving();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void LoadQuestionIntoEditor();
    void CollectEditorAnswer();
    void saveAndReturn();

    SessionState &state_;
    QuestionEdit edit_;
    QLabel *positionLabel_, *answerLabel_, *typeLabel_; // shown, never typed
    QPlainTextEdit *questionText_, *explanationEdit_;   // the question read-only
    QLineEdit *chapterEdit_;
    std::array<QLineEdit *, 5> optionEdits_{};
    std::array<QRadioButton *, 5> optionButtons_{};
    std::array<QCheckBox *, 5> tickBoxes_{};
    QButtonGroup *optionGroup_;
};

} // namespace tiku
