#pragma once

#include "api/ItemRecords.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

struct DirectoryMatch;
struct DownloadRequest;
struct RoomInfo;
struct FileDownloadOrder;
class CloudAttachDlg;
class MemberPickerDlg;
class QObject;
class QWidget;

// What the windows of the areas ask of the main window and its head bar. The shell implements it
// and registers it at start-up; the areas and the common widgets see only this class, never the
// shell's windows. Without a registered shell (a test of one area) GetInstance is null. What the
// shell announces comes as signals of the session store.
class ShellServices
{
public:
    static ShellServices* GetInstance() { return instance_; }
    // The shell registers itself once its windows exist, and unregisters with nullptr.
    static void SetInstance(ShellServices* shell) { instance_ = shell; }

    // ---- The session's state
    virtual bool IsSessionStarted() const = 0;
    virtual bool IsAppLocked() const = 0;
    // This client's own address as the connection test of the sign-in saw it.
    virtual QString GetLocalIp() const = 0;
    // Shows the window when the member unlocks the program.
    virtual void ShowWhenUnlocked(QWidget* window) = 0;
    virtual QString GetMyName() const = 0;
    virtual void ShowLoginDlg() = 0;
    // Brings the window that stands for the program to the front.
    virtual void ShowMainWindow() = 0;

    // ---- Pages and windows of the head bar
    virtual void ShowFeedDetail(qulonglong post, bool scrollBottom) = 0;
    virtual void ShowPersonalFeedPage(qulonglong team, qulonglong user) = 0;
    virtual void ShowGroupFeedPage(qulonglong team, qulonglong feedGroup) = 0;
    virtual void ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent) = 0;
    virtual void RefreshProfileDlgs() = 0;
    virtual void ShowProfileEdit() = 0;
    virtual void ShowStorageFileView(qulonglong team, qulonglong feedGroup, qulonglong room, const QString& text) = 0;
    virtual void CloseSearchWidget() = 0;
    // The global search window on its groups or messages tab with the text and team; an open one is
    // only brought to the front.
    virtual void ShowSearchWidget(bool groupsTab, const QString& text, quint64 team) = 0;
    virtual void ReloadFeedGroupList() = 0;
    virtual void ReloadFavoriteList() = 0;
    virtual void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team,
                                     qulonglong& feedGroup) const = 0;
    virtual QWidget* GetFeedArea() const = 0;
    // true: the feed-group list on the left of the feed area.
    virtual void SetFeedGroupListSide(bool left) = 0;
    virtual bool GetFeedGroupInfo(quint64 feedGroup, feedgroups_info& info) const = 0;
    virtual void UpdateFeedGroupInfo(const feedgroups_info& info) = 0;
    virtual void ReloadNewsFeed() = 0;
    // A new name spread to the news feed, the open post and the team and personal pages; a left
    // group dropped from the feed area; the open group page reloading its group.
    virtual void RenameFeedGroupInViews(qulonglong feedGroup, const QString& name) = 0;
    virtual void QuitFeedGroup(qulonglong feedGroup) = 0;
    virtual void RepaintGroupFeedPage() = 0;
    // The feed area asks for the group again and brings its row, pages and the member's rights up to date.
    virtual void RefreshFeedGroup(qulonglong feedGroup) = 0;
    // The new-group dialog with the team chosen (0: none), the composer of a new post.
    virtual void CreateFeedGroup(qulonglong team) = 0;
    virtual void ShowAddNewFeedDlg() = 0;
    // The ordering of the favourite groups.
    virtual void ShowFeedGroupOrdering() = 0;
    // Whether the member may invite to the team, and the team's invitation window.
    virtual bool CanInviteToTeam(qulonglong team) const = 0;
    virtual void ShowTeamInviteView(qulonglong team) = 0;

    // ---- Notices
    virtual int GetNoticeCount() const = 0;
    virtual void OpenNotices() = 0;
    virtual void RequestNoticeCount() = 0;
    // A post was shown: the notification panel marks its notices read.
    virtual void NotifyFeedRead(qulonglong post) = 0;
    // A group's page showed its record: the panel refreshes its notices.
    virtual void NotifyGroupRead(qulonglong feedGroup) = 0;
    // The member watches a post or stopped watching it: the panel refreshes its lists.
    virtual void NotifyFeedWatchChanged(qulonglong post) = 0;

    // ---- Files
    virtual bool SelectImageFiles(QWidget* parent, QString& path) = 0;
    virtual bool GetDownloadDirectory(DownloadRequest& request) = 0;
    // The head bar picks the folder, then a download window fetches the files; true when it shows.
    virtual bool StartFileDownload(QWidget* parent, const FileDownloadOrder& order) = 0;
    virtual void OpenCloudWeb(quint64 location) = 0;

    // ---- The main window's services
    virtual QWidget* GetMainWindow() const = 0;
    virtual void ShowTrayBalloon(const QString& title, const QString& text, int iconKind, int ms) = 0;
    virtual void SendAnalyticsEvent(const QString& category, const QString& action, const QString& label,
                                    const QVariantMap& values) = 0;
    virtual void SendAnalyticsScreen(const QString& name, const QVariantMap& values) = 0;
    virtual void CheckMyPresence(quint64 team) = 0;
    // Seconds without input after which the PC counts as idle, from the next check on.
    virtual void SetIdleThreshold(qint64 seconds) = 0;
    virtual void RepaintUserViews() = 0;
    // Whether the conversation list shows the rooms the member has left; it redraws at once.
    virtual void SetShowExitRoom(bool show) = 0;

    // ---- The session's directory and room list windows, for the areas that read them; null when
    // the session shows none.
    virtual QWidget* GetDirectoryWindow() const = 0;
    virtual QWidget* GetRoomListWindow() const = 0;
    // Writes the result of a finished direct transfer into its chat room (kind 1: sent), through the
    // room list; nothing for a room the list does not hold.
    virtual void PostFileSendResult(int kind, quint64 room, const QString& peerName, const QString& listing) = 0;
    // The outcome of ringing a colleague's phone, reported in the conversation with that colleague
    // (or as a failure notice).
    virtual void PostCallResult(quint64 team, quint64 callee, bool success) = 0;
    // Windows of other areas that a chat window opens over its room: the member picker of the team
    // (the caller runs it), and the in-room search over the caller's record, which must outlive it
    // (hidden, no parent). Null when the session has none.
    virtual MemberPickerDlg* CreateMemberPicker(quint64 team, QWidget* parent) = 0;
    virtual QWidget* CreateRoomSearchWidget(RoomInfo* room) = 0;
    // The cloud storage's file picker of the team (the caller shows it), null when the session has none.
    virtual CloudAttachDlg* CreateCloudAttachDlg(quint64 team, QWidget* parent) = 0;
    // The members of rows dragged from the directory's organisation tree and the team of the first
    // row; false when the source is not that tree or it holds no row.
    virtual bool GetDraggedMembers(const QObject* source, quint64& team, QVector<quint64>& users) const = 0;

    // ---- What the room list and quick chat ask of the shell
    // The sum of the rooms' unread counts, for the head bar and the conversation tab.
    virtual void SetUnreadMessageCount(int total) = 0;
    // The head bar's count alone, while the list reloads; the tab keeps its last count.
    virtual void SetHeadUnreadMessageCount(int count) = 0;
    // The popup of a new message in the room; false when the session has no window to show it.
    virtual bool ShowMsgNotify(const RoomInfo& room) = 0;
    // A window made while the app lock is on appears minimised after the unlock.
    virtual void ShowMinimizedWhenUnlocked(QWidget* window) = 0;
    // The directory's members matching the text, best match first; empty before it has loaded.
    virtual QVector<DirectoryMatch> SearchDirectoryMembers(const QString& text) const = 0;
    // A department's names from the top down.
    virtual QStringList GetDepartmentNames(quint64 team, quint64 department) const = 0;

protected:
    ShellServices() = default;
    ~ShellServices() = default;

private:
    static inline ShellServices* instance_ = nullptr;
};
