#pragma once
// Generated question texts and CSV lines, shared by the benchmarks that write a bank's source.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <csv.h>
#include <random>

namespace {

// Text of the subject's own words, so sizes in code page 936 and UTF-8 are those of real questions.
const QString kWords = QStringLiteral("企业价值评估资本成本现金流量折现率净现值内含报酬率债券股票期权风险收益"
                                      "营运资本管理存货应收账款本量利分析边际贡献盈亏临界点全面预算标准成本作业"
                                      "责任会计业绩评价杠杆系数每股收益股利政策筹资投资项目财务报表分析预测");
const QString kPunctuation = QStringLiteral("，。；、（）：");

class Generator {
public:
    explicit Generator(unsigned seed) : engine_(seed) {}
    QString text(int length)
    {
        QString s;
        s.reserve(length);
        for (int i = 0; i < length; ++i)
            s += i % 17 == 16 ? kPunctuation[pick(int(kPunctuation.size()))] : kWords[pick(int(kWords.size()))];
        return s;
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    std::mt19937 engine_;
};

QByteArray csvLine(const QStringList &cells)
{
    QByteArray line;
    for (int i = 0; i < cells.size(); ++i) {
        const QByteArray cell = cells[i].toUtf8();
        QByteArray quoted(cell.size() * 2 + 2, '\0');
        quoted.resize(
            qsizetype(csv_write(quoted.data(), size_t(quoted.size()), cell.constData(), size_t(cell.size()))));
        line += (i ? "," : "") + quoted;
    }
    return line + "\r\n";
}

} // namespace
