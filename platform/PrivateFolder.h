#pragma once

#include <QString>

// The per-user private folder that takes the place of a shared temporary folder for the log and the
// caches: $XDG_RUNTIME_DIR when it is the user's own 0700 folder, else the user's cache folder.
// Every folder below it is created with mode 0700 and without following symbolic links.
//
// Qt-Core only: the API library compiles this file into itself.

// The base folder, without a trailing slash; it is not created.
QString PrivateBaseDir();

// "<base>/<relative>" without touching the file system.
QString PrivateFolderPath(const QString& relative);

// Creates "<base>/<relative>" and its missing parents below the base, each 0700, refusing symbolic
// links and folders of other users; a folder of ours with wider rights is narrowed to 0700.
// Returns the path, or an empty string when the folder cannot be made (or made private), or when
// relative holds an empty, "." or ".." part.
QString EnsurePrivateFolder(const QString& relative);
