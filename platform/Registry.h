#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// Registry values live in one INI file under the user's config folder; a key path such as
// "HKEY_CURRENT_USER\\Software\\Larkspin\\PALVEX\\FuncTrace" becomes the settings group of the same
// path, so values keep their key paths, names and types.
//
// Qt-Core only: the API library compiles this file into itself.

// The INI file that holds every registry key of the user.
QString RegistryFilePath();

// Opens the key as a settings object whose current group is the key path (backslashes become
// slashes). Values are read and written with their plain names.
std::unique_ptr<QSettings> OpenRegistryKey(const QString& keyPath);
