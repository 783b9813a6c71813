#include "MyCloudTreeWidget.h"

#include "MyCloudTreeWidgetItem.h"
#include "MyCloudTreeWidgetItemDelegate.h"

#include "common/foundation/TimeFormat.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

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
    const QDateTime created = QDateTime::fromSecsSinceEpoch(qint64(file.created));
    item->setText(1, FormatDateYMD(created.date(), QDateTime()));
    item->setText(2, file.type == 4 ? QStringLiteral("-") : FormatFileSize(qint64(file.size)));
    addTopLevelItem(item);
    ids_.insert(file.id, item);
}

void MyCloudTreeWidget::ClearItems()
{
    clear();
    ids_.clear();
}

bool MyCloudTreeWidget::ContainsFile(const file_info& file) const
{
    return file.id.isEmpty() || ids_.contains(file.id);
}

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
        killTimer(timerId_);
        timerId_ = 0;
        emit sig_scrollStop(indexAt(QPoint(1, 1)), indexAt(QPoint(1, viewport()->rect().bottom() - 1)));
        const QScrollBar* bar = verticalScrollBar();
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
    if (displayState_ == ListState) {
        QTreeWidget::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QRect area = rect();
    const QPixmap& picture = displayState_ == LoadingState ? loadingPixmap_ : folderNonePixmap_;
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
