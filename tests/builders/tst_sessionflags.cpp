// The session flags and the answer history in the bank after scripted practices with redo
// passes, row by row, against the values recorded before the flags were written the fast way.
#include "platform/Database.h"
#include "practice/PracticeSession.h"
#include "selection/ChapterSelectionModel.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {

const QString kGoldenBank = QStringLiteral(TIKU_FIXTURE_BANK "/../golden");

struct Run {
    int chapter;
    int history;
    int untickedType; // -1 for none
};

// Chapter 2 of everything; then everything answered wrong once or more without true/false;
// then chapter 1 not yet mastered; then the marked questions, left without an answer.
const Run kRuns[] = {{2, 0, -1}, {0, 4, 2}, {1, 7, -1}, {0, 8, -1}};

QString wrongAnswer(const QString &key)
{
    return key == QStringLiteral("1") ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

class SessionFlagsTest : public QObject {
    Q_OBJECT

    ManualClock clock;

    // One line per question: "run id havesel selnum rightnum bz".
    static QStringList snapshot(const QString &bankPath, int run)
    {
        QStringList lines;
        const QueryResult r = DbConnection(bankPath).query(
            QStringLiteral("select id, havesel, selnum, rightnum, bz from zkcg14zhjcb order by id"));
        for (const QVariantList &row : r.rows)
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(run)
                         .arg(row[0].toInt())
                         .arg(row[1].toInt())
                         .arg(row[2].toInt())
                         .arg(row[3].toInt())
                         .arg(row[4].toInt());
        return lines;
    }

    void practise(SessionState &s, const Run &run, int runIndex)
    {
        ChapterSelectionModel selection(s);
        selection.open();
        selection.chooseChapter(run.chapter);
        selection.chooseHistory(run.history);
        if (run.untickedType >= 0)
            selection.setTypeTicked(run.untickedType, false);
        QVERIFY(selection.planChapterSession(QStringLiteral("章节练习")));
        QVERIFY(PracticeSession::build(s));
        PracticeSession practice(s);
        const bool answering = run.history != 8;
        for (int pass = 0; pass < 2 && answering; ++pass) {
            do {
                const int id = practice.question().id;
                if ((id + pass) % 4 == 3)
                    continue; // passed over without an answer
                const bool right = (id + runIndex + pass) % 3 != 0;
                practice.answer(right ? practice.key() : wrongAnswer(practice.key()));
                if (id % 4 == 0)
                    QVERIFY(!practice.setMarked(!practice.question().marked));
                if (id % 5 == 0) { // back and forth again
                    practice.previous();
                    practice.next();
                }
            } while (practice.next());
            if (practice.allRight() || !practice.startRedoPass())
                break;
        }
        practice.finish();
    }

private slots:
    void historyAndFlagsAfterPracticesWithRedoPasses()
    {
        FixtureFolder folder(kGoldenBank);
        const QString bankPath = folder.dataPath(QStringLiteral("test.dat"));
        {
            // A history of earlier sessions, and the flags an earlier session left behind.
            DbConnection bank(bankPath);
            bank.execute(QStringLiteral("update zkcg14zhjcb set selnum=1+(id*3)%5, bz=(id%6=0), havesel=(id%9=0)"));
            bank.execute(QStringLiteral("update zkcg14zhjcb set rightnum=1+min(selnum-1, (id*7)%4)"));
        }
        QStringList lines;
        for (int i = 0; i < int(std::size(kRuns)); ++i) {
            SessionState s;
            s.ProgramDir = folder.path();
            s.Clock = &clock;
            LoadSettings(s);
            PrepareChosenBank(s);
            practise(s, kRuns[i], i);
            lines += snapshot(bankPath, i);
        }
        QFile expected(kGoldenBank + QStringLiteral("/expected-history.txt"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QStringList want = QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), want.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i], want[i]);
    }
};

QTEST_GUILESS_MAIN(SessionFlagsTest)
#include "tst_sessionflags.moc"
