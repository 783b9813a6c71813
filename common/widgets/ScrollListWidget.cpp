#include "ScrollListWidget.h"

#include <QScrollBar>
#include <QTimerEvent>

ScrollListWidget::ScrollListWidget(QWidget* parent)
    : QListWidget(parent)
{}

void ScrollListWidget::RestartScrollTimer()
{
    if (scrollTimerId_ != 0) {
        killTimer(scrollTimerId_);
        scrollTimerId_ = 0;
    }
    scrollTimerId_ = startTimer(settleDelayMs_, Qt::CoarseTimer);
}

void ScrollListWidget::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    RestartScrollTimer();
}

void ScrollListWidget::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    RestartScrollTimer();
}

QModelIndex ScrollListWidget::LastVisibleIndex() const
{
    const QRect r = viewport()->rect();
    if (viewMode() != QListView::IconMode)
        return indexAt(QPoint(1, r.bottom() - 1));
    // Icon rows may end short of the right edge: walk leftwards along the bottom line.
    QModelIndex last;
    for (int i = 0; i < r.right(); ++i) {
        last = indexAt(QPoint(r.right() - i, r.bottom() - 1));
        if (last.isValid())
            break;
    }
    return last;
}

void ScrollListWidget::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == scrollTimerId_) {
        killTimer(scrollTimerId_);
        scrollTimerId_ = 0;
        emit sig_scrollStop(indexAt(QPoint(1, 1)), LastVisibleIndex());
        // The bar's own value, not the pixel offset: with per-item scrolling the two differ in units.
        if (verticalScrollBar()->maximum() == verticalScrollBar()->value())
            emit sig_scrollEnd();
    }
    QListWidget::timerEvent(e);
}
