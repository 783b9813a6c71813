/*
 * Answers hit tests on a painted text row by shifting viewport points into the document's own
 * coordinates and asking its layout.
 */
#include "MsgRowText.h"

#include <QAbstractTextDocumentLayout>

int MsgRowText::HitPosition(const QPoint& point, Qt::HitTestAccuracy accuracy) const
{
    if (!layout_)
        return -1;
    return layout_->document.documentLayout()->hitTest(QPointF(point - rect_.topLeft()), accuracy);
}

QString MsgRowText::LinkAt(const QPoint& point) const
{
    return layout_ ? layout_->document.documentLayout()->anchorAt(QPointF(point - rect_.topLeft())) : QString();
}

bool MsgRowText::TagAt(const QPoint& point, TagRange* found) const
{
    const int at = HitPosition(point, Qt::ExactHit);
    if (!layout_ || at < 0)
        return false;
    for (const TagRange& tag : layout_->tags) {
        // The end is exclusive: a tag with start 3 and end 7 covers positions 3 to 6.
        if (at >= tag.start && at < tag.end) {
            *found = tag;
            return true;
        }
    }
    return false;
}
