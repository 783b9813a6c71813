#pragma once

#include <QMutex>
#include <QString>

#include <atomic>
#include <cstdarg>
#include <limits>

// One logger of the log file: its level threshold, its debug-output switch and its own mutex.
// The program and the API library each hold one instance of this class; both append to the same
// file "Norvane.log" in the private folder named after the application.
//
// Qt-Core only: the API library compiles this file into itself.
class Logger
{
public:
    // Files above this size are deleted before the next line is appended.
    static constexpr qint64 MaxFileSize = 2097152;
    // Threshold before the switches are read: no level passes, so nothing is written.
    static constexpr int NotLoaded = std::numeric_limits<int>::min();

    Logger() = default;
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // True when a line of this level passes the threshold; costs one comparison.
    bool IsEnabled(int level) const { return level <= threshold_.load(std::memory_order_relaxed) && level > NotLoaded; }

    // Formats and appends one line when the level passes; never reports a failure.
    void Write(int level, const QString& tag, const char* format, va_list args);

    // Reads "trace" and "output" of the log key; missing or non-numeric values act as 0.
    void LoadSettings();

    // Stores "trace" under the log key, then reloads.
    void SetTraceLevel(int level);

    // NotLoaded until LoadSettings has run.
    int TraceLevel() const { return threshold_.load(std::memory_order_relaxed); }
    bool DebugOutput() const { return output_.load(std::memory_order_relaxed); }

    // "[yyyy-MM-dd hh:mm:ss.zzz](P:<pid>)" of now.
    static QString LinePrefix();
    // The registry key path of the switches for the current application name.
    static QString SettingsKeyPath();
    // The folder of the log, below the private base, for the current application name.
    static QString FolderName();
    static QString FilePath();

private:
    void AppendToFile(const QByteArray& line);

    std::atomic<int> threshold_{NotLoaded};
    std::atomic<bool> output_{false};
    QMutex mutex_;
    QString checkedFolder_; // the folder last made sure of; guarded by mutex_
};
