#include "ApiLog.h"

#include "common/foundation/Logger.h"

namespace {
Logger& LibraryLogger()
{
    static Logger logger;
    return logger;
}
} // namespace

void WriteLog(int level, const QString& tag, const char* format, ...)
{
    Logger& logger = LibraryLogger();
    if (!logger.IsEnabled(level))
        return;
    va_list args;
    va_start(args, format);
    logger.Write(level, tag, format, args);
    va_end(args);
}

void ApiLog::reloadSettings()
{
    LibraryLogger().LoadSettings();
}
