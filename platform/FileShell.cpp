/*
 * Opens files and folders through the current DesktopOpener, and asks the file manager over D-Bus
 * when a file is to be shown in its folder.
 */
#include "FileShell.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");

class SystemFileShell final : public FileShell
{
public:
    bool OpenFile(const QString& path, QObject* context, const DesktopOpener::Failed& failed) override
    {
        return DesktopOpener::Current().Open(QUrl::fromLocalFile(path), context, failed);
    }

    bool OpenFolder(const QString& folder, QObject* context, const DesktopOpener::Failed& failed) override
    {
        return DesktopOpener::Current().Open(QUrl::fromLocalFile(folder), context, failed);
    }

    bool ShowInFolder(const QString& path, QObject* context, const DesktopOpener::Failed& failed) override
    {
        // The freedesktop file-manager interface selects the file; without it the folder opens.
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Asked on each call, so a file manager that starts or quits while the program runs is
        // taken into account.
        if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kFileManagerService)) {
            QDBusMessage call =
                QDBusMessage::createMethodCall(kFileManagerService, QStringLiteral("/org/freedesktop/FileManager1"),
                                               kFileManagerService, QStringLiteral("ShowItems"));
            // ShowItems takes a list of URIs, not paths, and a startup id, left empty here.
            call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
            // True once the call is queued; no reply is awaited, so failed does not run on this
            // path.
            if (bus.send(call))
                return true;
        }
        // For /home/a/x.pdf this opens /home/a. Here failed works as in OpenFolder.
        return OpenFolder(QFileInfo(path).absolutePath(), context, failed);
    }
};

} // namespace

FileShell& FileShell::Current()
{
    static SystemFileShell system;
    return Pick(system);
}
