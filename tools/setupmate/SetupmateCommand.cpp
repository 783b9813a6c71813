#include "SetupmateCommand.h"

#include "CloseRunningProcesses.h"
#include "IconCache.h"

#include <QFileInfo>
#include <QThread>

namespace SetupmateCommand {

namespace {

int PassPauseMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("SETUPMATE_PASS_PAUSE_MS", &ok);
    return ok && ms >= 0 ? ms : kPassPauseMs;
}

void CloseInstances(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    const QString name = RunningProcesses::GetFileNamePart(path);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (!RunningProcesses::CloseRunningProcesses(name, path))
            return;
        QThread::msleep(ulong(PassPauseMs()));
    }
}

} // namespace

int Run(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return 1;
    const QString& command = arguments.at(1);
    if (command.compare(QLatin1String("-Close"), Qt::CaseInsensitive) == 0) {
        if (arguments.size() < 3)
            return 1;
        CloseInstances(arguments.at(2));
    } else if (command.compare(QLatin1String("-IconRefresh"), Qt::CaseInsensitive) == 0) {
        IconCache::NotifyChanged();
    }
    return 0;
}

} // namespace SetupmateCommand
