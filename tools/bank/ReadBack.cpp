#include "bank/BankDatabase.h"

#include "errors/FailureWords.h"
#include "platform/Database.h"
#include "store/BankList.h"
#include "store/BankQuestions.h"
#include "store/Schema.h"

#include <QDir>

namespace tiku::bank {

Source ReadDatabases(const QString &dataDir)
{
    const QDir dir(dataDir);
    Source source;
    try {
        DbConnection scores(dir.filePath(schema::kScoreFile), DbConnection::Mode::ReadOnly);
        source.settings = ReadSettingsRecord(scores);
        DbConnection db(dir.filePath(schema::kBankFile), DbConnection::Mode::ReadOnly);
        for (const BankIdentity &info : ListBanks(db)) {
            SourceBank bank;
            bank.code = info.code;
            bank.table = info.table;
            bank.title = info.title;
            bank.subject = info.subject;
            bank.folder = bank.code;
            bank.chapters = BankChapters(db, bank.code);
            ForEachPlainQuestion(db, bank.table, [&](PlainQuestion &&q) { bank.questions.push_back(std::move(q)); });
            source.banks.push_back(std::move(bank));
        }
    } catch (const DbError &e) {
        throw BuildError(FailureWords(e.failure()).toStdString());
    }
    return source;
}

} // namespace tiku::bank
