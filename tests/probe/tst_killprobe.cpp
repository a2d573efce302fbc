#include "platform/Database.h"
#include "store/HistoryTally.h"
#include "store/Schema.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

// Practices and chapter tests killed at random moments (kill -9) leave the files whole and every
// record of an answer in step with the others: the counters, the answer log, the memory states
// and the history tally; every score row reported written is there, none twice.
class KillProbeTest : public QObject {
    Q_OBJECT

    const QString table = QStringLiteral("zkcg14zhjcb");

    static QString integrity(const QString &file)
    {
        DbConnection db(file);
        return db.scalar(QStringLiteral("pragma integrity_check")).toString();
    }
    // Per question, what its counters count beyond its logged answers: the same before and after
    // any run, killed or not.
    QString beyondTheLog(DbConnection &bank)
    {
        const QString log = bank.hasTable(schema::answerLog(table))
                                ? QStringLiteral("(select id, count(*) as n, total(right) as r from %1 group by id)")
                                      .arg(schema::answerLog(table))
                                : QStringLiteral("(select 0 as id, 0 as n, 0 as r)");
        return bank
            .scalar(QStringLiteral("select group_concat(q.id || ':' || (q.selnum-coalesce(l.n,0)) || '/' || "
                                   "(q.rightnum-coalesce(l.r,0)), ' ') from (select * from %1 order by id) q "
                                   "left join %2 l on l.id=q.id")
                        .arg(schema::questionRows(table), log))
            .toString();
    }
    void verifyInStep(DbConnection &bank)
    {
        const QString tally = historytally::tableOf(table);
        QCOMPARE(bank.scalar(QStringLiteral("select count(*) from (select zh, tx, selnum, rightnum, bz, count(*) as n "
                                            "from %1 group by zh, tx, selnum, rightnum, bz except "
                                            "select zh, tx, selnum, rightnum, bz, n from %2 where n>0)")
                                 .arg(schema::questionRows(table), tally))
                     .toInt(),
                 0);
        if (bank.hasTable(schema::memoryStates(table)))
            QCOMPARE(
                bank.scalar(QStringLiteral("select count(*) from %1").arg(schema::memoryStates(table))).toInt(),
                bank.scalar(QStringLiteral("select count(*) from %1 where selnum>1").arg(schema::questionRows(table)))
                    .toInt());
    }

private slots:
    void killedAtAnyMomentNothingIsLostOrCountedTwice()
    {
        FixtureFolder folder;
        QString before;
        {
            DbConnection bank(folder.dataPath("test.dat"));
            before = beyondTheLog(bank);
        }
        QRandomGenerator random(20261214);
        int reported = 0;
        int runs = 0;
        for (; runs < 150; ++runs) {
            QProcess worker;
            worker.start(QStringLiteral(TIKU_KILLPROBE_WORKER), {folder.path(), QString::number(runs)});
            QVERIFY(worker.waitForStarted());
            if (worker.waitForFinished(20 + int(random.bounded(380))))
                QFAIL(qPrintable(QStringLiteral("the worker stopped by itself (%1): %2")
                                     .arg(worker.exitCode())
                                     .arg(QString::fromLocal8Bit(worker.readAllStandardError()))));
            worker.kill();
            QVERIFY(worker.waitForFinished());
            reported += QString::fromLatin1(worker.readAllStandardOutput()).count(QStringLiteral("scored"));

            QCOMPARE(integrity(folder.dataPath("test.dat")), QStringLiteral("ok"));
            QCOMPARE(integrity(folder.dataPath("score.dat")), QStringLiteral("ok"));
            DbConnection bank(folder.dataPath("test.dat"));
            QCOMPARE(beyondTheLog(bank), before);
            verifyInStep(bank);
            DbConnection scores(folder.dataPath("score.dat"));
            const int rows = scores.scalar(QStringLiteral("select count(*) from score")).toInt();
            // A row written just before the kill may not have been reported yet: at most one a run.
            QVERIFY2(rows >= reported && rows <= reported + runs + 1,
                     qPrintable(QStringLiteral("%1 score rows, %2 reported").arg(rows).arg(reported)));
        }
        QVERIFY2(reported > 0, "no run got as far as a score row");
        qInfo("%d runs killed, %d score rows reported", runs, reported);
    }
};

QTEST_MAIN(KillProbeTest)
#include "tst_killprobe.moc"
