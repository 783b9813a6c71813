#pragma once

#include <QString>

// The library's own log: the same file and line layout as the program's, with its own threshold,
// switch and lock. Level 1 carries failures, level 2 every sent request.
void WriteLog(int level, const QString& tag, const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);

namespace ApiLog {
// Reads the switches again; every new Norvaneapi object does.
void reloadSettings();
} // namespace ApiLog
