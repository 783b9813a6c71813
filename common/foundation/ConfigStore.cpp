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
    PrepareFile();
    setValue(KeyPath(group, key), value);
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
    sync();
    // Qt's status keeps its first error for good; whether the file can be written now tells this
    // write apart from an earlier one.
    lastWriteStored_ = status() != QSettings::AccessError || isWritable();
    if (!lastWriteStored_)
        WriteLog(1, QStringLiteral("ConfigStore::Commit"), "settings not written [file:%ls]",
                 qUtf16Printable(fileName()));
}
