#include "bank/ScoreFile.h"

#include "platform/Database.h"
#include "store/Schema.h"

namespace tiku::bank {

void WriteScoreFile(const SettingsRecord &settings, const QString &path)
{
    DbConnection db(path, DbConnection::Mode::CreateIfMissing, DbConnection::Journal::Unchanged);
    db.transaction();
    db.execute(schema::kCreateScoreTable);
    db.execute(schema::createSettingsTable());
    AppendSettingsRecord(db, settings);
    db.commit();
}

} // namespace tiku::bank
