#pragma once
// Question pictures in the bank source: image files as they are, HTML tables rendered to PNG.

#include <QByteArray>
#include <QString>

namespace tiku::bank {

// The bytes to store for the picture file at `path`; empty with `problem` set when it is
// missing or not a picture. An HTML picture is rendered below `heading` (plain text, may be
// empty). Rendering HTML needs a QGuiApplication.
QByteArray ReadPictureFile(const QString &path, const QString &heading, QString *problem);
QByteArray RenderHtmlPicture(const QString &heading, const QString &html);

} // namespace tiku::bank
