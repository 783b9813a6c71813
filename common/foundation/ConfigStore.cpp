#include "ConfigStore.h"

#include "AesCrypto.h"
#include "Log.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kGroupAndOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QString KeyPath(const QString& group, const QString& key)
{
    return group + QLatin1Char('/') + key;
}

// Creates the missing folders of path, each 0700.
void MakePrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink() || info.isRoot())
        return;
    MakePrivateFolder(info.absolutePath());
    ::mkdir(QFile::encodeName(path).constData(), S_IRWXU);
}

// Which file a path names and when it last changed; all zero when there is none.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};

    bool operator!=(const FileIdentity& other) const
    {
        return device != other.device || inode != other.inode || changed.tv_sec != other.changed.tv_sec ||
               changed.tv_nsec != other.changed.tv_nsec;
    }
};

FileIdentity IdentityOf(const QString& path)
{
    FileIdentity identity;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        identity.changed = info.st_ctim;
    }
    return identity;
}

} // namespace

ConfigStore::ConfigStore(QSettings::Format format, QSettings::Scope scope, const QString& organization,
                         const QString& application, QObject* parent)
    : QSettings(format, scope, organization, application, parent)
{
    setFallbacksEnabled(false);
    const QFileInfo info(fileName());
    if (info.isFile() && !info.isSymLink() && (info.permissions() & kGroupAndOthers))
        QFile::setPermissions(fileName(), kOwnerOnly);
    if (status() == QSettings::FormatError)
        WriteLog(1, QStringLiteral("ConfigStore::ConfigStore"),
                 "damaged settings file, its unreadable keys read as absent [file:%ls]", qUtf16Printable(fileName()));
}

QByteArray ConfigStore::SealValue(const QByteArray& plain)
{
    return AesCrypto::Encrypt(plain, AesCrypto::StoredValueKey).toBase64().toHex();
}

QByteArray ConfigStore::UnsealValue(const QByteArray& stored)
{
    return AesCrypto::Decrypt(QByteArray::fromBase64(QByteArray::fromHex(stored)), AesCrypto::StoredValueKey);
}

QVariant ConfigStore::ReadValue(const QString& group, const QString& key) const
{
    return value(KeyPath(group, key));
}

bool ConfigStore::HasValue(const QString& group, const QString& key) const
{
    return contains(KeyPath(group, key));
}

void ConfigStore::WriteValue(const QString& group, const QString& key, const QVariant& value)
{
    if (group.isEmpty() || key.isEmpty())
        return;
    const QString path = KeyPath(group, key);
    // Windows store their geometry at every close, mostly unchanged. A write syncs the file to the
    // disk on this thread, which on a busy disk holds the windows up for seconds: a value the file
    // already holds is not written again.
    const QVariant stored = contains(path) ? QSettings::value(path) : QVariant();
    if (stored.isValid() && stored.userType() == value.userType() && stored == value && QFileInfo::exists(fileName())) {
        lastWriteStored_ = true;
        return;
    }
    PrepareFile();
    setValue(path, value);
    Commit();
}

void ConfigStore::RemoveValue(const QString& group, const QString& key)
{
    if (group.isEmpty() || key.isEmpty() || !HasValue(group, key))
        return;
    remove(KeyPath(group, key));
    Commit();
}

bool ConfigStore::ToFlag(const QVariant& value)
{
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void ConfigStore::PrepareFile()
{
    const QString path = fileName();
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return;
    MakePrivateFolder(info.absolutePath());
    // Qt's sync keeps the rights of an existing file, so creating it owner-only here is enough.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

void ConfigStore::Commit()
{
    const FileIdentity before = IdentityOf(fileName());
    sync();
    // Qt's status keeps its first error for good, and a full disk leaves the file writable, so only
    // the file itself tells whether this sync went through: Qt replaces it with a new one when it does.
    lastWriteStored_ = status() == QSettings::NoError || IdentityOf(fileName()) != before;
    if (!lastWriteStored_)
        WriteLog(1, QStringLiteral("ConfigStore::Commit"), "settings not written [file:%ls]",
                 qUtf16Printable(fileName()));
}
