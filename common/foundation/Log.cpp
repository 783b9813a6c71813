#include "Log.h"

#include "Logger.h"

Logger& ProgramLogger()
{
    static Logger logger;
    return logger;
}

void WriteLog(int level, const QString& tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ProgramLogger().Write(level, tag, format, args);
    va_end(args);
}

void WriteLog(const QString& tag, int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ProgramLogger().Write(level, tag, format, args);
    va_end(args);
}

QString LogLinePrefix()
{
    return Logger::LinePrefix();
}

void LoadLogSettings()
{
    ProgramLogger().LoadSettings();
}

void SetLogTraceLevel(int level)
{
    ProgramLogger().SetTraceLevel(level);
}

static const char TraceEntryLine[] = "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<";
static const char TraceExitLine[] = ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>";
static_assert(sizeof(TraceEntryLine) == 44 && sizeof(TraceExitLine) == 44, "43 marks per trace line");

FuncTrace::FuncTrace(const QString& tag)
    : tag_(tag)
{
    WriteLog(tag_, 1, "%s", TraceEntryLine);
}

FuncTrace::~FuncTrace()
{
    WriteLog(tag_, 1, "%s", TraceExitLine);
}
