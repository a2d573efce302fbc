#include "bank/SourceReader.h"

#include "bank/CsvFile.h"
#include "bank/PictureFile.h"
#include "platform/CodePage936.h"
#include "store/QuestionType.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace tiku::bank {

const QStringList kQuestionCsvColumns = {"id",     "chapter", "type",        "question", "A",       "B",      "C",
                                         "D",      "E",       "answer",      "explanation", "point", "paper", "picture"};

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SourceError(path, 0, {}, QStringLiteral("无法读取文件（%1）").arg(f.errorString()));
    return f.readAll();
}

QJsonObject readJsonObject(const QString &path)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(readFile(path), &error);
    if (error.error != QJsonParseError::NoError)
        throw SourceError(path, 0, {}, QStringLiteral("JSON 格式错误：%1（第 %2 个字节）").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        throw SourceError(path, 0, {}, QStringLiteral("应为一个 JSON 对象"));
    return doc.object();
}

void requireCp936(const QString &text, const QString &file, int line, const QString &column)
{
    if (toCodePage936(text))
        return;
    for (QChar c : text)
        if (!toCodePage936(QString(c)) && !c.isSurrogate())
            throw SourceError(file, line, column, QStringLiteral("字符“%1”（U+%2）不能用 GBK（代码页 936）保存")
                                                      .arg(c).arg(c.unicode(), 4, 16, QChar(u'0')));
    throw SourceError(file, line, column, QStringLiteral("含有 GBK（代码页 936）不能保存的字符（如表情符号）"));
}

QJsonValue requireKey(const QJsonObject &o, const QString &key, const QString &file)
{
    if (!o.contains(key))
        throw SourceError(file, 0, key, QStringLiteral("缺少这一项"));
    return o.value(key);
}

int jsonInt(const QJsonObject &o, const QString &key, const QString &file)
{
    const QJsonValue v = requireKey(o, key, file);
    if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()))
        throw SourceError(file, 0, key, QStringLiteral("应为整数"));
    return v.toInt();
}

float jsonReal(const QJsonObject &o, const QString &key, const QString &file)
{
    const QJsonValue v = requireKey(o, key, file);
    if (!v.isDouble())
        throw SourceError(file, 0, key, QStringLiteral("应为数字"));
    return float(v.toDouble());
}

QString jsonText(const QJsonObject &o, const QString &key, const QString &file)
{
    const QJsonValue v = requireKey(o, key, file);
    if (!v.isString())
        throw SourceError(file, 0, key, QStringLiteral("应为文本"));
    requireCp936(v.toString(), file, 0, key);
    return v.toString();
}

uint32_t jsonColor(const QJsonObject &o, const QString &key, const QString &file)
{
    const auto bgr = RgbTextToBgr(requireKey(o, key, file).toString());
    if (!bgr)
        throw SourceError(file, 0, key, QStringLiteral("颜色应写成 \"#RRGGBB\""));
    return *bgr;
}

SettingsRecord readSettings(const QString &path)
{
    const QJsonObject o = readJsonObject(path);
    SettingsRecord r;
    r.Tt = jsonInt(o, "Tt", path);
    r.Tj = jsonInt(o, "Tj", path);
    for (int i = 0; i < 5; ++i) {
        r.MN[i] = jsonInt(o, schema::kSettingsIntegerColumns[2 + i], path);
        r.DF[i] = jsonReal(o, schema::kSettingsRealColumns[i], path);
    }
    r.QF = jsonReal(o, "QF", path);
    auto colors = r.colors.members();
    for (int i = 0; i < 11; ++i)
        *colors[i] = jsonColor(o, ColorScheme::kColumns[i], path);
    r.MyShop = jsonText(o, "MyShop", path);
    r.MyTx = jsonText(o, "MyTx", path);
    r.MyQQ = jsonText(o, "MyQQ", path);
    r.SoftName = jsonText(o, "SoftName", path);
    r.MyTel = jsonText(o, "MyTel", path);
    r.MyEmail = jsonText(o, "MyEmail", path);
    return r;
}

int parseInt(const QString &text, bool allowEmpty, const QString &file, int line, const QString &column)
{
    if (allowEmpty && text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw SourceError(file, line, column, QStringLiteral("“%1”不是整数").arg(text));
    return value;
}

int parseType(const QString &text, const QString &file, int line)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (const int code = t.toInt(&ok); ok && questionTypeFromCode(code))
        return code;
    for (QuestionType type : kQuestionTypes)
        if (questionTypeName(type) == t)
            return typeCode(type);
    throw SourceError(file, line, QStringLiteral("type"),
                      QStringLiteral("未知题型“%1”（应为 1、2、3、5、6 或 单项选择、多项选择、判断题、计算题、综合题）").arg(t));
}

// Checks the answer letters against the type and the options present; returns the stored digits.
QString parseAnswer(const QString &text, int type, const QString (&options)[5], const QString &file, int line)
{
    const QString letters = text.trimmed().toUpper();
    const QString col = QStringLiteral("answer");
    if (letters.isEmpty())
        throw SourceError(file, line, col, QStringLiteral("答案为空"));
    QSet<QChar> seen;
    for (QChar c : letters) {
        if (c < u'A' || c > u'E')
            throw SourceError(file, line, col, QStringLiteral("答案“%1”中的“%2”不是 A–E 的选项字母").arg(text, c));
        if (seen.contains(c))
            throw SourceError(file, line, col, QStringLiteral("答案“%1”中的“%2”重复").arg(text, c));
        seen.insert(c);
    }
    const auto qt = *questionTypeFromCode(type);
    if (qt == QuestionType::SingleChoice && letters.size() != 1)
        throw SourceError(file, line, col, QStringLiteral("单项选择题的答案只能是一个字母，而不是“%1”").arg(text));
    if (qt == QuestionType::MultipleChoice && letters.size() < 2)
        throw SourceError(file, line, col, QStringLiteral("多项选择题的答案至少有两个字母，而不是“%1”").arg(text));
    if (qt == QuestionType::TrueFalse || isSelfAssessed(qt)) {
        if (letters != u"A" && letters != u"B")
            throw SourceError(file, line, col,
                              qt == QuestionType::TrueFalse
                                  ? QStringLiteral("判断题的答案应为 A（正确）或 B（错误），而不是“%1”").arg(text)
                                  : QStringLiteral("计算题、综合题的答案应为 A（会做）或 B（不会），而不是“%1”").arg(text));
    } else {
        for (QChar c : letters)
            if (options[c.unicode() - u'A'].trimmed().isEmpty())
                throw SourceError(file, line, col, QStringLiteral("答案中的 %1 选项没有内容").arg(c));
    }
    return AnswerLettersToDigits(letters);
}

void readQuestions(SourceBank &bank, const QString &bankDir)
{
    const QString file = QDir(bankDir).filePath(QStringLiteral("questions.csv"));
    const QList<CsvRow> rows = ParseCsv(DecodeSourceText(readFile(file), file), file);
    if (rows.isEmpty())
        throw SourceError(file, 1, {}, QStringLiteral("缺少标题行"));
    QHash<QString, int> at;
    for (int i = 0; i < rows.first().fields.size(); ++i)
        at.insert(rows.first().fields[i].trimmed(), i);
    for (const QString &c : kQuestionCsvColumns)
        if (!at.contains(c))
            throw SourceError(file, 1, c, QStringLiteral("标题行缺少这一列"));

    QSet<int> ids;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const CsvRow &row = rows[r];
        const int line = row.line;
        const auto cell = [&](const QString &name) {
            const int i = at.value(name);
            const QString value = i < row.fields.size() ? row.fields[i] : QString();
            requireCp936(value, file, line, name);
            return value;
        };
        if (row.fields.size() == 1 && row.fields.first().trimmed().isEmpty())
            continue;
        SourceQuestion q;
        q.id = parseInt(cell("id"), false, file, line, "id");
        if (ids.contains(q.id))
            throw SourceError(file, line, "id", QStringLiteral("试题号 %1 重复").arg(q.id));
        ids.insert(q.id);
        q.chapter = parseInt(cell("chapter"), false, file, line, "chapter");
        if (q.chapter < 1 || q.chapter > bank.chapters.size())
            throw SourceError(file, line, "chapter",
                              QStringLiteral("章节 %1 超出范围（本题库有 %2 章）").arg(q.chapter).arg(bank.chapters.size()));
        q.type = parseType(cell("type"), file, line);
        q.question = cell("question");
        if (q.question.trimmed().isEmpty())
            throw SourceError(file, line, "question", QStringLiteral("题目为空"));
        for (int i = 0; i < 5; ++i)
            q.options[i] = cell(QString(QChar(u'A' + i)));
        q.answer = parseAnswer(cell("answer"), q.type, q.options, file, line);
        q.explanation = cell("explanation");
        q.point = cell("point");
        q.paper = parseInt(cell("paper"), true, file, line, "paper");
        if (const QString picture = cell("picture").trimmed(); !picture.isEmpty()) {
            QString problem;
            // A case question's picture covers its text on the board, so the text heads the picture.
            const bool caseQuestion = isSelfAssessed(*questionTypeFromCode(q.type));
            q.picture = ReadPictureFile(QDir(bankDir).filePath(picture), caseQuestion ? q.question : QString(), &problem);
            if (q.picture.isEmpty())
                throw SourceError(file, line, "picture", problem);
        }
        bank.questions.push_back(std::move(q));
    }
}

SourceBank readBank(const QString &bankDir)
{
    const QString file = QDir(bankDir).filePath(QStringLiteral("bank.json"));
    const QJsonObject o = readJsonObject(file);
    SourceBank bank;
    bank.folder = QDir(bankDir).dirName();
    bank.code = jsonText(o, "code", file);
    bank.table = jsonText(o, "table", file);
    bank.title = jsonText(o, "title", file);
    // The table name goes into SQL text, so it must be a plain name.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(bank.table).hasMatch())
        throw SourceError(file, 0, "table", QStringLiteral("表名只能由字母、数字和下划线组成，且不以数字开头"));
    for (const QString &reserved : {schema::kChapterTable, schema::kBankListTable})
        if (bank.table.compare(reserved, Qt::CaseInsensitive) == 0)
            throw SourceError(file, 0, "table", QStringLiteral("表名 %1 已被程序占用").arg(bank.table));
    const QJsonValue chapters = requireKey(o, "chapters", file);
    if (!chapters.isArray() || chapters.toArray().isEmpty())
        throw SourceError(file, 0, "chapters", QStringLiteral("应为非空的章节名列表"));
    for (const QJsonValue &c : chapters.toArray()) {
        if (!c.isString() || c.toString().trimmed().isEmpty())
            throw SourceError(file, 0, "chapters", QStringLiteral("章节名应为非空文本"));
        requireCp936(c.toString(), file, 0, "chapters");
        bank.chapters << c.toString();
    }
    readQuestions(bank, bankDir);
    return bank;
}

} // namespace

Source ReadSource(const QString &sourceDir)
{
    const QDir dir(sourceDir);
    if (!dir.exists())
        throw SourceError(sourceDir, 0, {}, QStringLiteral("目录不存在"));
    Source source;
    source.settings = readSettings(dir.filePath(QStringLiteral("settings.json")));
    QSet<QString> tables, codes;
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!QFileInfo::exists(dir.filePath(sub + QStringLiteral("/bank.json"))))
            continue;
        SourceBank bank = readBank(dir.filePath(sub));
        const QString file = dir.filePath(sub + QStringLiteral("/bank.json"));
        if (tables.contains(bank.table.toLower()))
            throw SourceError(file, 0, "table", QStringLiteral("表名 %1 与另一个题库重复").arg(bank.table));
        if (codes.contains(bank.code))
            throw SourceError(file, 0, "code", QStringLiteral("题库代码 %1 与另一个题库重复").arg(bank.code));
        tables.insert(bank.table.toLower());
        codes.insert(bank.code);
        source.banks.push_back(std::move(bank));
    }
    if (source.banks.empty())
        throw SourceError(sourceDir, 0, {}, QStringLiteral("没有找到题库（子目录中的 bank.json）"));
    return source;
}

} // namespace tiku::bank
