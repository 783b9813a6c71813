#include "DesktopBrowser.h"

#include "LinkText.h"
#include "Log.h"

#include <QDesktopServices>
#include <QUrl>

bool IsBrowserAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool OpenInDesktopBrowser(const QUrl& url)
{
    if (!IsBrowserAddress(url)) {
        WriteLog(1, QStringLiteral("OpenInDesktopBrowser"), "refused a link of scheme \"%ls\"",
                 url.scheme().toLower().utf16());
        return false;
    }
    if (QDesktopServices::openUrl(url))
        return true;
    WriteLog(1, QStringLiteral("OpenInDesktopBrowser"), "no browser could be started");
    return false;
}

bool OpenLinkOnDesktop(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return OpenInDesktopBrowser(url);
    return IsOpenableLink(url) && QDesktopServices::openUrl(url);
}
