/*
 * Formats an import preview and result as printable lines. These are a count line, one line per
 * chapter with its counts by type, the first questions in full, and the skipped ones with their
 * line and reason. The result form puts a head line about the bank before the whole preview.
 */
#include "import/ImportReport.h"

#include "store/QuestionRules.h"
#include "store/QuestionType.h"

namespace tiku {

namespace {

QStringList questionLines(int number, const PlainQuestion &q, const QList<ChapterCount> &chapters)
{
    const QuestionType type = *questionTypeFromCode(q.type);
    // Chapters are numbered from 1, so chapter 1 is chapters[0]; a number outside the list gives
    // an empty name through value().
    QStringList lines{
        QStringLiteral("%1. 【%2｜%3】%4")
            .arg(QString::number(number), chapters.value(q.chapter - 1).chapter, questionTypeName(type), q.question)};
    // Empty options are skipped and the letter comes from the slot, so an empty C leaves a gap
    // between B and D.
    for (int i = 0; i < 5; ++i)
        if (!q.options[i].isEmpty())
            lines << QStringLiteral("   %1. %2").arg(QChar(u'A' + i)).arg(q.options[i]);
    QString key = AnswerDigitsToLetters(q.answer);
    // A true/false answer shows 正确 only when stored as "1"; any other value shows 错误.
    if (type == QuestionType::TrueFalse)
        key = q.answer == u"1" ? QStringLiteral("正确") : QStringLiteral("错误");
    lines << QStringLiteral("   答案：%1").arg(key);
    if (!q.explanation.isEmpty())
        lines << QStringLiteral("   解析：%1").arg(q.explanation);
    if (!q.point.isEmpty())
        lines << QStringLiteral("   知识点：%1").arg(q.point);
    // Pictures are shown by their size in bytes, not by content.
    if (!q.picture.isEmpty())
        lines << QStringLiteral("   图片：%1 字节").arg(q.picture.size());
    return lines;
}

} // namespace

QStringList ImportPreviewLines(const ImportPreview &preview)
{
    QStringList lines{
        QStringLiteral("可以导入 %1 题，跳过 %2 题。").arg(preview.questions).arg(preview.problems.size())};
    lines << QStringLiteral("章节（单项选择、多项选择、判断题、计算题、综合题）：");
    for (qsizetype i = 0; i < preview.chapters.size(); ++i) {
        const ChapterCount &c = preview.chapters[i];
        QStringList counts;
        int total = 0;
        // Counts print in byType order, under the type order of the heading, then their sum:
        // counts 3, 1, 2, 0, 0 give 3、1、2、0、0，共 6 题.
        for (int n : c.byType) {
            counts << QString::number(n);
            total += n;
        }
        lines << QStringLiteral("  %1 %2：%3，共 %4 题")
                     .arg(QString::number(i + 1), c.chapter, counts.join(QStringLiteral("、")), QString::number(total));
    }
    lines << QStringLiteral("前 %1 题：").arg(preview.first.size());
    // Preview numbers count from 1 within the first list, not by the file's own ids.
    for (size_t i = 0; i < preview.first.size(); ++i)
        lines << questionLines(int(i + 1), preview.first[i], preview.chapters);
    if (!preview.problems.isEmpty())
        lines << QStringLiteral("跳过的试题：") << ImportProblemLines(preview);
    return lines;
}

QStringList ImportProblemLines(const ImportPreview &preview)
{
    QStringList lines;
    for (const ImportProblem &p : preview.problems)
        lines << QStringLiteral("  第 %1 行：%2").arg(QString::number(p.line), p.message);
    return lines;
}

QStringList ImportResultLines(const ImportRequest &request, const ImportResult &result)
{
    QString head = QStringLiteral("%1题库 %2（%3）：%4 题，%5 章")
                       .arg(result.updated ? QStringLiteral("已更新") : QStringLiteral("已导入"),
                            request.title.trimmed(), result.table, QString::number(result.imported.questions),
                            QString::number(result.imported.chapters.size()));
    // Only an update reports how many questions kept their history and how many were removed.
    if (result.updated)
        head += QStringLiteral("；%1 题保留了做题记录，删去 %2 题").arg(result.keptHistory).arg(result.removed);
    return QStringList{head + QStringLiteral("。")} + ImportPreviewLines(result.imported);
}

} // namespace tiku
