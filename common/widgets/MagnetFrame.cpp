#include "MagnetFrame.h"

#include "ScreenFit.h"
#include "WindowPlacement.h"
#include "common/foundation/DockGeometry.h"
#include "common/foundation/Log.h"

#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

int MagnetFrame::DragSettleMs = 400;

namespace {

// The anchor's edge a window is docked to, and where along it.
struct Attachment
{
    enum Side
    {
        Right,
        Left,
        Below,
        Above
    };
    // The window's frame offset from the anchor's frame.
    QPoint offset;
    Side side = Right;
};

Attachment::Side SideOf(const QRect& rect, const QRect& anchor)
{
    if (IsDockedRight(rect, anchor))
        return Attachment::Right;
    if (IsDockedLeft(rect, anchor))
        return Attachment::Left;
    return IsDockedBelow(rect, anchor) ? Attachment::Below : Attachment::Above;
}

// Where the window's frame goes to be docked to the anchor's frame as the attachment says, the frames
// as they are now: the window manager may have added or changed either frame since.
QPoint DockedTopLeft(const QRect& rect, const QRect& anchor, const Attachment& attachment)
{
    switch (attachment.side) {
    case Attachment::Right:
        return QPoint(anchor.right(), anchor.top() + attachment.offset.y());
    case Attachment::Left:
        return QPoint(anchor.left() - rect.width() + 1, anchor.top() + attachment.offset.y());
    case Attachment::Below:
        return QPoint(anchor.left() + attachment.offset.x(), anchor.bottom());
    case Attachment::Above:
        break;
    }
    return QPoint(anchor.left() + attachment.offset.x(), anchor.top() - rect.height() + 1);
}

struct MagnetGroup
{
    QPointer<QWidget> anchor;
    QPointer<QWidget> dragged;
    QList<MagnetFrame*> frames;
    QMap<QWidget*, Attachment> attached;
    QRect lastAnchorGeometry;
    // Set while the group moves its own windows, whose move events are then not user moves.
    bool moving = false;
};

MagnetGroup& Group()
{
    static MagnetGroup group;
    return group;
}

bool ShownNormally(const QWidget* window)
{
    return window->isVisible() && !window->isMinimized();
}

void ShowIfHiddenOrMinimised(QWidget* window)
{
    if (window->isHidden())
        window->show();
    else if (window->isMinimized())
        window->showNormal();
}

} // namespace

MagnetFrame::MagnetFrame(QObject* window)
    : QObject(window)
    , window_(qobject_cast<QWidget*>(window))
{
    if (!window_) {
        WriteLog(1, QStringLiteral("MagnetFrame::MagnetFrame"), "not a window");
        return;
    }
    MagnetGroup& group = Group();
    if (!group.anchor)
        group.anchor = window_;
    group.frames.append(this);
    settleTimer_.setSingleShot(true);
    connect(&settleTimer_, &QTimer::timeout, this, &MagnetFrame::OnDragSettled);
    window_->installEventFilter(this);
}

MagnetFrame::~MagnetFrame()
{
    MagnetGroup& group = Group();
    group.frames.removeOne(this);
    group.attached.remove(window_);
}

bool MagnetFrame::IsAttached(QWidget* window)
{
    return Group().attached.contains(window);
}

QPoint MagnetFrame::FindAttached(QWidget* window)
{
    return Group().attached.value(window).offset;
}

QWidget* MagnetFrame::Anchor()
{
    return Group().anchor;
}

QVector<QWidget*> MagnetFrame::AttachedWindows()
{
    const QList<QWidget*> windows = Group().attached.keys();
    return QVector<QWidget*>(windows.cbegin(), windows.cend());
}

void MagnetFrame::UpdatePositions()
{
    MagnetGroup& group = Group();
    if (!group.anchor)
        return;
    // While the window manager places the anchor or a window, its moves are not the member's: an
    // attached window stays attached.
    const bool anchorPlaced = ScreenFit::IsBeingPlaced(group.anchor);
    QMap<QWidget*, Attachment> attached;
    const QRect anchor = group.anchor->frameGeometry();
    for (const MagnetFrame* frame : qAsConst(group.frames)) {
        QWidget* window = frame->window_;
        if (window == group.anchor || !window->isVisible())
            continue;
        const QRect rect = window->frameGeometry();
        if (IsDockedTo(rect, anchor))
            attached.insert(window, {rect.topLeft() - anchor.topLeft(), SideOf(rect, anchor)});
        else if ((anchorPlaced || ScreenFit::IsBeingPlaced(window)) && group.attached.contains(window))
            attached.insert(window, group.attached.value(window));
    }
    group.attached = attached;
}

void MagnetFrame::DockGroupInsideScreen()
{
    MagnetGroup& group = Group();
    if (!group.anchor || !group.anchor->isVisible())
        return;
    // Where each attached window goes to be docked, the frames as they are now.
    const QRect anchor = group.anchor->frameGeometry();
    QRect whole = anchor;
    QMap<QWidget*, QPoint> docked;
    for (auto it = group.attached.cbegin(); it != group.attached.cend(); ++it) {
        if (!it.key()->isVisible())
            continue;
        const QRect rect = it.key()->frameGeometry();
        const QPoint topLeft = DockedTopLeft(rect, anchor, it.value());
        docked.insert(it.key(), topLeft);
        whole = whole.united(QRect(topLeft, rect.size()));
    }
    // Then the whole group by the least shift that brings it inside the screen, each window moved once.
    const QPoint shift = FitRectIntoArea(whole, AvailableScreenArea(whole.topLeft())).topLeft() - whole.topLeft();
    if (!shift.isNull())
        MoveGroupWindow(group.anchor, anchor.topLeft() + shift);
    for (auto it = docked.cbegin(); it != docked.cend(); ++it) {
        if (it.value() + shift != it.key()->frameGeometry().topLeft())
            MoveGroupWindow(it.key(), it.value() + shift);
        group.attached[it.key()].offset = it.value() - anchor.topLeft();
    }
}

void MagnetFrame::ClearAll()
{
    MagnetGroup& group = Group();
    group.dragged = nullptr;
    group.attached.clear();
}

void MagnetFrame::MoveGroupWindow(QWidget* window, const QPoint& topLeft)
{
    MagnetGroup& group = Group();
    for (MagnetFrame* frame : qAsConst(group.frames)) {
        if (frame->window_ == window) {
            frame->ownMoveTarget_ = topLeft;
            frame->ownMovePending_ = true;
        }
    }
    group.moving = true;
    window->move(topLeft);
    group.moving = false;
}

void MagnetFrame::MoveAttachedToAnchor()
{
    MagnetGroup& group = Group();
    const QPoint origin = group.anchor->frameGeometry().topLeft();
    for (auto it = group.attached.cbegin(); it != group.attached.cend(); ++it)
        MoveGroupWindow(it.key(), origin + it.value().offset);
}

bool MagnetFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Move:
        if (event->spontaneous())
            OnWindowSystemMove();
        else
            OnProgramGeometryChange();
        break;
    case QEvent::Resize:
        Group().dragged = nullptr;
        OnProgramGeometryChange();
        break;
    // A window that comes up minimised brings nobody up with it: the window system may announce the
    // show of a window that the group has just minimised, and restoring the group then would undo
    // the minimise, over and over.
    case QEvent::Show:
        if (!window_->isMinimized())
            OnShown();
        break;
    // The anchor's own close handling may refuse the close and minimise instead: the group follows
    // what happened, not what was asked.
    case QEvent::Hide:
        if (window_->isMinimized())
            OnMinimised();
        else
            OnHidden();
        break;
    case QEvent::WindowActivate:
        OnActivated();
        break;
    case QEvent::WindowStateChange: {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (change->oldState() == Qt::WindowNoState &&
            (window_->windowState() & ~Qt::WindowActive) == Qt::WindowMaximized)
            UpdatePositions();
        break;
    }
    case QEvent::NonClientAreaMouseButtonPress:
        OnTitlePressed();
        break;
    case QEvent::NonClientAreaMouseButtonRelease:
        OnTitleReleased();
        break;
    default:
        break;
    }
    return false;
}

void MagnetFrame::OnWindowSystemMove()
{
    MagnetGroup& group = Group();
    if (group.moving)
        return;
    if (ScreenFit::IsBeingPlaced(window_)) {
        // The window manager placing the window, or giving it its frame: no drag, and a window it
        // leaves docked is attached.
        UpdatePositions();
        return;
    }
    if (ownMovePending_) {
        ownMovePending_ = false;
        if (window_->frameGeometry().topLeft() == ownMoveTarget_)
            return;
    }
    if (group.dragged != window_) {
        // No title-bar press was reported: the window system is moving the window for the user.
        if (group.dragged)
            EndDrag();
        group.dragged = window_;
        RaiseGroup();
    }
    settleTimer_.start(DragSettleMs);
    if (group.dragged->isVisible())
        group.dragged->raise();
    SnapToNearest();
}

void MagnetFrame::OnProgramGeometryChange()
{
    // Attachments follow what the program arranges, so that a drag the window system starts
    // unannounced finds them ready; the group's own moves and running drags keep them.
    const MagnetGroup& group = Group();
    if (!group.moving && !group.dragged && window_->isVisible())
        UpdatePositions();
}

void MagnetFrame::SnapToNearest()
{
    MagnetGroup& group = Group();
    const QRect rect = window_->frameGeometry();
    if (rect == lastSnapped_)
        return;
    QWidget* anchor = group.anchor;
    const bool anchorDragged = anchor && group.dragged == anchor;
    const QRect anchorBefore = anchor ? anchor->frameGeometry() : QRect();
    if (window_ == anchor && anchorDragged && anchorBefore != group.lastAnchorGeometry)
        MoveAttachedToAnchor();
    const QPoint before = rect.topLeft();
    for (const MagnetFrame* other : qAsConst(group.frames)) {
        if (other == this || !ShownNormally(other->window_))
            continue;
        const QRect target = other->window_->frameGeometry();
        if (IsDockedTo(rect, target))
            continue;
        const std::optional<QPoint> snapped = SnapPosition(rect, target);
        if (!snapped)
            continue;
        MoveGroupWindow(window_, *snapped);
        lastSnapped_ = window_->frameGeometry();
        if (anchorDragged && (window_ == anchor || group.attached.contains(window_)) &&
            anchorBefore != group.lastAnchorGeometry) {
            if (window_ != anchor)
                MoveGroupWindow(anchor, anchor->frameGeometry().topLeft() + (*snapped - before));
            // The anchor's place after the snap, so that the attached windows keep their offsets.
            MoveAttachedToAnchor();
            group.lastAnchorGeometry = anchor->frameGeometry();
        }
        return;
    }
}

void MagnetFrame::RaiseGroup()
{
    const MagnetGroup& group = Group();
    for (auto it = group.attached.cbegin(); it != group.attached.cend(); ++it) {
        if (it.key() != window_ && it.key()->isVisible())
            it.key()->raise();
    }
    if (!group.attached.isEmpty() && group.anchor && group.anchor->isVisible())
        group.anchor->raise();
}

void MagnetFrame::OnTitlePressed()
{
    Group().dragged = window_;
    UpdatePositions();
    RaiseGroup();
}

void MagnetFrame::OnTitleReleased()
{
    settleTimer_.stop();
    Group().dragged = nullptr;
    if (window_->isVisible())
        UpdatePositions();
}

void MagnetFrame::OnDragSettled()
{
    if (Group().dragged != window_)
        return;
    // Some window managers ignore program moves during an interactive move: confirm the snap.
    if (!lastSnapped_.isNull() && window_->frameGeometry() == lastSnapped_ && window_->windowHandle())
        window_->windowHandle()->setFramePosition(lastSnapped_.topLeft());
    EndDrag();
}

void MagnetFrame::EndDrag()
{
    MagnetGroup& group = Group();
    QWidget* dragged = group.dragged;
    group.dragged = nullptr;
    if (dragged && dragged->isVisible())
        UpdatePositions();
}

void MagnetFrame::OnShown()
{
    const MagnetGroup& group = Group();
    const QList<QWidget*> attached = group.attached.keys();
    for (QWidget* window : attached) {
        if (window != window_)
            ShowIfHiddenOrMinimised(window);
    }
    if (window_ != group.anchor && !group.attached.isEmpty() && group.anchor)
        ShowIfHiddenOrMinimised(group.anchor);
    OnProgramGeometryChange();
}

void MagnetFrame::OnMinimised()
{
    const MagnetGroup& group = Group();
    const QList<QWidget*> attached = group.attached.keys();
    for (QWidget* window : attached) {
        if (window != window_ && ShownNormally(window))
            window->showMinimized();
    }
    if (window_ != group.anchor && !group.attached.isEmpty() && group.anchor && ShownNormally(group.anchor))
        group.anchor->showMinimized();
}

void MagnetFrame::OnHidden()
{
    const MagnetGroup& group = Group();
    if (window_ != group.anchor)
        return;
    const QList<QWidget*> attached = group.attached.keys();
    for (QWidget* window : attached)
        window->hide();
}

void MagnetFrame::OnActivated()
{
    RaiseGroup();
}
