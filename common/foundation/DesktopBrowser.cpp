#include "DesktopBrowser.h"

#include "LinkText.h"
#include "Log.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenInDesktopBrowser(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        WriteLog(1, QStringLiteral("OpenInDesktopBrowser"), "refused a link of scheme \"%ls\"", scheme.utf16());
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool OpenLinkOnDesktop(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return OpenInDesktopBrowser(url);
    return IsOpenableLink(url) && QDesktopServices::openUrl(url);
}
