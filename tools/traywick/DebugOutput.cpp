#include "DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
DebugOutputSink sink = nullptr;
}

void SetDebugOutputSink(DebugOutputSink replacement)
{
    sink = replacement;
}

void DebugOutput(const char* format, ...)
{
    char line[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    // The lines were written for a debugger that wants "\r\n"; here one "\n" ends each.
    size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
        line[--length] = '\0';
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line);
    std::fflush(stderr);
}
