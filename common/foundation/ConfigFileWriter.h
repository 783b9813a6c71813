#pragma once

#include <QMutex>
#include <QString>
#include <QVariantMap>
#include <QWaitCondition>

#include <memory>

// The one writer of a settings file. The store hands it the whole of its values after each change;
// a pool thread writes them with Qt's INI writer (a file of its own synced to the disk, then renamed
// over the old one), so the window that changed a value never waits for the disk. Writes run one at
// a time in the order handed over, and a set of values that a newer one replaced before its turn is
// skipped: a burst of changes reaches the file once, as its last state.
class ConfigFileWriter : public std::enable_shared_from_this<ConfigFileWriter>
{
public:
    explicit ConfigFileWriter(const QString& path);

    void Submit(const QVariantMap& values);
    // Waits until everything handed over is in the file; false when the time ran out or the last
    // write failed.
    bool Wait(int boundMs);
    // Whether the last finished write reached the file.
    bool LastStored() const;
    // The values handed over that the file does not hold yet, when there are any: still to be
    // written, or left by a write that failed.
    bool Unwritten(QVariantMap& values) const;

    // The writer of the file at path, shared by every store of that file while any holds it or a
    // write of it runs, so that writes keep their order and a store opened while one is on its way
    // starts from its values.
    static std::shared_ptr<ConfigFileWriter> ForFile(const QString& path);

private:
    void WriteLatest();

    const QString path_;
    QMutex turn_; // one write at a time
    mutable QMutex mutex_;
    QWaitCondition written_;
    QVariantMap pending_;
    quint64 submitted_ = 0;
    quint64 done_ = 0;
    bool stored_ = true;
};
