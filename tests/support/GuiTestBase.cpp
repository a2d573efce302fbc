#include "support/GuiTestBase.h"

#include "exam/TestBoard.h"
#include "navigation/Application.h"
#include "practice/PracticeBoard.h"

namespace tiku::test {

void GuiTestBase::init()
{
    program_ = std::make_unique<ProgramUnderTest>(sourceDir_);
}

void GuiTestBase::cleanup()
{
    program_.reset();
}

Application &GuiTestBase::app() const
{
    if (!program_)
        failLoudly(QStringLiteral("no program is running"));
    return *program_->app;
}

const PracticeSession &GuiTestBase::practiceOf(QWidget *board)
{
    const auto *practice = dynamic_cast<PracticeBoard *>(board);
    if (!practice)
        failLoudly(QStringLiteral("%1 is not a practice board").arg(board ? board->objectName() : "nothing"));
    return practice->session();
}

TestSession &GuiTestBase::testOf(QWidget *board)
{
    const auto *test = dynamic_cast<TestBoard *>(board);
    if (!test)
        failLoudly(QStringLiteral("%1 is not a test board").arg(board ? board->objectName() : "nothing"));
    return *test->session();
}

SessionState &GuiTestBase::state() const
{
    return app().state();
}

QVariant GuiTestBase::bank(const QString &sql) const
{
    return DbConnection(folder().dataPath(QStringLiteral("test.dat"))).scalar(sql);
}

void GuiTestBase::execBank(const QString &sql, const QVariantList &params) const
{
    DbConnection(folder().dataPath(QStringLiteral("test.dat"))).execute(sql, params);
}

QueryResult GuiTestBase::scores() const
{
    return DbConnection(folder().dataPath(QStringLiteral("score.dat"))).query(QStringLiteral("select * from score"));
}

} // namespace tiku::test
