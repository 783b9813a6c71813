/*
 * Turns three system sources into Qt signals. Sleep and screen saver notices arrive over D-Bus and
 * are passed on as they come, while the display's power state is polled by a timer and reported
 * only when it changes. Start() sets up all three on the one instance.
 */
#include "SessionEvents.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace {

// A connection to the X server that answers power-state questions, or null.
Display* OpenDpmsDisplay()
{
    Display* display = nullptr;
    // The power state is asked over Xlib, so on another platform plugin the display stays null and
    // ReadDisplayState() answers DisplayOn.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        display = XOpenDisplay(nullptr);
    int event = 0, error = 0;
    if (display && !DPMSQueryExtension(display, &event, &error)) {
        XCloseDisplay(display);
        display = nullptr;
    }
    return display;
}

// The display's power state from the X server, or DisplayOn where it cannot be read.
int ReadDisplayState(Display* display)
{
    if (!display)
        return SessionEvents::DisplayOn;
    CARD16 level = DPMSModeOn;
    BOOL enabled = False;
    // With power management disabled the level means nothing, so the display counts as on.
    if (!DPMSInfo(display, &level, &enabled) || !enabled)
        return SessionEvents::DisplayOn;
    switch (level) {
    case DPMSModeOn:
        return SessionEvents::DisplayOn;
    case DPMSModeStandby:
        return SessionEvents::DisplayDimmed;
    // Suspend and off both land here.
    default:
        return SessionEvents::DisplayOff;
    }
}

} // namespace

SessionEvents* SessionEvents::Instance()
{
    static SessionEvents* instance = new SessionEvents;
    return instance;
}

void SessionEvents::Start()
{
    // A second pass would open another X connection and start a second polling timer.
    if (started_)
        return;
    started_ = true;
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
                                         QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForSleep"), this, SLOT(OnPrepareForSleep(bool)));
    QDBusConnection::sessionBus().connect(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("ActiveChanged"), this, SLOT(OnScreenSaverActive(bool)));
    dpmsDisplay_ = OpenDpmsDisplay();
    displayTimer_ = new QTimer(this);
    displayTimer_->setTimerType(Qt::CoarseTimer);
    connect(displayTimer_, &QTimer::timeout, this, &SessionEvents::PollDisplay);
    displayTimer_->start(DefaultDisplayPollMs);
}

void SessionEvents::OnPrepareForSleep(bool sleeping)
{
    emit sig_Suspend(sleeping);
}

void SessionEvents::OnScreenSaverActive(bool active)
{
    emit sig_SessionLock(active);
}

void SessionEvents::PollDisplay()
{
    const int state = ReadDisplayState(dpmsDisplay_);
    // lastDisplay_ starts as DisplayOn, so a display that is on at the first poll emits nothing;
    // readings of 1, 0, 0, 1 emit 0 and then 1.
    if (state == lastDisplay_)
        return;
    lastDisplay_ = state;
    emit sig_Display(state);
}
