/*
 * Holds the file rows, remembers their ids so that repeated records can be recognised, and shows a
 * picture instead of the rows while loading or empty. Scrolling, resizing and filling all restart
 * one timer, and only when it runs out are the visible range and, at the bottom, the end of the
 * list reported. Rows and ids_ have to change together, which AddFileItem and ClearItems take care
 * of.
 */
#include "MyCloudTreeWidget.h"

#include "MyCloudTreeWidgetItem.h"
#include "MyCloudTreeWidgetItemDelegate.h"

#include "common/foundation/TimeFormat.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

int MyCloudTreeWidget::ScrollStopMs = 500;

MyCloudTreeWidget::MyCloudTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
    , loadingPixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/loading.png"), 0, 0, 0, 0))
    , folderNonePixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_folder_none.png"), 0, 0, 0, 0))
{
    setItemDelegate(new MyCloudTreeWidgetItemDelegate(this));
    ApplyScrollBarStyle(this);
}

void MyCloudTreeWidget::AddFileItem(const file_info& file)
{
    auto* item = new MyCloudTreeWidgetItem(file);
    item->setText(0, file.name);
    // Seconds since the epoch, turned into local time, so the day shown follows the member's time
    // zone.
    const QDateTime created = QDateTime::fromSecsSinceEpoch(qint64(file.created));
    item->setText(1, FormatDateYMD(created.date(), QDateTime()));
    item->setText(2, file.type == 4 ? QStringLiteral("-") : FormatFileSize(qint64(file.size)));
    addTopLevelItem(item);
    ids_.insert(file.id, item);
}

namespace {

int WidestText(const QFont& font, const QStringList& texts)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

} // namespace

QFont MyCloudTreeWidget::CellFont() const
{
    QFont cell = font();
    cell.setPointSize(CellPointSize);
    return cell;
}

int MyCloudTreeWidget::DateColumnWidth(int atLeast) const
{
    // One date of each weekday, with two-digit day and month: the names differ most in width.
    QStringList dates;
    for (int day = 15; day <= 21; ++day)
        dates << FormatDateYMD(QDate(2025, 12, day), QDateTime());
    return std::max(atLeast, WidestText(CellFont(), dates) + ScaleByDpi(ColumnGap));
}

int MyCloudTreeWidget::SizeColumnWidth(int atLeast) const
{
    QStringList sizes;
    // 1023 is the last count below the next power of 1024, giving a long number at each magnitude:
    // 1023, then 1023 * 1024 = 1047552, and so on. The cast to qint64 matters, as the shifts by 30
    // and 40 would overflow an int.
    for (int shift : {0, 10, 20, 30, 40})
        sizes << FormatFileSize(qint64(1023) << shift);
    return std::max(atLeast, WidestText(CellFont(), sizes) + ScaleByDpi(ColumnGap));
}

void MyCloudTreeWidget::ClearItems()
{
    // Deletes the items that ids_ points to, so ids_ is emptied with it; ids left behind would
    // also make ContainsFile reject the same files when they are listed again.
    clear();
    ids_.clear();
}

// A record without an id counts as already present, so FillTree skips it.
bool MyCloudTreeWidget::ContainsFile(const file_info& file) const
{
    return file.id.isEmpty() || ids_.contains(file.id);
}

// Each call pushes the end back: with ScrollStopMs at 500, scrolls at 0, 200 and 400 ms lead to a
// single timeout at about 900 ms.
void MyCloudTreeWidget::RestartScrollTimer()
{
    if (timerId_ != 0)
        killTimer(timerId_);
    timerId_ = startTimer(ScrollStopMs, Qt::CoarseTimer);
}

void MyCloudTreeWidget::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    RestartScrollTimer();
}

void MyCloudTreeWidget::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    RestartScrollTimer();
}

void MyCloudTreeWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId_) {
        // Qt timers repeat, so this one is stopped by hand. The id is cleared before the signals
        // go out, because a slot may restart the timer and its new id must not be overwritten.
        killTimer(timerId_);
        timerId_ = 0;
        // Probes one pixel inside the top and bottom edges; an index is invalid where no row lies.
        emit sig_scrollStop(indexAt(QPoint(1, 1)), indexAt(QPoint(1, viewport()->rect().bottom() - 1)));
        const QScrollBar* bar = verticalScrollBar();
        // A maximum of 0 means there is nothing to scroll, which is not reported as reaching the
        // end.
        if (bar->maximum() != 0 && bar->value() == bar->maximum())
            emit sig_scrollEnd();
    }
    QTreeWidget::timerEvent(event);
}

void MyCloudTreeWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace)
        emit sig_backSpaceKey();
    else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem())
        emit itemDoubleClicked(currentItem(), 0);
    QTreeWidget::keyPressEvent(event);
}

void MyCloudTreeWidget::mousePressEvent(QMouseEvent* event)
{
    // A right click keeps the selection as it is.
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void MyCloudTreeWidget::paintEvent(QPaintEvent* event)
{
    // While loading, the previous rows may still be in the tree; they are just not painted.
    if (displayState_ == ListState) {
        QTreeWidget::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QRect area = rect();
    const QPixmap& picture = displayState_ == LoadingState ? loadingPixmap_ : folderNonePixmap_;
    // Pixmap sizes are in device pixels, while the painter here works in logical ones.
    const QSize size = picture.size() / picture.devicePixelRatio();
    const int lift = ScaleByDpi(displayState_ == LoadingState ? 30 : 60);
    const QRect place(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2 - lift, size.width(),
                      size.height());
    painter.drawPixmap(place, picture);
    if (displayState_ == EmptyState)
        DrawTextInRect(&painter, QRect(QPoint(area.left(), place.bottom() + ScaleByDpi(20)), area.bottomRight()),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       tr("there are no files in the current path."), 9, true, QColor(176, 176, 176), true, false, 0);
}
