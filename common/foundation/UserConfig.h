#pragma once

#include "ConfigStore.h"

#include <QList>
#include <QVector>

// The signed-in account's configuration: window geometries, options of the settings pages, download
// folders, notification switches, first-use flags and the feed area's layout, one getter and one
// setter per key. Every setter stores the value at once (the file follows from the store's writer),
// first deleting a lock file that an earlier run may have left next to the file; every getter reads
// the stored value. Used on the GUI thread.
class UserConfig : public ConfigStore
{
    Q_OBJECT
public:
    UserConfig(QSettings::Format format, QSettings::Scope scope, const QString& organization,
               const QString& application, QObject* parent = nullptr);
    ~UserConfig() override;

    // Absent or unconvertible values give 0, an empty list, empty bytes or an empty text.
    void Load_ConfigVal(const QString& group, const QString& key, int& out) const;
    void Load_ConfigVal(const QString& group, const QString& key, QVariantList& out) const;
    void Load_ConfigVal(const QString& group, const QString& key, QByteArray& out) const;
    void Load_ConfigVal(const QString& group, const QString& key, QString& out) const;
    // Nothing is written for an empty group or key.
    void Save_ConfigVal(const QString& group, const QString& key, int value);
    void Save_ConfigVal(const QString& group, const QString& key, const QVariantList& value);
    void Save_ConfigVal(const QString& group, const QString& key, const QByteArray& value);
    void Save_ConfigVal(const QString& group, const QString& key, const QString& value);
    void Save_ConfigVal(const QString& group, const QString& key, qulonglong value);
    void Save_ConfigVal(const QString& group, const QString& key, bool value);
    void RemoveKey(const QString& group, const QString& key);

    // "MainConfig"
    int GetAutoLockTime() const; // minutes, 0 = off; the edition's default while absent
    void SetAutoLockTime(int minutes);
    QByteArray GetChangeViewGeometry() const;
    void SetChangeViewGeometry(const QByteArray& geometry);
    int GetChangeViewPosX() const;
    void SetChangeViewPosX(int x);
    int GetChangeViewPosY() const;
    void SetChangeViewPosY(int y);
    // Whether the colleague window was in front of the main window when it was last hidden.
    bool GetChangeViewInFront() const;
    void SetChangeViewInFront(bool front);
    QByteArray GetChattingDlgGeometry() const;
    void SetChattingDlgGeometry(const QByteArray& geometry);
    bool GetCloseDownWnd() const;
    void SetCloseDownWnd(bool on);
    bool GetDownPathRouting() const;
    void SetDownPathRouting(bool on);
    QString GetDownPathTarget() const;
    void SetDownPathTarget(const QString& folder);
    bool GetEnableQuickChat() const;
    void SetEnableQuickChat(bool on);
    bool GetEnableQuickMain() const;
    void SetEnableQuickMain(bool on);
    bool GetFileViewListMode() const;
    void SetFileViewListMode(bool on);
    qulonglong GetFileViewSelectedTeam() const;
    void SetFileViewSelectedTeam(qulonglong team);
    // Stored encrypted; a corrupt or foreign value reads as an empty list.
    QVector<qulonglong> GetGroupListCollapse() const;
    // An empty list removes the key.
    void SetGroupListCollapse(const QVector<qulonglong>& ids);
    bool GetGroupListSplitLeft() const;
    void SetGroupListSplitLeft(bool on);
    QList<int> GetGroupListSplitSizes() const;
    void SetGroupListSplitSizes(const QList<int>& sizes);
    bool GetHideNoNotiGroupsOnNewsFeed() const;
    void SetHideNoNotiGroupsOnNewsFeed(bool on);
    QByteArray GetImageViewGeometry() const;
    void SetImageViewGeometry(const QByteArray& geometry);
    bool GetImageViewShowToolBox() const;
    void SetImageViewShowToolBox(bool on);
    QByteArray GetMainWindowGeometry() const;
    void SetMainWindowGeometry(const QByteArray& geometry);
    QByteArray GetMainWindowState() const;
    void SetMainWindowState(const QByteArray& state);
    bool GetMaintainLayout() const;
    void SetMaintainLayout(bool on);
    bool GetMessageSoundOn() const;
    void SetMessageSoundOn(bool on);
    QString GetNoticeCheckedTime() const;
    void SetNoticeCheckedTime(const QString& time);
    bool GetNotifyPCStatus() const;
    void SetNotifyPCStatus(bool on);
    bool GetP2PAutoAccept() const;
    void SetP2PAutoAccept(bool on);
    bool GetPreViewChattImage() const;
    void SetPreViewChattImage(bool on);
    int GetPushAnimation() const; // 1 animated pop-ups (also while absent), other values plain
    void SetPushAnimation(int animation);
    bool GetPushChattingContents() const;
    void SetPushChattingContents(bool on);
    bool GetPushFeedContents() const;
    void SetPushFeedContents(bool on);
    bool GetShowDutyDepartmentTree() const;
    void SetShowDutyDepartmentTree(bool on);
    bool GetShowExitRoom() const;
    void SetShowExitRoom(bool on);
    bool GetShowRankDepartmentTree() const;
    void SetShowRankDepartmentTree(bool on);
    int GetSystemIdleCheckMin() const; // minutes; 3 while absent or 0
    void SetSystemIdleCheckMin(int minutes);
    bool GetTrayOpenAll() const;
    void SetTrayOpenAll(bool on);

    // "OnceConfig"
    bool GetBalloonNewGroupFeed() const;
    void SetBalloonNewGroupFeed(bool on);

    // "Information"
    bool GetFirstFileDownload() const;
    void SetFirstFileDownload(bool on);
    bool GetFirstWatchSetting() const;
    void SetFirstWatchSetting(bool on);
    QString GetLastOpenDirPath() const;
    void SetLastOpenDirPath(const QString& folder);

private:
    template<typename T>
    T Loaded(const QString& group, const QString& key) const
    {
        T value{};
        Load_ConfigVal(group, key, value);
        return value;
    }
    bool ReadFlag(const QString& group, const QString& key, bool absent) const;
    int ReadNumber(const QString& group, const QString& key, int absent) const;
    void SaveValue(const QString& group, const QString& key, const QVariant& value);
    void RemoveStaleLockFile(const QString& group, const QString& key);
};

// The account id as it appears in the file name: percent-encoded, so that it holds no folder
// separator, no dot and no control character, and two ids never share a file.
QString EscapeAccountId(const QString& accountId);

// Replaces the current account configuration with one for accountId: the edition's firm and product
// as organisation, "<product>_<escaped id>" as application, parented to the application object.
UserConfig* CreateUserConfig(const QString& accountId);
// The current account configuration; null while none has been created.
UserConfig* GetUserConfig();
