#pragma once
// The score history: every finished session, newest first.

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace tiku {

struct SessionState;

class ScoreHistoryForm : public QWidget {
    Q_OBJECT
public:
    ScoreHistoryForm(SessionState &state, QWidget *owner);

    // Rebuilds the list from score.dat. Throws DbError.
    void refresh();

private:
    void fitColumns();

    SessionState &state_;
    QTreeWidget *list_;
    QLabel *title_;
    QLabel *emptyNote_;
    bool userSizedColumns_ = false;
    bool fittingColumns_ = false;
};

} // namespace tiku
