#pragma once
// The score history: every finished session, newest first; with several 考试科目, those of one of them.

#include <QWidget>

class QComboBox;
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
    void showSubjects(const QStringList &subjects);

    SessionState &state_;
    QTreeWidget *list_;
    QLabel *title_;
    QLabel *emptyNote_;
    QLabel *subjectLabel_;
    QComboBox *subjectFilter_;
    bool userSizedColumns_ = false;
    bool fittingColumns_ = false;
};

} // namespace tiku
