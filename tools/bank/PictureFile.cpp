#include "bank/PictureFile.h"

#include "appearance/Fonts.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringDecoder>
#include <QTextDocument>

namespace tiku::bank {

namespace {
constexpr int kPictureWidth = 640;
constexpr int kMargin = 12;
} // namespace

QByteArray RenderHtmlPicture(const QString &heading, const QString &html)
{
    QTextDocument doc;
    doc.setDefaultFont(HeiFont(11));
    doc.setDocumentMargin(kMargin);
    doc.setDefaultStyleSheet(QStringLiteral("th { background-color: #E8EEF6; } td, th { padding: 4px; }"));
    QString body = html;
    if (!heading.isEmpty())
        body.prepend(QStringLiteral("<p style=\"margin-bottom:8px\">")
                     + heading.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>"));
    doc.setHtml(body);
    doc.setTextWidth(kPictureWidth);
    QImage image(kPictureWidth, int(std::ceil(doc.size().height())), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    doc.drawContents(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray ReadPictureFile(const QString &path, const QString &heading, QString *problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("找不到图片文件 %1").arg(path);
        return {};
    }
    const QByteArray bytes = file.readAll();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"html" || suffix == u"htm") {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString html = utf8.decode(bytes);
        if (utf8.hasError() || html.trimmed().isEmpty()) {
            *problem = QStringLiteral("图片源文件 %1 不是 UTF-8 编码的 HTML").arg(path);
            return {};
        }
        return RenderHtmlPicture(heading, html);
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.read().isNull()) {
        *problem = QStringLiteral("图片文件 %1 无法解码（%2）").arg(path, reader.errorString());
        return {};
    }
    return bytes;
}

} // namespace tiku::bank
