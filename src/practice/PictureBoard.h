#pragma once
// The practice board with a picture pane across its top, for sessions that include
// calculation or comprehensive questions; these are answered by self-assessment.

#include "practice/PracticeBoard.h"

namespace tiku {

class PicturePane;

class PictureBoard : public PracticeBoard {
    Q_OBJECT
public:
    PictureBoard(SessionState &state, Navigator &navigator);

    void SmallPaneLayout();
    void LargePaneLayout();

protected:
    bool showQuestionOfType(int type) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct PaneLayout;
    void applyPaneLayout(const PaneLayout &layout);
    void ShowSelfAssessment();
    bool refuse(PicturePane *pane, int request);

    PicturePane *pane_;
    QLabel *label14_;
};

} // namespace tiku
