#pragma once

#include "bank/SourceReader.h"
#include "platform/Database.h"

#include <QStringList>
#include <memory>

namespace tiku {
class QuestionWriter;
}

namespace tiku::bank {

// The bank file, written as the source is read: one transaction, each bank's questions through
// a QuestionWriter.
class BankFileWriter : public SourceVisitor {
public:
    explicit BankFileWriter(const QString &path);
    ~BankFileWriter() override;

    void bank(const SourceBank &bank) override;
    void question(PlainQuestion &&q, const QString &file, int line) override;
    // Gives the planner its statistics, which choose among the indexes, and commits; the file is
    // then complete.
    void finish();

private:
    DbConnection db_;
    std::unique_ptr<QuestionWriter> writer_;
    QStringList tables_;
};

} // namespace tiku::bank
