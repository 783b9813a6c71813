/*
 * Runs a window's frame from an event filter on the widget, so the widget's class needs no code
 * for it. Paint, resize, mouse and activation events go to the private handlers and then on to the
 * widget. LayoutCaption keeps captionRect_ current for painting and for the drag test. A mouse
 * action starts in OnMousePress, which picks resizing or dragging, continues in OnMouseMove and
 * ends in OnMouseRelease.
 */
#include "Frameless.h"

#include "PixmapHelpers.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

const QColor BorderColour(65, 92, 135);
constexpr int TitleIndent = 14;
constexpr int ButtonGap = 4;
constexpr int ButtonTop = 3;

Qt::CursorShape CursorFor(Frameless::HitZone zone)
{
    switch (zone) {
    case Frameless::Left:
    case Frameless::Right:
        return Qt::SizeHorCursor;
    case Frameless::Top:
    case Frameless::Bottom:
        return Qt::SizeVerCursor;
    case Frameless::TopLeft:
    case Frameless::BottomRight:
        return Qt::SizeFDiagCursor;
    case Frameless::BottomLeft:
    case Frameless::TopRight:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// These four tests split a corner into its two edges: TopLeft moves both left and top, so
// ResizedGeometry can treat each edge by itself.
bool MovesLeft(Frameless::HitZone zone)
{
    return zone == Frameless::Left || zone == Frameless::TopLeft || zone == Frameless::BottomLeft;
}

bool MovesRight(Frameless::HitZone zone)
{
    return zone == Frameless::Right || zone == Frameless::TopRight || zone == Frameless::BottomRight;
}

bool MovesTop(Frameless::HitZone zone)
{
    return zone == Frameless::Top || zone == Frameless::TopLeft || zone == Frameless::TopRight;
}

bool MovesBottom(Frameless::HitZone zone)
{
    return zone == Frameless::Bottom || zone == Frameless::BottomLeft || zone == Frameless::BottomRight;
}

} // namespace

Frameless::Frameless(QObject* widget)
    : QObject(widget)
    , widget_(qobject_cast<QWidget*>(widget))
{
    // Without a widget the object stays inert; the public methods that use widget_ test it first.
    if (!widget_)
        return;
    titleFont = widget_->font();
    titleFont.setBold(true);
    widget_->installEventFilter(this);
    // Changing window flags hides a widget that is already visible, so build this object before
    // showing the window.
    widget_->setWindowFlags(widget_->windowFlags() | Qt::FramelessWindowHint);
    // Without tracking, moves arrive only while a button is held, and the edge cursors would not
    // appear on hover.
    widget_->setMouseTracking(true);
    LayoutCaption();
}

// The button should be a child of the widget, as it is placed in the widget's coordinates. Only
// the pointer is kept, with no way to remove it, so it must stay valid for later layouts. Returns
// the button's index in order of adding.
int Frameless::AddCaptionButton(QWidget* button)
{
    captionButtons_.append(button);
    LayoutCaption();
    return captionButtons_.size() - 1;
}

void Frameless::SetCaptionImages(const QString& activePath, const QString& inactivePath)
{
    // An empty path keeps the image already set.
    if (!activePath.isEmpty())
        activeCaption_ = LoadPixmap(activePath);
    if (!inactivePath.isEmpty())
        inactiveCaption_ = LoadPixmap(inactivePath);
}

void Frameless::SetCaptionHeight(int height)
{
    captionHeight_ = height;
    LayoutCaption();
}

void Frameless::SetShowTitle(bool show)
{
    if (widget_)
        showTitle_ = show;
}

void Frameless::SetMovable(bool movable)
{
    if (widget_)
        movable_ = movable;
}

void Frameless::SetResizable(bool resizable)
{
    if (widget_)
        resizable_ = resizable;
}

QRect Frameless::ContentRect() const
{
    if (!widget_)
        return QRect();
    // Both corners are inclusive: a 200 x 100 widget with margin 4 and caption 30 gives (4,30) to
    // (195,95), which is 192 x 66.
    return QRect(QPoint(margin_, captionHeight_),
                 QPoint(widget_->width() - 1 - margin_, widget_->height() - 1 - margin_));
}

QRect Frameless::MapRectToGlobal(const QRect& rect) const
{
    if (!widget_)
        return rect;
    return QRect(widget_->mapToGlobal(rect.topLeft()), rect.size());
}

bool Frameless::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget_)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // Runs before the widget's own paintEvent, so what the widget paints lies over the frame.
        PaintFrame();
        break;
    case QEvent::Resize:
        LayoutCaption();
        break;
    case QEvent::MouseMove:
        OnMouseMove(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        OnMousePress(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        OnMouseRelease();
        break;
    case QEvent::WindowActivate:
        active_ = true;
        widget_->update();
        emit sig_Activated();
        break;
    case QEvent::WindowDeactivate:
        active_ = false;
        widget_->update();
        emit sig_Inactivated();
        break;
    default:
        break;
    }
    // False lets the widget handle the event as well.
    return false;
}

void Frameless::PaintFrame()
{
    QPainter painter(widget_);
    const QPixmap& caption = active_ ? activeCaption_ : inactiveCaption_;
    if (!caption.isNull())
        painter.drawPixmap(captionRect_, caption);
    const QString title = widget_->windowTitle();
    if (!title.isEmpty() && showTitle_) {
        painter.setFont(titleFont);
        painter.setPen(titleColour);
        painter.drawText(captionRect_.adjusted(TitleIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    painter.setPen(BorderColour);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond its rectangle's width and height, so the
    // rectangle is shrunk to keep the right and bottom lines inside.
    painter.drawRect(widget_->rect().adjusted(0, 0, -1, -1));
}

void Frameless::LayoutCaption()
{
    if (!widget_)
        return;
    captionRect_ = QRect(0, 0, widget_->width(), captionHeight_);
    // In a 200 wide widget, two buttons of width 20 go to x 176 and then 153. Hidden buttons keep
    // their place too.
    int boundary = widget_->rect().right();
    for (int i = captionButtons_.size() - 1; i >= 0; --i) {
        QWidget* button = captionButtons_.at(i);
        const int right = boundary - ButtonGap;
        const int left = right - button->width() + 1;
        button->move(left, captionRect_.top() + ButtonTop);
        boundary = left;
    }
}

Frameless::HitZone Frameless::ZoneAt(const QPoint& pos) const
{
    // With no zone, a press at the edge can still drag by the caption.
    if (!resizable_ || margin_ == 0)
        return None;
    const QRect r = widget_->rect();
    // With width 200 and margin 4, x 0 to 3 is the left zone and 196 to 199 the right.
    const bool left = pos.x() >= r.left() && pos.x() < r.left() + margin_;
    const bool right = pos.x() <= r.right() && pos.x() > r.right() - margin_;
    const bool top = pos.y() >= r.top() && pos.y() < r.top() + margin_;
    const bool bottom = pos.y() <= r.bottom() && pos.y() > r.bottom() - margin_;
    // Equal minimum and maximum mean a fixed dimension, so a plain edge that would change it gives
    // no zone.
    const bool widthResizable = widget_->minimumWidth() != widget_->maximumWidth();
    const bool heightResizable = widget_->minimumHeight() != widget_->maximumHeight();
    if (left || right) {
        const HitZone side = left ? Left : Right;
        if (top)
            return heightResizable ? (left ? TopLeft : TopRight) : side;
        if (bottom)
            return heightResizable ? (left ? BottomLeft : BottomRight) : side;
        return widthResizable ? side : None;
    }
    if (top)
        return heightResizable ? Top : None;
    if (bottom)
        return heightResizable ? Bottom : None;
    return None;
}

QRect Frameless::ResizedGeometry(const QPoint& globalPos) const
{
    // Starts from the geometry at the press, so the edges not being dragged stay put throughout
    // the resize.
    QRect r = resizeStart_;
    const int minWidth = widget_->minimumWidth();
    const int minHeight = widget_->minimumHeight();
    // The opposite edge limits the move: with right at 299 and minimum width 150, left stops at
    // 150 however far the pointer goes.
    if (MovesLeft(hitZone_))
        r.setLeft(qMin(globalPos.x(), r.right() - minWidth + 1));
    if (MovesRight(hitZone_))
        r.setRight(qMax(globalPos.x(), r.left() + minWidth - 1));
    if (MovesTop(hitZone_))
        r.setTop(qMin(globalPos.y(), r.bottom() - minHeight + 1));
    if (MovesBottom(hitZone_))
        r.setBottom(qMax(globalPos.y(), r.top() + minHeight - 1));
    return r;
}

void Frameless::OnMouseMove(const QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        const HitZone zone = ZoneAt(event->pos());
        widget_->setCursor(CursorFor(zone));
        // Grabbing while the pointer is over an edge keeps moves coming after it leaves the
        // window, so the cursor can be reset and the grab released.
        if (zone != None)
            widget_->grabMouse();
        else if (QWidget::mouseGrabber() == widget_)
            widget_->releaseMouse();
        return;
    }
    // Global positions are used because widget coordinates shift while the window itself moves.
    if (resizing_)
        widget_->setGeometry(ResizedGeometry(event->globalPos()));
    else if (dragging_)
        widget_->move(event->globalPos() - dragOffset_);
}

void Frameless::OnMousePress(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || widget_->isFullScreen() || widget_->isMaximized())
        return;
    // The zone is tested before the caption because the caption rectangle includes the top edge:
    // its first 4 rows resize, the rest drags.
    const HitZone zone = ZoneAt(event->pos());
    if (zone != None) {
        hitZone_ = zone;
        resizeStart_ = widget_->frameGeometry();
        resizing_ = true;
        widget_->grabMouse();
    } else if (captionRect_.contains(event->pos()) && movable_) {
        // Keeps the grabbed point under the pointer: a window at (100,50) pressed at (130,60) has
        // offset (30,10), so a move to (200,90) puts it at (170,80).
        dragOffset_ = event->globalPos() - widget_->frameGeometry().topLeft();
        dragging_ = true;
    }
}

void Frameless::OnMouseRelease()
{
    dragging_ = false;
    // Only a resize took the mouse explicitly, so only a resize releases it; hitZone_ may keep its
    // old value since it is read only while resizing_ is set.
    if (resizing_) {
        widget_->setCursor(Qt::ArrowCursor);
        widget_->releaseMouse();
        resizing_ = false;
    }
    resizeStart_ = widget_->frameGeometry();
}
