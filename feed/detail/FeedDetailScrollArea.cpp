/*
 * Scrolls the post detail by keys and reports the visible part of the content once movement has
 * paused. Scrolling and resizing both restart one timer, and its expiry sends the rectangle. A
 * resize also compares the vertical bar's visibility with the last known state, so the owner hears
 * only of changes.
 */
#include "FeedDetailScrollArea.h"

#include "common/widgets/StyleSheets.h"

#include <QAction>
#include <QScrollBar>
#include <QTimerEvent>

int FeedDetailScrollArea::ScrollStopMs = 500;

FeedDetailScrollArea::FeedDetailScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    AddKey(QKeySequence(Qt::Key_PageUp), &FeedDetailScrollArea::OnPageUp);
    AddKey(QKeySequence(Qt::Key_Up), &FeedDetailScrollArea::OnPageUp);
    AddKey(QKeySequence(Qt::Key_PageDown), &FeedDetailScrollArea::OnPageDown);
    AddKey(QKeySequence(Qt::Key_Down), &FeedDetailScrollArea::OnPageDown);
    AddKey(QKeySequence(Qt::Key_Home), &FeedDetailScrollArea::OnHome);
    AddKey(QKeySequence(Qt::Key_End), &FeedDetailScrollArea::OnEnd);
}

// The keys act while the focus is in the area or any of its children.
void FeedDetailScrollArea::AddKey(const QKeySequence& key, void (FeedDetailScrollArea::*slot)())
{
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
}

void FeedDetailScrollArea::OnPageUp()
{
    // A hidden bar means that the content fits. The bar limits the value to its range: a step up
    // from 60 asks for -40 and ends at 0.
    if (verticalScrollBar()->isVisible())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - KeyStep);
}

void FeedDetailScrollArea::OnPageDown()
{
    if (verticalScrollBar()->isVisible())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + KeyStep);
}

void FeedDetailScrollArea::OnHome()
{
    if (verticalScrollBar()->isVisible())
        verticalScrollBar()->setValue(0);
}

void FeedDetailScrollArea::OnEnd()
{
    if (verticalScrollBar()->isVisible())
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void FeedDetailScrollArea::RestartScrollTimer()
{
    // Dropping the running timer makes a burst of scroll steps end in one report; 0 stands for no
    // timer.
    if (scrollTimer_ != 0)
        killTimer(scrollTimer_);
    scrollTimer_ = startTimer(ScrollStopMs, Qt::CoarseTimer);
}

void FeedDetailScrollArea::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    RestartScrollTimer();
}

void FeedDetailScrollArea::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // Read after the base class has handled the resize, which is what shows or hides the bar.
    const bool shown = verticalScrollBar()->isVisible();
    if (shown != barShown_) {
        barShown_ = shown;
        if (shown)
            ApplyScrollBarStyle(this);
        emit sig_ScrollShowHide();
    }
    RestartScrollTimer();
}

void FeedDetailScrollArea::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == scrollTimer_) {
        QRect visible = viewport()->rect();
        // The rectangle is in content coordinates: a viewport 600 high scrolled to 250 covers 250
        // to 849.
        visible.moveTop(verticalScrollBar()->value());
        emit sig_ScrollVisibleRect(visible);
        // Timers from startTimer repeat, so it is stopped after its first expiry.
        killTimer(scrollTimer_);
        scrollTimer_ = 0;
    }
    QScrollArea::timerEvent(e);
}
