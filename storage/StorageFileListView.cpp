#include "StorageFileListView.h"

#include "StorageFileListHeaderView.h"
#include "StorageFileListItemDelegate.h"
#include "StorageFileModel.h"
#include "common/session/ShellServices.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

int StorageFileListView::ScrollStopMs = 500;

namespace {

QPixmap ScaledCopy(const QPixmap& pixmap, int side)
{
    return pixmap.isNull()
               ? pixmap
               : pixmap.scaled(ScaleByDpi(side), ScaleByDpi(side), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

StorageFileListView::StorageFileListView(QWidget* parent)
    : QListView(parent)
    , loadingPixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/loading.png"), 0, 0, 0, 0))
    , folderNonePixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_folder_none.png"), 0, 0, 0, 0))
    , cardPixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/AllViewImageIcon.png"), 0, 0, 0, 0))
    , imageNonePixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_none.png"), 0, 0, 0, 0))
    , imageNoneSmall_(ScaledCopy(imageNonePixmap_, 35))
    , fileNonePixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/file_none.png"), 0, 0, 0, 0))
    , fileNoneSmall_(ScaledCopy(fileNonePixmap_, 40))
{
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setItemDelegate(new StorageFileListItemDelegate(this));
}

StorageFileModel* StorageFileListView::GetFileModel() const
{
    return qobject_cast<StorageFileModel*>(model());
}

QMargins StorageFileListView::PostNumberMargins()
{
    return QMargins(10, 20, 20, 20);
}

void StorageFileListView::SetViewMode(QListView::ViewMode mode)
{
    setUpdatesEnabled(false);
    const QModelIndex anchor = ProbeIndex();
    setViewMode(mode);
    int side = 0;
    if (mode == QListView::IconMode) {
        if (header_)
            header_->hide();
        setStyleSheet(QStringLiteral("QListView { background-color: #F8F8F8;}"));
        setGridSize(QSize(ScaleByDpi(190), ScaleByDpi(190)));
        side = 10;
    } else {
        if (header_)
            header_->show();
        setStyleSheet(QStringLiteral("QListView { background-color: white;}"));
        setGridSize(QSize(1, ScaleByDpi(60)));
    }
    setViewportMargins(side, 0, side, 0);
    if (anchor.isValid())
        scrollTo(anchor, QAbstractItemView::PositionAtTop);
    setUpdatesEnabled(true);
    emit sig_OnViewModeChanged();
}

QModelIndex StorageFileListView::ProbeIndex() const
{
    return indexAt(QPoint(gridSize().width() / 2, gridSize().height() / 3));
}

int StorageFileListView::GetItemsPerRow() const
{
    if (gridSize().width() == 0 || viewMode() != QListView::IconMode)
        return 1;
    return std::max(1, (viewport()->width() - ScaleByDpi(6) - 1) / gridSize().width());
}

int StorageFileListView::VisibleGridRows() const
{
    return gridSize().height() == 0 ? 1 : viewport()->height() / gridSize().height() + 1;
}

void StorageFileListView::GetVisibleRange(int& first, int& count) const
{
    const QModelIndex probe = ProbeIndex();
    if (!probe.isValid())
        return;
    const int r = probe.row();
    const int n = GetItemsPerRow();
    const int v = VisibleGridRows();
    first = r - n > 0 ? r - n : 0;
    first = std::min(first, model()->rowCount() - 1);
    const int end = r + n * (v + 1) - 1 > 0 ? r + n * (v + 1) - 1 : 0;
    count = end - first;
}

// Nothing to ask once every file the service counted is loaded.
bool StorageFileListView::PageGuard(int& count) const
{
    const StorageFileModel* files = GetFileModel();
    if (!files)
        return false;
    if (files->GetNextOffset() != 0 && files->GetTotalCount() <= files->GetNextOffset()) {
        count = 0;
        return false;
    }
    return true;
}

void StorageFileListView::GetNextPageRequest(int maximum, qint64& offset, int& count) const
{
    if (!PageGuard(count))
        return;
    const int n = GetItemsPerRow();
    offset = GetFileModel()->GetNextOffset();
    count = std::min(2 * n * VisibleGridRows(), maximum);
    count -= int((offset + count) % n);
}

void StorageFileListView::GetFillRequest(int maximum, qint64& offset, int& count) const
{
    if (!PageGuard(count))
        return;
    int first = 0;
    int rangeCount = 0;
    GetVisibleRange(first, rangeCount);
    const int n = GetItemsPerRow();
    offset = GetFileModel()->GetNextOffset();
    count = first + rangeCount - int(offset);
    if (count >= maximum)
        count = maximum;
    count -= int((offset + count) % n);
}

bool StorageFileListView::IsOverColumnText(const QModelIndex& index, int column, const QMargins& margins, int flags,
                                           const QPoint& point) const
{
    if (!index.isValid() || !header_)
        return false;
    const QRect rect = header_->GetColumnRect(visualRect(index), column)
                           .adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    if (!rect.contains(point))
        return false;
    const QString text = index.sibling(index.row(), column).data(Qt::DisplayRole).toString();
    return TextRectWithFont(font(), rect, flags, text).contains(point);
}

void StorageFileListView::StartScrollStopTimer()
{
    if (scrollStopTimer_ == 0)
        scrollStopTimer_ = startTimer(ScrollStopMs, Qt::CoarseTimer);
}

void StorageFileListView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == scrollStopTimer_) {
        killTimer(scrollStopTimer_);
        scrollStopTimer_ = 0;
        emit sig_scrollStop();
        const QScrollBar* bar = verticalScrollBar();
        if (bar->maximum() != 0) {
            if (bar->value() == 0)
                emit sig_scrollTop();
            else if (bar->value() == bar->maximum())
                emit sig_scrollEnd();
        }
    }
    QListView::timerEvent(event);
}

void StorageFileListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    StartScrollStopTimer();
}

void StorageFileListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (header_) {
        header_->setMaximumSectionSize(width() / 2);
        header_->doItemsLayout();
    }
    doItemsLayout();
    StartScrollStopTimer();
}

void StorageFileListView::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().isNull()) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Scrolling a page of cards or rows at the platform's pace jumps past what the member reads.
    const double d = viewMode() == QListView::IconMode ? 10.0 : 2.0;
    const QPoint pixel(qRound(event->pixelDelta().x() / d), qRound(event->pixelDelta().y() / d));
    const QPoint angle(qRound(event->angleDelta().x() / d), qRound(event->angleDelta().y() / d));
    QWheelEvent slower(event->position(), event->globalPosition(), pixel, angle, event->buttons(), event->modifiers(),
                       event->phase(), event->inverted(), event->source());
    QAbstractScrollArea::wheelEvent(&slower);
    event->setAccepted(slower.isAccepted());
}

void StorageFileListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
        if (rows.size() == 1) {
            emit sig_OnKeyPressEnter(rows.first());
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void StorageFileListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        emit sig_OnItemContextMenuEvent(index);
    QListView::contextMenuEvent(event);
}

void StorageFileListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressPosition_ = event->pos();
    pressed_ = true;
    QListView::mousePressEvent(event);
}

void StorageFileListView::mouseMoveEvent(QMouseEvent* event)
{
    OnUpdateSummary();
    // While a button is held the list sees no moves: no drag and no growing rubber band.
    if (!pressed_)
        QListView::mouseMoveEvent(event);
}

void StorageFileListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (viewMode() == QListView::ListMode && (event->pos() - pressPosition_).manhattanLength() < 5) {
            const QModelIndex index = indexAt(event->pos());
            const file_info file = GetFileModel() ? GetFileModel()->GetFileInfo(index.row()) : file_info();
            if (index.isValid() && file.feed != 0 &&
                IsOverColumnText(index, StorageFileModel::FeedColumn, PostNumberMargins(),
                                 Qt::AlignLeft | Qt::AlignVCenter, event->pos()))
                if (ShellServices* shell = ShellServices::GetInstance())
                    shell->ShowFeedDetail(file.feed, false);
        }
        pressPosition_ = QPoint();
    }
    pressed_ = false;
    QListView::mouseReleaseEvent(event);
}

void StorageFileListView::OnUpdateSummary()
{
    if (viewMode() == QListView::IconMode)
        return;
    const Qt::CursorShape before = cursor().shape();
    const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
    const QModelIndex index = indexAt(point);
    const file_info file = GetFileModel() ? GetFileModel()->GetFileInfo(index.row()) : file_info();
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (index.isValid() && file.feed != 0 &&
        IsOverColumnText(index, StorageFileModel::FeedColumn, PostNumberMargins(), Qt::AlignLeft | Qt::AlignVCenter,
                         point)) {
        QToolTip::showText(QCursor::pos(), GetFileModel()->GetCaption(file.feed), this);
        shape = Qt::PointingHandCursor;
    } else {
        QToolTip::hideText();
    }
    setCursor(shape);
    if (shape != before)
        viewport()->update(visualRect(index));
}

void StorageFileListView::showEvent(QShowEvent* event)
{
    if (!initialised_) {
        initialised_ = true;
        setAttribute(Qt::WA_StaticContents);
        viewport()->setAttribute(Qt::WA_StaticContents);
        setMinimumSize(ScaleByDpi(190) + 70, ScaleByDpi(190));
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setMouseTracking(true);
        if (StorageFileModel* files = GetFileModel())
            connect(files, &StorageFileModel::sig_UpdateSummary, this, &StorageFileListView::OnUpdateSummary);
    }
    QListView::showEvent(event);
}

void StorageFileListView::paintEvent(QPaintEvent* event)
{
    if (displayState_ == Rows) {
        QListView::paintEvent(event);
        return;
    }
    PaintPlaceholder();
}

void StorageFileListView::PaintPlaceholder()
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    const QColor grey(176, 176, 176);
    const int textFlags = Qt::AlignHCenter | Qt::TextWordWrap;
    if (displayState_ == NoPlace) {
        DrawTextInRect(&painter, area, Qt::AlignCenter | Qt::TextWordWrap, tr("Select a Feedgroup or Chatting room."),
                       9, true, grey, true, false, 0);
        return;
    }
    const QPixmap& picture = displayState_ == Loading ? loadingPixmap_ : folderNonePixmap_;
    const int lift = ScaleByDpi(displayState_ == Loading ? 30 : 60);
    QRect place(QPoint(0, 0), picture.size() / picture.devicePixelRatio());
    place.moveCenter(QPoint(area.center().x(), area.center().y() - lift));
    painter.drawPixmap(place, picture);
    if (displayState_ == Loading)
        return;
    QString text = tr("there are no files in the current path.");
    const StorageFileModel* files = GetFileModel();
    if (files && files->GetRoomIndex() != 0)
        text = tr("There are no files on this chatting room.");
    else if (files && files->GetFeedGroupIndex() != 0)
        text = tr("There are no files on this group feed.");
    const QRect below(QPoint(area.left(), place.bottom() + ScaleByDpi(20)), area.bottomRight());
    DrawTextInRect(&painter, below, textFlags | Qt::AlignTop, text, 9, true, grey, true, false, 0);
}
