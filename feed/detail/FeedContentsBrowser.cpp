/*
 * Finds the mention or post-tag run under the pointer in a post's body, reports it and paints an
 * overlay on it. Moving, releasing and painting all ask TagAt, which measures the runs against the
 * current layout. The hovered flag records that a move was on a run, so that leaving it is
 * reported once. The runs are positions in the document, so SetTags has to follow each refill of
 * it.
 */
#include "FeedContentsBrowser.h"

#include "common/foundation/ReentryGuard.h"
#include "common/widgets/InlineResource.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

FeedContentsBrowser::FeedContentsBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    // The view opens a clicked link itself; the browser's own navigation would replace the body.
    setOpenLinks(false);
}

void FeedContentsBrowser::SetTags(const QVector<TagRange>& newTags)
{
    // Vectors that share their data hold the same runs, so there is nothing to take over.
    if (newTags.isSharedWith(tags))
        return;
    tags = newTags;
}

bool FeedContentsBrowser::TagAt(const QPoint& pt, TagRange& out)
{
    // On a hit, out also carries the rectangles just measured, so that callers can paint or test
    // them; without a hit it is left untouched.
    for (const TagRange& tag : qAsConst(tags)) {
        QVector<QRect> rects;
        MeasureDocumentChars(document(), tag.start, tag.end, &rects);
        if (FindRectContaining(rects, pt)) {
            out = tag;
            out.rects = rects;
            return true;
        }
    }
    return false;
}

void FeedContentsBrowser::ClearHover()
{
    if (!hovered)
        return;
    hovered = false;
    viewport()->update();
}

void FeedContentsBrowser::mouseMoveEvent(QMouseEvent* e)
{
    QTextBrowser::mouseMoveEvent(e);
    if (viewport()->cursor().shape() == Qt::ArrowCursor)
        viewport()->setCursor(Qt::IBeamCursor);
    const QPoint pt = e->pos();
    TagRange run;
    if (TagAt(pt, run)) {
        viewport()->setCursor(Qt::PointingHandCursor);
        emit sig_TagOver(pt, run);
        for (const QRect& rect : qAsConst(run.rects)) {
            if (rect.contains(pt)) {
                hovered = true;
                viewport()->update();
            }
        }
    } else if (!tags.isEmpty() && hovered) {
        viewport()->setCursor(Qt::ArrowCursor);
        hovered = false;
        viewport()->update();
        // An empty range tells the listener that the pointer has left the runs.
        emit sig_TagOver(pt, TagRange());
    }
}

void FeedContentsBrowser::mousePressEvent(QMouseEvent* e)
{
    QTextBrowser::mousePressEvent(e);
    pressPos = e->pos();
}

void FeedContentsBrowser::mouseReleaseEvent(QMouseEvent* e)
{
    QTextBrowser::mouseReleaseEvent(e);
    // A slot may open a dialog with its own event loop.
    if (!TryEnter(releaseBusy_))
        return;
    ReentryGuard guard(this, &releaseBusy_);
    TagRange run;
    // The release must be on the very pixel of the press, so dragging to select text across a run
    // does not open it.
    if (e->pos() == pressPos && TagAt(e->pos(), run))
        emit sig_TagClicked(run);
}

void FeedContentsBrowser::paintEvent(QPaintEvent* e)
{
    QTextBrowser::paintEvent(e);
    TagRange run;
    // The pointer's present position decides, not the hovered flag, so a repaint after scrolling
    // or rewrapping marks the run that is there now.
    if (!TagAt(mapFromGlobal(QCursor::pos()), run))
        return;
    QPainter painter(viewport());
    for (const QRect& rect : qAsConst(run.rects))
        painter.fillRect(rect, QColor(128, 128, 128, 50));
}

void FeedContentsBrowser::wheelEvent(QWheelEvent* e)
{
    // Ctrl+wheel scrolls the detail view instead of zooming the text.
    if (e->modifiers() == Qt::ControlModifier) {
        // An ignored wheel event goes on to the parent widget.
        e->ignore();
        return;
    }
    QTextEdit::wheelEvent(e);
}

QVariant FeedContentsBrowser::loadResource(int type, const QUrl& name)
{
    return LoadInlineResource(type, name, EmojiSide, true);
}
