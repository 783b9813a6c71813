#include "GlobalConfig.h"

#include "AesCrypto.h"
#include "AutostartEntry.h"
#include "EditionConfig.h"
#include "FolderHelpers.h"
#include "Log.h"

#include <QCoreApplication>

#include <utility>

namespace {

const QString kOption = QStringLiteral("Option");

GlobalConfig* g_globalConfig = nullptr;

// The key of the inner layer of the token and the password: the stored id encrypted with the inner
// value key (16 bytes for an id of up to 15 bytes, 32 for 16 to 31; longer ids give no valid key).
QByteArray InnerKey(const QString& id)
{
    return AesCrypto::Encrypt(id.toUtf8(), AesCrypto::InnerValueKey);
}

} // namespace

GlobalConfig::GlobalConfig(QSettings::Format format, QSettings::Scope scope, const QString& organization,
                           const QString& application, QObject* parent)
    : ConfigStore(format, scope, organization, application, parent)
{}

GlobalConfig::~GlobalConfig()
{
    if (g_globalConfig == this)
        g_globalConfig = nullptr;
}

void GlobalConfig::ReadBytes(const QString& group, const QString& key, QByteArray& out) const
{
    out = ReadValue(group, key).toByteArray();
}

void GlobalConfig::ReadBool(const QString& group, const QString& key, bool& out) const
{
    out = ToFlag(ReadValue(group, key));
}

void GlobalConfig::WriteBytes(const QString& group, const QString& key, const QByteArray& bytes)
{
    WriteValue(group, key, bytes);
}

void GlobalConfig::WriteBool(const QString& group, const QString& key, bool on)
{
    WriteValue(group, key, on);
}

void GlobalConfig::RemoveKey(const QString& group, const QString& key)
{
    RemoveValue(group, key);
}

bool GlobalConfig::GetAutoLogin() const
{
    bool on = false;
    ReadBool(kOption, QStringLiteral("AutoLogin"), on);
    return on;
}

void GlobalConfig::SetAutoLogin(bool on)
{
    WriteBool(kOption, QStringLiteral("AutoLogin"), on);
}

bool GlobalConfig::GetAutoRunOnBoot() const
{
    if (!HasValue(kOption, QStringLiteral("AutoRunOnBoot")))
        return true;
    bool on = false;
    ReadBool(kOption, QStringLiteral("AutoRunOnBoot"), on);
    return on;
}

bool GlobalConfig::SetAutoRunOnBoot(bool on)
{
    WriteBool(kOption, QStringLiteral("AutoRunOnBoot"), on);
    const bool stored = Flush();
    return SetRunOnBoot(on) && stored;
}

bool GlobalConfig::SetRunOnBoot(bool on)
{
    if (on)
        return WriteAutostartEntry(applicationName(), GetModulePath());
    return RemoveAutostartEntry(applicationName());
}

bool GlobalConfig::GetPrevExecute() const
{
    bool on = false;
    ReadBool(kOption, QStringLiteral("PrevExecute"), on);
    return on;
}

QByteArray GlobalConfig::GetFileDialogState() const
{
    QByteArray state;
    ReadBytes(kOption, QStringLiteral("FileDialogState"), state);
    return state;
}

void GlobalConfig::SetFileDialogState(const QByteArray& state)
{
    WriteBytes(kOption, QStringLiteral("FileDialogState"), state);
}

void GlobalConfig::SetPrevExecute(bool on)
{
    if (on)
        WriteBool(kOption, QStringLiteral("PrevExecute"), true);
    else
        RemoveKey(kOption, QStringLiteral("PrevExecute"));
}

QString GlobalConfig::GetId() const
{
    QByteArray stored;
    ReadBytes(kOption, QStringLiteral("Id"), stored);
    return QString::fromUtf8(UnsealValue(stored));
}

void GlobalConfig::SetId(const QString& id)
{
    if (id.isEmpty())
        RemoveKey(kOption, QStringLiteral("Id"));
    else
        WriteBytes(kOption, QStringLiteral("Id"), SealValue(id.toUtf8()));
}

QString GlobalConfig::GetToken() const
{
    return ReadSecret(QStringLiteral("Token"));
}

void GlobalConfig::SetToken(const QString& token)
{
    WriteSecret(QStringLiteral("Token"), token);
}

QString GlobalConfig::GetData() const
{
    return ReadSecret(QStringLiteral("Data"));
}

void GlobalConfig::SetData(const QString& data)
{
    WriteSecret(QStringLiteral("Data"), data);
}

QString GlobalConfig::ReadSecret(const QString& key) const
{
    const QString id = GetId();
    if (id.isEmpty())
        return QString();
    QByteArray stored;
    ReadBytes(kOption, key, stored);
    return QString::fromUtf8(AesCrypto::Decrypt(UnsealValue(stored), InnerKey(id)));
}

void GlobalConfig::WriteSecret(const QString& key, const QString& value)
{
    if (value.isEmpty()) {
        RemoveKey(kOption, key);
        return;
    }
    const QString id = GetId();
    if (id.isEmpty())
        return;
    const QByteArray inner = AesCrypto::Encrypt(value.toUtf8(), InnerKey(id));
    if (inner.isEmpty())
        WriteLog(1, QStringLiteral("GlobalConfig::WriteSecret"), "the stored id gives no key, %ls is stored empty",
                 qUtf16Printable(key));
    WriteBytes(kOption, key, SealValue(inner));
}

GlobalConfig* CreateGlobalConfig()
{
    // A new sign-in window does not wait for the last one's settings to reach the disk.
    ConfigStore::EndWithoutWaiting(std::exchange(g_globalConfig, nullptr));
    const EditionConfig* edition = GetEditionConfig();
    const QString product = edition->GetProductName();
    g_globalConfig = new GlobalConfig(QSettings::IniFormat, QSettings::UserScope,
                                      QStringLiteral("%0/%1").arg(edition->GetFirmName(), product), product,
                                      QCoreApplication::instance());
    return g_globalConfig;
}

GlobalConfig* GetGlobalConfig()
{
    return g_globalConfig;
}
