#include "navigation/Application.h"
#include "platform/Database.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QAbstractButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QPushButton>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class ChapterSelectionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest> program;
    FixtureFolder *folder = nullptr;
    Application *app = nullptr;

    QString text(QWidget *screen, const QString &name) { return screen->findChild<QLabel *>(name)->text(); }
    void exec(const QString &sql) { DbConnection(folder->dataPath("test.dat")).execute(sql); }

private slots:
    void initTestCase() { InstallChineseLocale(); }
    void init()
    {
        program = std::make_unique<ProgramUnderTest>();
        folder = &program->folder;
        app = program->app.get();
    }
    void cleanup() { program.reset(); }

    void loadShowsTheBankItsChaptersAndCounts()
    {
        exec("update zkcg14zhjcb set selnum=3, rightnum=3 where id=1"); // answered twice, right twice: mastered
        exec("update zkcg14zhjcb set selnum=2, rightnum=1 where id=2");
        QWidget *s = openChapterSelection(*app);
        QVERIFY(s);
        saveShot(s, "chapter-selection");
        QCOMPARE(s->windowTitle(), QStringLiteral("智能筛选试题--财管习题1 共6题 已做过2题 已掌握1题 测试工作室"));
        QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（6）"));
        QCOMPARE(text(s, "Label5(0)"), QStringLiteral("全部试题（6）"));
        QCOMPARE(text(s, "Label5(3)"), QStringLiteral("第三章 含'引号'的章"));
        QVERIFY(!s->findChild<QLabel *>("Label5(4)"));
        QCOMPARE(text(s, "Label6(0)"), QStringLiteral("所选章节总题数（6）"));
        QCOMPARE(text(s, "Label4(0)"), QStringLiteral("单项选择（2）"));
        QCOMPARE(text(s, "Label4(2)"), QStringLiteral("判断选择（1）"));
        QVERIFY(s->findChild<QRadioButton *>("Option2(0)")->isChecked());
        QVERIFY(s->findChild<QRadioButton *>("Option1(0)")->isChecked());
        QCOMPARE(app->state().ChapterLabel, QStringLiteral("全部试题"));
        QVERIFY(app->state().BankConn);
    }

    void chapterAndHistoryChoicesRecount()
    {
        exec("update zkcg14zhjcb set selnum=2, rightnum=1 where id in (1, 3)");
        QWidget *s = openChapterSelection(*app);
        clickNamed(s, "Label5(3)"); // the label selects its option
        QVERIFY(s->findChild<QRadioButton *>("Option2(3)")->isChecked());
        QCOMPARE(app->state().ChapterFilter, QStringLiteral(" and zh= 3"));
        QCOMPARE(app->state().ChapterLabel, QStringLiteral("第三章 含'引号'的章"));
        QCOMPARE(text(s, "Label6(0)"), QStringLiteral("所选章节总题数（2）"));
        QCOMPARE(app->state().BankTypeCount, (std::array<int, 5>{1, 0, 0, 0, 1}));
        QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（2）"));

        clickNamed(s, "Option2(1)");
        clickNamed(s, "Label6(4)"); // 一次及以上做错
        QCOMPARE(app->state().HistoryFilter, QStringLiteral(" and selnum-rightnum>0 "));
        QCOMPARE(app->state().BankTypeCount, (std::array<int, 5>{1, 0, 0, 0, 0}));
        QCOMPARE(text(s, "Label6(0)"), QStringLiteral("所选章节总题数（2）")); // ignores the history filter

        clickNamed(s, "Option1(8)"); // marked: none
        QCOMPARE(app->state().BankTypeCount, (std::array<int, 5>{0, 0, 0, 0, 0}));

        // Back to all chapters: the label now carries its count, and so does the chapter label.
        clickNamed(s, "Option1(0)");
        clickNamed(s, "Option2(0)");
        QCOMPARE(app->state().ChapterLabel, QStringLiteral("全部试题（6）"));
    }

    void historyFiltersCount_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("expected");
        // id 1: never answered; id 2: one wrong; id 3: two right of two; id 4: one right, one wrong ×3; id 5, 6 fresh.
        QTest::newRow("all") << 0 << 6;
        QTest::newRow("answered") << 1 << 3;
        QTest::newRow("never answered") << 2 << 3;
        QTest::newRow("never wrong") << 3 << 1;
        QTest::newRow("wrong once or more") << 4 << 2;
        QTest::newRow("wrong twice or more") << 5 << 1;
        QTest::newRow("wrong three times or more") << 6 << 1;
        QTest::newRow("not mastered") << 7 << 5;
        QTest::newRow("marked") << 8 << 1;
    }
    void historyFiltersCount()
    {
        QFETCH(int, filter);
        QFETCH(int, expected);
        exec("update zkcg14zhjcb set selnum=2, rightnum=1 where id=2");
        exec("update zkcg14zhjcb set selnum=3, rightnum=3, bz=1 where id=3");
        exec("update zkcg14zhjcb set selnum=5, rightnum=2 where id=4");
        QWidget *s = openChapterSelection(*app);
        clickNamed(s, QString("Option1(%1)").arg(filter));
        const auto &c = app->state().BankTypeCount;
        QCOMPARE(c[0] + c[1] + c[2] + c[3] + c[4], expected);
    }

    void typeBoxesChangeTheSelectedCountWithoutQuerying()
    {
        QWidget *s = openChapterSelection(*app);
        clickNamed(s, "Check2"); // multiple choice: 1
        QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（5）"));
        clickNamed(s, "Check2");
        QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（6）"));
    }

    void absentTypesHideTheirRows()
    {
        exec("delete from zkcg14zhjcb where tx in (3, 5)");
        QWidget *s = openChapterSelection(*app);
        auto *tf = s->findChild<QCheckBox *>("Check3");
        auto *calc = s->findChild<QCheckBox *>("Check4");
        auto *comp = s->findChild<QCheckBox *>("Check5");
        QVERIFY(!tf->isVisible() && !calc->isVisible() && comp->isVisible());
        QCOMPARE(comp->y(), tf->y()); // moved up two rows
        QCOMPARE(s->findChild<QLabel *>("Label4(4)")->y(), tf->y());
    }

    void launchingNothingIsRefused()
    {
        QWidget *s = openChapterSelection(*app);
        for (int t = 1; t <= 5; ++t)
            clickNamed(s, QString("Check%1").arg(t));
        for (const char *button : {"Command2", "Command1"}) {
            QString shown;
            answerNextMessageBox(QMessageBox::Ok, &shown);
            clickNamed(s, button);
            QCOMPARE(shown, QStringLiteral("题目数量不能为零！"));
            QVERIFY(findScreen("Selfzcs"));
        }
        QCOMPARE(app->state().TotalPlanned, 0);
        // The mock exam does not look at the boxes: its notice opens in place of the selection.
        clickNamed(s, "Command3");
        QVERIFY(findScreen("Fmksxz"));
        QVERIFY(!findScreen("Selfzcs"));
        QVERIFY(app->state().IsFullExam);
        QCOMPARE(app->state().SessionMode, QStringLiteral("全真模拟"));
        QCOMPARE(app->state().ChapterLabel, QStringLiteral("全部试题"));
    }

    void deleteConfirmedRemovesOnlyMarkedChoices()
    {
        exec("update zkcg14zhjcb set bz=1 where id in (1, 4)");
        QWidget *s = openChapterSelection(*app);
        QStringList shown; // count, confirmation, result
        acceptMessageBoxes(3, &shown);
        clickNamed(s, "Label2");
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[1], QStringLiteral("所选题库中标记的试题将彻底被删除，\n删除后试题将不能恢复，请慎重！"));
        QCOMPARE(shown[2], QStringLiteral("已经彻底删除本题库中标记的试题"));
        DbConnection db(folder->dataPath("test.dat"));
        QCOMPARE(db.scalar("select count(*) from zkcg14zhjcb").toInt(), 5);
        QCOMPARE(db.scalar("select count(*) from zkcg14zhjcb where id=4").toInt(), 1);
        // The counts follow at once.
        QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（5）"));
    }

    // Enter alone must not delete: the irreversible question starts on Cancel, in the program's face.
    void deleteQuestionDefaultsToCancel()
    {
        exec("update zkcg14zhjcb set bz=1 where id=1");
        QWidget *s = openChapterSelection(*app);
        QStringList shown;
        acceptMessageBoxes(1, &shown);
        QString defaultText;
        int pointSize = 0;
        // The second box, the question, is the one with a Cancel button.
        std::function<void(QWidget *)> answerQuestion = [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->button(QMessageBox::Cancel)) {
                whenModalShown(answerQuestion);
                return;
            }
            defaultText = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
            pointSize = box->font().pointSize();
            box->button(QMessageBox::Cancel)->click();
        };
        QTimer::singleShot(50, qApp, [&] { whenModalShown(answerQuestion); });
        clickNamed(s, "Label2");
        QCOMPARE(defaultText, QStringLiteral("取消"));
        QCOMPARE(pointSize, 12);
        QCOMPARE(DbConnection(folder->dataPath("test.dat")).scalar("select count(*) from zkcg14zhjcb").toInt(), 6);
    }

    void failedDeleteIsReportedNotClaimed()
    {
        exec("update zkcg14zhjcb set bz=1 where id=1");
        exec("create trigger keep before delete on zkcg14zhjcb_rows begin select raise(abort, 'locked'); end");
        QWidget *s = openChapterSelection(*app);
        QStringList shown;
        acceptMessageBoxes(3, &shown);
        clickNamed(s, "Label2");
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown[2].startsWith(QStringLiteral("删除标记过的试题没有成功")), qPrintable(shown[2]));
        QCOMPARE(DbConnection(folder->dataPath("test.dat")).scalar("select count(*) from zkcg14zhjcb").toInt(), 6);
    }

    void qtDialogsSpeakChinese()
    {
        QWidget *s = openChapterSelection(*app);
        QString okText;
        whenModalShown([&okText](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            okText = box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        clickNamed(s, "Label3"); // the count of marked questions: none
        QCOMPARE(okText.remove('&'), QStringLiteral("确定"));
    }

    // Asked with the warning icon, as the deletion is; the counts of the marked filter follow at once.
    void clearMarksAsksThenClears_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("marked"); // the deletion counts the marked choice questions only
        QTest::newRow("clear") << QStringLiteral("Label3") << 2;
        QTest::newRow("delete") << QStringLiteral("Label2") << 1;
    }
    void clearMarksAsksThenClears()
    {
        QFETCH(QString, command);
        QFETCH(int, marked);
        exec("update zkcg14zhjcb set bz=1 where id in (1, 4)");
        QWidget *s = openChapterSelection(*app);
        clickNamed(s, "Option1(8)");
        QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（2）"));
        QStringList shown;
        QList<int> icons;
        std::function<void(QWidget *)> answer = [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return;
            shown << box->text();
            icons << int(box->icon());
            if (shown.size() < 3)
                whenModalShown(answer);
            box->button(QMessageBox::Ok)->click();
        };
        whenModalShown(answer);
        clickNamed(s, command);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.value(0), QStringLiteral("所选题库标记的总题数（%1）").arg(marked));
        QCOMPARE(icons.value(1), int(QMessageBox::Warning));
        if (command == u"Label3") {
            QCOMPARE(shown.value(2), QStringLiteral("已经全部去掉本题库中试题的标注"));
            QCOMPARE(DbConnection(folder->dataPath("test.dat"))
                         .scalar("select count(*) from zkcg14zhjcb where bz=true")
                         .toInt(),
                     0);
            QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（0）"));
        } else {
            QCOMPARE(text(s, "Label1"),
                     QStringLiteral("当前您挑选的试题数为：（1）")); // the marked calculation question stays
        }
    }

    void typeNamesTickTheirBoxesAndLongCaptionsStayWhole()
    {
        QWidget *s = openChapterSelection(*app);
        auto *box = requireChild<QCheckBox>(s, "Check2");
        clickNamed(s, "Label4(1)");
        QVERIFY(!box->isChecked());
        QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（5）"));
        clickNamed(s, "Label4(1)");
        QVERIFY(box->isChecked());
        auto *caption = requireChild<QLabel>(s, "Label5(3)");
        QCOMPARE(caption->toolTip(), caption->text());
        QVERIFY(caption->height() >= caption->heightForWidth(caption->width())); // never cut: it wraps
    }

    // The buttons have no text of their own, so their captions show where the keyboard is.
    void keyboardFocusShowsOnTheCaption()
    {
        QWidget *s = openChapterSelection(*app);
        s->activateWindow();
        for (const auto &[button, caption] : {std::pair{"Option2(1)", "Label5(1)"},
                                              std::pair{"Option1(2)", "Label6(2)"}, std::pair{"Check3", "Label4(2)"}}) {
            requireChild<QAbstractButton>(s, button)->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(requireChild<QLabel>(s, caption)->autoFillBackground());
            saveShot(s, QStringLiteral("focus-on-%1").arg(QString::fromLatin1(caption)));
            requireChild<QAbstractButton>(s, "Command2")->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(!requireChild<QLabel>(s, caption)->autoFillBackground());
        }
    }

    void backGoesToTheMainMenu()
    {
        QWidget *s = openChapterSelection(*app);
        clickNamed(s, "Image1");
        QVERIFY(!findScreen("Selfzcs"));
        QVERIFY(findScreen("Mainbd"));
    }
};

QTEST_MAIN(ChapterSelectionTest)
#include "tst_chapterselection.moc"
