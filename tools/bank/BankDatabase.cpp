/*
 * Builds the bank and score database files of a data folder from a source folder or an in-memory
 * Source. Everything is written to temporary files first, and the real files are replaced only
 * once all of it has succeeded. Reading runs on this thread through a SourceVisitor while a
 * BackgroundWriter encodes and writes. On any failure the temporaries are removed and database
 * errors become BuildError.
 */
#include "bank/BankDatabase.h"

#include "bank/BackgroundWriter.h"
#include "bank/DataFolder.h"
#include "bank/FileReplacement.h"
#include "bank/ScoreFile.h"
#include "errors/FailureWords.h"
#include "platform/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace tiku::bank {

namespace {

QList<BankCount> build(const QString &dataDir, bool keepScores,
                       const std::function<QList<BankCount>(SourceVisitor &)> &read)
{
    DataFolder folder(dataDir);
    const QDir dir(dataDir);
    const QString bankPath = dir.filePath(schema::kBankFile);
    const QString scorePath = dir.filePath(schema::kScoreFile);
    // The score file is written unless scores are kept and one already exists. For example,
    // keepScores with no score.dat still writes a fresh one.
    const bool writeScores = !(keepScores && QFileInfo::exists(scorePath));
    const QString bankTemp = TemporaryPath(bankPath), scoreTemp = TemporaryPath(scorePath);
    const auto removeTemporaries = [&] {
        RemoveDatabaseFiles(bankTemp);
        RemoveDatabaseFiles(scoreTemp);
    };
    QList<BankCount> counts;
    try {
        // Clears temporaries an earlier interrupted build may have left.
        removeTemporaries();
        SettingsRecord settings;
        {
            BackgroundWriter writer(bankTemp);
            try {
                counts = read(writer);
            } catch (...) {
                writer.finish(false); // throws instead what the writer found in an earlier row
                throw;
            }
            // Commits only after the whole source was read without error.
            writer.finish(true);
            settings = writer.settingsRecord();
        }
        if (writeScores)
            WriteScoreFile(settings, scoreTemp);
        // The bank is replaced before the score file.
        ReplaceDatabaseFile(bankTemp, bankPath);
        if (writeScores)
            ReplaceDatabaseFile(scoreTemp, scorePath);
    } catch (const DbError &e) {
        removeTemporaries();
        throw BuildError(FailureWords(e.failure()).toStdString());
    } catch (...) {
        removeTemporaries();
        throw;
    }
    // keep() is reached only after every step succeeded.
    folder.keep();
    return counts;
}

} // namespace

QList<BankCount> BuildFromSource(const QString &sourceDir, const QString &dataDir, bool keepScores)
{
    return build(dataDir, keepScores, [&](SourceVisitor &visitor) { return ReadSource(sourceDir, visitor); });
}

void BuildDatabases(const Source &source, const QString &dataDir, bool keepScores)
{
    build(dataDir, keepScores, [&](SourceVisitor &visitor) {
        QList<BankCount> counts;
        visitor.settings(source.settings);
        for (const SourceBank &bank : source.banks) {
            visitor.bank(bank);
            // Each question is copied so it can be moved into the visitor while `source` stays
            // whole. There is no source line, so 0 is passed.
            for (PlainQuestion q : bank.questions)
                visitor.question(std::move(q), bank.folder, 0);
            counts << BankCount{bank.title, bank.table, bank.chapters.size(), qint64(bank.questions.size())};
        }
        return counts;
    });
}
} // namespace tiku::bank
