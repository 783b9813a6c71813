#pragma once

#include <QString>

class Logger;

// The program's log. A line is written when its level is at most the "trace" threshold; nothing is
// written before LoadLogSettings has run. The format is printf-style as QString::asprintf reads it:
// "%s" takes UTF-8, "%ls" a NUL-terminated UTF-16 buffer (QString::utf16()).
// (No printf format attribute: "%ls" takes UTF-16 here, not wchar_t.)
void WriteLog(int level, const QString& tag, const char* format, ...);
void WriteLog(const QString& tag, int level, const char* format, ...);

QString LogLinePrefix();
void LoadLogSettings();
void SetLogTraceLevel(int level);

// The program's logger instance behind the calls above.
Logger& ProgramLogger();

// Brackets the lines of a scope in the log with a line of "<" on entry and of ">" on exit.
class FuncTrace
{
public:
    explicit FuncTrace(const QString& tag);
    ~FuncTrace();
    FuncTrace(const FuncTrace&) = delete;
    FuncTrace& operator=(const FuncTrace&) = delete;

private:
    QString tag_;
};
