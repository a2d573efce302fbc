#include "platform/WorkerThread.h"

namespace tiku {

WorkerThread::WorkerThread() : thread_([this] { run(); }) {}

WorkerThread::~WorkerThread()
{
    if (thread_.joinable()) {
        try {
            finish();
        } catch (...) {
            // Already failing on another error.
        }
    }
}

void WorkerThread::push(std::function<void()> job)
{
    std::unique_lock lock(mutex_);
    jobTaken_.wait(lock, [this] { return jobs_.size() < kQueued || failure_; });
    if (failure_)
        std::rethrow_exception(failure_);
    jobs_.push_back(std::move(job));
    jobAdded_.notify_one();
}

bool WorkerThread::full()
{
    std::lock_guard lock(mutex_);
    return jobs_.size() >= kQueued;
}

void WorkerThread::finish(std::function<void()> last)
{
    {
        std::lock_guard lock(mutex_);
        last_ = std::move(last);
        ending_ = true;
        jobAdded_.notify_one();
    }
    if (thread_.joinable())
        thread_.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

void WorkerThread::run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            jobAdded_.wait(lock, [this] { return !jobs_.empty() || ending_; });
            if (jobs_.empty())
                break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            jobTaken_.notify_one();
        }
        if (failure_)
            continue; // dropped: a job before it failed
        try {
            job();
        } catch (...) {
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            jobTaken_.notify_one();
        }
    }
    try {
        if (last_)
            last_();
    } catch (...) {
        std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::current_exception();
    }
}

} // namespace tiku
