/*
 * An event-driven XML reader built on expat. ReadXml feeds the device into expat's own buffer in
 * 64 KiB pieces. The C callbacks onStart, onEnd and onText turn expat's events into calls on the
 * XmlHandlers. Reading carries the handlers and the parser to those callbacks and stores any
 * exception a handler throws, so it can be thrown again once XML_ParseBuffer returns. Names are
 * split at their first colon, and namespaces are never resolved.
 */
#include "import/XmlEvents.h"

#include <algorithm>
#include <exception>
#include <expat.h>
#include <memory>

namespace tiku {

namespace {

// Names as written, "prefix:local" or "local": without namespace processing, which would spell
// out every name with its namespace's URI, expat is a good deal faster.
XmlName splitName(std::string_view raw)
{
    // Split at the first colon: "a:b:c" gives prefix "a" and local name "b:c".
    const size_t colon = raw.find(':');
    if (colon == std::string_view::npos)
        return {raw, {}};
    return {raw.substr(colon + 1), raw.substr(0, colon)};
}

struct Reading {
    const XmlHandlers &handlers;
    XML_Parser parser;
    std::exception_ptr failure;

    // Nothing thrown may unwind through expat's C code: it is kept, and the parser stopped.
    template <typename Call> void guarded(Call call)
    {
        // Once a handler has failed, later callbacks do nothing.
        if (failure)
            return;
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
            // XML_FALSE stops the parser for good rather than pausing it.
            XML_StopParser(parser, XML_FALSE);
        }
    }
};

void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    auto *r = static_cast<Reading *>(data);
    // A handler left empty, as {} does, is skipped.
    if (r->handlers.start)
        r->guarded([&] { r->handlers.start(splitName(name), attributes); });
}

void XMLCALL onEnd(void *data, const XML_Char *name)
{
    auto *r = static_cast<Reading *>(data);
    if (r->handlers.end)
        r->guarded([&] { r->handlers.end(splitName(name)); });
}

void XMLCALL onText(void *data, const XML_Char *text, int length)
{
    auto *r = static_cast<Reading *>(data);
    if (r->handlers.text)
        r->guarded([&] { r->handlers.text(std::string_view(text, size_t(length))); });
}

} // namespace

const char *XmlAttribute(const char **attributes, std::string_view local, std::string_view prefix)
{
    // Names sit at even positions and their values follow; the list ends with a null name.
    for (; *attributes; attributes += 2) {
        const XmlName name = splitName(attributes[0]);
        if (name.local == local && name.prefix == prefix)
            return attributes[1];
    }
    return nullptr;
}

void ReadXml(QIODevice &device, const XmlHandlers &handlers,
             const std::function<void(qint64 line, const QString &why)> &failed)
{
    constexpr int kPiece = 1 << 16;
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              &XML_ParserFree);
    if (!parser)
        throw std::bad_alloc();
    Reading reading{handlers, parser.get(), nullptr};
    XML_SetUserData(parser.get(), &reading);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    for (bool last = false; !last;) {
        // Reading straight into expat's buffer means XML_ParseBuffer needs no copy.
        void *buffer = XML_GetBuffer(parser.get(), kPiece);
        if (!buffer)
            throw std::bad_alloc();
        const qint64 n = device.read(static_cast<char *>(buffer), kPiece);
        // A read of zero bytes ends the device. The final call with no bytes tells expat the
        // document is over, so an unclosed element is reported as an error. A failed read also
        // ends the loop.
        last = n <= 0;
        const XML_Status status = XML_ParseBuffer(parser.get(), int(std::max<qint64>(n, 0)), last);
        // A handler's exception takes priority over the status, which reports an error once the
        // parser has been stopped.
        if (reading.failure)
            std::rethrow_exception(reading.failure);
        // A failed read is reported with the device's own error text instead of expat's.
        if (status != XML_STATUS_OK || n < 0) {
            failed(qint64(XML_GetCurrentLineNumber(parser.get())),
                   n < 0 ? device.errorString() : QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get()))));
            return;
        }
    }
}

} // namespace tiku
