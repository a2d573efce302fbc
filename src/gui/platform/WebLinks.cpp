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

bool OpenWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return false;
    if (opener())
        return opener()(url);
    QDesktopServices::openUrl(url);
    return true;
}

} // namespace tiku
