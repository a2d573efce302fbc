#include "banks/ChosenBank.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "platform/MachineName.h"
#include "platform/WebLinks.h"
#include "store/FieldCodec.h"
#include "store/SettingsRecord.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class StartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    std::unique_ptr<Application> app;
    QList<QUrl> opened;

    QWidget *startToMainMenu()
    {
        app = std::make_unique<Application>(folder->path());
        if (!app->start())
            return nullptr;
        fireTimer(findScreen("Welcome"), "Timer1");
        return findScreen("Mainbd");
    }

    void clickLabel(QWidget *screen, const QString &name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        InstallChineseLocale();
        SetWebOpener([this](const QUrl &u) {
            opened << u;
            return true;
        });
    }
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        opened.clear();
    }
    void cleanup()
    {
        closeAllWindows();
        app.reset();
    }

    void splashTimerShowsTheMainMenuOnce()
    {
        app = std::make_unique<Application>(folder->path());
        QVERIFY(app->start());
        QWidget *welcome = findScreen("Welcome");
        QVERIFY(welcome);
        saveShot(welcome, "welcome");
        QCOMPARE(welcome->windowTitle(), QStringLiteral("登录"));
        auto *timer = welcome->findChild<QTimer *>("Timer1");
        QCOMPARE(timer->interval(), 5000);
        QVERIFY(timer->isActive());
        QVERIFY(!findScreen("Mainbd"));
        fireTimer(welcome, "Timer1");
        QVERIFY(!findScreen("Welcome"));
        QCOMPARE(countScreens("Mainbd"), 1);
    }

    void clickingTheSplashPictureWinsTheRace()
    {
        app = std::make_unique<Application>(folder->path());
        QVERIFY(app->start());
        QWidget *welcome = findScreen("Welcome");
        auto *timer = welcome->findChild<QTimer *>("Timer1");
        QTest::mouseClick(welcome->findChild<QLabel *>("Image2"), Qt::LeftButton);
        QCOMPARE(countScreens("Mainbd"), 1);
        QVERIFY(!findScreen("Welcome"));
        Q_UNUSED(timer); // deleted with the splash; it can no longer fire
        settle();
        QCOMPARE(countScreens("Mainbd"), 1);
    }

    void mainMenuLoadsTheSettingsRecord()
    {
        QWidget *menu = startToMainMenu();
        QVERIFY(menu);
        saveShot(menu, "main-menu");
        const SessionState &s = app->state();
        QCOMPARE(menu->windowTitle(), QStringLiteral("测试工作室—欢迎您！"));
        QCOMPARE(menu->findChild<QLabel *>("Label1")->text(), QStringLiteral("测试软件名"));
        QCOMPARE(menu->findChild<QLabel *>("Label2")->text(), QStringLiteral("测试工作室"));
        QCOMPARE(menu->findChild<QLabel *>("Label5")->text(), QStringLiteral("测试联系行"));
        QCOMPARE(menu->findChild<QLabel *>("Label10")->text(), QStringLiteral("财务成本管理"));
        QCOMPARE(s.ExamMinutes, 150);
        QCOMPARE(s.SubmitAfterMinutes, 30);
        QCOMPARE(s.PlanCount, (std::array<int, 5>{16, 10, 0, 0, 4}));
        QCOMPARE(s.TypePoints, (std::array<float, 5>{1, 2, 1, 0, 16}));
        QCOMPARE(s.JudgePenalty, 0.5f);
        QCOMPARE(s.ColorScheme.DCcolor, 0x00FF80FFu);
        QCOMPARE(s.ColorScheme.ColorSz, 0x004080FFu);
        QCOMPARE(s.MachineName, GetMachineName());
        QVERIFY(!s.MachineName.isEmpty());
        // The menu knows the banks; their texts are decoded only after "下一步". One bank is named, not offered.
        QVERIFY(s.CodecAlphabet1.isEmpty() && s.CodecAlphabet2.isEmpty());
        QCOMPARE(s.Banks, QList<BankIdentity>{BankOfThisBuild()});
        QCOMPARE(s.Bank, BankOfThisBuild());
        QVERIFY(!menu->findChild<QWidget *>("BankChooser")->isVisibleTo(menu));
        const QStringList names = {"Label4", "Label6", "Label7", "Label8", "Command1", "Command2", "Command3"};
        for (const QString &name : names)
            QVERIFY2(menu->findChild<QWidget *>(name), qPrintable(name));
        QCOMPARE(menu->findChild<QPushButton *>("Command1")->text(), QStringLiteral("下一步"));
        QVERIFY(!(menu->windowFlags() & Qt::WindowCloseButtonHint));
    }

    void undecodableSettingTextIsBlank()
    {
        {
            DbConnection db(folder->dataPath("score.dat"));
            db.execute("update regid set MyTel='not scrambled!', MyShop=?",
                       {EncodeSettingText("https://a.example.org", SettingsAlphabet)});
        }
        QWidget *menu = startToMainMenu();
        QCOMPARE(menu->findChild<QLabel *>("Label2")->text(), QString());
        QCOMPARE(menu->windowTitle(), QStringLiteral("—欢迎您！"));
        QCOMPARE(app->state().ShopLink, QStringLiteral("https://a.example.org"));
    }

    // A settings row written by hand or by another program: an exam value out of range falls back
    // to the preset's, told once at start, and the exam runs on the fallback.
    void absurdExamSettingsFallBackToTheDefaults_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QList<double>>("plan"); // Tt, Tj, MN…, DF…, QF as the session then holds them
        // The fixture's: 150 minutes, 30 before hand-in, 16, 10, 0, 0, 4 at 1, 2, 1, 0, 16, deduction 0.5.
        const QList<double> fixture = {150, 30, 16, 10, 0, 0, 4, 1, 2, 1, 0, 16, 0.5};
        const auto with = [&](int at, double v) {
            QList<double> p = fixture;
            p[at] = v;
            return p;
        };
        QTest::newRow("no minutes") << "Tt=0"
                                    << "考试时间（分钟）：“0”改为 150" << fixture;
        QTest::newRow("negative minutes") << "Tt=-5"
                                          << "考试时间（分钟）：“-5”改为 150" << fixture;
        QTest::newRow("minutes not a number") << "Tt='abc'"
                                              << "考试时间（分钟）：“abc”改为 150" << fixture;
        QTest::newRow("minutes beyond any exam") << "Tt=2147483647"
                                                 << "考试时间（分钟）：“2147483647”改为 150" << fixture;
        QTest::newRow("minutes empty") << "Tt=null"
                                       << "考试时间（分钟）：空改为 150" << fixture;
        QTest::newRow("hand-in after the end") << "Tj=151"
                                               << "允许交卷的时间（分钟）：“151”改为 0" << with(1, 0);
        QTest::newRow("negative hand-in") << "Tj=-1"
                                          << "允许交卷的时间（分钟）：“-1”改为 0" << with(1, 0);
        QTest::newRow("huge points") << "DFdaixt=1e30"
                                     << "单项选择每题分数：“1e+30”改为 1" << fixture;
        QTest::newRow("negative count") << "MNdaixt=-8"
                                        << "单项选择题数：“-8”改为 16" << fixture;
        QTest::newRow("fraction of a question") << "MNalixt=2.5"
                                                << "综合题题数：“2.5”改为 4" << fixture;
        QTest::newRow("too many comprehensive") << "MNalixt=5000"
                                                << "综合题题数：“5000”改为 4" << fixture;
        QTest::newRow("deduction of no option") << "QF=0.3"
                                                << "判断题做错倒扣的分数：“0.3”改为 0" << with(12, 0);
    }
    void absurdExamSettingsFallBackToTheDefaults()
    {
        QFETCH(QString, set);
        QFETCH(QString, told);
        QFETCH(QList<double>, plan);
        DbConnection(folder->dataPath("score.dat")).execute("update regid set " + set);
        QString message;
        answerNextMessageBox(QMessageBox::Ok, &message);
        QWidget *menu = startToMainMenu();
        QVERIFY(menu);
        QVERIFY2(message.contains(told), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("更改设置")));
        const SessionState &s = app->state();
        QList<double> held = {double(s.ExamMinutes), double(s.SubmitAfterMinutes)};
        for (int v : s.PlanCount)
            held << v;
        for (float v : s.TypePoints)
            held << v;
        held << s.JudgePenalty;
        QCOMPARE(held, plan);
    }

    void returningToTheMenuRestoresTheSavedPlan()
    {
        QWidget *menu = startToMainMenu();
        app->state().PlanCount = {1, 1, 1, 1, 1};
        menu->close();
        app->navigator().showMainMenu();
        QVERIFY(findScreen("Mainbd"));
        QCOMPARE(app->state().PlanCount, (std::array<int, 5>{16, 10, 0, 0, 4}));
    }

    void nextStepFixesTheBankAndTheAlphabets()
    {
        QWidget *menu = startToMainMenu();
        QTest::mouseClick(menu->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        const SessionState &s = app->state();
        QCOMPARE(s.Bank.table, QStringLiteral("zkcg14zhjcb"));
        QCOMPARE(s.Bank.code, QStringLiteral("zkcg14"));
        QCOMPARE(s.Bank.title, QStringLiteral("财管习题1"));
        QCOMPARE(s.SessionTitle, QStringLiteral("财管习题1"));
        QCOMPARE(s.CodecAlphabet1.size(), 62);
        QCOMPARE(s.CodecAlphabet2.size(), 62);
        const QString first = s.CodecAlphabet1;
        // The question texts in the bank decode with them.
        DbConnection db(folder->dataPath("test.dat"));
        QCOMPARE(DecodeQuestionText(db.scalar("select tm from zkcg14zhjcb where id=1").toString(), s.codecAlphabets()),
                 QStringLiteral("单选题一"));
        // It leads to the chapter selection, whose back picture returns to a fresh menu.
        QVERIFY(!findScreen("Mainbd"));
        QWidget *selection = findScreen("Selfzcs");
        QVERIFY(selection);
        clickNamed(selection, "Image1");
        QTest::mouseClick(findScreen("Mainbd")->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QCOMPARE(app->state().CodecAlphabet1, first);
    }

    void linkLabelsOpenOnlyWebAddresses()
    {
        QWidget *menu = startToMainMenu();
        clickLabel(menu, "Label8"); // shop: https
        clickLabel(menu, "Label2"); // shop again
        clickLabel(menu, "Label6"); // contact: mailto, refused
        clickLabel(menu, "Label5"); // contact again
        clickLabel(menu, "Label7"); // space: empty
        clickLabel(menu, "Label4"); // update page: none yet
        QCOMPARE(opened, (QList<QUrl>{QUrl("https://shop.example.org/tiku"), QUrl("https://shop.example.org/tiku")}));
        QCOMPARE(menu->findChild<QLabel *>("Label8")->cursor().shape(), Qt::PointingHandCursor);
        // Links without an address read as plain text.
        QCOMPARE(menu->findChild<QLabel *>("Label7")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(menu->findChild<QLabel *>("Label4")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(menu->findChild<QLabel *>("Label6")->cursor().shape(), Qt::ArrowCursor);
    }

    void enterPressesTheFocusedButtonAndOneScoreHistoryAtATime()
    {
        QWidget *menu = startToMainMenu();
        auto *scoresButton = requireChild<QPushButton>(menu, "Command3");
        scoresButton->setFocus();
        QTest::keyClick(scoresButton, Qt::Key_Return);
        QCOMPARE(countScreens("Form1"), 1);
        menu->activateWindow();
        QTest::keyClick(scoresButton, Qt::Key_Enter);
        QCOMPARE(countScreens("Form1"), 1); // the open one comes to the front
    }

    void settingsTextsShowAsWritten()
    {
        DbConnection scores(folder->dataPath("score.dat"));
        SettingsRecord r = ReadSettingsRecord(scores);
        r.SoftName = QStringLiteral("<h1>大标题</h1>");
        AppendSettingsRecord(scores, r);
        QWidget *menu = startToMainMenu();
        auto *title = requireChild<QLabel>(menu, "Label1");
        QCOMPARE(title->text(), QStringLiteral("<h1>大标题</h1>"));
        QCOMPARE(title->textFormat(), Qt::PlainText);
    }

    void closingTheChapterSelectionLeadsBackToTheMenu()
    {
        QWidget *menu = startToMainMenu();
        clickNamed(menu, "Command1");
        QWidget *selection = findScreen("Selfzcs");
        QVERIFY(selection);
        selection->close();
        QVERIFY(findScreen("Mainbd"));
        QVERIFY(!findScreen("Selfzcs"));
    }

    void quitEndsAtOnce()
    {
        QWidget *menu = startToMainMenu();
        QTest::mouseClick(menu->findChild<QPushButton *>("Command2"), Qt::LeftButton);
        QVERIFY(!findScreen("Mainbd"));
    }

    void missingOrBrokenDataIsReportedNotCrashed_data()
    {
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no score.dat") << "remove score.dat"
                                      << "score.dat";
        QTest::newRow("no test.dat") << "remove test.dat"
                                     << "test.dat";
        QTest::newRow("test.dat not a database") << "garble test.dat"
                                                 << "无法读取数据文件";
        QTest::newRow("missing column") << "drop column"
                                        << "缺少字段 MyEmail";
        QTest::newRow("missing table") << "drop zhang"
                                       << "缺少数据表 zhang";
        QTest::newRow("no settings row") << "empty regid"
                                         << "没有设置记录";
    }
    void missingOrBrokenDataIsReportedNotCrashed()
    {
        QFETCH(QString, breakIt);
        QFETCH(QString, expected);
        if (breakIt.startsWith("remove"))
            QVERIFY(QFile::remove(folder->dataPath(breakIt.section(' ', 1))));
        else if (breakIt == "garble test.dat") {
            QFile f(folder->dataPath("test.dat"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, '\x5a'));
        } else if (breakIt == "drop zhang") {
            DbConnection(folder->dataPath("test.dat")).execute("drop table zhang");
        } else {
            DbConnection db(folder->dataPath("score.dat"));
            db.execute(breakIt == "drop column" ? "alter table regid drop column MyEmail" : "delete from regid");
        }
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        app = std::make_unique<Application>(folder->path());
        QVERIFY(!app->start());
        QVERIFY2(shown.contains(expected), qPrintable(shown));
        QVERIFY(shown.contains("tiku-bank build"));
        QVERIFY(!findScreen("Welcome"));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
