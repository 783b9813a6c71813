#pragma once

#include <QListWidget>
#include <QPixmap>
#include <QPointer>

class FeedInformListItem;

// The list of one tab of the notification panel: its rows, context menu, empty state, and a coarse
// timer that reports the rows in view and the end of the list once scrolling has settled.
class FeedInformList : public QListWidget
{
    Q_OBJECT
public:
    explicit FeedInformList(QWidget* parent = nullptr);

    // How long scrolling or resizing must rest before the rows in view are reported.
    static constexpr int SettleMs = 500;

    void SetWatchList(bool watch) { watchList_ = watch; }
    bool IsWatchList() const { return watchList_; }
    void SetEmptyState(bool empty);
    bool IsEmptyState() const { return empty_; }
    FeedInformListItem* FindItem(quint64 noti) const;
    FeedInformListItem* ItemAt(int row) const;
    void RemoveItem(FeedInformListItem* item);
    void RestartScrollTimer();

    // The menu of the last right click, built for each click (exposed for tests of its entries).
    QMenu* BuildContextMenu(const QPoint& pos);

signals:
    void sig_ScrollVisibleUser(QModelIndex firstIndex, QModelIndex lastIndex);
    void sig_VerticalScrollEnd();
    void sig_MenuChangeUnread(FeedInformListItem* informItem);
    void sig_MenuDeleteRead();
    void sig_MenuDeleteAll();

public slots:
    void OnShowContextMenu(QPoint pos);
    void OnMenuChangeUnread();
    void OnMenuDeleteRead();
    void OnMenuDeleteAll();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ReportVisibleRows();
    void PaintEmptyState();

    int scrollTimer_ = 0;
    bool watchList_ = false;
    bool empty_ = false;
    QAction* changeUnread_;
    QAction* deleteRead_;
    QAction* deleteAll_;
    // The notice the menu was opened for, found again by its id when an entry is chosen: a reply
    // that arrived meanwhile may have removed the row.
    quint64 menuNoti_ = 0;
    QPixmap emptyAlarm_;
    QPixmap emptyWatch_;
};
