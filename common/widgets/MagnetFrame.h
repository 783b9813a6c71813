#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QVector>

class QWidget;

// Makes top-level windows behave as one group of docked panels. A window moved within
// MagnetSnapDistance of another group window snaps to its edge; windows touching the anchor (the
// window of the first frame made) are attached to it: they follow it when it is dragged and are
// raised, shown, minimised, restored and hidden with it.
//
// A drag starts with a title-bar press where the window system reports one, else with the first
// window-system move the group did not cause itself; it ends with the release, a resize, or
// DragSettleMs after its last move. The frame lives as a child of its window.
class MagnetFrame : public QObject
{
    Q_OBJECT
public:
    explicit MagnetFrame(QObject* window);
    ~MagnetFrame() override;

    static bool IsAttached(QWidget* window);
    // The window's frame offset from the anchor's frame, or (0, 0) when it is not attached.
    static QPoint FindAttached(QWidget* window);
    // The window the others dock to; null before the first frame is made.
    static QWidget* Anchor();
    static QVector<QWidget*> AttachedWindows();
    // Attaches every visible group window that is docked to the anchor, and only those; a window
    // the window manager is still placing keeps its attachment.
    static void UpdatePositions();
    // Moves every attached window back onto its edge of the anchor, as the frames are now, and the
    // whole group by the least amount that brings it inside the anchor's screen.
    static void DockGroupInsideScreen();
    // Forgets the dragged window and every attachment.
    static void ClearAll();

    // How long a drag without title-bar presses lasts after its last move.
    static int DragSettleMs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnWindowSystemMove();
    void OnProgramGeometryChange();
    void OnTitlePressed();
    void OnTitleReleased();
    void OnShown();
    void OnMinimised();
    void OnHidden();
    void OnActivated();
    void OnDragSettled();

    // Moves a group window's frame to topLeft as the group's own move.
    static void MoveGroupWindow(QWidget* window, const QPoint& topLeft);
    static void MoveAttachedToAnchor();

    void SnapToNearest();
    void RaiseGroup();
    void EndDrag();

    QWidget* window_ = nullptr;
    QRect lastSnapped_;
    // The frame position of the group's own last move of this window, until the window system
    // reports it back.
    QPoint ownMoveTarget_;
    bool ownMovePending_ = false;
    QTimer settleTimer_;
};
