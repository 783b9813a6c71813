#pragma once

#include "MsgTextLayoutCache.h"

#include <QPoint>
#include <QRect>
#include <QSharedPointer>
#include <QString>

// A text row of the message list as the row painter paints it, the same laid-out document, for
// the hit tests of one mouse event. Points are in viewport coordinates.
class MsgRowText
{
public:
    // False when the row holds no text.
    bool IsValid() const { return !layout_.isNull(); }
    QRect Rect() const { return rect_; }
    QString PlainText() const { return layout_ ? layout_->document.toPlainText() : QString(); }

    // Character position under point; -1 where there is none.
    int HitPosition(const QPoint& point, Qt::HitTestAccuracy accuracy) const;
    QString LinkAt(const QPoint& point) const;
    // The mention or post tag under point; false when none.
    bool TagAt(const QPoint& point, TagRange* tag) const;

    // For the painter: the layout and where it is painted.
    void Set(QSharedPointer<const MsgTextLayout> layout, const QRect& rect)
    {
        layout_ = std::move(layout);
        rect_ = rect;
    }

private:
    QSharedPointer<const MsgTextLayout> layout_;
    QRect rect_;
};
