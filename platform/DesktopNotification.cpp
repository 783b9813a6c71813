/*
 * Sends a Notify call over the session bus without waiting for the service's reply.
 */
#include "DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

} // namespace

bool SendDesktopNotification(const QString& appName, const QString& title, const QString& text, int timeoutMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The connection is tested first because a bus that is not connected has no interface to ask.
    // A service that is not running counts as absent.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                                       kService, QStringLiteral("Notify"));
    // The body may be read as markup by the service: the member's texts are escaped.
    call << appName << quint32(0) << QString() << title << text.toHtmlEscaped() << QStringList() << QVariantMap()
         << qint32(timeoutMs);
    // True means that the message was queued, not that anything was shown.
    return bus.send(call);
}
