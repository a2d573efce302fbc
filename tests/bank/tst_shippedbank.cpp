// The bank this build ships: enough questions of every type in every chapter, and it runs.
#include "banks/ChosenBank.h"
#include "bank/KeyShares.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "builders/MockPaperDraw.h"
#include "builders/TestBuilder.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "store/SettingsRecord.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class ShippedBankTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    // Filled once in initTestCase from the shipped source; the choice tests read only its first
    // bank.
    bank::KeyShares shares;

    // The condition is pasted into the SQL text, so callers pass fixed fragments only; the result
    // is the number of matching rows in zkcg14zhjcb.
    int count(DbConnection &db, const QString &where)
    {
        return db.scalar("select count(*) from zkcg14zhjcb where " + where).toInt();
    }

private slots:
    void initTestCase()
    {
        InstallChineseLocale();
        folder = std::make_unique<FixtureFolder>(QStringLiteral(TIKU_SHIPPED_BANK));
        bank::ReadSource(QStringLiteral(TIKU_SHIPPED_BANK), shares);
        // Exactly one bank is required, so the later first() calls always have a bank to read.
        QCOMPARE(shares.banks().size(), 1);
    }

    // As in the exam: four options, and a multiple-choice key of two, three or four letters in
    // varying numbers, each kind holding 20 % to 45 % of a chapter and of the whole bank.
    void choiceQuestionsAreShapedLikeTheExams_data()
    {
        QTest::addColumn<int>("chapter"); // 0: the whole bank
        // Rows are numbered from 1 so that 0 can stand for the whole bank; with 18 chapters this
        // gives rows 1 to 18 plus "whole bank".
        for (size_t zh = 1; zh <= shares.banks().first().byChapter.size(); ++zh)
            QTest::newRow(qPrintable(QString("chapter %1").arg(zh))) << int(zh);
        QTest::newRow("whole bank") << 0;
    }

    void choiceQuestionsAreShapedLikeTheExams()
    {
        QFETCH(int, chapter);
        const bank::BankChoiceCounts &b = shares.banks().first();
        const bank::ChoiceCounts c = chapter == 0 ? b.total() : b.byChapter.at(chapter - 1);
        const int n = c.multipleChoice();
        QVERIFY(n > 0);
        // Every multiple-choice key must have 2, 3 or 4 letters; a key of any other length leaves
        // this sum short of n.
        QCOMPARE(c.keysOfLength[2] + c.keysOfLength[3] + c.keysOfLength[4], n);
        for (int letters = 2; letters <= 4; ++letters) {
            const int k = c.keysOfLength[letters];
            // This is the 20 % to 45 % range in integers: 5k >= n means k >= n/5, and 20k <= 9n
            // means k <= 0.45n. With n = 100, k must lie between 20 and 45, so k = 19 fails
            // because 95 < 100.
            QVERIFY2(5 * k >= n && 20 * k <= 9 * n,
                     qPrintable(QString("%1 of %2 keys have %3 letters").arg(k).arg(n).arg(letters)));
        }
        QCOMPARE(c.withOptionE, 0);
    }

    void everyChapterHoldsEnoughOfEachType()
    {
        DbConnection db(folder->dataPath("test.dat"));
        // Chapters are counted from the zhang rows whose tbn is 'zkcg14', and the loop then takes
        // them as numbered 1 to that count.
        const int chapters = db.scalar("select count(*) from zhang where tbn='zkcg14'").toInt();
        QVERIFY(chapters >= 18);
        for (int zh = 1; zh <= chapters; ++zh) {
            const QString ch = QString("zh=%1").arg(zh);
            QVERIFY2(count(db, ch + " and tx=1") >= 25, qPrintable(ch));
            QVERIFY2(count(db, ch + " and tx=2") >= 18, qPrintable(ch));
            QVERIFY2(count(db, ch + " and tx=3") >= 10, qPrintable(ch));
            // Every chapter with computations (all but the first, on principles) has its calculation questions.
            if (zh > 1)
                QVERIFY2(count(db, ch + " and tx=5") >= 4, qPrintable(ch));
        }
        QVERIFY(count(db, "1=1") >= 1200);
        QVERIFY(count(db, "tx=5") >= 100);
        QVERIFY(count(db, "tx=6") >= 30);
        // Every question of types 5 and 6 must have a pic, and its da must be '1'.
        QCOMPARE(count(db, "tx in (5, 6) and pic is null"), 0);
        QCOMPARE(count(db, "tx in (5, 6) and da<>'1'"), 0);
        QCOMPARE(count(db, "jx is null or jx=''"), 0);
        QCOMPARE(count(db, "zsd is null or zsd=''"), 0);
        QVERIFY(db.scalar("select count(distinct th) from zkcg14zhjcb").toInt() >= 3);
    }

    void theMockPlanFitsTheBank()
    {
        DbConnection scores(folder->dataPath("score.dat"));
        const SettingsRecord settings = ReadSettingsRecord(scores);
        DbConnection db(folder->dataPath("test.dat"));
        // Index i of MN and DF belongs to type types[i], so index 3 is type 5 and type 4 has no
        // slot.
        const int types[] = {1, 2, 3, 5, 6};
        float points = 0;
        for (int i = 0; i < 5; ++i) {
            // The plan never asks for more questions of a type than the bank holds.
            QVERIFY(settings.MN[i] <= count(db, QString("tx=%1").arg(types[i])));
            points += settings.MN[i] * settings.DF[i];
        }
        // The planned counts times the points per question must add up to exactly 100.
        QCOMPARE(points, 100.0f);
        QCOMPARE(settings.colors.TMcolor, 0x00BCF9FEu); // the white-ground scheme
    }

    // Ten papers on the "默认1" plan, as a candidate sits them in the last weeks: varied, not the same few.
    void mockPapersOnTheFirstPresetVary()
    {
        SessionState s;
        s.ProgramDir = folder->path();
        s.Bank = BankOfThisBuild();
        // A fixed seed keeps the ten papers the same on every run.
        s.Random = RandomSource(20261213);
        s.PlanCount = {16, 10, 0, 0, 4};
        OpenBankDb(s);
        QSet<QList<qint64>> comprehensiveBlocks;
        QHash<qint64, int> singleChoiceUses;
        for (int paper = 0; paper < 10; ++paper) {
            // Clears the havesel flags of the previous paper, because flagged() reads those flags.
            ResetSelection(s);
            // A draw that fills the whole plan shows the bank held enough questions of each type.
            QCOMPARE(DrawMockPaper(s), (std::array<int, 5>{16, 10, 0, 0, 4}));
            // The ids are ordered, so the same block always gives an equal list and collapses in
            // the set.
            const auto flagged = [&](int tx) {
                QList<qint64> ids;
                for (const QVariantList &row :
                     s.BankConn
                         ->query(QString("select id from zkcg14zhjcb where havesel=1 and tx=%1 order by id").arg(tx))
                         .rows)
                    ids << row.at(0).toLongLong();
                return ids;
            };
            comprehensiveBlocks.insert(flagged(6));
            for (qint64 id : flagged(1))
                ++singleChoiceUses[id];
        }
        CloseBankDb(s);
        // At least 5 distinct type-6 blocks must appear among the 10 papers.
        QVERIFY2(comprehensiveBlocks.size() >= 5, qPrintable(QString::number(comprehensiveBlocks.size())));
        for (auto it = singleChoiceUses.cbegin(); it != singleChoiceUses.cend(); ++it)
            QVERIFY2(it.value() <= 5, qPrintable(QString("question %1 in %2 papers").arg(it.key()).arg(it.value())));
    }

    void aChapterPracticeRuns()
    {
        Application app(folder->path());
        QWidget *s = openChapterSelection(app);
        saveShot(s, "shipped-chapter-selection");
        clickNamed(s, "Label5(13)");
        clickNamed(s, "Command2");
        QWidget *b = findScreen("Formlxdt");
        QVERIFY(b);
        saveShot(b, "shipped-single");
        clickNamed(b, "Label3(0)");
        saveShot(b, "shipped-single-answered");
        // Command2 steps on until the current question's tx reaches 5, so the next shots show a
        // calculation question.
        while (app.state().Questions.rows().field("tx").toInt() < 5)
            clickNamed(b, "Command2");
        saveShot(b, "shipped-calculation");
        clickNamed(b, "Label3(0)");
        saveShot(b, "shipped-calculation-answered");
        closeAllWindows();
    }
};

QTEST_MAIN(ShippedBankTest)
#include "tst_shippedbank.moc"
