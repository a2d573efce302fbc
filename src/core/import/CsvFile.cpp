/*
 * Reads RFC 4180 tables through libcsv in strict mode, feeding it one line at a time so that each
 * row can be reported with the line it begins on. CsvParser owns the libcsv state. Its C callbacks
 * gather cell bytes into one reused buffer and, at each row end, decode the row and pass it to the
 * caller's function. The encoding is settled row by row: a BOM fixes UTF-8, otherwise the first
 * non-ASCII row that decodes as UTF-8 fixes it, and a row that does not falls back to GB18030;
 * after that every row must match. feed must be called in file order, and finish once at the end.
 */
#include "import/CsvFile.h"

#include "import/InputError.h"
#include "import/Utf8Text.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <csv.h>
#include <exception>
#include <utility>
#include <vector>

namespace tiku {

namespace {

// Each read is split into lines by the parser itself, so a row or a line may straddle two reads.
constexpr qint64 kReadSize = 1 << 20;

// RFC 4180: blanks belong to the cell, so libcsv is told that no character is a space.
int noSpace(unsigned char)
{
    return 0;
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class CsvParser {
public:
    CsvParser(const QString &fileName, const std::function<void(const CsvRow &)> &onRow, char delimiter = ',')
        : fileName_(fileName), onRow_(onRow)
    {
        // Every line end is reported, blank lines too, so each row knows the line it starts on.
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
            throw InputError(fileName_, 0, {}, QStringLiteral("无法初始化 CSV 解析器"));
        csv_set_space_func(&parser_, noSpace);
        csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
    }
    ~CsvParser() { csv_free(&parser_); }
    CsvParser(const CsvParser &) = delete;
    CsvParser &operator=(const CsvParser &) = delete;

    // Any piece of the file, in order.
    void feed(QByteArrayView bytes)
    {
        // The BOM is looked for only at the start of the very first piece fed. It is dropped and
        // fixes the encoding as UTF-8.
        if (atStart_) {
            atStart_ = false;
            if (bytes.startsWith("\xEF\xBB\xBF")) {
                bytes = bytes.sliced(3);
                encoding_ = Encoding::Utf8;
            }
        }
        // A line at a time, so that a row ending knows its line.
        while (!bytes.isEmpty()) {
            const qsizetype newline = bytes.indexOf('\n');
            // n includes the newline, so line_ only advances once a line's end has been parsed. A
            // trailing piece with no newline is parsed whole, and its line carries on in the next
            // feed.
            const qsizetype n = newline < 0 ? bytes.size() : newline + 1;
            const size_t parsed = csv_parse(&parser_, bytes.data(), size_t(n), onField, onRowEnd, this);
            // An exception stored by onRow is rethrown before the parse count is checked, so it
            // takes precedence over a libcsv error in the same piece.
            rethrowFailure();
            if (parsed != size_t(n))
                throw InputError(fileName_, line_, {},
                                 QStringLiteral("CSV 格式错误（%1），请检查引号")
                                     .arg(QString::fromUtf8(csv_strerror(csv_error(&parser_)))));
            if (newline >= 0)
                ++line_;
            bytes = bytes.sliced(n);
        }
    }

    void finish()
    {
        // csv_fini emits a last row that has no trailing newline. With CSV_STRICT_FINI a nonzero
        // status means a quote is still open at end of file, reported at the line where that row
        // began.
        const int status = csv_fini(&parser_, onField, onRowEnd, this);
        rethrowFailure();
        if (status != 0)
            throw InputError(fileName_, rowStart_, {}, QStringLiteral("CSV 格式错误：引号没有闭合"));
    }

private:
    enum class Encoding { Undecided, Utf8, Gb18030 };

    // The cells of a row are gathered in one buffer that every row reuses.
    static void onField(void *data, size_t length, void *ctx)
    {
        auto *self = static_cast<CsvParser *>(ctx);
        // ends_ keeps the end offset of each cell within row_. For the row a,bc, row_ holds "abc"
        // and ends_ holds {1, 3}.
        self->row_.append(static_cast<const char *>(data), qsizetype(length));
        self->ends_.push_back(self->row_.size());
    }

    // A row is handed on at once; what it throws is kept and thrown again once libcsv has
    // returned, so that an exception never unwinds through C code.
    static void onRowEnd(int, void *ctx)
    {
        auto *self = static_cast<CsvParser *>(ctx);
        // Once a failure is stored, later rows in the same parse call are dropped unread until it
        // is rethrown.
        if (!self->ends_.empty() && !self->failure_) { // empty: a blank line
            try {
                self->onRow_(CsvRow{self->rowStart_, self->decodeRow()});
            } catch (...) {
                self->failure_ = std::current_exception();
            }
        }
        self->row_.resize(0);
        self->ends_.clear();
        self->rowStart_ = self->line_ + 1;
    }

    void rethrowFailure()
    {
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

    QStringList decodeRow()
    {
        std::vector<QByteArrayView> cells;
        cells.reserve(ends_.size());
        qsizetype start = 0;
        for (const qsizetype end : ends_) {
            cells.emplace_back(row_.constData() + start, end - start);
            start = end;
        }
        QStringList fields;
        fields.reserve(qsizetype(cells.size()));
        if (encoding_ != Encoding::Gb18030) {
            bool utf8 = true;
            for (const QByteArrayView c : cells) {
                // When DecodePlainUtf8 yields nothing, the cell goes through the stateless decoder
                // instead, after resetState clears its earlier error flag.
                if (std::optional<QString> plain = DecodePlainUtf8(c)) {
                    fields << std::move(*plain);
                    continue;
                }
                utf8_.resetState();
                fields << utf8_.decode(c);
                if (utf8_.hasError()) {
                    utf8 = false;
                    break;
                }
            }
            if (utf8) {
                // A row of plain ASCII decodes the same under both encodings, so it leaves the
                // encoding undecided.
                if (encoding_ == Encoding::Undecided && !std::all_of(cells.begin(), cells.end(), isAscii))
                    encoding_ = Encoding::Utf8;
                return fields;
            }
            // Once UTF-8 has been fixed, a row that is not UTF-8 is an error, not a switch to
            // GB18030.
            if (encoding_ == Encoding::Utf8)
                throw InputError(fileName_, rowStart_, {}, QStringLiteral("这一行不是 UTF-8 编码，而前面的行是"));
            fields.clear();
        }
        for (const QByteArrayView c : cells) {
            fields << gb18030_.decode(c);
            // A decoder made from a codec name is invalid where that codec is unavailable, so that
            // case fails the row like a decoding error.
            if (!gb18030_.isValid() || gb18030_.hasError())
                throw InputError(fileName_, rowStart_, {},
                                 encoding_ == Encoding::Gb18030
                                     ? QStringLiteral("这一行不是 GB18030 编码，而前面的行是")
                                     : QStringLiteral("这一行既不是 UTF-8 也不是 GB18030 编码"));
        }
        encoding_ = Encoding::Gb18030;
        return fields;
    }

    QString fileName_;
    // Only a reference is kept: the function passed in must outlive the parser, as it does in both
    // callers here.
    const std::function<void(const CsvRow &)> &onRow_;
    csv_parser parser_;
    bool atStart_ = true;
    Encoding encoding_ = Encoding::Undecided;
    QStringDecoder utf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    QStringDecoder gb18030_{"GB18030", QStringConverter::Flag::Stateless};
    int line_ = 1;     // line being fed
    int rowStart_ = 1; // line the row being read started on
    QByteArray row_;
    std::vector<qsizetype> ends_;
    std::exception_ptr failure_;
};

} // namespace

void ReadCsvFile(const QString &path, const std::function<void(const CsvRow &)> &onRow, char delimiter)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(path, 0, {}, QStringLiteral("无法读取文件（%1）").arg(file.errorString()));
    CsvParser parser(path, onRow, delimiter);
    QByteArray buffer(kReadSize, Qt::Uninitialized);
    qint64 n = 0;
    while ((n = file.read(buffer.data(), kReadSize)) > 0)
        parser.feed(QByteArrayView(buffer.constData(), n));
    // A negative count from read is a read error, distinct from the zero that ends the loop at end
    // of file.
    if (n < 0)
        throw InputError(path, 0, {}, QStringLiteral("无法读取文件（%1）").arg(file.errorString()));
    parser.finish();
}

QList<CsvRow> ParseCsv(const QByteArray &bytes, const QString &fileName)
{
    QList<CsvRow> rows;
    const std::function<void(const CsvRow &)> collect = [&rows](const CsvRow &row) { rows << row; };
    CsvParser parser(fileName, collect);
    parser.feed(bytes);
    parser.finish();
    return rows;
}

QByteArray WriteCsv(const QList<QStringList> &rows)
{
    QByteArray out;
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            const QByteArray field = row[i].toUtf8();
            // csv_write quotes the field and doubles inner quotes, so the output is at most twice
            // the length plus two. For example, a"b (3 bytes) becomes "a""b" (6 bytes), within the
            // 8 allowed; the buffer is then cut to the length written.
            QByteArray quoted(field.size() * 2 + 2, '\0');
            quoted.resize(
                qsizetype(csv_write(quoted.data(), size_t(quoted.size()), field.constData(), size_t(field.size()))));
            if (i > 0)
                out += ',';
            out += quoted;
        }
        out += "\r\n";
    }
    return out;
}

} // namespace tiku
