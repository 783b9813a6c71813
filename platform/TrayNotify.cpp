/*
 * Lists the tray icons within a single call: RegisterCallback() reads the watcher's items over the
 * session bus, finds the executable behind each, and reports them and the end mark before it
 * returns. The callback is not kept, so UnregisterCallback() has nothing to undo.
 */
#include "TrayNotify.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QFile>
#include <QStringList>
#include <QtGlobal>

#include <climits>
#include <unistd.h>

namespace {

QString ExecutableOf(uint pid)
{
    char target[PATH_MAX];
    const QByteArray link = QByteArray("/proc/") + QByteArray::number(pid) + "/exe";
    // readlink() adds no terminating zero, so the returned length bounds the name; a failed read
    // gives an empty string.
    const ssize_t length = readlink(link.constData(), target, sizeof(target) - 1);
    return length > 0 ? QFile::decodeName(QByteArray(target, int(length))) : QString();
}

} // namespace

bool TrayNotify::RegisterCallback(TrayNotifyCallback* callback, quint32& result)
{
    result = 0;
    if (!callback)
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Stays empty without a bus or a watcher; the callback then gets the end mark alone and the
    // call still succeeds.
    QStringList registered;
    if (bus.isConnected()) {
        QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                               QStringLiteral("/StatusNotifierWatcher"),
                               QStringLiteral("org.kde.StatusNotifierWatcher"), bus);
        if (watcher.isValid())
            registered = watcher.property("RegisteredStatusNotifierItems").toStringList();
    }
    quint32 id = 0;
    for (const QString& entry : qAsConst(registered)) {
        // "<bus name>/<object path>"; the bus name's process shows the icon.
        const QString service = entry.section(QLatin1Char('/'), 0, 0);
        // An entry ":1.52/StatusNotifierItem" asks for the process of ":1.52". A failed reply
        // yields 0, and the item is then reported with an empty path.
        const uint pid = bus.interface()->servicePid(service).value();
        NotifyItem item;
        item.exePath = pid ? ExecutableOf(pid) : QString();
        item.id = ++id;
        callback->Notify(0, item);
    }
    NotifyItem end;
    callback->Notify(TrayNotifyCallback::kEndOfList, end);
    return true;
}

bool TrayNotify::UnregisterCallback(quint32& result)
{
    result = 0;
    return true;
}

void TrayNotify::SetPreference(const NotifyItem& item)
{
    qDebug("TrayNotify::SetPreference: the desktop keeps no icon visibility; [%s] preference %d not stored",
           qUtf8Printable(item.exePath), item.preference);
}

TrayNotify& TrayNotify::Current()
{
    static TrayNotify system;
    return Pick(system);
}
