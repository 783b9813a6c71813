#include "KeyboardState.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

bool IsCapsLockToggled()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    unsigned int state = 0;
    const bool ok = XkbGetIndicatorState(display, XkbUseCoreKbd, &state) == Success;
    XCloseDisplay(display);
    return ok && (state & 1u);
}
