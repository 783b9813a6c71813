#pragma once

#include "api/EventRecords.h"
#include "api/Norvaneapi.h"

#include <QVector>

#include <QWidget>

class FeedGroupNameDlg;

// The feed area below the head bar, created at every sign-in and closed at log-out.
class MainFeedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainFeedWidget(QWidget* parent);

    // ---- The feed-group list (MainFeedWidgetGroups.cpp)
    // Appends every ordinary group of the list and gives the team and group of the open page (0 when none).
    void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const;
    // Appends the favourite groups; true when there is any.
    bool GetFavoriteFeedGroups(QVector<feedgroups_info>& groups) const;

    // ---- Dialogs the feed area opens (MainFeedWidgetDialogs.cpp)
    // Opens the new-group dialog with the team chosen (0: none), or brings the open one forward.
    void CreateFeedGroup(qulonglong team);
    FeedGroupNameDlg* GetFeedGroupNameDlg() const { return feedGroupNameDlg_; }

public slots:
    // Server events about posts, delivered by the event thread while it waits.
    void OnEventNewFeed(const get_events_Ret::Event_Feed* event);
    void OnEventFeedAtTag(const get_events_Ret::Event_Feed* event);
    void OnEventDeleteFeed(const get_events_Ret::Event_Feed* event);
    void OnEventModifyFeed(const get_events_Ret::Event_Feed* event);
    void OnEventNewReply(const get_events_Ret::Event_Feed* event);
    void OnEventFeedReplyTag(const get_events_Ret::Event_Feed* event);
    void OnEventDeleteReply(const get_events_Ret::Event_Feed* event);
    void OnEventModifyReply(const get_events_Ret::Event_Feed* event);
    void OnEventWatchChange(const get_events_Ret::Event_Feed* event);
    void OnEventNewLike(const get_events_Ret::Event_Feed* event);
    void OnEventCancelLike(const get_events_Ret::Event_Feed* event);
    void OnEventFeedGroupConfigChange(const get_events_Ret::Event_FeedGroup* event);
    // Paints the lists again, e.g. after the team directory changed names.
    void OnRepaintFeedList();
    void OnFeedGroupNameDlgDestroyed(QObject* obj);

signals:
    // The feed area is closing; the windows opened from it close with it.
    void sig_close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QVector<feedgroups_info> feedGroups_;
    QVector<feedgroups_info> favoriteGroups_;
    qulonglong pageTeam_ = 0;
    qulonglong pageFeedGroup_ = 0;
    FeedGroupNameDlg* feedGroupNameDlg_ = nullptr;

    static void LogFeedEvent(const char* slot, const get_events_Ret::Event_Feed* event);
};
