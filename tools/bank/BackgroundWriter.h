#pragma once

#include "bank/SourceReader.h"
#include "platform/WorkerThread.h"

#include <memory>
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
    static constexpr size_t kBatch = 64;

    void flush();

    SettingsRecord settings_;
    std::vector<Row> batch_;
    // Made, used and released on the worker's thread only: its connection belongs to that thread.
    std::unique_ptr<BankFileWriter> writer_;
    WorkerThread worker_; // last, so that its thread ends before the rest goes
};

} // namespace tiku::bank
