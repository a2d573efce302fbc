#include "bank/BackgroundWriter.h"

#include "bank/BankFileWriter.h"

#include <utility>

namespace tiku::bank {

BackgroundWriter::BackgroundWriter(const QString &path) : thread_([this, path] { run(path); }) {}

BackgroundWriter::~BackgroundWriter()
{
    if (thread_.joinable()) {
        try {
            finish(false);
        } catch (...) {
            // Already failing on another error.
        }
    }
}

void BackgroundWriter::bank(const SourceBank &bank)
{
    flush();
    push([bank](BankFileWriter &w) { w.bank(bank); });
}

void BackgroundWriter::question(PlainQuestion &&q, const QString &file, int line)
{
    batch_.push_back({std::move(q), file, line});
    if (batch_.size() == kBatch)
        flush();
}

void BackgroundWriter::finish(bool commit)
{
    {
        std::lock_guard lock(mutex_);
        if (!failure_) {
            if (!batch_.empty())
                jobs_.push_back(takeBatch());
            jobs_.push_back({});
            commit_ = commit;
            jobAdded_.notify_one();
        }
    }
    if (thread_.joinable())
        thread_.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

BackgroundWriter::Job BackgroundWriter::takeBatch()
{
    return [rows = std::exchange(batch_, {})](BankFileWriter &w) mutable {
        for (Row &r : rows)
            w.question(std::move(r.question), r.file, r.line);
    };
}

void BackgroundWriter::flush()
{
    if (!batch_.empty())
        push(takeBatch());
}

void BackgroundWriter::push(Job job)
{
    std::unique_lock lock(mutex_);
    jobTaken_.wait(lock, [this] { return jobs_.size() < kQueued || failure_; });
    if (failure_) {
        lock.unlock();
        finish(false); // throws the writer's error
    }
    jobs_.push_back(std::move(job));
    jobAdded_.notify_one();
}

void BackgroundWriter::run(const QString &path)
{
    try {
        BankFileWriter writer(path);
        for (;;) {
            Job job;
            bool commit = false;
            {
                std::unique_lock lock(mutex_);
                jobAdded_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
                commit = commit_;
                jobTaken_.notify_one();
            }
            if (!job) {
                if (commit)
                    writer.finish();
                return;
            }
            job(writer);
        }
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        jobTaken_.notify_one();
    }
}

} // namespace tiku::bank
