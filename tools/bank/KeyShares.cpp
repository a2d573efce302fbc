#include "bank/KeyShares.h"

#include "store/QuestionType.h"

#include <numeric>

namespace tiku::bank {

namespace {

const char16_t *const kLetterCounts[] = {u"零", u"一", u"两", u"三", u"四", u"五"};

QString describe(const QString &where, const ChoiceCounts &c)
{
    QStringList parts;
    if (const int n = c.multipleChoice(); n > 0) {
        QStringList keys;
        for (int letters = 1; letters < int(c.keysOfLength.size()); ++letters) {
            // Two, three and four letters are always named, so that a missing kind shows as 0 %.
            if (c.keysOfLength[letters] == 0 && (letters < 2 || letters > 4))
                continue;
            keys << QStringLiteral("%1个答案 %2 题（%3%）")
                        .arg(QString::fromUtf16(kLetterCounts[letters]), QString::number(c.keysOfLength[letters]),
                             QString::number(qRound(100 * c.share(letters))));
        }
        parts << QStringLiteral("多项选择 %1 题：%2").arg(QString::number(n), keys.join(QStringLiteral("，")));
    }
    if (c.withOptionE > 0)
        parts << QStringLiteral("有 E 选项的选择题 %1 题").arg(c.withOptionE);
    return parts.isEmpty() ? QString() : where + QStringLiteral("：") + parts.join(QStringLiteral("；"));
}

} // namespace

int ChoiceCounts::multipleChoice() const
{
    return std::accumulate(keysOfLength.begin(), keysOfLength.end(), 0);
}

double ChoiceCounts::share(int letters) const
{
    const int n = multipleChoice();
    return n == 0 ? 0.0 : double(keysOfLength.at(letters)) / n;
}

ChoiceCounts &ChoiceCounts::operator+=(const ChoiceCounts &other)
{
    for (size_t i = 0; i < keysOfLength.size(); ++i)
        keysOfLength[i] += other.keysOfLength[i];
    withOptionE += other.withOptionE;
    return *this;
}

ChoiceCounts BankChoiceCounts::total() const
{
    ChoiceCounts all;
    for (const ChoiceCounts &c : byChapter)
        all += c;
    return all;
}

void KeyShares::bank(const SourceBank &b)
{
    banks_ << BankChoiceCounts{b.title, b.chapters, std::vector<ChoiceCounts>(b.chapters.size())};
}

void KeyShares::question(PlainQuestion &&q, const QString &, int)
{
    const auto type = QuestionType(q.type);
    if (type != QuestionType::SingleChoice && type != QuestionType::MultipleChoice)
        return;
    // The reader has checked the chapter against the bank's list.
    ChoiceCounts &c = banks_.back().byChapter.at(q.chapter - 1);
    if (type == QuestionType::MultipleChoice)
        ++c.keysOfLength.at(q.answer.size());
    if (!q.options[4].trimmed().isEmpty())
        ++c.withOptionE;
}

QStringList KeyShares::reportLines() const
{
    QStringList lines;
    for (const BankChoiceCounts &b : banks_) {
        for (size_t i = 0; i < b.byChapter.size(); ++i)
            if (const QString line =
                    describe(QStringLiteral("%1 第 %2 章").arg(b.title, QString::number(i + 1)), b.byChapter[i]);
                !line.isEmpty())
                lines << line;
        if (const QString line = describe(b.title + QStringLiteral(" 全部"), b.total()); !line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace tiku::bank
