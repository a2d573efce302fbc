#pragma once
// A stream of XML read with expat, a piece at a time: a workbook's sheet runs to hundreds of
// megabytes, where expat takes a fraction of the time of QXmlStreamReader.

#include <QIODevice>
#include <QString>
#include <functional>
#include <string_view>

namespace tiku {

// A name without the prefix it was written with, and that prefix.
struct XmlName {
    std::string_view local;
    std::string_view prefix;
};

struct XmlHandlers {
    // `attributes`: name, value, name, value, …, nullptr, as expat hands them (names in the
    // form that attribute() reads).
    std::function<void(XmlName, const char **attributes)> start;
    std::function<void(XmlName)> end;
    // Text between tags, in UTF-8 pieces of any size.
    std::function<void(std::string_view)> text;
};

// The value of the attribute `local` (written with `prefix`) among `attributes`, or nullptr.
const char *XmlAttribute(const char **attributes, std::string_view local, std::string_view prefix = {});

// Reads all of `device`. What a handler throws ends the reading and is thrown again; malformed XML
// calls `failed` with its line and expat's words, which must throw.
void ReadXml(QIODevice &device, const XmlHandlers &handlers,
             const std::function<void(qint64 line, const QString &why)> &failed);

} // namespace tiku
