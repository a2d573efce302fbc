#pragma once
// The base of every suite that drives the whole program: a fresh program on the fixture
// folder before each test, closed after it, and short ways to the bank, the score history
// and the controls of a screen.

#include "platform/Database.h"
#include "support/TestSupport.h"

#include <QObject>

namespace tiku {
class Application;
class PracticeSession;
struct SessionState;
class TestSession;
} // namespace tiku

namespace tiku::test {

class GuiTestBase : public QObject {
    Q_OBJECT
public:
    explicit GuiTestBase(QString sourceDir = QStringLiteral(TIKU_FIXTURE_BANK)) : sourceDir_(std::move(sourceDir)) {}

protected:
    Application &app() const;
    SessionState &state() const;
    FixtureFolder &folder() const { return program_->folder; }

    QVariant bank(const QString &sql) const;
    void execBank(const QString &sql, const QVariantList &params = {}) const;
    QueryResult scores() const;
    // A named control of `screen`; the run fails loudly when there is none.
    static QWidget *w(QWidget *screen, const QString &name) { return requireChild<QWidget>(screen, name); }
    static QString text(QWidget *screen, const QString &name) { return shownText(screen, name); }
    // The practice or test `board` runs; the run fails loudly when it is no such board.
    static const PracticeSession &practiceOf(QWidget *board);
    static TestSession &testOf(QWidget *board);

protected slots:
    // Qt Test runs these around every test of a derived suite.
    void init();
    void cleanup();

private:
    QString sourceDir_;
    std::unique_ptr<ProgramUnderTest> program_;
};

} // namespace tiku::test
