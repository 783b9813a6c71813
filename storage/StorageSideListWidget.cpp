/*
 * Reports the rows in view through a one-shot timer and has a derived list fetch their pictures.
 * Scrolling and showing start the timer, timerEvent emits the visible range, and UpdateThumbnail
 * calls FetchPicture for each row in it.
 */
#include "StorageSideListWidget.h"

#include "api/Norvaneapi.h"
#include "common/foundation/ReentryGuard.h"

#include <QMouseEvent>
#include <QTimerEvent>

int StorageSideListWidget::ScrollStopMs = 500;

StorageSideListWidget::StorageSideListWidget(QWidget* parent)
    : QListWidget(parent)
    , api_(new Norvaneapi(nullptr))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &StorageSideListWidget::sig_scrollStop, this, &StorageSideListWidget::UpdateThumbnail);
}

StorageSideListWidget::~StorageSideListWidget()
{
    delete api_;
}

void StorageSideListWidget::UpdateThumbnail(QModelIndex firstIndex, QModelIndex lastIndex)
{
    if (!TryEnter(updating_))
        return;
    // Releases the flag on every way out, including the early return below.
    ReentryGuard guard(&updating_);
    if (!firstIndex.isValid() || !lastIndex.isValid() || lastIndex.row() < firstIndex.row())
        return;
    for (int row = firstIndex.row(); row <= lastIndex.row(); ++row) {
        if (const QListWidgetItem* entry = item(row))
            FetchPicture(entry);
    }
}

void StorageSideListWidget::ReselectRows(const std::function<bool(const QListWidgetItem*)>& matches)
{
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* entry = item(row);
        if (!matches(entry))
            continue;
        // Selecting a row that is already selected changes nothing and so emits no signal.
        entry->setSelected(false);
        entry->setSelected(true);
    }
}

QListWidgetItem* StorageSideListWidget::FirstSelectedItem() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void StorageSideListWidget::StartScrollTimer()
{
    // A running timer is not restarted: scroll steps at 0, 200 and 400 ms give one report at about
    // 500 ms, and a step at 600 ms starts the next wait.
    if (timerId_ == 0)
        timerId_ = startTimer(ScrollStopMs, Qt::CoarseTimer);
}

void StorageSideListWidget::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    StartScrollTimer();
}

void StorageSideListWidget::showEvent(QShowEvent* event)
{
    StartScrollTimer();
    QListWidget::showEvent(event);
}

void StorageSideListWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId_) {
        killTimer(timerId_);
        timerId_ = 0;
        const QModelIndex first = indexAt(QPoint(1, 1));
        QModelIndex last = indexAt(QPoint(1, viewport()->rect().bottom() - 1));
        // No row lies at the bottom when the rows end above it, so the last row is taken. In an
        // empty list this index is invalid too, and UpdateThumbnail returns.
        if (!last.isValid())
            last = model()->index(count() - 1, 0);
        emit sig_scrollStop(first, last);
    }
    QListWidget::timerEvent(event);
}

bool StorageSideListWidget::KeepsCurrentRow(QMouseEvent* event) const
{
    // Control must be the sole modifier. With no current row, a Ctrl-click on empty space matches
    // as well, both sides being null.
    return event->modifiers() == Qt::ControlModifier && itemAt(event->pos()) == item(currentRow());
}

void StorageSideListWidget::mousePressEvent(QMouseEvent* event)
{
    if (KeepsCurrentRow(event)) {
        event->ignore();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void StorageSideListWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (KeepsCurrentRow(event)) {
        event->ignore();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}
