#pragma once

#include <QString>

// Shows a notification through the desktop's notification service (org.freedesktop.Notifications
// on the session bus); false when the desktop has none. The texts are shown as plain text.
bool SendDesktopNotification(const QString& appName, const QString& title, const QString& text, int timeoutMs);
