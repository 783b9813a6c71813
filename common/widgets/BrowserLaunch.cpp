#include "BrowserLaunch.h"

#include "MsgBox.h"
#include "common/foundation/DesktopBrowser.h"
#include "platform/FileShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("BrowserLaunch", text);
}

// The box of a failure; nothing once its window has gone.
DesktopOpener::Failed Tell(QWidget* parent, const QString& title, const QString& text)
{
    const QPointer<QWidget> owner(parent);
    const bool owned = parent != nullptr;
    return [owner, owned, title, text] {
        if (!owned || owner)
            MsgBox::Information(owner, title, text);
    };
}

DesktopOpener::Failed TellNoBrowser(QWidget* parent, const QUrl& url)
{
    return Tell(parent, Tr("Web browser"),
                Tr("No web browser could be started to open %1.\n"
                   "Choose a default web browser for this computer, then try again.")
                    .arg(url.host()));
}

DesktopOpener::Failed TellNoProgram(QWidget* parent, const QString& what)
{
    return Tell(
        parent, Tr("Open"),
        Tr("No program could open %1.\nChoose a default program for it on this computer, then try again.").arg(what));
}

} // namespace

bool OpenInBrowserOrTell(QWidget* parent, const QUrl& url)
{
    if (!IsBrowserAddress(url))
        return OpenInDesktopBrowser(url); // refused and logged there
    const DesktopOpener::Failed tell = TellNoBrowser(parent, url);
    if (OpenInDesktopBrowser(url, parent, tell))
        return true;
    tell();
    return false;
}

bool OpenLinkOrTell(QWidget* parent, const QUrl& url)
{
    if (IsBrowserAddress(url))
        return OpenInBrowserOrTell(parent, url);
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return OpenLinkOnDesktop(url); // refused and logged there
    const DesktopOpener::Failed tell = TellNoProgram(parent, url.toDisplayString(QUrl::RemoveScheme));
    if (OpenLinkOnDesktop(url, parent, tell))
        return true;
    tell();
    return false;
}

bool OpenFileOrTell(QWidget* parent, const QString& path)
{
    const DesktopOpener::Failed tell = TellNoProgram(parent, QDir::toNativeSeparators(path));
    if (FileShell::Current().OpenFile(path, parent, tell))
        return true;
    tell();
    return false;
}

bool OpenFolderOrTell(QWidget* parent, const QString& folder)
{
    const DesktopOpener::Failed tell = TellNoProgram(parent, QDir::toNativeSeparators(folder));
    if (FileShell::Current().OpenFolder(folder, parent, tell))
        return true;
    tell();
    return false;
}

bool ShowInFolderOrTell(QWidget* parent, const QString& path)
{
    const DesktopOpener::Failed tell = TellNoProgram(parent, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    if (FileShell::Current().ShowInFolder(path, parent, tell))
        return true;
    tell();
    return false;
}
