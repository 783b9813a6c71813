#include "MainFeedWidget.h"

#include "common/Log.h"

#include <QCloseEvent>

MainFeedWidget::MainFeedWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainFeedWidget"));
}

void MainFeedWidget::closeEvent(QCloseEvent* event)
{
    emit sig_close();
    QWidget::closeEvent(event);
}

void MainFeedWidget::OnEventNewFeed(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventNewFeed", event);
}

void MainFeedWidget::OnEventFeedAtTag(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventFeedAtTag", event);
}

void MainFeedWidget::OnEventDeleteFeed(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventDeleteFeed", event);
}

void MainFeedWidget::OnEventModifyFeed(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventModifyFeed", event);
}

void MainFeedWidget::OnEventNewReply(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventNewReply", event);
}

void MainFeedWidget::OnEventFeedReplyTag(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventFeedReplyTag", event);
}

void MainFeedWidget::OnEventDeleteReply(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventDeleteReply", event);
}

void MainFeedWidget::OnEventModifyReply(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventModifyReply", event);
}

void MainFeedWidget::OnEventWatchChange(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventWatchChange", event);
}

void MainFeedWidget::OnEventNewLike(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventNewLike", event);
}

void MainFeedWidget::OnEventCancelLike(const get_events_Ret::Event_Feed* event)
{
    LogFeedEvent("OnEventCancelLike", event);
}

void MainFeedWidget::OnEventFeedGroupConfigChange(const get_events_Ret::Event_FeedGroup* event)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::OnEventFeedGroupConfigChange"), "[type:%d, team:%llu, feedgroup:%llu]",
             event->type, qulonglong(event->team), qulonglong(event->feedgroup));
}

void MainFeedWidget::OnRepaintFeedList()
{
    update();
}

void MainFeedWidget::LogFeedEvent(const char* slot, const get_events_Ret::Event_Feed* event)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::%1").arg(QLatin1String(slot)), "[type:%d, team:%llu, feed:%llu]",
             event->type, qulonglong(event->team), qulonglong(event->feed));
}
