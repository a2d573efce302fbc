/*
 * Checks WorkerThread: pushed jobs run one at a time, in push order, on a thread other than the
 * caller's. finish runs a last job and waits for all of them. Once a job has thrown, later jobs
 * are dropped. finish still runs its last job, then rethrows the first error.
 */
#include "platform/WorkerThread.h"

#include <QtTest>
#include <stdexcept>
#include <thread>

using namespace tiku;

class WorkerThreadTest : public QObject {
    Q_OBJECT

private slots:
    void jobsRunInOrderOnAnotherThread()
    {
        WorkerThread worker;
        QList<int> order;
        std::thread::id ranOn;
        // order and ranOn are written only on the worker thread. They are read only after finish,
        // which has waited for every job.
        for (int i = 0; i < 20; ++i)
            worker.push([&, i] {
                order << i;
                ranOn = std::this_thread::get_id();
            });
        bool lastRan = false;
        worker.finish([&] { lastRan = true; });
        QCOMPARE(order.size(), 20);
        QVERIFY(std::is_sorted(order.begin(), order.end()));
        QVERIFY(ranOn != std::this_thread::get_id());
        QVERIFY(lastRan);
    }

    // The first failure wins: later jobs are dropped, and what releases resources still runs.
    void aFailedJobStopsTheRestButNotTheLast()
    {
        WorkerThread worker;
        int ranAfter = 0;
        worker.push([] { throw std::runtime_error("first"); });
        QString thrown;
        // push may rethrow the first error once it has been seen, or stay silent. The check after
        // finish accepts either case.
        try {
            for (int i = 0; i < 100; ++i)
                worker.push([&] {
                    ++ranAfter;
                    throw std::runtime_error("later");
                });
        } catch (const std::runtime_error &e) {
            thrown = e.what();
        }
        bool released = false;
        try {
            worker.finish([&] { released = true; });
            QFAIL("finish must throw the job's error");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString(e.what()), QStringLiteral("first"));
        }
        QVERIFY(thrown.isEmpty() || thrown == u"first");
        // None of the hundred later jobs ran, even though they were pushed after the failure.
        QCOMPARE(ranAfter, 0);
        QVERIFY(released);
    }
};

QTEST_GUILESS_MAIN(WorkerThreadTest)
#include "tst_workerthread.moc"
