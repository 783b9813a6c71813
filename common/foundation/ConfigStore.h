#pragma once

#include <QSettings>
#include <QVariantMap>

#include <memory>

class ConfigFileWriter;

// The common ground of the installation and per-account configuration: a QSettings INI file that is
// private to the user. The values live in memory: a read sees every earlier write at once, and the
// writes of one pass of the event loop go to the file together, from a pool thread, so no window
// waits for the disk. The file is created 0600 (its folders 0700) before the first write, and Qt's
// temporary-file-and-rename sync leaves the old file whole when a write dies. A file that cannot be
// parsed is logged; its unreadable keys read as absent. Values that could not be written stay in
// memory and go with the next write.
class ConfigStore : public QSettings
{
    Q_OBJECT
public:
    ConfigStore(QSettings::Format format, QSettings::Scope scope, const QString& organization,
                const QString& application, QObject* parent);
    // Waits, at most kFlushBoundMs, for the values to reach the file, unless it ends through
    // EndWithoutWaiting.
    ~ConfigStore() override;

    // How long a flush waits for the disk before it gives up; the write itself goes on.
    static constexpr int kFlushBoundMs = 5000;

    // The stored form of a secret value: encrypted with the stored-value key, then Base64, then
    // hexadecimal text. Any failing step gives an empty result.
    static QByteArray SealValue(const QByteArray& plain);
    static QByteArray UnsealValue(const QByteArray& stored);

    // Waits until the file holds every value written so far and says whether it does: false when a
    // write failed or the bound ran out. For the few places that must tell the member at once
    // whether a choice was saved, and for the end of the store.
    bool Flush(int boundMs = kFlushBoundMs);
    // Whether the last finished write reached the file; it does not wait.
    bool LastWriteStored() const;
    // Removes every key.
    void Clear();
    // Deletes a store that a new one replaces without waiting for the disk: its values go on to the
    // file from the pool, and a store of the same file opened meanwhile starts from them.
    static void EndWithoutWaiting(ConfigStore* store);

protected:
    // Keys are addressed as group and name; an empty group or name is never written.
    QVariant ReadValue(const QString& group, const QString& key) const;
    bool HasValue(const QString& group, const QString& key) const;
    void WriteValue(const QString& group, const QString& key, const QVariant& value);
    void RemoveValue(const QString& group, const QString& key);

    // A stored flag: true for a boolean true, "true" or a non-zero whole number; false for
    // everything else, so a value that does not convert reads false.
    static bool ToFlag(const QVariant& value);

private:
    // The values live here, not in Qt's settings object, whose own writes would sync on this thread.
    using QSettings::clear;
    using QSettings::contains;
    using QSettings::remove;
    using QSettings::setValue;
    using QSettings::sync;
    using QSettings::value;

    void ScheduleWrite();
    void StartWrite();

    QVariantMap values_;
    std::shared_ptr<ConfigFileWriter> writer_;
    bool writeQueued_ = false;
    bool waitAtEnd_ = true;
};
