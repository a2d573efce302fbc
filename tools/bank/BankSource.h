#pragma once
// The readable source of a question bank database, as tiku-bank reads and writes it:
//   SRC/settings.json            the settings row
//   SRC/<bank>/bank.json         code, table, title, chapters
//   SRC/<bank>/questions.csv     one row per question

#include "store/QuestionRules.h"
#include "store/SettingsRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace tiku::bank {

// A problem in the source, located as precisely as it can be.
class SourceError : public std::runtime_error {
public:
    SourceError(const QString &file, int line, const QString &column, const QString &message);
    static QString format(const QString &file, int line, const QString &column, const QString &message);
};

struct SourceQuestion {
    int id = 0;
    int chapter = 0;
    int type = 0;
    QString question;
    QString options[5];
    QString answer; // stored form: ascending option digits
    QString explanation;
    QString point;
    int paper = 0;
    QByteArray picture; // empty = none
    bool operator==(const SourceQuestion &) const = default;
};

struct SourceBank {
    QString folder; // sub-folder name in the source
    QString code;
    QString table;
    QString title;
    QStringList chapters;
    std::vector<SourceQuestion> questions;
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
