#pragma once

#include "bank/SourceReader.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tiku::bank {

class BankFileWriter;

// Hands the source on to a BankFileWriter on a thread of its own, so that reading and checking
// the source (this thread) overlaps with encoding and writing it, each about half of the work.
// Between them lie a few batches of questions, so memory stays flat. The writer takes the rows
// in file order, so the first problem it finds comes before the row the reader is at.
class BackgroundWriter : public SourceVisitor {
public:
    explicit BackgroundWriter(const QString &path);
    ~BackgroundWriter() override;
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    void settings(const SettingsRecord &r) override { settings_ = r; }
    void bank(const SourceBank &bank) override;
    void question(PlainQuestion &&q, const QString &file, int line) override;

    // Lets the writer take every row handed on, then ends it, committing when `commit`. Throws
    // what the writer threw.
    void finish(bool commit);

    const SettingsRecord &settingsRecord() const { return settings_; }

private:
    struct Row {
        PlainQuestion question;
        QString file;
        int line;
    };
    using Job = std::function<void(BankFileWriter &)>; // empty: the end
    static constexpr size_t kBatch = 64, kQueued = 4;

    Job takeBatch();
    void flush();
    void push(Job job);
    void run(const QString &path);

    SettingsRecord settings_;
    std::vector<Row> batch_;
    std::mutex mutex_;
    std::condition_variable jobAdded_, jobTaken_;
    std::deque<Job> jobs_;
    bool commit_ = false;
    std::exception_ptr failure_;
    std::thread thread_; // last, so that it starts when the rest is ready
};

} // namespace tiku::bank
