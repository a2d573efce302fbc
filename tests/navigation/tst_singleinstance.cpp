// One running copy per data folder: a second start brings the first forward and ends, and a
// lock left by a copy that was killed does not keep the next one from starting.
#include "navigation/Application.h"
#include "navigation/SingleInstance.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {

// The built program copied into the fixture folder, so that it works on that folder's data/.
QString programIn(const FixtureFolder &folder)
{
    const QString copy = QDir(folder.path()).filePath(QStringLiteral("tiku"));
    if (!QFile::exists(copy) && !QFile::copy(QStringLiteral(TIKU_PROGRAM), copy))
        failLoudly(QStringLiteral("cannot copy %1 to %2").arg(TIKU_PROGRAM, copy));
    return copy;
}

void startHeadless(QProcess &process, const QString &program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {});
    if (!process.waitForStarted())
        failLoudly(QStringLiteral("cannot start %1: %2").arg(program, process.errorString()));
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallChineseLocale(); }
    void cleanup() { closeAllWindows(); }

    void oneHolderPerDataFolder()
    {
        FixtureFolder one, other;
        SingleInstance first(one.path());
        QVERIFY(first.claim());
        QVERIFY(!SingleInstance(one.path()).claim());
        // The same folder reached by another path is the same folder.
        QVERIFY(!SingleInstance(one.path() + QStringLiteral("/data/..")).claim());
        QVERIFY(SingleInstance(other.path()).claim());
    }

    void theHoldersEndFreesTheFolder()
    {
        FixtureFolder folder;
        auto first = std::make_unique<SingleInstance>(folder.path());
        QVERIFY(first->claim());
        first.reset();
        QVERIFY(SingleInstance(folder.path()).claim());
    }

    void aSecondStartBringsTheFirstForwardAndEnds()
    {
        FixtureFolder folder;
        const QString program = programIn(folder);
        Application first(folder.path());
        QVERIFY(first.start());
        fireTimer(findScreen("Welcome"), "Timer1");
        QPointer<QWidget> menu = findScreen("Mainbd");
        QVERIFY(menu);
        menu->showMinimized();
        QVERIFY(menu->isMinimized());

        QProcess second;
        startHeadless(second, program);
        QSignalSpy ended(&second, &QProcess::finished);
        // Waiting runs this event loop, in which the first copy answers.
        QVERIFY(ended.wait(60000));
        QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0, second.readAll().constData());
        QVERIFY(menu);
        QVERIFY(!menu->isMinimized());
        QCOMPARE(countScreens("Mainbd"), 1);
    }

    void aLockLeftByAKilledCopyDoesNotBlock()
    {
        FixtureFolder folder;
        const QString program = programIn(folder);
        QProcess killed;
        startHeadless(killed, program);
        const QString lock = SingleInstance(folder.path()).lockPath();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 60000);
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QVERIFY(QFile::exists(lock)); // left behind, as after a crash

        Application next(folder.path());
        QVERIFY(next.start());
        QVERIFY(!next.handedOver());
        QVERIFY(findScreen("Welcome"));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
