// Writes the import template bank/template/题库模板.xlsx and the spreadsheet fixtures of the import
// tests, which are committed: make-import-samples REPO_ROOT

#include "import/XlsxTableWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// Creates the parent folder first, then writes the rows in order, so the first row becomes the
// header. On failure it prints the writer's error to stderr and returns false.
bool write(const QString &path, const QString &sheet, const QList<QStringList> &rows)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    tiku::XlsxTableWriter writer(path, sheet);
    for (const QStringList &row : rows)
        writer.row(row);
    if (!writer.finish()) {
        std::fputs((writer.error() + QLatin1Char('\n')).toUtf8().constData(), stderr);
        return false;
    }
    return true;
}

} // namespace

// Exit codes: 2 for a wrong argument count, 1 when a workbook could not be written, 0 otherwise.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fputs("用法：make-import-samples REPO_ROOT\n", stderr);
        return 2;
    }
    const QDir root(app.arguments().at(1));
    // The && means the test fixture is skipped once the template fails. The fixture shuffles its
    // headers and uses other header names, several answer spellings, a question with no options,
    // and numbers where type and chapter names usually go. This lets the import tests check how
    // each is read.
    const bool ok =
        write(root.filePath(QStringLiteral("bank/template/题库模板.xlsx")), QStringLiteral("题库"),
              {{"序号", "题型", "章节", "题干", "选项A", "选项B", "选项C", "选项D", "选项E", "答案", "解析", "知识点",
                "图片"},
               {"1", "单选", "第一章 总论", "下列各项中，属于会计基本假设的是（ ）。", "会计主体", "历史成本",
                "权责发生制", "实质重于形式", "", "A", "会计基本假设包括会计主体、持续经营、会计分期和货币计量。",
                "会计基本假设", ""},
               {"2", "多选", "第一章 总论", "下列各项中，属于流动资产的有（ ）。", "货币资金", "应收账款", "存货",
                "固定资产", "", "ABC", "固定资产属于非流动资产。", "资产的分类", ""},
               {"3", "判断", "第二章 资产", "存货属于流动资产。", "", "", "", "", "", "对", "", "资产的分类", ""}})
        && write(
            root.filePath(QStringLiteral("tests/fixtures/import/xlsx-synonyms/bank.xlsx")), QStringLiteral("练习"),
            {{"正确答案", "题目", "B", "A", "答案解析", "题号", "类型", "D", "C", "章节", "知识点", "图片", "E"},
             {"B", "单选第一题", "乙", "甲", "解析一\n第二行", "7", "单项选择题", "丁", "丙", "第一章 总论", "要点一",
              "", ""},
             {"A、C、E", "多选第一题", "乙", "甲", "", "8", "多选", "丁", "丙", "第一章 总论", "", "", "戊"},
             {"×", "判断第一题", "", "", "错在哪里", "9", "判断题", "", "", "第二章 资产", "", "", ""},
             {"", "计算第一题", "", "", "答：100 万元", "10", "计算分析题", "", "", "第二章 资产", "", "pic.png", ""},
             {"db", "多选第二题", "乙", "甲", "", "11", "2", "丁", "丙", "3", "", "", ""}});
    // ok is false as soon as one write failed.
    return ok ? 0 : 1;
}
