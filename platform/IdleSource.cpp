#include "IdleSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

// Bound of one question to the session bus; the callers poll every few seconds on the GUI thread.
constexpr int DBusTimeoutMs = 250;

class SystemIdleSource final : public IdleSource
{
public:
    ~SystemIdleSource() override
    {
        if (display_)
            XCloseDisplay(display_);
    }

    quint64 IdleSeconds() override
    {
        XScreenSaverInfo info;
        if (QueryX11(info))
            return info.idle / 1000;
        const QVariant ms = AskScreenSaver(QStringLiteral("GetSessionIdleTime"));
        return ms.isValid() ? ms.toULongLong() / 1000 : 0;
    }

    bool IsScreenSaverActive() override
    {
        XScreenSaverInfo info;
        return QueryX11(info) && info.state == ScreenSaverOn;
    }

    bool IsScreenLocked() override { return AskScreenSaver(QStringLiteral("GetActive")).toBool(); }

private:
    bool QueryX11(XScreenSaverInfo& info)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return false;
        QMutexLocker lock(&mutex_);
        if (!display_ && !triedDisplay_) {
            triedDisplay_ = true;
            display_ = XOpenDisplay(nullptr);
            int event = 0, error = 0;
            if (display_ && !XScreenSaverQueryExtension(display_, &event, &error)) {
                XCloseDisplay(display_);
                display_ = nullptr;
            }
        }
        return display_ && XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), &info) != 0;
    }

    static QVariant AskScreenSaver(const QString& method)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return QVariant();
        const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                                 QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                                 QStringLiteral("org.freedesktop.ScreenSaver"), method);
        const QDBusMessage reply = bus.call(call, QDBus::Block, DBusTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return QVariant();
        return reply.arguments().constFirst();
    }

    QMutex mutex_;
    Display* display_ = nullptr;
    bool triedDisplay_ = false;
};

} // namespace

IdleSource& IdleSource::Current()
{
    static SystemIdleSource system;
    return Pick(system);
}
