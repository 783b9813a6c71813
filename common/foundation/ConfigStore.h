#pragma once

#include <QSettings>

// The common ground of the installation and per-account configuration: a QSettings INI file that is
// private to the user. The file is created 0600 (its folders 0700) before the first write, every
// write reaches the disk at once through Qt's temporary-file-and-rename sync (a crash mid-write
// leaves the old file whole), and a file that cannot be parsed is logged; its unreadable keys read
// as absent.
class ConfigStore : public QSettings
{
    Q_OBJECT
public:
    ConfigStore(QSettings::Format format, QSettings::Scope scope, const QString& organization,
                const QString& application, QObject* parent);

    // The stored form of a secret value: encrypted with the stored-value key, then Base64, then
    // hexadecimal text. Any failing step gives an empty result.
    static QByteArray SealValue(const QByteArray& plain);
    static QByteArray UnsealValue(const QByteArray& stored);

    // Whether the last write or removal reached the file (a value that did not stays in memory only).
    bool LastWriteStored() const { return lastWriteStored_; }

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
    void PrepareFile();
    void Commit();

    bool lastWriteStored_ = true;
};
