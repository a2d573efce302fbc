#pragma once
// The practice board with a picture pane across its top, for sessions that include
// calculation or comprehensive questions; these are answered by self-assessment.

#include "practice/PracticeBoard.h"

namespace tiku {

class PicturePane;

class PictureBoard : public PracticeBoard {
    Q_OBJECT
public:
    // The pane's height and the tops that move with it, in canvas units.
    struct PaneLayout {
        double paneHeight, headerTop, markTop, firstRowTop, secondRowTop, firstButtonTop, secondButtonTop;
    };

    PictureBoard(SessionState &state, Navigator &navigator);

    void SmallPaneLayout();
    void LargePaneLayout();

protected:
    bool showQuestionOfType(int type) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyPaneLayout(const PaneLayout &layout);
    void ShowSelfAssessment();
    // The pane's content may not leave the board: every request is refused, copy and cut with a word.
    bool refuse(int request);

    PicturePane *pane_;
    QLabel *label14_;
};

} // namespace tiku
