/*
 * Filters links by scheme before they reach the desktop's opener. Web addresses must pass
 * IsBrowserAddress and mailto links IsOpenableLink; both then go through HandOn, which logs a
 * failed start and wraps the caller's callback so that a later failure is logged as well.
 */
#include "DesktopBrowser.h"

#include "LinkText.h"
#include "Log.h"

#include <QUrl>

namespace {

// The desktop's opener, with every failure, at once or later, in the log.
bool HandOn(const QUrl& url, QObject* context, const DesktopOpener::Failed& failed)
{
    // Captures the callback by value because it may run after HandOn has returned.
    const auto logged = [failed] {
        WriteLog(1, QStringLiteral("OpenInDesktopBrowser"), "no program opened the link");
        if (failed)
            failed();
    };
    if (DesktopOpener::Current().Open(url, context, logged))
        return true;
    WriteLog(1, QStringLiteral("OpenInDesktopBrowser"), "no browser could be started");
    return false;
}

} // namespace

bool IsBrowserAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool OpenInDesktopBrowser(const QUrl& url, QObject* context, const DesktopOpener::Failed& failed)
{
    if (!IsBrowserAddress(url)) {
        // Only the scheme is logged, which keeps the rest of the address out of the log.
        WriteLog(1, QStringLiteral("OpenInDesktopBrowser"), "refused a link of scheme \"%ls\"",
                 url.scheme().toLower().utf16());
        return false;
    }
    return HandOn(url, context, failed);
}

bool OpenLinkOnDesktop(const QUrl& url, QObject* context, const DesktopOpener::Failed& failed)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return OpenInDesktopBrowser(url, context, failed);
    return IsOpenableLink(url) && HandOn(url, context, failed);
}
