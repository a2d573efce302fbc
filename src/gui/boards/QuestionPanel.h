#pragma once
// The question as every answer board shows it: header line with the mark box, question
// text, option rows with option buttons or tick boxes, the explanation, and on the boards
// with a picture pane the pane and the title behind it. The boards decide what a choice
// means; the panel shows and reports.

#include "store/ColorScheme.h"
#include "store/QuestionRecord.h"

#include <QObject>
#include <QRect>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace tiku {

class BoardFrame;
class ClickableLabel;
class PicturePane;
class ScrollingLabel;
struct SessionState;

class QuestionPanel : public QObject {
    Q_OBJECT
public:
    // The pane's height and the tops that move with it, in canvas units.
    struct PaneLayout {
        double paneHeight, headerTop, markTop, firstRowTop, secondRowTop;
        bool coversQuestion = false; // the pane reaches over the question panel
        double verdictTop = 3120;    // the right and wrong marks, where a board has them
    };
    // Case questions under the large pane, on every board that has one; the marks stand
    // beside the two answer rows, where the pane does not hide them.
    static constexpr PaneLayout kCasePane{5000, 5305.647, 5305.647, 5787.072, 6438.496, true, 5902};

    QuestionPanel(BoardFrame &board, SessionState &state, bool withPicturePane);

    // Header, mark, question text and option rows of `q`, every option cleared on the
    // option background. Writes nothing. The explanation is left as it is.
    void showQuestion(const QuestionRecord &q);
    // The picture of the current row in the pane, or the pane hidden; true when it is shown.
    bool showPicture();
    // Gives the pane and the rows below it `layout`, which holds until the next question.
    // The question panel is hidden under a shown pane that covers it, lest its edges show
    // beside the pane.
    void layOutPane(const PaneLayout &layout);
    // After the board's proportional layout or a change of font: the question on display
    // arranged again as it was shown.
    void relayOut();

    bool answersWithTicks() const { return ticks_; }
    bool optionShown(int index) const;
    void setOptionBackground(int index, uint32_t bgr);
    // Every shown option back on the option background.
    void resetOptionBackgrounds();
    // Each option background that shows a colour of `was` takes the same role's colour of the current scheme.
    void recolorOptionBackgrounds(const ColorScheme &was);
    // Selects an option button without reporting it; the option is scrolled into view.
    void selectOption(int index);
    void setTicked(int index, bool ticked);
    bool ticked(int index) const;
    // The answer the controls show: the ticked digits from A to E, or the selected button's digit; "" for none.
    QString shownAnswer() const;
    void setExplanation(const QString &text);
    void setMarkChecked(bool marked);
    // The board's right and wrong marks, which stand beside the question or the answer rows.
    void setVerdictMarks(std::vector<QWidget *> marks) { verdictMarks_ = std::move(marks); }

    // The labels whose font the size list and the bold box change.
    std::vector<QWidget *> textLabels() const;

    PicturePane *pane() const { return pane_; }
    QLabel *header() const { return header_; }
    QCheckBox *markBox() const { return markBox_; }
    QLabel *panelBackground() const { return questionBackground_; }
    ScrollingLabel *questionText() const { return questionText_; }
    ScrollingLabel *explanation() const { return explanation_; }
    ClickableLabel *optionText(int index) const { return optionTexts_[index]; }
    QRadioButton *optionButton(int index) const { return optionButtons_[index]; }
    QCheckBox *tickBox(int index) const { return tickBoxes_[index]; }

signals:
    void optionTextClicked(int index);
    void optionButtonClicked(int index);
    void tickBoxClicked(int index);
    void markToggled(bool marked);

private:
    void showRows(int count, bool ticks);
    void applyPaneLayout();
    // Each option row as high as its wrapped text needs, pushing the rows below it down;
    // its button on the text's first line. Rows that do not fit above the buttons scroll.
    void arrangeOptionRows();
    // The option rows stacked from their places at `textWidth`, in board coordinates, and the
    // bottom of the last one shown.
    std::pair<std::array<QRect, 5>, int> stackOptionRows(int textWidth) const;
    // The explanation in whole lines.
    void fitExplanation();
    bool refusePaneRequest(int request);

    BoardFrame &board_;
    SessionState &state_;
    bool ticks_ = false;
    bool settingByProgram_ = false; // a box set by the program reports nothing
    QLabel *header_, *questionBackground_;
    QLabel *paneTitle_ = nullptr;
    ScrollingLabel *questionText_, *explanation_;
    QCheckBox *markBox_;
    QScrollArea *optionArea_;
    QWidget *optionRows_;
    std::array<ClickableLabel *, 5> optionTexts_{};
    std::array<QRadioButton *, 5> optionButtons_{};
    std::array<QCheckBox *, 5> tickBoxes_{};
    QButtonGroup *optionGroup_;
    PicturePane *pane_ = nullptr;
    std::optional<PaneLayout> paneLayout_;
    std::vector<QWidget *> verdictMarks_;
};

} // namespace tiku
