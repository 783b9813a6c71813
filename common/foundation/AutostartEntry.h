#pragma once

#include <QString>

// The program's entry in the desktop session's autostart folder ($XDG_CONFIG_HOME/autostart), which
// starts it when the user logs on.

// "<autostart folder>/<name>.desktop".
QString AutostartEntryPath(const QString& name);

// Writes (replacing) the entry that starts program; false when it cannot be written.
bool WriteAutostartEntry(const QString& name, const QString& program);

// Removes the entry; true when none is left.
bool RemoveAutostartEntry(const QString& name);
