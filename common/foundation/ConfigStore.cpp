/*
 * Serves settings from a map in memory and hands the whole map to a writer shared by the stores of
 * the same file. The constructor fills the map from values the writer still holds, or else from
 * the file, and reads look only at the map. A change queues one write on the event loop; that
 * queued call or a flush, whichever comes first, submits the map.
 */
#include "ConfigStore.h"

#include "AesCrypto.h"
#include "ConfigFileWriter.h"
#include "Log.h"

#include <QFileInfo>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kGroupAndOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QString KeyPath(const QString& group, const QString& key)
{
    return group + QLatin1Char('/') + key;
}

} // namespace

ConfigStore::ConfigStore(QSettings::Format format, QSettings::Scope scope, const QString& organization,
                         const QString& application, QObject* parent)
    : QSettings(format, scope, organization, application, parent)
{
    // With fallbacks on, allKeys below would also list keys of less specific settings files, and
    // the next write would copy them into this one.
    setFallbacksEnabled(false);
    const QFileInfo info(fileName());
    // Only a file open to others is changed: 0644 becomes 0600. A link is passed over because
    // setPermissions would act on its target.
    if (info.isFile() && !info.isSymLink() && (info.permissions() & kGroupAndOthers))
        QFile::setPermissions(fileName(), kOwnerOnly);
    if (status() == QSettings::FormatError)
        WriteLog(1, QStringLiteral("ConfigStore::ConfigStore"),
                 "damaged settings file, its unreadable keys read as absent [file:%ls]", qUtf16Printable(fileName()));
    writer_ = ConfigFileWriter::ForFile(fileName());
    // Values an earlier store of this file handed over are newer than the file, or never reached it.
    if (!writer_->Unwritten(values_)) {
        for (const QString& key : allKeys())
            values_.insert(key, QSettings::value(key));
    }
}

ConfigStore::~ConfigStore()
{
    if (!waitAtEnd_) {
        // The call queued by ScheduleWrite is dropped with this object, so changes still waiting
        // for it must be submitted here.
        if (writeQueued_)
            StartWrite();
        return;
    }
    if (!Flush())
        WriteLog(1, QStringLiteral("ConfigStore::~ConfigStore"), "settings not all written [file:%ls]",
                 qUtf16Printable(fileName()));
}

QByteArray ConfigStore::SealValue(const QByteArray& plain)
{
    // A cipher text of 16 bytes becomes 24 Base64 characters and then 48 hexadecimal digits;
    // UnsealValue undoes the steps in reverse.
    return AesCrypto::Encrypt(plain, AesCrypto::StoredValueKey).toBase64().toHex();
}

QByteArray ConfigStore::UnsealValue(const QByteArray& stored)
{
    return AesCrypto::Decrypt(QByteArray::fromBase64(QByteArray::fromHex(stored)), AesCrypto::StoredValueKey);
}

QVariant ConfigStore::ReadValue(const QString& group, const QString& key) const
{
    return values_.value(KeyPath(group, key));
}

bool ConfigStore::HasValue(const QString& group, const QString& key) const
{
    return values_.contains(KeyPath(group, key));
}

void ConfigStore::WriteValue(const QString& group, const QString& key, const QVariant& value)
{
    if (group.isEmpty() || key.isEmpty())
        return;
    // Windows store their geometry at every close, mostly unchanged: a value the file already holds
    // costs no write.
    const auto stored = values_.constFind(KeyPath(group, key));
    // The types are compared as well because an int 1 and a bool true are equal as QVariants.
    // After a failed write even an equal value is scheduled, which tries the file again.
    if (stored != values_.cend() && stored->userType() == value.userType() && *stored == value && writer_->LastStored())
        return;
    values_.insert(KeyPath(group, key), value);
    ScheduleWrite();
}

void ConfigStore::RemoveValue(const QString& group, const QString& key)
{
    if (group.isEmpty() || key.isEmpty() || values_.remove(KeyPath(group, key)) == 0)
        return;
    ScheduleWrite();
}

void ConfigStore::Clear()
{
    values_.clear();
    ScheduleWrite();
}

bool ConfigStore::Flush(int boundMs)
{
    // Values that a failed write left in memory are tried again.
    if (writeQueued_ || !writer_->LastStored())
        StartWrite();
    // Waits even when nothing was queued here, since an earlier submission may still be on its
    // way.
    return writer_->Wait(boundMs);
}

void ConfigStore::EndWithoutWaiting(ConfigStore* store)
{
    if (!store)
        return;
    // Must come before the delete, as the destructor reads it to decide whether to wait.
    store->waitAtEnd_ = false;
    delete store;
}

bool ConfigStore::LastWriteStored() const
{
    return writer_->LastStored();
}

bool ConfigStore::ToFlag(const QVariant& value)
{
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    // " 2 " and "TRUE" give true; "0", "yes" and an empty text give false.
    const QString text = value.toString().trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// All the changes of one pass of the event loop go to the file as one write.
void ConfigStore::ScheduleWrite()
{
    if (writeQueued_)
        return;
    writeQueued_ = true;
    // A flush may clear the mark before this call runs, and a later change then queues a second
    // one. The first to run submits everything and the other finds the mark cleared.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (writeQueued_) // else a flush took them already
                StartWrite();
        },
        Qt::QueuedConnection);
}

void ConfigStore::StartWrite()
{
    writeQueued_ = false;
    writer_->Submit(values_);
}
