#pragma once

#include "bank/BankSource.h"

namespace tiku::bank {

// Receives a source as it is read: the settings, then each bank's description (its `questions`
// empty) followed by its questions, one at a time.
class SourceVisitor {
public:
    virtual ~SourceVisitor() = default;
    virtual void settings(const SettingsRecord &) {}
    virtual void bank(const SourceBank &) {}
    // A question that passed every check made row by row, read from `file` at `line`. Ids are
    // checked for repeats by the visitor (a database does it for nothing); it throws InputError.
    virtual void question(PlainQuestion &&q, const QString &file, int line) = 0;
};

// Reads and checks a source folder and hands it to `visitor` as it goes, so a bank of any size
// is read in little memory. The first problem throws InputError. Returns what was read.
QList<BankCount> ReadSource(const QString &sourceDir, SourceVisitor &visitor);
// The whole source in memory.
Source ReadSource(const QString &sourceDir);
// Only checks (what `tiku-bank check` does), handing what passed on to `also` if given.
QList<BankCount> CheckSource(const QString &sourceDir, SourceVisitor *also = nullptr);

// The CSV header names, in the order tiku-bank writes them.
extern const QStringList kQuestionCsvColumns;

} // namespace tiku::bank
