/*
 * Reads one worksheet of an .xlsx archive and hands it on one row at a time. ReadXlsxSheet opens
 * the archive through Workbook and loads every shared string into a list. It then finds the
 * sheet's part by way of workbook.xml and its relationships, and streams that part's XML through
 * SheetRows. SheetRows fills a CsvRow cell by cell and passes it on at each closing row tag, so
 * only the shared strings and the current row are held. The shared strings must be read before the
 * sheet, because cells of type "s" are indexes into them. Every failure is thrown as an InputError
 * naming the file.
 */
#include "import/XlsxSheet.h"

#include "import/InputError.h"
#include "import/Utf8Text.h"
#include "import/XmlEvents.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <string>

namespace tiku {

namespace {

// The one message for any structural failure: an archive that will not open, a part that is
// missing or unreadable, or a sheet relationship that cannot be found.
QString notWorkbook()
{
    return QStringLiteral("不是有效的 Excel 工作簿（.xlsx）文件");
}

// The workbook's parts are read one at a time through the one archive.
class Workbook {
public:
    // A file that is not a zip archive fails here and is reported with row 0, since no sheet row
    // is involved.
    explicit Workbook(const QString &path) : path_(path), zip_(path)
    {
        if (!zip_.open(QuaZip::mdUnzip))
            throw InputError(path_, 0, {}, notWorkbook());
    }

    // Selecting the part is also the test that it exists; read selects the part again itself.
    bool has(const QString &part) { return zip_.setCurrentFile(part); }

    // Reads the XML of `part` through `handlers`; the archive serves one part at a time.
    void read(const QString &part, const XmlHandlers &handlers)
    {
        if (!zip_.setCurrentFile(part))
            throw InputError(path_, 0, {}, notWorkbook());
        QuaZipFile file(&zip_);
        if (!file.open(QIODevice::ReadOnly))
            throw InputError(path_, 0, {}, notWorkbook());
        // The callback throws, as ReadXml requires. The message carries the part's name and
        // expat's line within that part, while the InputError row stays 0.
        ReadXml(file, handlers, [&](qint64 line, const QString &why) {
            throw InputError(
                path_, 0, {},
                QStringLiteral("工作簿的 %1 格式错误（第 %2 行：%3）").arg(part, QString::number(line), why));
        });
    }

private:
    QString path_;
    QuaZip zip_;
};

// Null for no text at all, as an empty cell reads elsewhere.
QString utf8Text(const std::string &bytes)
{
    // An empty value gives a null QString, not an empty one, so `<v></v>` reads the same as a cell
    // that is absent.
    if (bytes.empty())
        return {};
    std::optional<QString> plain = DecodePlainUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // When DecodePlainUtf8 returns nothing, the bytes are decoded with QString::fromUtf8 instead.
    return plain ? std::move(*plain) : QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The text of string items (<si> or <is>): their <t>, or their runs' <t>, without phonetic guides.
class StringItems {
public:
    // Phonetic runs are counted rather than flagged, so a <t> counts as text only while no rPh is
    // open. For example, `<si><r><t>ab</t></r><rPh><t>xy</t></rPh></si>` yields "ab".
    void start(XmlName name)
    {
        if (name.local == "rPh")
            ++phonetic_;
        else if (name.local == "t")
            inText_ = phonetic_ == 0;
    }
    void end(XmlName name)
    {
        if (name.local == "rPh")
            --phonetic_;
        else if (name.local == "t")
            inText_ = false;
    }
    // Expat may split one text node into several pieces, so the pieces are appended.
    void text(std::string_view s)
    {
        if (inText_)
            text_ += s;
    }
    // The text of the item just read, and a fresh start for the next.
    QString take()
    {
        const QString item = utf8Text(text_);
        text_.clear();
        // The count is reset as well, so an rPh left unclosed in one item does not silence the
        // next.
        phonetic_ = 0;
        inText_ = false;
        return item;
    }

private:
    std::string text_;
    int phonetic_ = 0;
    bool inText_ = false;
};

// Without the part the list is empty, and any cell of type "s" then fails in SheetRows::store.
// Each <si> appends exactly one entry, so entry i is the i-th item in the part, which is what cell
// indexes refer to.
QStringList sharedStrings(Workbook &book)
{
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    QStringList strings;
    if (!book.has(part))
        return strings;
    StringItems item;
    bool inItem = false;
    // Elements outside an <si> never reach the item. Text always goes to the item, which keeps it
    // only while inside a <t>.
    book.read(part, {[&](XmlName name, const char **) {
                         if (name.local == "si")
                             inItem = true;
                         else if (inItem)
                             item.start(name);
                     },
                     [&](XmlName name) {
                         if (name.local == "si") {
                             strings << item.take();
                             inItem = false;
                         } else if (inItem) {
                             item.end(name);
                         }
                     },
                     [&](std::string_view s) { item.text(s); }});
    return strings;
}

// A missing attribute reads as empty text, which the isEmpty checks in sheetPart treat as not
// found.
QString attributeText(const char **attributes, std::string_view local, std::string_view prefix = {})
{
    return QString::fromUtf8(XmlAttribute(attributes, local, prefix));
}

// The part holding the sheet named `wanted` (the first sheet when empty).
QString sheetPart(Workbook &book, const QString &path, const QString &wanted)
{
    // The first pass finds the sheet's relationship id and collects every sheet name for the error
    // message. The second pass turns that id into a part path.
    QString relation;
    QStringList names;
    book.read(QStringLiteral("xl/workbook.xml"), {[&](XmlName name, const char **attributes) {
                                                      if (name.local != "sheet")
                                                          return;
                                                      const QString sheet = attributeText(attributes, "name");
                                                      names << sheet;
                                                      // The first match wins. With no name wanted, that is
                                                      // the first sheet in the workbook's order.
                                                      if (relation.isEmpty() && (wanted.isEmpty() || sheet == wanted))
                                                          relation = attributeText(attributes, "id", "r");
                                                  },
                                                  {},
                                                  {}});
    if (relation.isEmpty()) {
        if (!wanted.isEmpty())
            throw InputError(
                path, 0, {},
                QStringLiteral("工作簿中没有名为“%1”的工作表（有：%2）").arg(wanted, names.join(QStringLiteral("、"))));
        throw InputError(path, 0, {}, QStringLiteral("工作簿中没有工作表"));
    }
    QString target;
    book.read(QStringLiteral("xl/_rels/workbook.xml.rels"),
              {[&](XmlName name, const char **attributes) {
                   if (target.isEmpty() && name.local == "Relationship" && attributeText(attributes, "Id") == relation)
                       target = attributeText(attributes, "Target");
               },
               {},
               {}});
    if (target.isEmpty())
        throw InputError(path, 0, {}, notWorkbook());
    // An absolute target such as "/xl/worksheets/sheet1.xml" loses its slash. A relative one such
    // as "worksheets/sheet1.xml" is taken from xl/, and both give "xl/worksheets/sheet1.xml".
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

// "BC12" → 54 (0-based column); -1 without letters.
int columnOf(const char *reference)
{
    if (!reference)
        return -1;
    int column = 0;
    const char *c = reference;
    // Trace "BC12": B gives 2, then C gives 2×26+3 = 55, and the loop stops at '1'; 55−1 = 54.
    for (; (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'); ++c)
        column = column * 26 + ((*c & ~0x20) - 'A' + 1);
    return c == reference ? -1 : column - 1;
}

// The rows of a sheet, a cell at a time.
class SheetRows {
public:
    // path, strings and onRow are held by reference, so each must outlive the SheetRows object, as
    // they do in ReadXlsxSheet.
    SheetRows(const QString &path, const QStringList &strings, const std::function<void(const CsvRow &)> &onRow)
        : path_(path), strings_(strings), onRow_(onRow)
    {
    }

    void start(XmlName name, const char **attributes)
    {
        // Inside a cell only <v>, <is> and the elements within an inline string matter.
        if (inCell_) {
            if (name.local == "v") {
                value_.clear();
                inValue_ = true;
            } else if (name.local == "is") {
                // This discards anything left over in the item, so the inline string starts empty.
                item_.take();
                inItem_ = true;
            } else if (inItem_) {
                item_.start(name);
            }
        } else if (name.local == "row") {
            bool ok = false;
            // A row without a readable r attribute is numbered one past the row before it. For
            // example, r="3" followed by a row with no r gives 4; the first row defaults to 1.
            const int r = QByteArrayView(XmlAttribute(attributes, "r")).toInt(&ok);
            row_.line = ok ? r : nextRow_;
            nextRow_ = row_.line + 1;
            row_.fields.clear();
        } else if (name.local == "c") {
            const char *type = XmlAttribute(attributes, "t");
            shared_ = type && std::string_view(type) == "s";
            // A cell without a letter reference goes into the column just after the row's last
            // field.
            column_ = columnOf(XmlAttribute(attributes, "r"));
            if (column_ < 0)
                column_ = int(row_.fields.size());
            inCell_ = true;
            inValue_ = inItem_ = false;
            // A null cell_ means a cell with no <v> and no <is> is stored as a null string.
            cell_ = QString();
            value_.clear();
        }
    }

    void end(XmlName name)
    {
        if (!inCell_) {
            // The row is delivered at its closing tag. Its fields are cleared only when the next
            // <row> starts.
            if (name.local == "row")
                onRow_(row_);
        } else if (name.local == "c") {
            inCell_ = false;
            store();
        } else if (name.local == "v") {
            inValue_ = false;
            // The raw value: a number as written, or, for a shared cell, the index that store
            // resolves.
            cell_ = utf8Text(value_);
        } else if (name.local == "is") {
            inItem_ = false;
            cell_ = item_.take();
        } else if (inItem_) {
            item_.end(name);
        }
    }

    void text(std::string_view s)
    {
        if (inValue_)
            value_ += s;
        else if (inItem_)
            item_.text(s);
    }

private:
    void store()
    {
        // The index must parse and lie within the list, or the error names the sheet row. For
        // example, index 5 with 5 shared strings fails.
        if (shared_) {
            bool ok = false;
            const int index = cell_.toInt(&ok);
            if (!ok || index < 0 || index >= strings_.size())
                throw InputError(path_, row_.line, {}, QStringLiteral("单元格引用了不存在的共享字符串"));
            cell_ = strings_[index];
        }
        // Skipped columns are padded with null strings, so a cell in D after one in A leaves B and
        // C null.
        while (row_.fields.size() <= column_)
            row_.fields << QString();
        // The exchange leaves cell_ null, ready for the next cell.
        row_.fields[column_] = std::exchange(cell_, QString());
    }

    const QString &path_;
    const QStringList &strings_;
    const std::function<void(const CsvRow &)> &onRow_;
    CsvRow row_;
    // The row number a row without an r attribute receives.
    int nextRow_ = 1;
    bool inCell_ = false, inValue_ = false, inItem_ = false, shared_ = false;
    int column_ = 0;
    QString cell_;
    std::string value_;
    StringItems item_;
};

} // namespace

// The shared strings are loaded before SheetRows is built, since it keeps a reference to them.
// sheetPart finishes its own reads before the sheet part is opened.
void ReadXlsxSheet(const QString &path, const QString &sheet, const std::function<void(const CsvRow &)> &onRow)
{
    Workbook book(path);
    const QStringList strings = sharedStrings(book);
    SheetRows rows(path, strings, onRow);
    book.read(sheetPart(book, path, sheet),
              {[&](XmlName name, const char **attributes) { rows.start(name, attributes); },
               [&](XmlName name) { rows.end(name); }, [&](std::string_view s) { rows.text(s); }});
}

} // namespace tiku
