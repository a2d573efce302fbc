#pragma once
// The readable source of a question bank database, as tiku-bank reads and writes it:
//   SRC/settings.json            the settings row
//   SRC/<bank>/bank.json         code, table, title, chapters
//   SRC/<bank>/questions.csv     one row per question

#include "import/InputError.h"
#include "store/PlainQuestion.h"
#include "store/QuestionRules.h"
#include "store/SettingsRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace tiku::bank {

struct SourceBank {
    QString folder; // sub-folder name in the source
    QString code;
    QString table;
    QString title;
    QString subject; // may be empty
    QStringList chapters;
    std::vector<PlainQuestion> questions;
};

struct Source {
    SettingsRecord settings;
    std::vector<SourceBank> banks;
};

// What was read of one bank, for the line tiku-bank prints.
struct BankCount {
    QString title;
    QString table;
    qsizetype chapters = 0;
    qint64 questions = 0;
};
// "title（table）：N 章，M 题", bank after bank.
QString SummaryLine(const QList<BankCount> &banks);

} // namespace tiku::bank
