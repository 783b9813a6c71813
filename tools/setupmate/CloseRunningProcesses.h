#pragma once

#include <QString>

// Closing the running instances of an installed executable, so that the installer can replace it.
namespace RunningProcesses {

// How long a process has to end after it was asked to, before it is ended; tests shorten it
// through SETUPMATE_CLOSE_WAIT_MS.
constexpr int kCloseWaitMs = 5000;
int CloseWaitMs();

// The file name of the path: the text after the last "\", else after the last "/"; the whole path
// when it has neither or ends with one.
QString GetFileNamePart(const QString& path);

// One pass: every process whose image name contains name (in any case) and whose executable is
// exactly fullPath is asked to end (SIGTERM) and, when it has not ended after CloseWaitMs, ended
// (SIGKILL). A process whose executable cannot be read is left alone. True when one was found.
bool CloseRunningProcesses(const QString& name, const QString& fullPath);

} // namespace RunningProcesses
