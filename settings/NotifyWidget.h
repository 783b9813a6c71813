#pragma once

#include "api/EventRecords.h"
#include "api/Norvaneapi.h"

#include <QModelIndex>
#include <QPair>
#include <QPersistentModelIndex>
#include <QVector>
#include <QWidget>

class FeedInformList;
class FeedInformListItem;
class QListWidgetItem;
class QPushButton;

// The notification panel of a signed-in session: the general notices and those of watched posts,
// one tab each, paged from the service; and the unread counts of both for the head bar.
class NotifyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NotifyWidget(QWidget* parent = nullptr);

    // Rows of one page of notices.
    static constexpr int PageRows = 20;
    // The delays after which the visible rows are painted again and their pictures asked for.
    static constexpr int PageRepaintMs = 1000;
    static constexpr int TabRepaintMs = 500;
    static constexpr int GroupReadMs = 500;

    // Unread general notices and unread notices of watched posts.
    int GetInformFeedCount() const { return feedNewsCount_; }
    int GetInformWatchCount() const { return watchNewsCount_; }

    FeedInformList* GetList(bool watch) const { return watch ? watchList_ : feedList_; }

    // Closes the panel for good at log-out (a plain close only hides it).
    void ForceClose();

    // Brings both lists up to date (after a resume or when the event thread asks).
    void Refresh();

public slots:
    // A post, feed-group or notice event, delivered by the event thread while it waits.
    void OnEventNotify(const get_events_Ret::Event* event);
    void OnFeedRead(qulonglong feedIndex);
    void OnFeedWatchStateChange(qulonglong feedIndex);
    void OnGroupRead(qulonglong feedGroupIndex);
    void OnFeedRefreshAll();
    void OnRepaintViewPort();

signals:
    // The unread counts changed.
    void sig_updateNews();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

protected slots:
    void OnTabButtonFeed();
    void OnTabButtonWatch();
    void OnInformListItemClicked(QListWidgetItem* item);
    void OnInformListMenuChangeUnread(FeedInformListItem* item);
    void OnInformListMenuDeleteRead();
    void OnInformListMenuDeleteAll();
    void OnInformListScrollVisibleUser(QModelIndex firstIndex, QModelIndex lastIndex);
    void OnInformListScrollEnd();

private:
    struct ListState
    {
        bool firstLoad = true;
        // 0 nothing, 1 the first page again, 2 the rows newer than the top row.
        int pending = 1;
    };

    void BuildForm();
    void PaintTabButton(QPushButton* button);
    // The list on show, or null while the panel is hidden.
    FeedInformList* VisibleList() const;
    bool IsListVisible(bool watch) const;
    ListState& StateOf(bool watch) { return watch ? watchState_ : feedState_; }
    void ChangeView(bool watch);

    // Loading (NotifyWidgetLoad.cpp).
    bool RequestInformFeeds(bool watch, int mode, quint64 anchor);
    void UpdateCurrent(bool watch);
    void UpdateRecent(bool watch);
    void UpdateOlder(bool watch);
    bool UpdateNoti(bool watch, bool askNews);
    void DeleteNoti(quint64 noti, bool watch, int read);
    void OnFeedEvent(const get_events_Ret::Event_Feed& event);
    void AppendRows(FeedInformList* list, const QVector<noti_info>& notis);
    static void _get_inform_feeds_finished_callback(void* context, get_inform_feeds_Ret* ret);

    // Row actions (NotifyWidgetActions.cpp).
    void DeleteOne(bool watch, const FeedInformListItem& item);
    void AskDelete(bool watch, int read);
    void RemoveReadRows(FeedInformList* list, int fromStatus);
    static void _delete_inform_feeds_finished_callback(void* context, delete_inform_feeds_Ret* ret);
    static void _put_inform_feed_reset_finished_callback(void* context, put_inform_feed_reset_Ret* ret);

    // The unread counts (NotifyWidgetNews.cpp).
    void RequestNews();
    static void _get_news_finished_callback(void* context, get_news_Ret* ret);

    Norvaneapi api_;
    QWidget* buttonGroupWidget_ = nullptr;
    QPushButton* tabButtonFeed_ = nullptr;
    QPushButton* tabButtonWatch_ = nullptr;
    FeedInformList* feedList_ = nullptr;
    FeedInformList* watchList_ = nullptr;
    ListState feedState_;
    ListState watchState_;
    int watchNewsCount_ = 0;
    int feedNewsCount_ = 0;
    bool firstShow_ = true;
    bool questionOpen_ = false;
    bool forceClose_ = false;
    // Handlers that may run a box, a window or a picture request with its own event loop.
    bool itemClickBusy_ = false;
    bool scrollEndBusy_ = false;
    QVector<QPair<QPersistentModelIndex, QPersistentModelIndex>> visibleUsers_;
    bool visibleUsersBusy_ = false;
};
