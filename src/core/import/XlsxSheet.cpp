#include "import/XlsxSheet.h"

#include "import/InputError.h"

#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace tiku {

namespace {

QString notWorkbook()
{
    return QStringLiteral("不是有效的 Excel 工作簿（.xlsx）文件");
}

// The workbook's parts are read one at a time through the one archive.
class Workbook {
public:
    explicit Workbook(const QString &path) : path_(path), zip_(path)
    {
        if (!zip_.open(QuaZip::mdUnzip))
            throw InputError(path_, 0, {}, notWorkbook());
    }

    bool has(const QString &part) { return zip_.setCurrentFile(part); }

    // Opens `part` for reading; the archive serves one part at a time.
    std::unique_ptr<QuaZipFile> open(const QString &part)
    {
        if (!zip_.setCurrentFile(part))
            throw InputError(path_, 0, {}, notWorkbook());
        auto file = std::make_unique<QuaZipFile>(&zip_);
        if (!file->open(QIODevice::ReadOnly))
            throw InputError(path_, 0, {}, notWorkbook());
        return file;
    }

    [[noreturn]] void xmlFailed(const QString &part, const QXmlStreamReader &xml) const
    {
        throw InputError(path_, 0, {},
                         QStringLiteral("工作簿的 %1 格式错误（第 %2 行：%3）")
                             .arg(part, QString::number(xml.lineNumber()), xml.errorString()));
    }

private:
    QString path_;
    QuaZip zip_;
};

// The text of a string item (<si> or <is>): its <t>, or its runs' <t>, without phonetic guides.
QString stringItem(QXmlStreamReader &xml)
{
    const QString endName = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == endName)
            break;
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"rPh") {
            --phonetic;
        }
    }
    return text;
}

QStringList sharedStrings(Workbook &book)
{
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    QStringList strings;
    if (!book.has(part))
        return strings;
    const auto file = book.open(part);
    QXmlStreamReader xml(file.get());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings << stringItem(xml);
    }
    if (xml.hasError())
        book.xmlFailed(part, xml);
    return strings;
}

// The part holding the sheet named `wanted` (the first sheet when empty).
QString sheetPart(Workbook &book, const QString &path, const QString &wanted)
{
    QString relation;
    QStringList names;
    {
        const QString part = QStringLiteral("xl/workbook.xml");
        const auto file = book.open(part);
        QXmlStreamReader xml(file.get());
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet")
                continue;
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            names << name;
            if (relation.isEmpty() && (wanted.isEmpty() || name == wanted)) {
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == u"id" && a.prefix() == u"r")
                        relation = a.value().toString();
            }
        }
        if (xml.hasError())
            book.xmlFailed(part, xml);
    }
    if (relation.isEmpty()) {
        if (!wanted.isEmpty())
            throw InputError(
                path, 0, {},
                QStringLiteral("工作簿中没有名为“%1”的工作表（有：%2）").arg(wanted, names.join(QStringLiteral("、"))));
        throw InputError(path, 0, {}, QStringLiteral("工作簿中没有工作表"));
    }
    const QString part = QStringLiteral("xl/_rels/workbook.xml.rels");
    const auto file = book.open(part);
    QXmlStreamReader xml(file.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship"
            || xml.attributes().value(QLatin1String("Id")) != relation)
            continue;
        const QString target = xml.attributes().value(QLatin1String("Target")).toString();
        return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    if (xml.hasError())
        book.xmlFailed(part, xml);
    throw InputError(path, 0, {}, notWorkbook());
}

// "BC12" → 54 (0-based column); -1 without letters.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

} // namespace

void ReadXlsxSheet(const QString &path, const QString &sheet, const std::function<void(const CsvRow &)> &onRow)
{
    Workbook book(path);
    const QStringList strings = sharedStrings(book);
    const QString part = sheetPart(book, path, sheet);
    const auto file = book.open(part);
    QXmlStreamReader xml(file.get());
    CsvRow row;
    int nextRow = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"row") {
            onRow(row);
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row.line = ok ? r : nextRow;
            nextRow = row.line + 1;
            row.fields.clear();
        } else if (xml.name() == u"c") {
            const QXmlStreamAttributes a = xml.attributes();
            const QString type = a.value(QLatin1String("t")).toString();
            int column = columnOf(a.value(QLatin1String("r")));
            if (column < 0)
                column = int(row.fields.size());
            QString value;
            while (xml.readNext() != QXmlStreamReader::Invalid && !(xml.isEndElement() && xml.name() == u"c")) {
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == u"v")
                    value = xml.readElementText();
                else if (xml.name() == u"is")
                    value = stringItem(xml);
            }
            if (type == u"s") {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (!ok || index < 0 || index >= strings.size())
                    throw InputError(path, row.line, {}, QStringLiteral("单元格引用了不存在的共享字符串"));
                value = strings[index];
            }
            while (row.fields.size() <= column)
                row.fields << QString();
            row.fields[column] = value;
        }
    }
    if (xml.hasError())
        book.xmlFailed(part, xml);
}

} // namespace tiku
