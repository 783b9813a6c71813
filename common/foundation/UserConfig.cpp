/*
 * Maps typed getters and setters onto string keys in three groups of the account's settings store.
 * Setters go through a Save_ConfigVal overload to SaveValue, which clears a leftover lock file
 * before writing. Getters take one of two ways: Loaded, which gives an empty or zero value for an
 * absent key, or ReadFlag and ReadNumber, which take a default for it. One instance at a time is
 * current; CreateUserConfig replaces it at sign-in and GetUserConfig hands it out.
 */
#include "UserConfig.h"

#include "AesCrypto.h"
#include "EditionConfig.h"
#include "Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include <utility>

namespace {

// These names and the key strings below are the stored format: after a rename, values saved
// earlier are no longer found and the defaults return.
const QString kMain = QStringLiteral("MainConfig");
const QString kOnce = QStringLiteral("OnceConfig");
const QString kInformation = QStringLiteral("Information");

constexpr int kDefaultIdleCheckMinutes = 3;
constexpr int kDefaultPushAnimation = 1;

// Set by CreateUserConfig and reset by the destructor. The application object is the parent of the
// instance, so this pointer does not own it.
UserConfig* g_userConfig = nullptr;

// An INI file gives numbers back as text, so "15" has to parse to 15; text that is no int, such as
// "abc", gives 0.
int ToNumber(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

} // namespace

UserConfig::UserConfig(QSettings::Format format, QSettings::Scope scope, const QString& organization,
                       const QString& application, QObject* parent)
    : ConfigStore(format, scope, organization, application, parent)
{}

UserConfig::~UserConfig()
{
    // The check matters when a replaced configuration is destroyed after its successor was
    // created: the old object must not clear the pointer to the new one.
    if (g_userConfig == this)
        g_userConfig = nullptr;
}

// Writes out in every case, as the other overloads do, so a value preset by the caller does not
// survive as a default. Use ReadNumber or ReadFlag where an absent key needs its own answer.
void UserConfig::Load_ConfigVal(const QString& group, const QString& key, int& out) const
{
    out = ToNumber(ReadValue(group, key));
}

void UserConfig::Load_ConfigVal(const QString& group, const QString& key, QVariantList& out) const
{
    const QVariant value = ReadValue(group, key);
    // The convertibility check turns an absent key, which reads as an invalid variant, and a value
    // that is no list into an empty list.
    out = value.canConvert<QVariantList>() ? value.toList() : QVariantList();
}

void UserConfig::Load_ConfigVal(const QString& group, const QString& key, QByteArray& out) const
{
    out = ReadValue(group, key).toByteArray();
}

void UserConfig::Load_ConfigVal(const QString& group, const QString& key, QString& out) const
{
    out = ReadValue(group, key).toString();
}

void UserConfig::Save_ConfigVal(const QString& group, const QString& key, int value)
{
    SaveValue(group, key, value);
}

void UserConfig::Save_ConfigVal(const QString& group, const QString& key, const QVariantList& value)
{
    SaveValue(group, key, value);
}

void UserConfig::Save_ConfigVal(const QString& group, const QString& key, const QByteArray& value)
{
    SaveValue(group, key, value);
}

void UserConfig::Save_ConfigVal(const QString& group, const QString& key, const QString& value)
{
    SaveValue(group, key, value);
}

void UserConfig::Save_ConfigVal(const QString& group, const QString& key, qulonglong value)
{
    SaveValue(group, key, value);
}

// Pass texts as QString. A bare string literal would select this overload, because pointer to bool
// is a standard conversion and is preferred to constructing a QString, and the key would then hold
// true.
void UserConfig::Save_ConfigVal(const QString& group, const QString& key, bool value)
{
    SaveValue(group, key, value);
}

void UserConfig::RemoveKey(const QString& group, const QString& key)
{
    RemoveValue(group, key);
}

// All Save_ConfigVal overloads end here. The lock file has to go before WriteValue, since it would
// hold up the write that follows.
void UserConfig::SaveValue(const QString& group, const QString& key, const QVariant& value)
{
    if (group.isEmpty() || key.isEmpty())
        return;
    RemoveStaleLockFile(group, key);
    WriteValue(group, key, value);
}

// Qt's sync takes "<file>.lock" while it writes; one left by a run that died would hold up writes.
void UserConfig::RemoveStaleLockFile(const QString& group, const QString& key)
{
    const QString lockPath = fileName() + QStringLiteral(".lock");
    QFile lock(lockPath);
    // The usual case: without a leftover file nothing is deleted or logged.
    if (!lock.exists())
        return;
    lock.remove();
    // Logged under the name of the public method, as the Save_ConfigVal overloads are the only way
    // here.
    WriteLog(1, QStringLiteral("UserConfig::Save_ConfigVal"), "delete lock file [group:%ls, key:%ls, file:%ls]",
             qUtf16Printable(group), qUtf16Printable(key), qUtf16Printable(lockPath));
}

// HasValue separates a key never stored from a stored false, which a plain read could not do; the
// default applies only to the former.
bool UserConfig::ReadFlag(const QString& group, const QString& key, bool absent) const
{
    return HasValue(group, key) ? ToFlag(ReadValue(group, key)) : absent;
}

// The default covers only an absent key. A stored 0 stays 0, and a stored text that is no number
// also gives 0, not the default.
int UserConfig::ReadNumber(const QString& group, const QString& key, int absent) const
{
    return HasValue(group, key) ? ToNumber(ReadValue(group, key)) : absent;
}

int UserConfig::GetAutoLockTime() const
{
    // Needs ReadNumber because a stored 0 means off and must not be replaced by the edition's
    // value. The edition configuration has to be available by the time of this call.
    return ReadNumber(kMain, QStringLiteral("AutoLockTime"), GetEditionConfig()->autoLockTime);
}

void UserConfig::SetAutoLockTime(int minutes)
{
    Save_ConfigVal(kMain, QStringLiteral("AutoLockTime"), minutes);
}

QByteArray UserConfig::GetChangeViewGeometry() const
{
    return Loaded<QByteArray>(kMain, QStringLiteral("ChangeViewGeometry"));
}

void UserConfig::SetChangeViewGeometry(const QByteArray& geometry)
{
    Save_ConfigVal(kMain, QStringLiteral("ChangeViewGeometry"), geometry);
}

// An absent key gives 0, which a caller cannot tell from a stored position of 0; the same holds
// for the Y position.
int UserConfig::GetChangeViewPosX() const
{
    return Loaded<int>(kMain, QStringLiteral("ChangeViewPosX"));
}

void UserConfig::SetChangeViewPosX(int x)
{
    Save_ConfigVal(kMain, QStringLiteral("ChangeViewPosX"), x);
}

int UserConfig::GetChangeViewPosY() const
{
    return Loaded<int>(kMain, QStringLiteral("ChangeViewPosY"));
}

void UserConfig::SetChangeViewPosY(int y)
{
    Save_ConfigVal(kMain, QStringLiteral("ChangeViewPosY"), y);
}

// The default of a flag is the last argument in its getter and is not written to the store, so
// changing it alters the setting for each account that has not saved the key yet.
bool UserConfig::GetChangeViewInFront() const
{
    return ReadFlag(kMain, QStringLiteral("ChangeViewInFront"), false);
}

void UserConfig::SetChangeViewInFront(bool front)
{
    Save_ConfigVal(kMain, QStringLiteral("ChangeViewInFront"), front);
}

QByteArray UserConfig::GetChattingDlgGeometry() const
{
    return Loaded<QByteArray>(kMain, QStringLiteral("ChattingDlgGeometry"));
}

void UserConfig::SetChattingDlgGeometry(const QByteArray& geometry)
{
    Save_ConfigVal(kMain, QStringLiteral("ChattingDlgGeometry"), geometry);
}

bool UserConfig::GetCloseDownWnd() const
{
    return ReadFlag(kMain, QStringLiteral("CloseDownWnd"), false);
}

void UserConfig::SetCloseDownWnd(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("CloseDownWnd"), on);
}

// On until the account stores false, unlike the flags around it that start off.
bool UserConfig::GetDownPathRouting() const
{
    return ReadFlag(kMain, QStringLiteral("DownPathRouting"), true);
}

void UserConfig::SetDownPathRouting(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("DownPathRouting"), on);
}

QString UserConfig::GetDownPathTarget() const
{
    return Loaded<QString>(kMain, QStringLiteral("DownPathTarget"));
}

void UserConfig::SetDownPathTarget(const QString& folder)
{
    Save_ConfigVal(kMain, QStringLiteral("DownPathTarget"), folder);
}

bool UserConfig::GetEnableQuickChat() const
{
    return ReadFlag(kMain, QStringLiteral("EnableQuickChat"), true);
}

void UserConfig::SetEnableQuickChat(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("EnableQuickChat"), on);
}

bool UserConfig::GetEnableQuickMain() const
{
    return ReadFlag(kMain, QStringLiteral("EnableQuickMain"), false);
}

void UserConfig::SetEnableQuickMain(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("EnableQuickMain"), on);
}

bool UserConfig::GetFileViewListMode() const
{
    return ReadFlag(kMain, QStringLiteral("FileViewListMode"), true);
}

void UserConfig::SetFileViewListMode(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("FileViewListMode"), on);
}

// Parsed here and not through ReadNumber because the identifier is 64 bits wide: 3000000000 is
// beyond an int. An absent or non-numeric value gives 0.
qulonglong UserConfig::GetFileViewSelectedTeam() const
{
    const QString key = QStringLiteral("FileViewSelectedTeam");
    if (!HasValue(kMain, key))
        return 0;
    bool ok = false;
    const qulonglong team = ReadValue(kMain, key).toULongLong(&ok);
    return ok ? team : 0;
}

void UserConfig::SetFileViewSelectedTeam(qulonglong team)
{
    Save_ConfigVal(kMain, QStringLiteral("FileViewSelectedTeam"), team);
}

// Reverses SetGroupListCollapse: unseal, decode as UTF-8, split at the bars. "12\|40\|" gives 12
// and 40; if unsealing yields no bytes, there are no parts and the list is empty.
QVector<qulonglong> UserConfig::GetGroupListCollapse() const
{
    const auto stored = Loaded<QByteArray>(kMain, QStringLiteral("GroupListCollapse"));
    QVector<qulonglong> ids;
    if (stored.isEmpty())
        return ids;
    const QString text = QString::fromUtf8(UnsealValue(stored));
    // Each stored number is followed by a bar, so the text ends in one; without SkipEmptyParts the
    // empty piece behind it would be read as an additional 0.
    const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    ids.reserve(parts.size());
    for (const QString& part : parts)
        ids.append(part.toULongLong()); // not a number: 0
    return ids;
}

void UserConfig::SetGroupListCollapse(const QVector<qulonglong>& ids)
{
    const QString key = QStringLiteral("GroupListCollapse");
    // Removing the key reads back the same as an empty list, because the getter returns early when
    // nothing is stored.
    if (ids.isEmpty()) {
        RemoveKey(kMain, key);
        return;
    }
    // The ids 12 and 40 become "12\|40\|". Joining has to come before sealing, as the getter
    // unseals the value as a whole; a change of separator must be made in both methods.
    QString text;
    for (qulonglong id : ids)
        text += QStringLiteral("%0|").arg(id);
    Save_ConfigVal(kMain, key, SealValue(text.toUtf8()));
}

bool UserConfig::GetGroupListSplitLeft() const
{
    return ReadFlag(kMain, QStringLiteral("GroupListSplitLeft"), true);
}

void UserConfig::SetGroupListSplitLeft(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("GroupListSplitLeft"), on);
}

QList<int> UserConfig::GetGroupListSplitSizes() const
{
    const auto stored = Loaded<QVariantList>(kMain, QStringLiteral("GroupListSplitSizes"));
    QList<int> sizes;
    sizes.reserve(stored.size());
    // Elements may come back as text, so each is converted on its own. One that cannot be
    // converted becomes 0 and keeps its place, so the later sizes still match their positions.
    for (const QVariant& size : stored)
        sizes.append(ToNumber(size));
    return sizes;
}

void UserConfig::SetGroupListSplitSizes(const QList<int>& sizes)
{
    // Copied into a QVariantList because that is the list type Save_ConfigVal accepts; the order
    // is kept.
    QVariantList stored;
    stored.reserve(sizes.size());
    for (int size : sizes)
        stored.append(size);
    Save_ConfigVal(kMain, QStringLiteral("GroupListSplitSizes"), stored);
}

bool UserConfig::GetHideNoNotiGroupsOnNewsFeed() const
{
    return ReadFlag(kMain, QStringLiteral("HideNoNotiGroupsOnNewsFeed"), false);
}

void UserConfig::SetHideNoNotiGroupsOnNewsFeed(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("HideNoNotiGroupsOnNewsFeed"), on);
}

QByteArray UserConfig::GetImageViewGeometry() const
{
    return Loaded<QByteArray>(kMain, QStringLiteral("ImageViewGeometry"));
}

void UserConfig::SetImageViewGeometry(const QByteArray& geometry)
{
    Save_ConfigVal(kMain, QStringLiteral("ImageViewGeometry"), geometry);
}

bool UserConfig::GetImageViewShowToolBox() const
{
    return ReadFlag(kMain, QStringLiteral("ImageViewShowToolBox"), true);
}

void UserConfig::SetImageViewShowToolBox(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("ImageViewShowToolBox"), on);
}

QByteArray UserConfig::GetMainWindowGeometry() const
{
    return Loaded<QByteArray>(kMain, QStringLiteral("MainWindowGeometry"));
}

void UserConfig::SetMainWindowGeometry(const QByteArray& geometry)
{
    Save_ConfigVal(kMain, QStringLiteral("MainWindowGeometry"), geometry);
}

QByteArray UserConfig::GetMainWindowState() const
{
    return Loaded<QByteArray>(kMain, QStringLiteral("MainWindowState"));
}

void UserConfig::SetMainWindowState(const QByteArray& state)
{
    Save_ConfigVal(kMain, QStringLiteral("MainWindowState"), state);
}

bool UserConfig::GetMaintainLayout() const
{
    return ReadFlag(kMain, QStringLiteral("MaintainLayout"), true);
}

void UserConfig::SetMaintainLayout(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("MaintainLayout"), on);
}

bool UserConfig::GetMessageSoundOn() const
{
    return ReadFlag(kMain, QStringLiteral("MessageSoundOn"), true);
}

void UserConfig::SetMessageSoundOn(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("MessageSoundOn"), on);
}

QString UserConfig::GetNoticeCheckedTime() const
{
    return Loaded<QString>(kMain, QStringLiteral("NoticeCheckedTime"));
}

void UserConfig::SetNoticeCheckedTime(const QString& time)
{
    Save_ConfigVal(kMain, QStringLiteral("NoticeCheckedTime"), time);
}

bool UserConfig::GetNotifyPCStatus() const
{
    return ReadFlag(kMain, QStringLiteral("NotifyPCStatus"), false);
}

void UserConfig::SetNotifyPCStatus(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("NotifyPCStatus"), on);
}

bool UserConfig::GetP2PAutoAccept() const
{
    return ReadFlag(kMain, QStringLiteral("P2PAutoAccept"), false);
}

void UserConfig::SetP2PAutoAccept(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("P2PAutoAccept"), on);
}

bool UserConfig::GetPreViewChattImage() const
{
    return ReadFlag(kMain, QStringLiteral("PreViewChattImage"), true);
}

void UserConfig::SetPreViewChattImage(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("PreViewChattImage"), on);
}

// A stored 0 is kept as a choice of its own; only an absent key gives the default 1.
int UserConfig::GetPushAnimation() const
{
    return ReadNumber(kMain, QStringLiteral("PushAnimation"), kDefaultPushAnimation);
}

void UserConfig::SetPushAnimation(int animation)
{
    Save_ConfigVal(kMain, QStringLiteral("PushAnimation"), animation);
}

bool UserConfig::GetPushChattingContents() const
{
    return ReadFlag(kMain, QStringLiteral("PushChattingContents"), true);
}

void UserConfig::SetPushChattingContents(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("PushChattingContents"), on);
}

bool UserConfig::GetPushFeedContents() const
{
    return ReadFlag(kMain, QStringLiteral("PushFeedContents"), true);
}

void UserConfig::SetPushFeedContents(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("PushFeedContents"), on);
}

bool UserConfig::GetShowDutyDepartmentTree() const
{
    return ReadFlag(kMain, QStringLiteral("ShowDutyDepartmentTree"), true);
}

void UserConfig::SetShowDutyDepartmentTree(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("ShowDutyDepartmentTree"), on);
}

bool UserConfig::GetShowExitRoom() const
{
    return ReadFlag(kMain, QStringLiteral("ShowExitRoom"), false);
}

void UserConfig::SetShowExitRoom(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("ShowExitRoom"), on);
}

bool UserConfig::GetShowRankDepartmentTree() const
{
    return ReadFlag(kMain, QStringLiteral("ShowRankDepartmentTree"), true);
}

void UserConfig::SetShowRankDepartmentTree(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("ShowRankDepartmentTree"), on);
}

int UserConfig::GetSystemIdleCheckMin() const
{
    // Loaded gives 0 for an absent key, an unreadable number and a stored 0, and all three become
    // 3 minutes. GetAutoLockTime differs: there a stored 0 is kept. Other values, negative ones
    // included, pass through unchanged.
    const int minutes = Loaded<int>(kMain, QStringLiteral("SystemIdleCheckMin"));
    return minutes == 0 ? kDefaultIdleCheckMinutes : minutes;
}

void UserConfig::SetSystemIdleCheckMin(int minutes)
{
    Save_ConfigVal(kMain, QStringLiteral("SystemIdleCheckMin"), minutes);
}

bool UserConfig::GetTrayOpenAll() const
{
    return ReadFlag(kMain, QStringLiteral("TrayOpenAll"), true);
}

void UserConfig::SetTrayOpenAll(bool on)
{
    Save_ConfigVal(kMain, QStringLiteral("TrayOpenAll"), on);
}

// Kept in the second group, apart from the settings above; getter and setter must name the same
// group or the stored value is never found.
bool UserConfig::GetBalloonNewGroupFeed() const
{
    return ReadFlag(kOnce, QStringLiteral("BalloonNewGroupFeed"), false);
}

void UserConfig::SetBalloonNewGroupFeed(bool on)
{
    Save_ConfigVal(kOnce, QStringLiteral("BalloonNewGroupFeed"), on);
}

// Starts as true and stays so until a caller stores false; reading it does not clear it.
// GetFirstWatchSetting works the same way.
bool UserConfig::GetFirstFileDownload() const
{
    return ReadFlag(kInformation, QStringLiteral("FirstFileDownload"), true);
}

void UserConfig::SetFirstFileDownload(bool on)
{
    Save_ConfigVal(kInformation, QStringLiteral("FirstFileDownload"), on);
}

bool UserConfig::GetFirstWatchSetting() const
{
    return ReadFlag(kInformation, QStringLiteral("FirstWatchSetting"), true);
}

void UserConfig::SetFirstWatchSetting(bool on)
{
    Save_ConfigVal(kInformation, QStringLiteral("FirstWatchSetting"), on);
}

QString UserConfig::GetLastOpenDirPath() const
{
    return Loaded<QString>(kInformation, QStringLiteral("LastOpenDirPath"));
}

void UserConfig::SetLastOpenDirPath(const QString& folder)
{
    Save_ConfigVal(kInformation, QStringLiteral("LastOpenDirPath"), folder);
}

QString EscapeAccountId(const QString& accountId)
{
    // Dots are normally left alone by percent-encoding, so they are named for encoding, while "@"
    // and "+" are exempted: "a.b@c" becomes "a%2Eb@c". A "%" in the id turns into "%25", which
    // keeps different ids different. The result is plain ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(accountId, QByteArrayLiteral("@+"), QByteArrayLiteral(".")));
}

// The exchange sets the current pointer to null before the old store is ended, so the old object's
// destructor finds no match and leaves the new pointer alone, whenever it runs. Until the new
// object is assigned, GetUserConfig returns null.
UserConfig* CreateUserConfig(const QString& accountId)
{
    // A sign-in does not wait for the last account's settings to reach the disk.
    ConfigStore::EndWithoutWaiting(std::exchange(g_userConfig, nullptr));
    const EditionConfig* edition = GetEditionConfig();
    const QString product = edition->GetProductName();
    // The slash in the organization puts the INI file into a product folder inside the firm's
    // folder. Product and escaped id go into one arg() call, which does not scan inserted text
    // again, so a "%2E" in the id is not taken for a place marker.
    g_userConfig = new UserConfig(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("%0/%1").arg(edition->GetFirmName(), product),
        QStringLiteral("%0_%1").arg(product, EscapeAccountId(accountId)), QCoreApplication::instance());
    return g_userConfig;
}

// Fetch the pointer anew after a sign-in instead of keeping it, since CreateUserConfig ends the
// object returned before.
UserConfig* GetUserConfig()
{
    return g_userConfig;
}
