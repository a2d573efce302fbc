#pragma once
// The header row of a candidate's table: Chinese column names in any order, with synonyms.

#include "import/ImportRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tiku {

enum class ImportColumn { Id, Type, Chapter, Question, A, B, C, D, E, Answer, Explanation, Point, Picture };
inline constexpr int kImportColumnCount = 13;

// The name each column is written under in a template and an export, in that order.
extern const QStringList kImportColumnNames;

// Where each column stands in a table, from its header row.
class ImportColumns {
public:
    // Reads a header row; cells that name no column are left alone.
    explicit ImportColumns(const QStringList &header);
    bool has(ImportColumn c) const { return at_[size_t(c)] >= 0; }
    // A column the header lacks and a table cannot do without, or nullopt.
    std::optional<QString> missing() const;
    // Whether the header names enough to be a table at all (a question and an answer column).
    bool isTable() const { return !missing(); }
    ImportRecord record(const QStringList &cells, int line) const;

private:
    std::array<int, kImportColumnCount> at_;
};

} // namespace tiku
