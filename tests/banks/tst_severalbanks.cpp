#include "banks/ChosenBank.h"
#include "navigation/Application.h"
#include "session/SessionState.h"
#include "support/GuiTestBase.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTreeWidget>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

// A data folder with the bank of this build and a small 会计 bank (kj01: chapter 2 holds a single
// choice keyed B and a true/false question keyed 正确).
class SeveralBanksTest : public GuiTestBase {
    Q_OBJECT
public:
    SeveralBanksTest() : GuiTestBase(QStringLiteral(TIKU_FIXTURE_TWO_BANKS)) {}

private:
    QWidget *mainMenu()
    {
        if (!app().start())
            failLoudly(QStringLiteral("the program did not start"));
        fireTimer(findScreen("Welcome"), "Timer1");
        return findScreen("Mainbd");
    }
    static QStringList items(QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    // The menu offers both banks, the bank of this build first chosen; the choice, made with the
    // keyboard, leads to that bank's chapters and lands in its score row, and the other bank's
    // history is left alone.
    void aChosenBankIsPractisedAndScored()
    {
        QWidget *menu = mainMenu();
        auto *chooser = requireChild<QComboBox>(menu, "BankChooser");
        QVERIFY(chooser->isVisible());
        QVERIFY(!w(menu, "Label10")->isVisible());
        QCOMPARE(chooser->count(), 2);
        QCOMPARE(chooser->currentText(), QStringLiteral("财务成本管理（财管习题1）"));
        QVERIFY(items(chooser).first().contains(QStringLiteral("会计习题")));
        saveShot(menu, "main-menu-two-banks");

        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Up);
        QCOMPARE(state().Bank.code, QStringLiteral("kj01"));
        {
            DbConnection scores(folder().dataPath("score.dat"));
            QCOMPARE(ReadChosenBankCode(scores), QStringLiteral("kj01"));
        }
        const QString shippedBefore = bank("select group_concat(selnum || rightnum || bz) from zkcg14zhjcb").toString();

        clickNamed(menu, "Command1");
        QWidget *s = findScreen("Selfzcs");
        QVERIFY(s);
        QCOMPARE(text(s, "Label5(2)"), QStringLiteral("第二章 会计政策"));
        clickNamed(s, "Option2(2)");
        clickNamed(s, "Command2");
        QWidget *b = findScreen("Formlxty");
        QVERIFY(b);
        clickNamed(b, "Label3(1)");
        clickNamed(b, "Command2");
        clickNamed(b, "Label3(0)");
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(b, "Command2");
        QCOMPARE(shown, QStringLiteral("恭喜你，已全部正确！"));

        const QueryResult r = scores();
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][2].toString(), QStringLiteral("会计习题"));
        QCOMPARE(r.rows[0][3].toString(), QStringLiteral("第二章 会计政策"));
        QCOMPARE(bank("select sum(selnum) from kj01tk where zh=2").toInt(), 4);
        QCOMPARE(bank("select group_concat(selnum || rightnum || bz) from zkcg14zhjcb").toString(), shippedBefore);
        // Back on the menu the choice holds.
        QCOMPARE(requireChild<QComboBox>(findScreen("Mainbd"), "BankChooser")->currentIndex(), 0);
    }

    // The remembered bank opens next time; a code no longer in the file falls back to this build's bank.
    void theRememberedBankIsPicked()
    {
        const QList<BankIdentity> banks = [&] {
            DbConnection db(folder().dataPath("test.dat"));
            return ReadBankList(db);
        }();
        QCOMPARE(banks.size(), 2);
        QCOMPARE(banks[0].table, QStringLiteral("kj01tk"));
        QCOMPARE(PickBank(banks, QStringLiteral("kj01")), banks[0]);
        QCOMPARE(PickBank(banks, QStringLiteral("gone")), BankOfThisBuild());
        QCOMPARE(PickBank(banks, QString()), BankOfThisBuild());
        QCOMPARE(PickBank({banks[0]}, QStringLiteral("gone")), banks[0]);
        {
            DbConnection scores(folder().dataPath("score.dat"));
            WriteChosenBankCode(scores, QStringLiteral("kj01"));
        }
        QCOMPARE(requireChild<QComboBox>(mainMenu(), "BankChooser")->currentIndex(), 0);
        QCOMPARE(state().Bank, banks[0]);
    }

    // With score rows of two subjects the history can show those of one.
    void theScoreHistoryNarrowsToOneSubject()
    {
        {
            DbConnection scores(folder().dataPath("score.dat"));
            for (const char *subject : {"会计习题", "财管习题1", "财管习题1"})
                scores.execute(QStringLiteral("insert into score(练习方式, 交卷时间, 考试科目, 成绩) "
                                              "values('章节练习', '2024-05-06 09:30:00', ?, 80)"),
                               {QString::fromUtf8(subject)});
        }
        clickNamed(mainMenu(), "Command3");
        QWidget *history = findScreen("Form1");
        QVERIFY(history);
        auto *filter = requireChild<QComboBox>(history, "SubjectFilter");
        auto *list = requireChild<QTreeWidget>(history, "lstv");
        QVERIFY(filter->isVisible());
        QCOMPARE(items(filter), (QStringList{"全部科目", "会计习题", "财管习题1"}));
        QCOMPARE(list->topLevelItemCount(), 3);
        saveShot(history, "score-history-two-subjects");
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Down);
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("会计习题"));
        clickNamed(history, "Command1"); // 刷新 keeps the choice
        QCOMPARE(filter->currentText(), QStringLiteral("会计习题"));
        QCOMPARE(list->topLevelItemCount(), 1);
    }
};

QTEST_MAIN(SeveralBanksTest)
#include "tst_severalbanks.moc"
