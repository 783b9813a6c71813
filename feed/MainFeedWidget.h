#pragma once

#include "api/EventRecords.h"

#include <QWidget>

// The feed area below the head bar, created at every sign-in and closed at log-out.
class MainFeedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainFeedWidget(QWidget* parent);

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

signals:
    // The feed area is closing; the windows opened from it close with it.
    void sig_close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static void LogFeedEvent(const char* slot, const get_events_Ret::Event_Feed* event);
};
