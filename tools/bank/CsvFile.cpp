#include "bank/CsvFile.h"

#include "bank/BankSource.h"

#include <QStringDecoder>
#include <csv.h>

namespace tiku::bank {

namespace {

struct Collector {
    QList<CsvRow> rows;
    QStringList current;
    int line = 0;        // line being fed
    int lastRowEnd = 0;  // line the previous row ended on
};

void onField(void *data, size_t length, void *ctx)
{
    auto *c = static_cast<Collector *>(ctx);
    c->current << QString::fromUtf8(static_cast<const char *>(data), qsizetype(length));
}

void onRowEnd(int, void *ctx)
{
    auto *c = static_cast<Collector *>(ctx);
    c->rows.append({c->lastRowEnd + 1, c->current});
    c->current.clear();
    c->lastRowEnd = c->line;
}

} // namespace

QList<CsvRow> ParseCsv(const QString &text, const QString &fileName)
{
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw SourceError(fileName, 0, {}, QStringLiteral("无法初始化 CSV 解析器"));
    Collector collector;
    const QByteArray bytes = text.toUtf8();
    // Fed a line at a time, so each row knows where it ended.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        ++collector.line;
        const size_t n = size_t(end - start);
        if (csv_parse(&parser, bytes.constData() + start, n, onField, onRowEnd, &collector) != n) {
            const QString why = QString::fromUtf8(csv_strerror(csv_error(&parser)));
            csv_free(&parser);
            throw SourceError(fileName, collector.line, {}, QStringLiteral("CSV 格式错误（%1），请检查引号").arg(why));
        }
        start = end;
    }
    ++collector.line;
    if (csv_fini(&parser, onField, onRowEnd, &collector) != 0) {
        csv_free(&parser);
        throw SourceError(fileName, collector.lastRowEnd + 1, {}, QStringLiteral("CSV 格式错误：引号没有闭合"));
    }
    csv_free(&parser);
    return collector.rows;
}

QByteArray WriteCsv(const QList<QStringList> &rows)
{
    QByteArray out;
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            const QByteArray field = row[i].toUtf8();
            QByteArray quoted(field.size() * 2 + 2, '\0');
            quoted.resize(qsizetype(csv_write(quoted.data(), size_t(quoted.size()), field.constData(), size_t(field.size()))));
            if (i > 0)
                out += ',';
            out += quoted;
        }
        out += "\r\n";
    }
    return out;
}

QString DecodeSourceText(const QByteArray &bytes, const QString &fileName)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    text = gb.decode(body);
    if (gb.isValid() && !gb.hasError())
        return text;
    throw SourceError(fileName, 0, {}, QStringLiteral("文件既不是 UTF-8 也不是 GB18030 编码"));
}

} // namespace tiku::bank
