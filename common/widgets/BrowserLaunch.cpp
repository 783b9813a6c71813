/*
 * Hands web addresses, mail links, files and folders to the desktop and reports a failure in a
 * message box. Each opener builds its box as a callback first and uses it twice: the desktop side
 * gets it for a failure found later, and the function calls it itself when the hand-over is
 * refused at once. The three file functions share one helper, and web links go through the same
 * path as the program's own web addresses.
 */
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
    // Free functions have no tr() of their own, so the translation context is named here.
    return QCoreApplication::translate("BrowserLaunch", text);
}

// The box of a failure; nothing once its window has gone.
DesktopOpener::Failed Tell(QWidget* parent, const QString& title, const QString& text)
{
    const QPointer<QWidget> owner(parent);
    // Remembers whether there was a window at all: the QPointer is null both for a parent that was
    // destroyed and for none given, and only the first case must stay silent.
    const bool owned = parent != nullptr;
    return [owner, owned, title, text] {
        if (!owned || owner)
            MsgBox::Information(owner, title, text);
    };
}

DesktopOpener::Failed TellNoBrowser(QWidget* parent, const QUrl& url)
{
    // The box names just the host, so a long path or query does not fill it.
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

// A local file or folder to the desktop's file shell; shown is what the box names.
bool HandToShellOrTell(QWidget* parent, bool (FileShell::*hand)(const QString&, QObject*, const DesktopOpener::Failed&),
                       const QString& path, const QString& shown)
{
    const DesktopOpener::Failed tell = TellNoProgram(parent, QDir::toNativeSeparators(shown));
    // The member pointer selects the operation, and it runs on the FileShell that is current at
    // this moment.
    if ((FileShell::Current().*hand)(path, parent, tell))
        return true;
    tell();
    return false;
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
    // Dropping the scheme leaves the mail address itself as the name in the box.
    const DesktopOpener::Failed tell = TellNoProgram(parent, url.toDisplayString(QUrl::RemoveScheme));
    if (OpenLinkOnDesktop(url, parent, tell))
        return true;
    tell();
    return false;
}

bool OpenFileOrTell(QWidget* parent, const QString& path)
{
    return HandToShellOrTell(parent, &FileShell::OpenFile, path, path);
}

bool OpenFolderOrTell(QWidget* parent, const QString& folder)
{
    return HandToShellOrTell(parent, &FileShell::OpenFolder, folder, folder);
}

bool ShowInFolderOrTell(QWidget* parent, const QString& path)
{
    // The file's path is handed over, but the box names its folder: for /a/b/c.txt it shows /a/b.
    return HandToShellOrTell(parent, &FileShell::ShowInFolder, path, QFileInfo(path).absolutePath());
}
