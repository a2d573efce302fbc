#include "bank/SourceReader.h"

#include "import/CsvFile.h"
#include "bank/PictureFile.h"
#include "store/BankList.h"
#include "store/QuestionRules.h"
#include "store/QuestionType.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace tiku::bank {

const QStringList kQuestionCsvColumns = {"id", "chapter", "type",   "question",    "A",     "B",     "C",
                                         "D",  "E",       "answer", "explanation", "point", "paper", "picture"};

namespace {

// The program keeps the times and counts of the settings row as 16-bit values.
constexpr int kLargestSetting = 32767;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw InputError(path, 0, {}, QStringLiteral("无法读取文件（%1）").arg(f.errorString()));
    return f.readAll();
}

int lineAt(const QByteArray &bytes, qsizetype offset)
{
    return 1 + int(QByteArrayView(bytes).first(std::clamp<qsizetype>(offset, 0, bytes.size())).count('\n'));
}

// A JSON object with its text, so that a message can name the line of a key.
struct JsonFile {
    QString path;
    QByteArray bytes;
    QJsonObject object;

    // Line of the key's first appearance; 0 (no line) when it is not there.
    int lineOf(const QString &key) const
    {
        const qsizetype at = bytes.indexOf('"' + key.toUtf8() + '"');
        return at < 0 ? 0 : lineAt(bytes, at);
    }
    [[noreturn]] void fail(const QString &key, const QString &message) const
    {
        throw InputError(path, lineOf(key), key, message);
    }
};

JsonFile readJsonObject(const QString &path)
{
    JsonFile f{path, readFile(path), {}};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.bytes, &error);
    if (error.error == QJsonParseError::IllegalUTF8String)
        throw InputError(path, lineAt(f.bytes, error.offset), {}, QStringLiteral("这一行不是 UTF-8 编码"));
    if (error.error != QJsonParseError::NoError)
        throw InputError(path, lineAt(f.bytes, error.offset), {},
                         QStringLiteral("JSON 格式错误：%1").arg(error.errorString()));
    if (!doc.isObject())
        throw InputError(path, 0, {}, QStringLiteral("应为一个 JSON 对象"));
    f.object = doc.object();
    return f;
}

void requireCp936(const QString &text, const QString &file, int line, const QString &column)
{
    if (const QString problem = CodePage936Problem(text); !problem.isEmpty())
        throw InputError(file, line, column, problem);
}

QJsonValue requireKey(const JsonFile &f, const QString &key)
{
    if (!f.object.contains(key))
        throw InputError(f.path, 0, key, QStringLiteral("缺少这一项"));
    return f.object.value(key);
}

int jsonInt(const JsonFile &f, const QString &key)
{
    const QJsonValue v = requireKey(f, key);
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d))
        f.fail(key, QStringLiteral("应为整数"));
    if (d < 0 || d > kLargestSetting)
        f.fail(key, QStringLiteral("%1 超出范围（应为 0 到 %2 的整数）")
                        .arg(QString::number(d, 'g', 17), QString::number(kLargestSetting)));
    return int(d);
}

float jsonReal(const JsonFile &f, const QString &key)
{
    const QJsonValue v = requireKey(f, key);
    if (!v.isDouble())
        f.fail(key, QStringLiteral("应为数字"));
    const float value = float(v.toDouble());
    if (!std::isfinite(value))
        f.fail(key, QStringLiteral("%1 超出范围").arg(QString::number(v.toDouble(), 'g', 17)));
    return value;
}

QString jsonText(const JsonFile &f, const QString &key)
{
    const QJsonValue v = requireKey(f, key);
    if (!v.isString())
        f.fail(key, QStringLiteral("应为文本"));
    requireCp936(v.toString(), f.path, f.lineOf(key), key);
    return v.toString();
}

uint32_t jsonColor(const JsonFile &f, const QString &key)
{
    const auto bgr = RgbTextToBgr(requireKey(f, key).toString());
    if (!bgr)
        f.fail(key, QStringLiteral("颜色应写成 \"#RRGGBB\""));
    return *bgr;
}

SettingsRecord readSettings(const QString &path)
{
    const JsonFile f = readJsonObject(path);
    SettingsRecord r;
    r.Tt = jsonInt(f, "Tt");
    r.Tj = jsonInt(f, "Tj");
    for (int i = 0; i < 5; ++i) {
        r.MN[i] = jsonInt(f, schema::kSettingsIntegerColumns[2 + i]);
        r.DF[i] = jsonReal(f, schema::kSettingsRealColumns[i]);
    }
    r.QF = jsonReal(f, "QF");
    auto colors = r.colors.members();
    for (int i = 0; i < 11; ++i)
        *colors[i] = jsonColor(f, ColorScheme::kColumns[i]);
    r.MyShop = jsonText(f, "MyShop");
    r.MyTx = jsonText(f, "MyTx");
    r.MyQQ = jsonText(f, "MyQQ");
    r.SoftName = jsonText(f, "SoftName");
    r.MyTel = jsonText(f, "MyTel");
    r.MyEmail = jsonText(f, "MyEmail");
    return r;
}

int parseInt(const QString &text, bool allowEmpty, const QString &file, int line, const QString &column)
{
    if (allowEmpty && text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw InputError(file, line, column, QStringLiteral("“%1”不是整数").arg(Excerpt(text)));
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
    throw InputError(file, line, QStringLiteral("type"),
                     QStringLiteral("未知题型“%1”（应为 1、2、3、5、6 或 单项选择、多项选择、判断题、计算题、综合题）")
                         .arg(Excerpt(t)));
}

// Checks the answer letters against the type and the options present; returns the stored digits.
QString parseAnswer(const QString &text, int type, const QString (&options)[5], const QString &file, int line)
{
    if (const QString problem = AnswerProblem(text, *questionTypeFromCode(type), options); !problem.isEmpty())
        throw InputError(file, line, QStringLiteral("answer"), problem);
    return AnswerLettersToDigits(text);
}

// Reads questions.csv row by row, checks each row and hands it on; returns the number of questions.
qint64 readQuestions(const SourceBank &bank, const QString &bankDir, SourceVisitor &visitor)
{
    const QString file = QDir(bankDir).filePath(QStringLiteral("questions.csv"));
    QStringList header;
    QHash<QString, int> at;
    qint64 count = 0;
    ReadCsvFile(file, [&](const CsvRow &row) {
        const int line = row.line;
        if (header.isEmpty()) {
            header = row.fields;
            for (int i = 0; i < header.size(); ++i)
                at.insert(header[i].trimmed(), i);
            for (const QString &c : kQuestionCsvColumns)
                if (!at.contains(c))
                    throw InputError(file, line, c, QStringLiteral("标题行缺少这一列"));
            return;
        }
        if (row.fields.size() == 1 && row.fields.first().trimmed().isEmpty())
            return;
        // A missing or extra cell would shift every cell after it into the wrong column.
        if (row.fields.size() != header.size())
            throw InputError(
                file, line, {},
                QStringLiteral("第 %1 行有 %2 个单元格，而标题行有 %3 个")
                    .arg(QString::number(line), QString::number(row.fields.size()), QString::number(header.size())));
        const auto cell = [&](const QString &name) {
            const QString &value = row.fields[at.value(name)];
            requireCp936(value, file, line, name);
            return value;
        };
        PlainQuestion q;
        q.id = parseInt(cell("id"), false, file, line, "id");
        q.chapter = parseInt(cell("chapter"), false, file, line, "chapter");
        if (q.chapter < 1 || q.chapter > bank.chapters.size())
            throw InputError(
                file, line, "chapter",
                QStringLiteral("章节 %1 超出范围（本题库有 %2 章）").arg(q.chapter).arg(bank.chapters.size()));
        q.type = parseType(cell("type"), file, line);
        q.question = cell("question");
        if (q.question.trimmed().isEmpty())
            throw InputError(file, line, "question", QStringLiteral("题目为空"));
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
            q.picture =
                ReadPictureFile(QDir(bankDir).filePath(picture), caseQuestion ? q.question : QString(), &problem);
            if (q.picture.isEmpty())
                throw InputError(file, line, "picture", problem);
        }
        visitor.question(std::move(q), file, line);
        ++count;
    });
    if (header.isEmpty())
        throw InputError(file, 1, {}, QStringLiteral("缺少标题行"));
    return count;
}

// A bank's bank.json: everything but its questions.
SourceBank readBankDescription(const QString &bankDir)
{
    const JsonFile f = readJsonObject(QDir(bankDir).filePath(QStringLiteral("bank.json")));
    SourceBank bank;
    bank.folder = QDir(bankDir).dirName();
    bank.code = jsonText(f, "code");
    bank.table = jsonText(f, "table");
    bank.title = jsonText(f, "title");
    if (const QString problem = TableNameProblem(bank.table); !problem.isEmpty())
        f.fail("table", problem);
    if (f.object.contains(QStringLiteral("subject")))
        bank.subject = jsonText(f, "subject");
    const QJsonValue chapters = requireKey(f, "chapters");
    if (!chapters.isArray() || chapters.toArray().isEmpty())
        f.fail("chapters", QStringLiteral("应为非空的章节名列表"));
    for (const QJsonValue &c : chapters.toArray()) {
        if (!c.isString() || c.toString().trimmed().isEmpty())
            f.fail("chapters", QStringLiteral("章节名应为非空文本"));
        requireCp936(c.toString(), f.path, f.lineOf("chapters"), "chapters");
        bank.chapters << c.toString();
    }
    return bank;
}

// Repeated ids, for visitors without a database to find them.
class IdSet {
public:
    void add(int id, const QString &file, int line)
    {
        if (ids_.contains(id))
            throw InputError(file, line, "id", QStringLiteral("试题号 %1 重复").arg(id));
        ids_.insert(id);
    }
    void clear() { ids_.clear(); }

private:
    QSet<int> ids_;
};

class Collector : public SourceVisitor {
public:
    void settings(const SettingsRecord &r) override { source.settings = r; }
    void bank(const SourceBank &b) override
    {
        source.banks.push_back(b);
        ids_.clear();
    }
    void question(PlainQuestion &&q, const QString &file, int line) override
    {
        ids_.add(q.id, file, line);
        source.banks.back().questions.push_back(std::move(q));
    }
    Source source;

private:
    IdSet ids_;
};

class Checker : public SourceVisitor {
public:
    explicit Checker(SourceVisitor *also) : also_(also) {}
    void bank(const SourceBank &b) override
    {
        ids_.clear();
        if (also_)
            also_->bank(b);
    }
    void question(PlainQuestion &&q, const QString &file, int line) override
    {
        ids_.add(q.id, file, line);
        if (also_)
            also_->question(std::move(q), file, line);
    }

private:
    IdSet ids_;
    SourceVisitor *also_;
};

} // namespace

QList<BankCount> ReadSource(const QString &sourceDir, SourceVisitor &visitor)
{
    const QDir dir(sourceDir);
    if (!dir.exists())
        throw InputError(sourceDir, 0, {}, QStringLiteral("目录不存在"));
    visitor.settings(readSettings(dir.filePath(QStringLiteral("settings.json"))));
    // Every bank.json is read before any question, so that a bad name is found before anything is written.
    QList<SourceBank> banks;
    QSet<QString> tables, codes;
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = dir.filePath(sub + QStringLiteral("/bank.json"));
        if (!QFileInfo::exists(file))
            continue;
        SourceBank bank = readBankDescription(dir.filePath(sub));
        if (tables.contains(bank.table.toLower()))
            throw InputError(file, 0, "table", QStringLiteral("表名 %1 与另一个题库重复").arg(bank.table));
        if (codes.contains(bank.code))
            throw InputError(file, 0, "code", QStringLiteral("题库代码 %1 与另一个题库重复").arg(bank.code));
        tables.insert(bank.table.toLower());
        codes.insert(bank.code);
        banks << bank;
    }
    if (banks.isEmpty())
        throw InputError(sourceDir, 0, {}, QStringLiteral("没有找到题库（子目录中的 bank.json）"));
    QList<BankCount> counts;
    for (const SourceBank &bank : banks) {
        visitor.bank(bank);
        const qint64 n = readQuestions(bank, dir.filePath(bank.folder), visitor);
        counts << BankCount{bank.title, bank.table, bank.chapters.size(), n};
    }
    return counts;
}

Source ReadSource(const QString &sourceDir)
{
    Collector collector;
    ReadSource(sourceDir, collector);
    return std::move(collector.source);
}

QList<BankCount> CheckSource(const QString &sourceDir, SourceVisitor *also)
{
    Checker checker(also);
    return ReadSource(sourceDir, checker);
}

} // namespace tiku::bank
