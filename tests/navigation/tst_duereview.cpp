// The whole program a month on: questions practised on the board, some right, some wrong, and
// "今日该复习" on the chapter selection counts those the memory model says are due.
#include "memory/Fsrs.h"
#include "navigation/Application.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "support/GuiTestBase.h"

#include <QMessageBox>
#include <QRadioButton>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class DueReviewTest : public GuiTestBase {
    Q_OBJECT

    ManualClock clock;
    const QDate firstDay{2024, 5, 6};

    void setDay(int day) { clock.setNow(QDateTime(firstDay.addDays(day), QTime(9, 30))); }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    void aMonthOnTheSelectionCountsWhatIsDue()
    {
        setDay(0);
        QWidget *s = openChapterSelection(app());
        state().Clock = &clock;
        ChangeStudyPlan(state(), StudyPlan{QDate(), 0.85});
        QCOMPARE(text(s, "Label6(9)"), QStringLiteral("今日该复习（0）"));

        // Chapter 1: the single choice (key B) wrong, the multiple choice (ACE) right, the single
        // choice right in the redo pass.
        clickNamed(s, "Option2(1)");
        clickNamed(s, "Command2");
        QWidget *b = findScreen("Formlxty");
        QVERIFY(b);
        clickNamed(b, "Label3(0)");
        clickNamed(b, "Command2");
        for (int i : {0, 2, 4})
            clickNamed(b, QString("Label3(%1)").arg(i));
        clickNamed(b, "Command3");
        answerNextMessageBox(QMessageBox::Yes); // 是否错题重做？
        clickNamed(b, "Command2");
        clickNamed(b, "Label3(1)");
        answerNextMessageBox(QMessageBox::Ok); // 恭喜你，已全部正确！
        clickNamed(b, "Command2");

        // Four weeks on, chapter 2's true/false question right.
        setDay(29);
        clickNamed(findScreen("Mainbd"), "Command1");
        s = findScreen("Selfzcs");
        clickNamed(s, "Option2(2)");
        clickNamed(s, "Check4");
        clickNamed(s, "Command2");
        b = findScreen("Formlxty");
        QVERIFY(b);
        clickNamed(b, "Label3(1)");
        answerNextMessageBox(QMessageBox::Ok);
        clickNamed(b, "Command2");

        // The model's word, replayed apart from the program: the single choice's two answers the same day.
        const memory::Fsrs model(0.85);
        const qint64 day0 = firstDay.toJulianDay();
        const memory::MemoryState single = model.review(model.review(std::nullopt, day0, false), day0, true);
        const memory::MemoryState multiple = model.review(std::nullopt, day0, true);
        const memory::MemoryState trueFalse = model.review(std::nullopt, day0 + 29, true);
        // About a month on: the day before the true/false question falls due at this retention (at the
        // default 0.90 it would be due already).
        const qint64 today = trueFalse.dueDay - 1;
        setDay(int(today - day0));
        int due = 0;
        for (const memory::MemoryState &state : {single, multiple, trueFalse})
            due += state.dueDay <= today ? 1 : 0;
        QVERIFY2(due > 0 && due < 3, "some due, some not");

        clickNamed(findScreen("Mainbd"), "Command1");
        s = findScreen("Selfzcs");
        QCOMPARE(text(s, "Label6(9)"), QStringLiteral("今日该复习（%1）").arg(due));
        clickNamed(s, "Label6(9)");
        QVERIFY(requireChild<QRadioButton>(s, "Option1(9)")->isChecked());
        QCOMPARE(text(s, "Label1"), QStringLiteral("当前您挑选的试题数为：（%1）").arg(due));
        saveShot(s, "chapter-selection-due");
    }
};

QTEST_MAIN(DueReviewTest)
#include "tst_duereview.moc"
