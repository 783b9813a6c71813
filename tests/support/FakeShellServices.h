#pragma once

#include "common/session/DirectoryMatch.h"
#include "common/session/ShellServices.h"

// A shell with nothing behind it, registered while it lives: every call does nothing and every
// question gets an empty answer. A test overrides the calls it watches.
class FakeShellServices : public ShellServices
{
public:
    FakeShellServices() { SetInstance(this); }
    virtual ~FakeShellServices()
    {
        if (GetInstance() == this)
            SetInstance(nullptr);
    }
    FakeShellServices(const FakeShellServices&) = delete;
    FakeShellServices& operator=(const FakeShellServices&) = delete;

    bool IsSessionStarted() const override { return true; }
    bool IsAppLocked() const override { return false; }
    void ShowWhenUnlocked(QWidget*) override {}
    QString GetLocalIp() const override { return QString(); }
    QString GetMyName() const override { return QString(); }
    void ShowLoginDlg() override {}
    void ShowMainWindow() override {}

    void ShowFeedDetail(qulonglong, bool) override {}
    void ShowPersonalFeedPage(qulonglong, qulonglong) override {}
    void ShowGroupFeedPage(qulonglong, qulonglong) override {}
    void ShowProfileDlg(qulonglong, qulonglong, QWidget*) override {}
    void RefreshProfileDlgs() override {}
    void ShowProfileEdit() override {}
    void ShowStorageFileView(qulonglong, qulonglong, qulonglong, const QString&) override {}
    void CloseSearchWidget() override {}
    void ShowSearchWidget(bool, const QString&, quint64) override {}
    void GetCurrentFeedGroup(QVector<feedgroups_info>&, qulonglong&, qulonglong&) const override {}
    void SetFeedGroupListSide(bool) override {}
    bool GetFeedGroupInfo(quint64, feedgroups_info&) const override { return false; }
    void UpdateFeedGroupInfo(const feedgroups_info&) override {}
    void ReloadNewsFeed() override {}
    void ShowAddNewFeedDlg() override {}
    bool CanInviteToTeam(qulonglong) const override { return false; }
    void ShowFeedGroupOrdering() override {}
    void ShowTeamInviteView(qulonglong) override {}

    int GetNoticeCount() const override { return 0; }
    void OpenNotices() override {}
    void RequestNoticeCount() override {}
    void NotifyFeedRead(qulonglong) override {}
    void NotifyGroupRead(qulonglong) override {}
    void NotifyFeedWatchChanged(qulonglong) override {}

    bool SelectImageFiles(QWidget*, QString&) override { return false; }
    bool GetDownloadDirectory(DownloadRequest&) override { return false; }
    bool StartFileDownload(QWidget*, const FileDownloadOrder&) override { return false; }
    void OpenCloudWeb(quint64) override {}

    QWidget* GetMainWindow() const override { return nullptr; }
    void ShowTrayBalloon(const QString&, const QString&, int, int) override {}
    void SendAnalyticsEvent(const QString&, const QString&, const QString&, const QVariantMap&) override {}
    void SendAnalyticsScreen(const QString&, const QVariantMap&) override {}
    void CheckMyPresence(quint64) override {}
    void SetIdleThreshold(qint64) override {}
    void RepaintUserViews() override {}
    void SetShowExitRoom(bool) override {}

    void PostFileSendResult(int, quint64, const QString&, const QString&) override {}
    void PostCallResult(quint64, quint64, bool) override {}
    MemberPickerDlg* CreateMemberPicker(quint64, QWidget*) override { return nullptr; }
    QWidget* CreateRoomSearchWidget(RoomInfo*) override { return nullptr; }
    CloudAttachDlg* CreateCloudAttachDlg(quint64, QWidget*) override { return nullptr; }
    bool GetDraggedMembers(const QObject*, quint64&, QVector<quint64>&) const override { return false; }

    void SetUnreadMessageCount(int) override {}
    void SetHeadUnreadMessageCount(int) override {}
    bool ShowMsgNotify(const RoomInfo&) override { return false; }
    void ShowMinimizedWhenUnlocked(QWidget*) override {}
    QVector<DirectoryMatch> SearchDirectoryMembers(const QString&) const override { return {}; }
    QStringList GetDepartmentNames(quint64, quint64) const override { return {}; }
};
