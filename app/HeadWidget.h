#pragma once

#include "api/Norvaneapi.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class MainFeedWidget;
class MyProfileWidget;
class QAction;
class QHBoxLayout;
class ResponseEventThread;

// The head bar of the main window: the blue bar with the signed-in member's badge, the feed area
// below it, and the start and stop of a session's per-account settings, feed area and event thread.
class HeadWidget : public QWidget
{
    Q_OBJECT

public:
    // Created on first use, on the GUI thread.
    static HeadWidget* GetInstance();
    static bool HasInstance() { return instance_ != nullptr; }

    // The longest wait for the event thread to end at a session's stop; tests shorten it.
    static constexpr int DefaultEventThreadStopMs = 5000;
    static void SetEventThreadStopTimeout(int ms);

    // Starts the signed-in session's parts; true also when it was started already.
    bool Start();
    // Closes the feed area and stops the event thread.
    void Stop();
    void InitEventThread();
    void FinalEventThread();
    bool HasEventThread() const { return eventThread_ != nullptr; }
    MainFeedWidget* GetFeedWidget() const { return feedWidget_; }

    // The signed-in member as the badge last heard from the service; 0, empty or none before.
    quint64 GetMyUserIndex() const;
    void SetMyUserIndex(quint64 user);
    QString GetMyName() const;
    QVector<quint64> GetMyTeams() const;
    // Asks the service for the member's own records again.
    void RequestMyUser();

    // ---- What team loading asks of the head bar (HeadWidgetTeams.cpp)
    void SetTeamLinkMenuVisible(bool visible);
    void RebuildTeamLinkMenu();
    void ReloadFeedGroupList();
    void ReloadNewsFeed();
    // The next first news page opens the team page instead (a member without team).
    void SetShowTeamPageOnEmptyNews(bool on);
    bool GetShowTeamPageOnEmptyNews() const { return showTeamPageOnEmptyNews_; }
    void RemoveTeamProfile(quint64 team);
    void RemoveTeamFeedGroups(quint64 team);
    void RemoveTeamFeeds(quint64 team);
    void RefreshCustomerButtons();

    void SetLogOutEnabled(bool on);
    bool IsLogOutEnabled() const;
    void CloseChildWindows();

signals:
    // A member's profile in a team changed.
    void sig_ProfileChanged(qulonglong team, qulonglong user);

public slots:
    // Opens the team-creation page of the edition, when it has one.
    void OnTeamAction();
    void OnLogOutAction();
    void OnQuitAction();
    // The views and windows the tray menu opens too (HeadWidgetActions.cpp).
    void OnDepartmentViewAction();
    void OnRoomViewAction();
    void OnVersionAction();
    void OnAppLockAction();

private:
    explicit HeadWidget(QWidget* parent = nullptr);
    ~HeadWidget() override;

    void CreateActions();
    static void OnConfigEventFinished(void* context, get_config_event_Ret* ret);

    static HeadWidget* instance_;

    Norvaneapi api_;
    QWidget* buttonWidget_;
    MyProfileWidget* profileWidget_;
    QWidget* feedsBaseWidget_;
    QHBoxLayout* feedsBaseWidgetLayout_;
    MainFeedWidget* feedWidget_ = nullptr;
    ResponseEventThread* eventThread_ = nullptr;
    QAction* logOutAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    bool showTeamPageOnEmptyNews_ = false;
    QPointer<QWidget> versionDlg_;
};
