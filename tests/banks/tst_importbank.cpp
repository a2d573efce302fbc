/*
 * Tests the whole path of a candidate's own bank: a CSV sheet is imported through the main menu's
 * bank manager, chosen, practised and sat as a mock exam, and a bank added beforehand is removed
 * again. Each test writes kCourseBank into the fixture folder and passes the Welcome screen to
 * reach Mainbd. Dialogs are driven by whenModalShown callbacks, and message boxes by answer calls,
 * each registered before the click that opens them, because those clicks block until the modal
 * closes. A snapshot of the shipped table's selnum, rightnum and bz values, taken before and
 * compared after, shows that the bank of this build is left alone.
 */
#include "import/BankImport.h"
#include "navigation/Application.h"
#include "session/SessionState.h"
#include "support/GuiTestBase.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {

// A sheet as a course hands it out, saved as CSV: two chapters by name, answers in several forms,
// and one row without an answer.
const char kCourseBank[] = "题型,章节,题干,选项A,选项B,选项C,选项D,正确答案,答案解析\n"
                           "单选,第一章 总论,会计主体假设规定了会计核算的,空间范围,时间范围,计量尺度,记账基础,A,"
                           "会计主体规定空间范围。\n"
                           "多选,第一章 总论,下列属于会计要素的有,资产,负债,利润,预算,\"A、B、C\",预算不是会计要素。\n"
                           "判断,第二章 存货,存货期末按成本与可变现净值孰低计量。,,,,,对,孰低计量。\n"
                           "单选,第二章 存货,没有答案的一题,甲,乙,丙,丁,,\n";

} // namespace

// The whole way of a candidate's own bank: imported from the main menu, chosen, practised and
// sat as a mock exam; its score rows carry its name and the bank of this build is left alone.
class ImportBankTest : public GuiTestBase {
    Q_OBJECT
    ManualClock clock;

    // sizeof counts the closing NUL, so the expected length is one less; a failed open or a short
    // write stops the test.
    QString writeCourseBank()
    {
        const QString path = QDir(folder().path()).filePath(QStringLiteral("会计课程题库.csv"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(kCourseBank) != qint64(sizeof kCourseBank - 1))
            failLoudly(QStringLiteral("cannot write %1").arg(path));
        return path;
    }
    QWidget *mainMenu()
    {
        if (!app().start())
            failLoudly(QStringLiteral("the program did not start"));
        // Firing Timer1 moves on from the Welcome screen without waiting for it.
        fireTimer(findScreen("Welcome"), "Timer1");
        return findScreen("Mainbd");
    }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    void anImportedBankIsChosenPractisedAndExamined()
    {
        const QString file = writeCourseBank();
        QWidget *menu = mainMenu();
        const QString shippedBefore = bank("select group_concat(selnum || rightnum || bz) from zkcg14zhjcb").toString();
        QString summary, told;
        // The outer callback runs when Command4 opens the manager; the inner one is registered
        // before BankImport opens the import dialog.
        whenModalShown([&](QWidget *manager) {
            whenModalShown([&](QWidget *dialog) {
                requireChild<QLineEdit>(dialog, "ImportFile")->setText(file);
                requireChild<QLineEdit>(dialog, "ImportTitle")->setText(QStringLiteral("会计课程"));
                requireChild<QLineEdit>(dialog, "ImportSubject")->setText(QStringLiteral("会计"));
                QCOMPARE(requireChild<QLineEdit>(dialog, "ImportCode")->text(), QStringLiteral("my1"));
                // Start stays disabled until a preview has been made.
                QVERIFY(!w(dialog, "ImportStart")->isEnabled());
                clickNamed(dialog, "ImportPreview");
                summary = requireChild<QLabel>(dialog, "ImportSummary")->text();
                const QString details = requireChild<QPlainTextEdit>(dialog, "ImportDetails")->toPlainText();
                QVERIFY2(details.contains(QStringLiteral("第 5 行")), qPrintable(details));
                // The key written as "A、B、C" in the sheet is read as ABC.
                QVERIFY2(details.contains(QStringLiteral("答案：ABC")), qPrintable(details));
                QCOMPARE(requireChild<QTreeWidget>(dialog, "ImportCounts")->topLevelItemCount(), 2);
                saveShot(dialog, "import-preview");
                // Registered before ImportStart because the confirmation box is modal and appears
                // during that click.
                answerNextMessageBox(QMessageBox::Ok, &told);
                clickNamed(dialog, "ImportStart");
            });
            clickNamed(manager, "BankImport");
            QCOMPARE(requireChild<QTreeWidget>(manager, "BankList")->topLevelItemCount(), 2);
            saveShot(manager, "bank-manager");
            clickNamed(manager, "BankClose");
        });
        clickNamed(menu, "Command4");
        // Three questions, not four: the row without an answer is left out.
        QVERIFY2(summary.startsWith(QStringLiteral("将导入 3 道试题，共 2 章")), qPrintable(summary));
        QVERIFY2(told.startsWith(QStringLiteral("已导入 3 道试题")), qPrintable(told));

        auto *chooser = requireChild<QComboBox>(menu, "BankChooser");
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->currentText(), QStringLiteral("会计（会计课程）"));
        QCOMPARE(state().Bank.subject, QStringLiteral("会计"));

        // A practice of chapter 1.
        clickNamed(menu, "Command1");
        QWidget *s = findScreen("Selfzcs");
        QCOMPARE(text(s, "Label5(2)"), QStringLiteral("第二章 存货"));
        clickNamed(s, "Option2(1)");
        clickNamed(s, "Command2");
        QWidget *b = findScreen("Formlxty");
        QVERIFY(b);
        clickNamed(b, "Label3(0)");
        clickNamed(b, "Command2");
        // The second question is answered with the first three options, matching its ABC key in
        // the sheet.
        for (int i : {0, 1, 2})
            clickNamed(b, QString("Label3(%1)").arg(i));
        clickNamed(b, "Command3");
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(b, "Command2");
        QCOMPARE(shown, QStringLiteral("恭喜你，已全部正确！"));
        QVERIFY(findScreen("Mainbd"));

        // The mock exam over the whole bank.
        state().Clock = &clock;
        state().SubmitAfterMinutes = 0;
        clickNamed(findScreen("Mainbd"), "Command1");
        clickNamed(findScreen("Selfzcs"), "Command3");
        clickNamed(findScreen("Fmksxz"), "Command2");
        QWidget *paper = findScreen("Formcsdt");
        QVERIFY(paper);
        QCOMPARE(state().Questions.count(), 2); // the plan of the settings has no true/false questions
        // Advancing the clock and then firing Timer1 makes the paper see the elapsed time.
        clock.advance(1000);
        fireTimer(paper, "Timer1");
        QStringList texts;
        clickNamed(paper, "Command3");
        QWidget *result = findScreen("Form4");
        QVERIFY(result);
        answerMessageBoxes({QMessageBox::Ok}, &texts);
        clickNamed(result, "Command2");
        settle();

        const QueryResult rows = scores();
        // One row for the practice and one for the exam, each carrying the bank's title as its
        // subject.
        QCOMPARE(rows.rows.size(), 2);
        for (const QVariantList &row : rows.rows)
            QCOMPARE(row[2].toString(), QStringLiteral("会计课程"));
        // The two questions sat in both the practice and the exam must have selnum above 1.
        QCOMPARE(bank("select count(*) from my1tk where selnum > 1").toInt(), 2);
        QCOMPARE(bank("select group_concat(selnum || rightnum || bz) from zkcg14zhjcb").toString(), shippedBefore);
    }

    // Removing a bank the user added asks first, then takes its questions and history; the bank of
    // this build cannot be removed, and score rows stay.
    void anAddedBankIsRemovedAfterAsking()
    {
        // Imports without the dialog, so the program starts with two banks; success yields an
        // ImportResult in the variant.
        ImportRequest request{writeCourseBank(), QStringLiteral("my1"), QStringLiteral("会计课程"), {}, {}};
        QVERIFY(std::holds_alternative<ImportResult>(ImportBank(request, folder().dataPath("test.dat"))));
        QWidget *menu = mainMenu();
        QVERIFY(requireChild<QComboBox>(menu, "BankChooser")->isVisible());
        QStringList asked;
        whenModalShown([&](QWidget *manager) {
            auto *list = requireChild<QTreeWidget>(manager, "BankList");
            QVERIFY(!w(manager, "BankRemove")->isEnabled()); // the bank of this build is chosen first
            list->setCurrentItem(list->topLevelItem(1));
            QVERIFY(w(manager, "BankRemove")->isEnabled());
            // The first answer, No, keeps the list at two entries; the second, Yes, removes the
            // bank.
            answerMessageBoxes({QMessageBox::No, QMessageBox::Yes}, &asked);
            clickNamed(manager, "BankRemove");
            QCOMPARE(list->topLevelItemCount(), 2);
            clickNamed(manager, "BankRemove");
            QCOMPARE(list->topLevelItemCount(), 1);
            clickNamed(manager, "BankClose");
        });
        clickNamed(menu, "Command4");
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[0].startsWith(QStringLiteral("删除题库「会计课程」吗？")));
        // With one bank left, the chooser hides and Label10 shows in its place.
        QVERIFY(!requireChild<QComboBox>(menu, "BankChooser")->isVisible());
        QVERIFY(w(menu, "Label10")->isVisible());
        QCOMPARE(state().Banks.size(), 1);
        // The LIKE pattern matches every table whose name starts with my1tk.
        QCOMPARE(bank("select count(*) from sqlite_master where name like 'my1tk%'").toInt(), 0);
        QCOMPARE(bank("select count(*) from zhang where tbn='my1'").toInt(), 0);
    }
};

QTEST_MAIN(ImportBankTest)
#include "tst_importbank.moc"
