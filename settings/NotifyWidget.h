#pragma once

#include "api/EventRecords.h"
#include "api/Norvaneapi.h"

#include <QWidget>

// The notification panel of a signed-in session: notices of posts and of watched posts.
class NotifyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NotifyWidget(QWidget* parent = nullptr);

    // Unread general notices and unread notices of watched posts.
    int GetInformFeedCount() const { return informFeed_; }
    int GetInformWatchCount() const { return informWatch_; }

    // Closes the panel for good at log-out (a plain close only hides it).
    void ForceClose();

    // Asks the service for the notices again.
    void Refresh();

public slots:
    // A post, feed-group or notice event, delivered by the event thread while it waits.
    void OnEventNotify(const get_events_Ret::Event* event);

signals:
    // The unread counts changed.
    void sig_updateNews();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The unread counts of the service's news reply (NotifyWidgetNews.cpp).
    static void _get_news_finished_callback(void* context, get_news_Ret* ret);
    Norvaneapi newsApi_;

    int informFeed_ = 0;
    int informWatch_ = 0;
    bool forceClose_ = false;
};
