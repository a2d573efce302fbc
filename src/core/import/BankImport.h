#pragma once
// Importing a candidate's own question bank (an Excel sheet, a CSV table or text copied from
// Word) into the bank file beside the banks already there, and what it will hold beforehand.

#include "errors/Failure.h"
#include "import/ImportChecker.h"
#include "store/PlainQuestion.h"

#include <QList>
#include <QString>
#include <array>
#include <variant>
#include <vector>

namespace tiku {

struct ImportRequest {
    QString path;    // .xlsx, .csv or .txt
    QString code;    // ASCII letters and digits; an existing bank's code updates that bank
    QString title;   // the bank's name
    QString subject; // may be empty
    QString sheet;   // a workbook's sheet; the first when empty
};

struct ChapterCount {
    QString chapter;
    std::array<int, 5> byType{}; // by type index (see kQuestionTypes)
    bool operator==(const ChapterCount &) const = default;
};

// The questions of chapter n are counted in chapters[n - 1].
struct ImportPreview {
    QList<ChapterCount> chapters;
    qint64 questions = 0;             // questions that will be stored
    std::vector<PlainQuestion> first; // the first of them, as they will be stored
    QList<ImportProblem> problems;    // questions skipped, and why
};

inline constexpr int kPreviewQuestions = 5;

struct ImportResult {
    ImportPreview imported; // what was written (its `first` as in the preview)
    QString table;          // the bank's question table
    bool updated = false;   // the code was an existing bank's
    qint64 keptHistory = 0; // questions that kept their answer history
    qint64 removed = 0;     // questions of the earlier bank no longer in the file
};

// The question table a new bank of `code` gets.
QString ImportTableName(const QString &code);

// Reads and checks the file, writing nothing. A file that cannot be read as a bank at all, or
// holds no question that can be stored, is a Failure of kind Refused naming the file and line.
std::variant<ImportPreview, Failure> PreviewImport(const ImportRequest &request);

// Writes the questions that pass into the bank file `bankFile`, in one transaction: a new bank,
// or the bank of the same code replaced by the file's questions, where a question with the same
// id (or, without ids, the same stem and options) keeps its answer history. On a Failure the
// file is left as it was.
std::variant<ImportResult, Failure> ImportBank(const ImportRequest &request, const QString &bankFile);

} // namespace tiku
