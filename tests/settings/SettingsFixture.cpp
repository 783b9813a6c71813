/*
 * Gives the settings tests their shared service, key source, empty stores and dialog. The service
 * and the keys are function statics, built at first use and kept for the whole run, so what one
 * test changes in them is there for the next. The dialog gets a new FakeShell each time.
 */
#include "SettingsFixture.h"

#include "FakeKeyPresses.h"

#include "common/foundation/AutostartEntry.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "settings/MainConfigDlg.h"

#include <QAbstractButton>
#include <QFile>
#include <QtTest>

ServiceFixture& Service()
{
    static ServiceFixture fixture;
    return fixture;
}

FakeKeyPresses& Keys()
{
    static FakeKeyPresses keys;
    return keys;
}

bool FakeShell::GetFeedGroupInfo(quint64 feedgroup, feedgroups_info& info) const
{
    // When no group matches, info keeps what the caller put in it; only the return value tells.
    for (const feedgroups_info& group : groups) {
        if (group.feedgroup == feedgroup) {
            info = group;
            return true;
        }
    }
    return false;
}

void FakeShell::UpdateFeedGroupInfo(const feedgroups_info& info)
{
    calls << QStringLiteral("update group %0").arg(info.feedgroup);
    for (feedgroups_info& group : groups) {
        if (group.feedgroup == info.feedgroup)
            group = info;
    }
}

void ResetStores()
{
    for (ConfigStore* store :
         {static_cast<ConfigStore*>(GetUserConfig()), static_cast<ConfigStore*>(GetGlobalConfig())}) {
        // Cleared first and flushed after, so that the emptiness reaches the file too.
        store->Clear();
        store->Flush();
    }
    RemoveAutostartEntry(GetGlobalConfig()->applicationName());
}

std::unique_ptr<MainConfigDlg> OpenDialog(FakeShell** shell)
{
    auto fake = std::make_unique<FakeShell>();
    *shell = fake.get();
    // The pointer is taken before this move, which leaves fake empty. A null result has already
    // destroyed the dialog, so callers check it before they touch the shell.
    auto dialog = std::make_unique<MainConfigDlg>(nullptr, std::move(fake));
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog;
}

void ShowTab(MainConfigDlg* dialog, int tab)
{
    QTest::mouseClick(dialog->TabButton(tab), Qt::LeftButton);
}

namespace {
QVariant KeyOnDisk(ConfigStore* store, const QString& key)
{
    // Without the flush the file could lag behind what the page has just stored.
    store->Flush();
    QSettings disk(store->fileName(), QSettings::IniFormat);
    return disk.contains(key) ? disk.value(key) : QVariant();
}
QByteArray Bytes(ConfigStore* store)
{
    store->Flush();
    QFile file(store->fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QVariant UserKeyOnDisk(const QString& key)
{
    return KeyOnDisk(GetUserConfig(), key);
}

QVariant GlobalKeyOnDisk(const QString& key)
{
    return KeyOnDisk(GetGlobalConfig(), key);
}

QByteArray UserFileBytes()
{
    return Bytes(GetUserConfig());
}

QByteArray GlobalFileBytes()
{
    return Bytes(GetGlobalConfig());
}
