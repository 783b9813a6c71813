#include "BrowserLaunch.h"

#include "MsgBox.h"
#include "common/foundation/DesktopBrowser.h"

#include <QCoreApplication>
#include <QUrl>

bool OpenInBrowserOrTell(QWidget* parent, const QUrl& url)
{
    if (!IsBrowserAddress(url))
        return OpenInDesktopBrowser(url); // refused and logged there
    if (OpenInDesktopBrowser(url))
        return true;
    MsgBox::Information(parent, QCoreApplication::translate("BrowserLaunch", "Web browser"),
                        QCoreApplication::translate("BrowserLaunch",
                                                    "No web browser could be started to open %1.\n"
                                                    "Choose a default web browser for this computer, then try again.")
                            .arg(url.host()));
    return false;
}
