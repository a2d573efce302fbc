/*
 * Finds where each known column stands in a header row by matching every cell against per-column
 * synonyms, then reads data rows by those positions into ImportRecord fields. A header must be
 * read first; record() and missing() only consult the positions it stored.
 */
#include "import/ImportColumns.h"

namespace tiku {

// Thirteen names in the order of the ImportColumn enum, one per column.
const QStringList kImportColumnNames = {"序号",  "题型",  "章节", "题干", "选项A",  "选项B", "选项C",
                                        "选项D", "选项E", "答案", "解析", "知识点", "图片"};

namespace {

// Synonyms per column, compared without blanks, in half-width form and ignoring case.
const std::array<QStringList, kImportColumnCount> kSynonyms = {
    QStringList{"序号", "题号", "试题号", "id"},
    QStringList{"题型", "试题类型", "类型", "type"},
    QStringList{"章节", "章", "章节号", "chapter"},
    QStringList{"题干", "题目", "试题内容", "试题", "question"},
    QStringList{"选项a", "a"},
    QStringList{"选项b", "b"},
    QStringList{"选项c", "c"},
    QStringList{"选项d", "d"},
    QStringList{"选项e", "e"},
    QStringList{"答案", "正确答案", "参考答案", "answer"},
    QStringList{"解析", "答案解析", "试题解析", "explanation"},
    QStringList{"知识点", "考点", "point"},
    QStringList{"图片", "picture"},
};

// NFKC turns full-width letters half-width, so 选项Ａ becomes 选项a after lowering; spaces, tabs,
// U+3000 and double quotes are then dropped, so " Answer " compares as answer.
QString comparable(const QString &name)
{
    QString s = name.normalized(QString::NormalizationForm_KC).toLower();
    s.remove(QChar(u' ')).remove(QChar(u'\t')).remove(QChar(0x3000)).remove(QChar(u'"'));
    return s;
}

} // namespace

ImportColumns::ImportColumns(const QStringList &header)
{
    // -1 marks a column the header does not name.
    at_.fill(-1);
    for (int i = 0; i < header.size(); ++i) {
        const QString name = comparable(header[i]);
        // The at_ < 0 test keeps the earliest cell when a header names a column twice, e.g. 题目 and
        // later 题干.
        for (int c = 0; c < kImportColumnCount; ++c)
            if (at_[size_t(c)] < 0 && kSynonyms[size_t(c)].contains(name))
                at_[size_t(c)] = i;
    }
}

std::optional<QString> ImportColumns::missing() const
{
    if (!has(ImportColumn::Question))
        return QStringLiteral("标题行缺少“题干”列（也可写作“题目”或“试题内容”）");
    if (!has(ImportColumn::Answer))
        return QStringLiteral("标题行缺少“答案”列（也可写作“正确答案”）");
    return std::nullopt;
}

ImportRecord ImportColumns::record(const QStringList &cells, int line) const
{
    // A column the header lacks, or a row shorter than the header, yields an empty cell.
    const auto cell = [&](ImportColumn c) {
        const int i = at_[size_t(c)];
        return i >= 0 && i < cells.size() ? cells[i] : QString();
    };
    ImportRecord r;
    r.line = line;
    // Only the id and picture cells are trimmed; the rest are kept as written.
    r.id = cell(ImportColumn::Id).trimmed();
    r.type = cell(ImportColumn::Type);
    r.chapter = cell(ImportColumn::Chapter);
    r.question = cell(ImportColumn::Question);
    for (int i = 0; i < 5; ++i)
        r.options[i] = cell(ImportColumn(int(ImportColumn::A) + i));
    r.answer = cell(ImportColumn::Answer);
    r.explanation = cell(ImportColumn::Explanation);
    r.point = cell(ImportColumn::Point);
    r.picture = cell(ImportColumn::Picture).trimmed();
    return r;
}

} // namespace tiku
