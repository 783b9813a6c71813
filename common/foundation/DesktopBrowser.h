#pragma once

#include "platform/DesktopOpener.h"

class QObject;
class QUrl;

// Hands a web address to the member's default browser. Only http and https addresses go out;
// anything else (file:, data:, custom schemes) is refused and logged. True when it was handed on;
// failed runs later when no browser took it (see DesktopOpener), unless context is gone by then.
bool OpenInDesktopBrowser(const QUrl& url, QObject* context = nullptr, const DesktopOpener::Failed& failed = {});
// Whether OpenInDesktopBrowser takes the address: a valid http or https address with a host.
bool IsBrowserAddress(const QUrl& url);

// A link clicked in a post or a reply: http, https and mailto go to the desktop, anything else is
// refused and logged. True when it was handed on; failed as above.
bool OpenLinkOnDesktop(const QUrl& url, QObject* context = nullptr, const DesktopOpener::Failed& failed = {});
