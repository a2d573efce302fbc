#include "bank/BankDatabase.h"
#include "bank/SourceReader.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "session/SessionState.h"
#include "support/TestSupport.h"

#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>
#include <unistd.h>

using namespace tiku;
using namespace tiku::test;

namespace {

void makeReadOnly(const QString &dir)
{
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (f.isDir())
            makeReadOnly(f.filePath());
        else
            QFile::setPermissions(f.filePath(), readOnly);
    }
    QFile::setPermissions(dir, readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

void makeWritable(const QString &dir)
{
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (f.isDir())
            makeWritable(f.filePath());
}

const char *kAsUser = "TIKU_TEST_AS_USER";

} // namespace

// The program started from a folder the user cannot write to, as after installing the package:
// it runs on its own copy in the user's data folder, where the history then lives.
class InstalledProgramTest : public QObject {
    Q_OBJECT

    // Root writes into read-only folders, so as root the test runs again as an ordinary user.
    static bool mustRunAsUser() { return geteuid() == 0 && !qEnvironmentVariableIsSet(kAsUser); }
    void runAgainAsUser()
    {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv (util-linux) is needed to run this test as a user other than root");
        const QStringList asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups"};
        // The build or the fixture may lie in a folder only root may enter.
        const QString self = QCoreApplication::applicationFilePath();
        const QString fixture = QStringLiteral(TIKU_FIXTURE_BANK "/zkcg14/questions.csv");
        if (QProcess::execute(
                setpriv, asNobody + QStringList{"/bin/sh", "-c", "test -x \"$0\" && test -r \"$1\"", self, fixture})
            != 0)
            QSKIP("the test program or its fixture cannot be read by user nobody here");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kAsUser, QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(QDir::tempPath());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(setpriv, asNobody
                                 + QStringList{self, QStringLiteral("%1:%2").arg(QTest::currentTestFunction(),
                                                                                 QTest::currentDataTag())});
        // A message box the program shows on a data problem would wait for ever.
        const bool finished = child.waitForFinished(90000);
        if (!finished) {
            child.kill();
            child.waitForFinished();
        }
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(finished,
                 qPrintable(QStringLiteral("the program did not finish; a message box may be waiting\n") + output));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    }

private slots:
    void initTestCase() { InstallChineseLocale(); }
    void cleanup() { closeAllWindows(); }

    void historyLivesInTheUsersDataFolder_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::newRow("installed copy in share/tiku") << QStringLiteral("usr/share/tiku/data");
        QTest::newRow("read-only data beside the program") << QStringLiteral("usr/bin/data");
    }
    void historyLivesInTheUsersDataFolder()
    {
        if (mustRunAsUser())
            return runAgainAsUser();
        QFETCH(QString, copy);
        QTemporaryDir root;
        const QString bin = root.filePath("usr/bin");
        QDir().mkpath(bin);
        bank::BuildDatabases(bank::ReadSource(QStringLiteral(TIKU_FIXTURE_BANK)), root.filePath(copy), false);
        makeReadOnly(root.filePath("usr"));
        const auto restore = qScopeGuard([&] { makeWritable(root.filePath("usr")); });
        qputenv("XDG_DATA_HOME", root.filePath("home").toLocal8Bit());
        QCoreApplication::setApplicationName(QStringLiteral("tiku"));
        const QString user = root.filePath("home/tiku");

        QVERIFY(!QFileInfo(bin).isWritable());
        Application app(bin);
        QWidget *selection = openChapterSelection(app);
        QVERIFY(selection);
        QCOMPARE(app.state().ProgramDir, user);
        clickNamed(selection, "Option2(1)");
        clickNamed(selection, "Command2");
        QWidget *board = findScreen("Formlxty");
        QVERIFY(board);
        clickNamed(board, "Label3(1)"); // right: B
        answerNextMessageBox(QMessageBox::Yes);
        clickNamed(board, "Command4");
        QVERIFY(findScreen("Mainbd"));
        closeAllWindows();

        QCOMPARE(DbConnection(user + "/data/test.dat").scalar("select rightnum from zkcg14zhjcb where id=1").toInt(),
                 2);
        QCOMPARE(DbConnection(user + "/data/score.dat").scalar("select count(*) from score").toInt(), 1);
        QVERIFY(!QFileInfo::exists(root.filePath(copy) + "/test.dat-wal")); // never opened
    }
};

QTEST_MAIN(InstalledProgramTest)
#include "tst_installedprogram.moc"
