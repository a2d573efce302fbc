#include "bank/BackgroundWriter.h"

#include "bank/BankFileWriter.h"

#include <utility>

namespace tiku::bank {

BackgroundWriter::BackgroundWriter(const QString &path)
{
    worker_.push([this, path] { writer_ = std::make_unique<BankFileWriter>(path); });
}

BackgroundWriter::~BackgroundWriter()
{
    try {
        finish(false);
    } catch (...) {
        // Already failing on another error.
    }
}

void BackgroundWriter::bank(const SourceBank &bank)
{
    flush();
    worker_.push([this, bank] { writer_->bank(bank); });
}

void BackgroundWriter::question(PlainQuestion &&q, const QString &file, int line)
{
    batch_.push_back({std::move(q), file, line});
    if (batch_.size() == kBatch)
        flush();
}

void BackgroundWriter::flush()
{
    if (batch_.empty())
        return;
    worker_.push([this, rows = std::exchange(batch_, {})]() mutable {
        for (Row &r : rows)
            writer_->question(std::move(r.question), r.file, r.line);
    });
}

void BackgroundWriter::finish(bool commit)
{
    // The rows handed on are written even when not committing: a problem the writer finds in
    // them comes before the one the reader stopped at.
    const auto release = [this] { writer_.reset(); };
    try {
        flush();
        if (commit)
            worker_.push([this] { writer_->finish(); });
    } catch (...) {
        worker_.finish(release);
        throw;
    }
    worker_.finish(release);
}

} // namespace tiku::bank
