#pragma once

// The helper's log: printf-style lines ("%s" takes UTF-8) of at most 4096 characters to the debug
// output (standard error), each ending with one line end.
void DebugOutput(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Where the lines go instead of the debug output; nullptr restores it. Tests read the lines.
using DebugOutputSink = void (*)(const char* line);
void SetDebugOutputSink(DebugOutputSink sink);
