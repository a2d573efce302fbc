#include "platform/WebLinks.h"

#include <QDesktopServices>

namespace tiku {

namespace {
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> current;
    return current;
}
} // namespace

void SetWebOpener(std::function<bool(const QUrl &)> replacement)
{
    opener() = std::move(replacement);
}

bool IsWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

bool OpenWebAddress(const QString &address)
{
    if (!IsWebAddress(address))
        return false;
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (opener())
        return opener()(url);
    QDesktopServices::openUrl(url);
    return true;
}

} // namespace tiku
