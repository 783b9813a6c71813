/*
 * Shows stored text and makes the runs handed over by the owner react to the mouse. Hovering,
 * clicking and painting all go through the same hit test, which works out a run's rectangles from
 * the current layout, so nothing has to be updated when the text wraps differently. Mouse moves
 * are caught by an event filter on the viewport and cause a repaint, and the paint step draws the
 * shade over the run under the pointer.
 */
#include "ContentsBrowser.h"

#include "InlineResource.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QWheelEvent>

namespace {

const QColor kShade(128, 128, 128, 50);

// Where the wrapped part of a run ends short of the text's right edge.
constexpr qreal kRightInset = 5.0;

} // namespace

ContentsBrowser::ContentsBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    document()->setDocumentMargin(0);
    document()->setIndentWidth(0);
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->installEventFilter(this);
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setMouseTracking(true);
}

void ContentsBrowser::SetTagList(const QVector<TagRange>& tags)
{
    tags_ = tags;
}

bool ContentsBrowser::HitTest(const QPoint& pt, TagRange& out) const
{
    for (const TagRange& tag : tags_) {
        QTextCursor cursor(document());
        cursor.setPosition(tag.start);
        QRect a = cursorRect(cursor);
        cursor.setPosition(tag.end);
        QRect b = cursorRect(cursor);
        // Equal tops mean that the run starts and ends on one line, so a single rectangle spans
        // it.
        if (a.top() == b.top()) {
            const QRect run = a.united(b);
            if (run.contains(pt)) {
                out = tag;
                out.rects.append(run);
                return true;
            }
            continue;
        }
        // The first piece reaches from the run's start to the right edge less the inset: with a
        // text width of 300 its right side is 294.
        a.setRight(int(document()->textWidth() - kRightInset) - 1);
        // Kept before setLeft() overwrites it. For a run ending at x 40 the last piece covers 0 to
        // 39.
        const int left = b.left();
        b.setLeft(0);
        b.setRight(left - 1);
        if (a.contains(pt) || b.contains(pt)) {
            out = tag;
            out.rects.append(a);
            out.rects.append(b);
            return true;
        }
    }
    // Emptied on a miss, so a caller can loop over the rectangles without a check.
    out = TagRange();
    return false;
}

bool ContentsBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::MouseMove)
        OnViewportMouseMove(static_cast<QMouseEvent*>(event)->pos());
    // The move is passed on, so text selection and link handling still work.
    return QTextBrowser::eventFilter(watched, event);
}

void ContentsBrowser::OnViewportMouseMove(const QPoint& pos)
{
    TagRange hit;
    if (HitTest(pos, hit)) {
        viewport()->setCursor(Qt::PointingHandCursor);
        emit sig_TagOver(mapToGlobal(pos), hit);
        for (const QRect& rect : qAsConst(hit.rects)) {
            if (rect.contains(pos)) {
                hovering_ = true;
                // Painting looks up the run under the pointer itself, so a repaint is enough to
                // bring the shade up.
                viewport()->repaint();
            }
        }
    } else if (!tags_.isEmpty() && hovering_) {
        // Cleared here so that leaving a run is reported once, with an empty range, and not on
        // each later move.
        hovering_ = false;
        viewport()->setCursor(Qt::ArrowCursor);
        viewport()->repaint();
        emit sig_TagOver(pos, TagRange());
    }
    // Also turns the arrow set just above into the text cursor; another shape, such as the hand
    // over a run, stays.
    if (viewport()->cursor().shape() == Qt::ArrowCursor)
        viewport()->setCursor(Qt::IBeamCursor);
}

void ContentsBrowser::mousePressEvent(QMouseEvent* e)
{
    QTextBrowser::mousePressEvent(e);
    pressPos_ = e->pos();
}

void ContentsBrowser::mouseReleaseEvent(QMouseEvent* e)
{
    QTextBrowser::mouseReleaseEvent(e);
    // The positions must be equal, so even a release one pixel away does not count as a click.
    if (e->pos() != pressPos_)
        return; // a drag or a selection
    TagRange hit;
    if (HitTest(pressPos_, hit))
        emit sig_TagClicked(hit);
}

void ContentsBrowser::wheelEvent(QWheelEvent* e)
{
    // Ctrl+wheel would zoom the text; the parent scrolls instead.
    if (e->modifiers() == Qt::ControlModifier) {
        e->ignore();
        return;
    }
    QTextBrowser::wheelEvent(e);
}

void ContentsBrowser::paintEvent(QPaintEvent* e)
{
    QTextBrowser::paintEvent(e);
    TagRange hit;
    // A paint event carries no mouse position, so the pointer is read directly; the shade is then
    // right for repaints that no mouse move caused.
    if (!HitTest(viewport()->mapFromGlobal(QCursor::pos()), hit))
        return;
    QPainter painter(viewport());
    // Drawn after the text, with an alpha of 50 out of 255, so the run stays readable below it.
    for (const QRect& rect : qAsConst(hit.rects))
        painter.fillRect(rect, kShade);
}

QVariant ContentsBrowser::loadResource(int type, const QUrl& name)
{
    return LoadInlineResource(type, name, EmojiSide, true);
}
