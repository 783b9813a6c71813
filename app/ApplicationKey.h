#pragma once

#include <QSettings>

#include <memory>

// The application's registry key, "HKEY_CURRENT_USER\Software\Larkspin\<application name>": the
// running instance's "mainHandle" and the installer check's settings live there.
std::unique_ptr<QSettings> OpenApplicationKey();
// The key's path, for opening it on another thread.
QString ApplicationKeyPath();
