/*
 * Turns raw import records into questions ready to store, or into a problem tied to the record's
 * line. check trims the fields, takes the type from its cell or guesses it from the answer, turns
 * the answer into digits, checks every text against code page 936, loads any picture from the
 * file's folder, then refuses duplicates by id and by content digest. Chapters are numbered in the
 * order their captions first appear; ids come from the file when it numbers questions, or else are
 * handed out in sequence. The checker keeps this state across calls, so one import's records must
 * all pass through the same checker, in file order.
 */
#include "import/ImportChecker.h"

#include "import/ImportValues.h"
#include "store/PictureFormat.h"
#include "store/QuestionRules.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <iterator>

namespace tiku {

namespace {

// 1 → 一, 12 → 十二, 20 → 二十, 35 → 三十五; other numbers as digits.
QString chineseNumber(int n)
{
    // Each digit's character sits at its own index. 零 at index 0 only keeps the others in place,
    // since tens and units of zero are never looked up.
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    if (n < 1 || n > 99)
        return QString::number(n);
    if (n < 10)
        return digits.at(n);
    // Numbers from 10 to 19 drop the leading 一: 12 gives 十二, while 21 gives 二十一.
    QString s = n / 10 == 1 ? QString() : QString(digits.at(n / 10));
    s += u'十';
    if (n % 10)
        s += digits.at(n % 10);
    return s;
}

} // namespace

ImportChecker::ImportChecker(const QString &folder, bool numbered, const QString &defaultChapter)
    : folder_(folder), numbered_(numbered), defaultChapter_(defaultChapter)
{
}

qint64 ImportChecker::contentDigest(const PlainQuestion &q)
{
    // Over the UTF-16 units as they are, each field's hash seeding the next with its place, so
    // that an option moved to another letter counts: the digest is only compared within one
    // import, so a fast 64-bit hash does (a cryptographic one took a twentieth of an import).
    const auto hash = [](const QString &text, size_t seed) {
        const QStringView t = QStringView(text).trimmed();
        return qHashBits(t.utf16(), size_t(t.size()) * sizeof(char16_t), seed);
    };
    // The text is trimmed, so surrounding blanks do not matter. Each option is hashed with a seed
    // made from the previous hash and its 1-based place, so swapping options A and B changes the
    // digest.
    size_t h = hash(q.question, 0);
    for (size_t i = 0; i < std::size(q.options); ++i)
        h = hash(q.options[i], h * 0x9E3779B97F4A7C15u + i + 1);
    return qint64(h);
}

int ImportChecker::chapterOf(const QString &cell)
{
    QString caption = cell.trimmed();
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    if (caption.isEmpty())
        caption = defaultChapter_;
    else if (number.match(caption).hasMatch())
        caption = QStringLiteral("第%1章").arg(chineseNumber(caption.toInt()));
    if (const auto it = chapterIndex_.constFind(caption); it != chapterIndex_.constEnd())
        return *it;
    chapters_ << caption;
    chapterIndex_.insert(caption, int(chapters_.size()));
    // Chapter numbers start at 1: the first caption seen is chapter 1, and a repeated caption gets
    // its earlier number.
    return int(chapters_.size());
}

std::variant<PlainQuestion, ImportProblem> ImportChecker::check(const ImportRecord &r)
{
    const auto problem = [&](const QString &message) { return ImportProblem{r.line, message}; };
    PlainQuestion q;
    q.question = r.question.trimmed();
    for (int i = 0; i < 5; ++i)
        q.options[i] = r.options[i].trimmed();
    q.explanation = r.explanation.trimmed();
    q.point = r.point.trimmed();
    if (q.question.isEmpty())
        return problem(QStringLiteral("题干为空"));
    std::optional<QuestionType> type;
    if (!r.type.trimmed().isEmpty()) {
        type = ImportTypeFromName(r.type);
        if (!type)
            return problem(
                QStringLiteral("未知题型“%1”（应为 单选、多选、判断、计算 或 综合）").arg(Excerpt(r.type.trimmed())));
    } else {
        type = GuessImportType(r.answer, q.options);
        if (!type)
            return problem(r.answer.trimmed().isEmpty()
                               ? QStringLiteral("没有答案")
                               : QStringLiteral("没有题型，从答案“%1”也看不出").arg(Excerpt(r.answer.trimmed())));
    }
    q.type = typeCode(*type);
    QString letters = ImportAnswerLetters(r.answer, *type);
    if (isSelfAssessed(*type)) {
        // A case question is judged by the candidate; a worked answer goes before the explanation.
        if (letters != u"A" && letters != u"B") {
            if (!r.answer.trimmed().isEmpty())
                q.explanation =
                    r.answer.trimmed() + (q.explanation.isEmpty() ? QString() : QStringLiteral("\n") + q.explanation);
            letters = QStringLiteral("A");
        }
        for (QString &option : q.options)
            option.clear();
    } else if (*type == QuestionType::TrueFalse) {
        for (QString &option : q.options)
            option.clear();
    }
    if (letters.isEmpty())
        return problem(QStringLiteral("没有答案"));
    if (const QString why = AnswerProblem(letters, *type, q.options); !why.isEmpty())
        return problem(why);
    q.answer = AnswerLettersToDigits(letters);
    // The chapter cell is checked as given, not trimmed.
    const std::pair<const char *, const QString *> texts[] = {
        {"题干", &q.question},    {"选项A", &q.options[0]}, {"选项B", &q.options[1]},
        {"选项C", &q.options[2]}, {"选项D", &q.options[3]}, {"选项E", &q.options[4]},
        {"解析", &q.explanation}, {"知识点", &q.point},     {"章节", &r.chapter}};
    for (const auto &[column, text] : texts)
        if (const QString why = CodePage936Problem(*text); !why.isEmpty())
            return problem(QStringLiteral("%1：%2").arg(QString::fromUtf8(column), why));
    if (!r.picture.isEmpty()) {
        // A picture path is relative to the folder of the import file.
        QFile file(QDir(folder_).filePath(r.picture));
        if (!file.open(QIODevice::ReadOnly))
            return problem(QStringLiteral("找不到图片文件 %1").arg(r.picture));
        q.picture = file.readAll();
        if (PictureSuffix(q.picture).isEmpty())
            return problem(QStringLiteral("图片文件 %1 不是 PNG、JPEG、GIF、BMP 或 WebP 图片").arg(r.picture));
    }
    if (numbered_) {
        bool ok = false;
        q.id = r.id.toInt(&ok);
        if (r.id.isEmpty())
            return problem(QStringLiteral("没有试题号"));
        if (!ok || q.id < 1)
            return problem(QStringLiteral("试题号“%1”不是正整数").arg(Excerpt(r.id)));
        // value() gives 0 for an id not yet seen, so only a stored nonzero line counts as a
        // duplicate.
        if (const int first = idLines_.value(q.id))
            return problem(QStringLiteral("试题号 %1 与第 %2 行的重复").arg(q.id).arg(first));
    }
    // The digest is taken after options are cleared for true/false and self-assessed types, and it
    // is checked in numbered files too: two ids with the same stem and options are refused.
    const qint64 digest = contentDigest(q);
    if (const int first = contentLines_.value(digest))
        return problem(QStringLiteral("题干和选项与第 %1 行的试题重复").arg(first));
    // Lines are recorded only after every check has passed, so a refused record never blocks a
    // later one.
    contentLines_.insert(digest, r.line);
    if (numbered_)
        idLines_.insert(q.id, r.line);
    else
        q.id = nextId_++;
    // The chapter is assigned last, so a refused record never adds a chapter caption.
    q.chapter = chapterOf(r.chapter);
    return q;
}

} // namespace tiku
