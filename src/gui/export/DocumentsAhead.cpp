/*
 * Builds and lays out PDF documents on a worker thread, in the order given. give appends a Job to
 * jobs_ under mutex_. run takes jobs one at a time, lays each document out, moves it to the thread
 * that built this object and appends it to done_. take waits for the front of done_. The single
 * condition variable serves both directions, so every change notifies all waiters. pending_
 * changes only in give and take, outside the lock.
 */
#include "export/DocumentsAhead.h"

#include "export/PdfLayout.h"

#include <QCoreApplication>
#include <QThread>

namespace tiku {

DocumentsAhead::DocumentsAhead() : home_(QThread::currentThread()), thread_(QThread::create([this] { run(); }))
{
    thread_->start();
}

DocumentsAhead::~DocumentsAhead()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joins the worker, which exits at its next wait even if jobs remain.
    thread_->wait();
}

void DocumentsAhead::give(Job job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    ++pending_;
    changed_.notify_all();
}

std::unique_ptr<QTextDocument> DocumentsAhead::take()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !done_.empty(); });
    Done done = std::move(done_.front());
    done_.pop_front();
    lock.unlock();
    --pending_;
    // The rethrow comes after pending_ drops, so a failed job still counts as taken.
    if (done.failure)
        std::rethrow_exception(done.failure);
    return std::move(done.doc);
}

void DocumentsAhead::run()
{
    const PdfLayout layout;
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // stopping_ is checked before the queue, so any jobs still queued are dropped.
        if (stopping_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so give and take are not blocked by it.
        lock.unlock();
        Done done;
        try {
            done.doc = job();
            if (done.doc) {
                layout.layOut(*done.doc);
                // The layout's timers, started here, fire here and stop before the document moves.
                QCoreApplication::processEvents();
                // Moved only after its events are processed, so take hands out a document owned by
                // the taking thread.
                done.doc->moveToThread(home_);
            }
        } catch (...) {
            // The exception travels in its Done slot and is rethrown by take in job order.
            done.failure = std::current_exception();
        }
        lock.lock();
        done_.push_back(std::move(done));
        lock.unlock();
        changed_.notify_all();
    }
}

} // namespace tiku
