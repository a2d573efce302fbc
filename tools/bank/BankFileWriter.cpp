#include "bank/BankFileWriter.h"

#include "store/BankList.h"
#include "store/QuestionStorage.h"
#include "store/QuestionWriter.h"
#include "store/Schema.h"

namespace tiku::bank {

BankFileWriter::BankFileWriter(const QString &path)
    : db_(path, DbConnection::Mode::CreateIfMissing, DbConnection::Journal::Unchanged)
{
    db_.transaction();
    db_.execute(schema::kCreateChapterTable);
    db_.execute(schema::kCreateBankListTable);
}

BankFileWriter::~BankFileWriter() = default;

void BankFileWriter::bank(const SourceBank &bank)
{
    writer_.reset();
    AddBank(db_, BankIdentity{bank.code, bank.table, bank.title, bank.subject});
    AddChapters(db_, bank.code, bank.chapters);
    tables_ << bank.table;
    writer_ = std::make_unique<QuestionWriter>(db_, bank.table);
}

void BankFileWriter::question(PlainQuestion &&q, const QString &file, int line)
{
    if (const auto problem = writer_->write(q))
        throw InputError(file, line, problem->column, problem->message);
}

void BankFileWriter::finish()
{
    writer_.reset();
    for (const QString &table : tables_) {
        db_.execute(QStringLiteral("analyze ") + schema::questionRows(table));
        DescribeFlags(db_, table);
    }
    db_.commit();
}

} // namespace tiku::bank
