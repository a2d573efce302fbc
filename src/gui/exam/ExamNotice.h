#pragma once
// The exam notice (考生须知) before a mock exam: subject, time, the plan per type and the total.
// It leads to the exam settings or starts the exam.

#include <QWidget>

namespace tiku {

struct SessionState;

class ExamNotice : public QWidget {
    Q_OBJECT
public:
    // Limits the plan to the bank and shows it.
    explicit ExamNotice(SessionState &state);

signals:
    void settingsRequested();
    // The plan holds questions; the session title and TotalPlanned are set for the draw.
    void examStartRequested();
    // The close box: back to where the notice was opened from.
    void backRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void start();

    SessionState &state_;
};

} // namespace tiku
