/*
 * Checks the score history screen, Form1 with its lstv list, opened from the main menu. Each test
 * gets a fresh fixture folder, writes any rows straight into the score table of score.dat, then
 * starts an Application, fires the welcome timer and clicks Command3 on Mainbd. The checks cover
 * the nine headers and the empty-history note, newest-first order and number formatting, a
 * user-set column width surviving a refresh, the way back to the menu, and the message shown when
 * the score table is gone. cleanup closes every window before the application is dropped.
 */
#include "navigation/Application.h"
#include "platform/Database.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class ScoreHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    std::unique_ptr<Application> app;

    void addScore(const QString &mode, const QString &when, double score)
    {
        // The connection lives only for this call. Each row differs only in mode, hand-in time and
        // score; subject, chapter, 20 questions, 18 answered and the time text stay fixed.
        DbConnection db(folder->dataPath("score.dat"));
        db.execute("insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                   "values(?,?,'财管习题1','第一章 总论',?,0,20,18,'0时5分3秒')",
                   {mode, when, score});
    }

    QTreeWidget *openHistory()
    {
        // A new Application replaces the one from any earlier opening, on the fixture folder's
        // path.
        app = std::make_unique<Application>(folder->path());
        app->start();
        fireTimer(findScreen("Welcome"), "Timer1");
        QWidget *menu = findScreen("Mainbd");
        QTest::mouseClick(menu->findChild<QPushButton *>("Command3"), Qt::LeftButton);
        QWidget *form = findScreen("Form1");
        // Returns null if Form1 did not open, so a caller can QVERIFY the list instead of
        // dereferencing nothing.
        return form ? form->findChild<QTreeWidget *>("lstv") : nullptr;
    }

private slots:
    void initTestCase() { InstallChineseLocale(); }
    void init() { folder = std::make_unique<FixtureFolder>(); }
    void cleanup()
    {
        closeAllWindows();
        app.reset();
    }

    void emptyHistoryShowsTheNineHeaders()
    {
        QTreeWidget *list = openHistory();
        QVERIFY(list);
        QWidget *form = findScreen("Form1");
        QCOMPARE(form->windowTitle(), QStringLiteral("查看成绩"));
        QCOMPARE(form->findChild<QLabel *>("Label1")->text(), QStringLiteral("测试工作室"));
        QCOMPARE(list->columnCount(), 9);
        QStringList headers;
        for (int c = 0; c < 9; ++c)
            headers << list->headerItem()->text(c);
        QCOMPARE(headers,
                 (QStringList{"练习方式", "交卷时间", "考试科目", "章节号", "成绩", "订正", "题量", "已答", "用时"}));
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(list->findChild<QLabel *>("emptyHistoryNote")->isVisible()); // a line says there is nothing yet
        QVERIFY(list->columnWidth(2) > list->columnWidth(3) * 3); // the starting widths: 2400 against 600 twips
        QVERIFY(list->headerItem()->textAlignment(3) & Qt::AlignRight);
        QVERIFY(list->headerItem()->textAlignment(8) & Qt::AlignHCenter);
        QVERIFY(findScreen("Mainbd")); // stays open underneath
    }

    void newestFirstAndRefreshPicksUpNewRows()
    {
        addScore("章节练习", "2026-01-02 08:00:00", 72.5);
        // The expected text 33.333332 is 100/3 held as a float, not the double that was inserted.
        addScore("章节测试", "2026-03-04 09:30:00", 100.0 / 3);
        QTreeWidget *list = openHistory();
        // Rows come back newest first by hand-in time, so the one inserted second is on top.
        QCOMPARE(list->topLevelItemCount(), 2);
        QTreeWidgetItem *top = list->topLevelItem(0);
        QCOMPARE(top->text(0), QStringLiteral("章节测试"));
        QCOMPARE(top->text(1), QStringLiteral("2026-03-04 09:30:00"));
        QCOMPARE(top->text(4), QStringLiteral("33.333332"));
        QCOMPARE(list->topLevelItem(1)->text(4), QStringLiteral("72.5"));
        QCOMPARE(top->text(6), QStringLiteral("20"));
        QVERIFY(top->textAlignment(7) & Qt::AlignRight);

        QVERIFY(!list->findChild<QLabel *>("emptyHistoryNote")->isVisible());
        // Date and chapter whole; the columns fill the list, no strip beside the headers.
        for (int c : {1, 3})
            QVERIFY(list->columnWidth(c) >= list->fontMetrics().horizontalAdvance(top->text(c)) + 6);
        int total = 0;
        for (int c = 0; c < 9; ++c)
            total += list->columnWidth(c);
        // The summed widths reach at least the viewport width, so no empty strip is left beside
        // the last header.
        QVERIFY(total >= list->viewport()->width());

        saveShot(findScreen("Form1"), "score-history");
        // Set before the refresh, so the check after it shows that refreshing keeps a width the
        // user chose.
        list->header()->resizeSection(2, 200); // the user's width survives "刷新"
        // Its hand-in time is the newest, so after Command1 refreshes the list it must be the
        // first row.
        addScore("全真模拟", "2026-05-06 10:00:00", 61);
        QTest::mouseClick(findScreen("Form1")->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QCOMPARE(list->columnWidth(2), 200);
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("全真模拟"));
        QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("61"));

        // Command2 closes Form1 and leaves Mainbd open.
        QTest::mouseClick(findScreen("Form1")->findChild<QPushButton *>("Command2"), Qt::LeftButton);
        QVERIFY(!findScreen("Form1"));
        QVERIFY(findScreen("Mainbd"));
    }

    void unreadableHistoryGivesTheMessageAndKeepsTheMenu()
    {
        app = std::make_unique<Application>(folder->path());
        app->start();
        fireTimer(findScreen("Welcome"), "Timer1");
        // Dropped after start but before the history opens, so the failure happens when the list
        // is read.
        DbConnection(folder->dataPath("score.dat")).execute("drop table score");
        QString shown;
        // Armed before the click, because the message box appears inside it.
        answerNextMessageBox(QMessageBox::Ok, &shown);
        QTest::mouseClick(findScreen("Mainbd")->findChild<QPushButton *>("Command3"), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("无法打开成绩记录：数据文件缺少本程序需要的表或字段。"));
        QVERIFY(!findScreen("Form1"));
        QVERIFY(findScreen("Mainbd"));
    }
};

QTEST_MAIN(ScoreHistoryTest)
#include "tst_scorehistory.moc"
