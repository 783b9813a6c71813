#pragma once

#include <QString>

// Where the local server of an IPC name lives: a socket file of that name in the user's own runtime
// folder (mode 0700), so other users can neither reach nor replace it. An empty result means the name
// cannot be used: it is empty, is not a plain file name, or the path would be too long for a socket.
QString LocalSocketPath(const QString& name);
