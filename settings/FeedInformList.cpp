#include "FeedInformList.h"

#include "FeedInformListItem.h"
#include "FeedInformListItemDelegate.h"

#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

FeedInformList::FeedInformList(QWidget* parent)
    : QListWidget(parent)
    , changeUnread_(new QAction(tr("ChangeUnread"), this))
    , deleteRead_(new QAction(tr("DeleteRead"), this))
    , deleteAll_(new QAction(tr("DeleteAll"), this))
    , emptyAlarm_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_empty_alarm.png"), 0, 0, 0, 0))
    , emptyWatch_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_empty_watch.png"), 0, 0, 0, 0))
{
    setItemDelegate(new FeedInformListItemDelegate(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &FeedInformList::OnShowContextMenu);
    connect(changeUnread_, &QAction::triggered, this, &FeedInformList::OnMenuChangeUnread);
    connect(deleteRead_, &QAction::triggered, this, &FeedInformList::OnMenuDeleteRead);
    connect(deleteAll_, &QAction::triggered, this, &FeedInformList::OnMenuDeleteAll);
    ApplyScrollBarStyle(this);
}

void FeedInformList::SetEmptyState(bool empty)
{
    empty_ = empty;
    viewport()->repaint();
}

FeedInformListItem* FeedInformList::ItemAt(int row) const
{
    return dynamic_cast<FeedInformListItem*>(item(row));
}

FeedInformListItem* FeedInformList::FindItem(quint64 noti) const
{
    for (int row = 0; row < count(); ++row) {
        FeedInformListItem* found = ItemAt(row);
        if (found && found->noti == noti)
            return found;
    }
    return nullptr;
}

void FeedInformList::RemoveItem(FeedInformListItem* item)
{
    if (!item || item->listWidget() != this)
        return;
    delete takeItem(row(item));
}

void FeedInformList::RestartScrollTimer()
{
    if (scrollTimer_)
        killTimer(scrollTimer_);
    scrollTimer_ = startTimer(SettleMs);
}

QMenu* FeedInformList::BuildContextMenu(const QPoint& pos)
{
    auto* under = dynamic_cast<FeedInformListItem*>(itemAt(pos));
    if (!under)
        return nullptr;
    menuNoti_ = under->noti;
    auto* menu = new QMenu(this);
    menu->setTitle(QStringLiteral("FeedInformListContextMenu"));
    if (watchList_) {
        changeUnread_->setEnabled(under->status == 2);
        menu->addAction(changeUnread_);
    }
    menu->addAction(deleteRead_);
    menu->addAction(deleteAll_);
    return menu;
}

void FeedInformList::OnShowContextMenu(QPoint pos)
{
    QMenu* menu = BuildContextMenu(pos);
    if (!menu)
        return;
    ExecMenuAt(menu, mapToGlobal(pos));
    delete menu;
}

void FeedInformList::OnMenuChangeUnread()
{
    if (FeedInformListItem* item = FindItem(menuNoti_))
        emit sig_MenuChangeUnread(item);
}

void FeedInformList::OnMenuDeleteRead()
{
    emit sig_MenuDeleteRead();
}

void FeedInformList::OnMenuDeleteAll()
{
    emit sig_MenuDeleteAll();
}

void FeedInformList::ReportVisibleRows()
{
    const QModelIndex first = indexAt(QPoint(1, 1));
    const QModelIndex last = indexAt(QPoint(1, viewport()->rect().bottom() - 1));
    emit sig_ScrollVisibleUser(first, last);
    const QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() != 0 && bar->value() == bar->maximum())
        emit sig_VerticalScrollEnd();
}

void FeedInformList::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == scrollTimer_) {
        killTimer(scrollTimer_);
        scrollTimer_ = 0;
        ReportVisibleRows();
    }
    // The base class's own timers relayout the rows; the reading position stays where it was.
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    QListWidget::timerEvent(event);
    if (bar->value() != before)
        bar->setValue(before);
}

void FeedInformList::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    const bool onButton = FeedInformListItemDelegate::DeleteButtonRect(visualRect(index)).contains(event->pos()) ||
                          FeedInformListItemDelegate::ProfileRect(index).contains(event->pos());
    setCursor(onButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FeedInformList::leaveEvent(QEvent* event)
{
    QListWidget::leaveEvent(event);
    setCursor(Qt::ArrowCursor);
}

void FeedInformList::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), QColor(240, 240, 240));
    }
    if (!empty_) {
        QListWidget::paintEvent(event);
        return;
    }
    PaintEmptyState();
}

void FeedInformList::PaintEmptyState()
{
    QPainter painter(viewport());
    const QPixmap& picture = watchList_ ? emptyWatch_ : emptyAlarm_;
    const QString text = watchList_ ? tr("No new watch notifications.") : tr("No new normal notifications.");
    const QRect area = rect();
    const int cx = (area.left() + area.right()) / 2;
    const int cy = (area.top() + area.bottom()) / 2;
    const QPoint at(cx - picture.width() / 2, cy - 2 * picture.height() - 5);
    painter.drawPixmap(at, picture);
    const QRect textRect(QPoint(area.left(), at.y() + picture.height() + 20), area.bottomRight());
    DrawTextInRect(&painter, textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text, 9, false,
                   QColor(75, 75, 75), false, false, 0);
}

void FeedInformList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    doItemsLayout();
    RestartScrollTimer();
}

void FeedInformList::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    if (isVisible())
        RestartScrollTimer();
}
