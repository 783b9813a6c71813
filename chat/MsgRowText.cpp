#include "MsgRowText.h"

#include <QAbstractTextDocumentLayout>

int MsgRowText::HitPosition(const QPoint& point, Qt::HitTestAccuracy accuracy) const
{
    if (!valid_)
        return -1;
    return document_.documentLayout()->hitTest(QPointF(point - rect_.topLeft()), accuracy);
}

QString MsgRowText::LinkAt(const QPoint& point) const
{
    return valid_ ? document_.documentLayout()->anchorAt(QPointF(point - rect_.topLeft())) : QString();
}

bool MsgRowText::TagAt(const QPoint& point, TagRange* found) const
{
    const int at = HitPosition(point, Qt::ExactHit);
    for (const TagRange& tag : tags_) {
        if (at >= tag.start && at < tag.end) {
            *found = tag;
            return true;
        }
    }
    return false;
}
