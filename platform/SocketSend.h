#pragma once

#include <QtGlobal>

class QAbstractSocket;

// Writes bytes to a connected socket. While the socket holds nothing waiting to be written, the
// bytes go straight to its descriptor: a socket's own write switches its write notifier on and
// flushing switches it off again, and each switch wakes the event loop once more. What the system
// does not take then, and every write while something is waiting, goes through the socket's own
// write, so the bytes keep their order and a failure is reported by the socket as usual. An
// encrypted socket is always left to its own write. The count of bytes taken, -1 on a write error.
qint64 SendOnSocket(QAbstractSocket* socket, const char* data, qint64 size);
