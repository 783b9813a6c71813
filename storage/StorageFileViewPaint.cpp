/*
 * Paints the browser's panels through an event filter, so they need no widget classes of their
 * own. The filter picks a painter by comparing the watched widget with the window's members, and
 * most panels share PaintEdges for a white ground with optional lines. The navigation bar is a
 * breadcrumb whose text depends on which side list is showing, so it must be updated whenever the
 * place changes.
 */
#include "StorageFileView.h"

#include "StorageChatRoomListWidget.h"
#include "StorageFeedGroupListWidget.h"

#include "common/widgets/DrawingHelpers.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

// The plain panels of the window, painted here rather than by style sheets.

namespace {

const QColor kLine(215, 215, 215);
const QColor kText(38, 38, 38);

} // namespace

bool StorageFileView::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == cloudButton_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // Handled before the paint check below, which sends other event types straight to the base
        // class.
        cloudButton_->setCursor(event->type() == QEvent::Enter ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return QDialog::eventFilter(watched, event);
    }
    if (!widget || event->type() != QEvent::Paint)
        return QDialog::eventFilter(watched, event);
    if (widget == cloudButton_) {
        PaintCloudButton(widget);
        // Reports the event as handled, so the button does not draw its standard look over this
        // one. The other panels let the event go on after being painted.
        return true;
    }
    if (widget == titleWidget_)
        PaintTitle(widget);
    else if (widget == navigationBarWidget_)
        PaintNavigationBar(widget);
    else if (widget == comboWidget_)
        PaintEdges(widget, false, false);
    else if (widget == tabWidget_)
        PaintEdges(widget, true, true);
    else if (widget == fileViewWidget_)
        PaintEdges(widget, true, false);
    else if (widget == cloudBtns_ || widget == filterBtns_) {
        // A widget may be painted on here because its own paint event is being delivered; calling
        // this from elsewhere would not work.
        QPainter painter(widget);
        painter.fillRect(widget->rect(), Qt::white);
        painter.setPen(QColor(242, 242, 242));
        painter.drawLine(widget->rect().topLeft(), widget->rect().bottomLeft());
    }
    return QDialog::eventFilter(watched, event);
}

void StorageFileView::PaintEdges(QWidget* widget, bool top, bool bottom)
{
    QPainter painter(widget);
    const QRect r = widget->rect();
    painter.fillRect(r, Qt::white);
    painter.setPen(kLine);
    if (top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void StorageFileView::PaintTitle(QWidget* widget)
{
    // PaintEdges ends its painter on return. That must happen before the next one begins, as Qt
    // allows one active painter per widget.
    PaintEdges(widget, true, true);
    QPainter painter(widget);
    DrawTextInRect(&painter, widget->rect().adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, windowTitle(), 10,
                   true, kText, false, false, 0);
}

void StorageFileView::PaintCloudButton(QWidget* widget)
{
    QPainter painter(widget);
    const QRect r = widget->rect();
    painter.fillRect(r, Qt::white);
    const int iconWidth = cloudLinkIcon_.width() / int(cloudLinkIcon_.devicePixelRatio());
    const int iconHeight = cloudLinkIcon_.height() / int(cloudLinkIcon_.devicePixelRatio());
    // Drawn before the icon because the returned rectangle decides where the icon goes. With text
    // starting at x = 60 and an icon 16 wide, the icon lands at 60 - 5 - 16 = 39. The space kept
    // at the left holds the icon when the text fills the rest.
    const QRect text = DrawTextInRect(&painter, r.adjusted(iconWidth + 5, 0, 0, 0), Qt::AlignCenter, tr("Cloud Link"),
                                      9, false, QColor(75, 75, 75), false, true, 0);
    painter.drawPixmap(text.left() - 5 - iconWidth, r.center().y() - iconHeight / 2 + 2, cloudLinkIcon_);
    painter.setPen(kLine);
    painter.drawLine(r.topLeft(), r.topRight());
}

QString StorageFileView::PlaceTitle() const
{
    // isVisibleTo tells which list is chosen even while the window itself is hidden, when
    // isVisible would be false for both.
    return feedGroupList_->isVisibleTo(this) ? feedGroupList_->GetSelectedGroupName()
                                             : chatRoomList_->GetSelectedRoomTitle();
}

void StorageFileView::PaintNavigationBar(QWidget* widget)
{
    QPainter painter(widget);
    const QRect r = widget->rect();
    painter.fillRect(r, Qt::white);
    // Room kept free for the buttons at the right: 10 pixels plus each visible group. Groups of 80
    // and 60 give 150, so in a bar 600 wide the text gets 600 - 20 - 150 = 430 pixels.
    int buttons = 10;
    for (const QWidget* group : {cloudBtns_, filterBtns_}) {
        if (group->isVisible())
            buttons += group->width();
    }
    QRect text = r.adjusted(20, 0, -buttons, 0);
    const bool groups = feedGroupList_->isVisibleTo(this);
    const QRect label = DrawTextInRect(&painter, text, Qt::AlignLeft | Qt::AlignVCenter,
                                       groups ? tr("GroupFeed") : tr("Chatting"), 11, false, kText, true, true, 0);
    const QString place = PlaceTitle();
    // With no place selected, the section name stands alone without a separator.
    if (place.isEmpty())
        return;
    // QRect::right() is the last pixel inside, so the next part starts one further. A label 70
    // wide from x = 20 ends at 89 and the separator begins at 90.
    text.setLeft(label.right() + 1);
    const QRect separator = DrawTextInRect(&painter, text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" > "), 11,
                                           false, Qt::gray, true, true, 0);
    text.setLeft(separator.right() + 1);
    DrawTextInRect(&painter, text, Qt::AlignLeft | Qt::AlignVCenter, place, 11, false, kText, true, false, 0);
}
