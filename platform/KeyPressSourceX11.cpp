// The desktop's key presses for the keyboard hook: XInput 2 raw key events of the root window,
// which the X server sends whatever window has the keyboard and without taking the key from it.
#include "KeyboardHook.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <memory>

namespace {

class X11KeyPressSource final : public KeyPressSource
{
public:
    ~X11KeyPressSource() override { Stop(); }

    bool Start(QString* reason) override
    {
        if (display_)
            return true;
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            *reason = QStringLiteral("the desktop is not an X11 one (window system \"%1\"), and only X11 tells a "
                                     "program of keys typed into other programs")
                          .arg(QGuiApplication::platformName());
            return false;
        }
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            *reason = QStringLiteral("the X display cannot be opened");
            return false;
        }
        int event = 0;
        int error = 0;
        // 2.1 delivers raw events to the root window whichever window has the focus or a grab.
        int major = 2;
        int minor = 1;
        if (!XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error) ||
            XIQueryVersion(display_, &major, &minor) != Success || major * 100 + minor < 201) {
            *reason = QStringLiteral("the X server has no XInput 2.1 raw key events");
            Stop();
            return false;
        }
        unsigned char bits[XIMaskLen(XI_RawKeyRelease)] = {};
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
        // The master keyboard only: each slave's events come again through it.
        XIEventMask mask{XIAllMasterDevices, int(sizeof(bits)), bits};
        XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
        ReadKeyCodes();
        XFlush(display_);
        notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &X11KeyPressSource::ReadEvents);
        return true;
    }

    void Stop() override
    {
        notifier_.reset();
        if (display_)
            XCloseDisplay(display_);
        display_ = nullptr;
    }

private:
    void ReadKeyCodes()
    {
        capsLock_ = XKeysymToKeycode(display_, XK_Caps_Lock);
        pause_ = XKeysymToKeycode(display_, XK_Pause);
    }

    // Everything that has arrived, also what an earlier call read into Xlib's queue.
    void ReadEvents()
    {
        while (display_ && XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MappingNotify) {
                XRefreshKeyboardMapping(&event.xmapping);
                ReadKeyCodes();
                continue;
            }
            XGenericEventCookie* cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != opcode_ || !XGetEventData(display_, cookie))
                continue;
            int key = -1;
            bool pressed = false;
            bool repeat = false;
            quint32 time = 0;
            if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
                const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
                key = raw->detail == capsLock_ ? CapsLock : raw->detail == pause_ ? Pause : -1;
                pressed = cookie->evtype == XI_RawKeyPress;
                repeat = (raw->flags & XIKeyRepeat) != 0;
                // The server's clock: a busy moment of this program does not move the presses.
                time = quint32(raw->time);
            }
            XFreeEventData(display_, cookie);
            if (key >= 0)
                emit sig_Key(key, pressed, repeat, time);
        }
    }

    Display* display_ = nullptr;
    int opcode_ = 0;
    int capsLock_ = 0;
    int pause_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

KeyPressSource& KeyPressSource::Current()
{
    static X11KeyPressSource system;
    return Pick(system);
}
