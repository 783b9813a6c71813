#pragma once

#include "common/session/ShellServices.h"

// The shell's side of ShellServices: each service goes to the main window or its head bar.
class AppShell : public ShellServices
{
public:
    // Makes the shell the one ShellServices::GetInstance returns; the main window does so when it is
    // built, a test of an area's windows may do so before.
    static void Register();

    bool IsSessionStarted() const override;
    bool IsAppLocked() const override;
    QString GetLocalIp() const override;
    void ShowWhenUnlocked(QWidget* window) override;
    QString GetMyName() const override;
    void ShowLoginDlg() override;
    void ShowMainWindow() override;

    void ShowFeedDetail(qulonglong post, bool scrollBottom) override;
    void ShowPersonalFeedPage(qulonglong team, qulonglong user) override;
    void ShowGroupFeedPage(qulonglong team, qulonglong feedGroup) override;
    void ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent) override;
    void RefreshProfileDlgs() override;
    void ShowProfileEdit() override;
    void ShowStorageFileView(qulonglong team, qulonglong feedGroup, qulonglong room, const QString& text) override;
    void CloseSearchWidget() override;
    void ShowSearchWidget(bool groupsTab, const QString& text, quint64 team) override;
    void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const override;
    void SetFeedGroupListSide(bool left) override;
    bool GetFeedGroupInfo(quint64 feedGroup, feedgroups_info& info) const override;
    void UpdateFeedGroupInfo(const feedgroups_info& info) override;
    void ReloadNewsFeed() override;
    void ShowAddNewFeedDlg() override;
    void ShowFeedGroupOrdering() override;
    bool CanInviteToTeam(qulonglong team) const override;
    void ShowTeamInviteView(qulonglong team) override;

    int GetNoticeCount() const override;
    void OpenNotices() override;
    void RequestNoticeCount() override;
    void NotifyFeedRead(qulonglong post) override;
    void NotifyGroupRead(qulonglong feedGroup) override;
    void NotifyFeedWatchChanged(qulonglong post) override;

    bool SelectImageFiles(QWidget* parent, QString& path) override;
    bool GetDownloadDirectory(DownloadRequest& request) override;
    bool StartFileDownload(QWidget* parent, const FileDownloadOrder& order) override;
    void OpenCloudWeb(quint64 location) override;

    QWidget* GetMainWindow() const override;
    void ShowTrayBalloon(const QString& title, const QString& text, int iconKind, int ms) override;
    void SendAnalyticsEvent(const QString& category, const QString& action, const QString& label,
                            const QVariantMap& values) override;
    void SendAnalyticsScreen(const QString& name, const QVariantMap& values) override;
    void CheckMyPresence(quint64 team) override;
    void SetIdleThreshold(qint64 seconds) override;
    void RepaintUserViews() override;
    void SetShowExitRoom(bool show) override;

    void PostFileSendResult(int kind, quint64 room, const QString& peerName, const QString& listing) override;
    void PostCallResult(quint64 team, quint64 callee, bool success) override;
    MemberPickerDlg* CreateMemberPicker(quint64 team, QWidget* parent) override;
    QWidget* CreateRoomSearchWidget(RoomInfo* room) override;
    CloudAttachDlg* CreateCloudAttachDlg(quint64 team, QWidget* parent) override;
    bool GetDraggedMembers(const QObject* source, quint64& team, QVector<quint64>& users) const override;

    void SetUnreadMessageCount(int total) override;
    void SetHeadUnreadMessageCount(int count) override;
    bool ShowMsgNotify(const RoomInfo& room) override;
    void ShowMinimizedWhenUnlocked(QWidget* window) override;
    QVector<DirectoryMatch> SearchDirectoryMembers(const QString& text) const override;
    QStringList GetDepartmentNames(quint64 team, quint64 department) const override;

private:
    AppShell() = default;
};
