#pragma once

#include "common/foundation/TagRange.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextDocument>
#include <QVector>

// A text row of the message list laid out as the row painter paints it, built once for all the hit
// tests of one mouse event. Points are in viewport coordinates.
class MsgRowText
{
public:
    // False when the row holds no text (or nothing was laid out).
    bool IsValid() const { return valid_; }
    QRect Rect() const { return rect_; }
    QString PlainText() const { return document_.toPlainText(); }

    // Character position under point; -1 where there is none.
    int HitPosition(const QPoint& point, Qt::HitTestAccuracy accuracy) const;
    QString LinkAt(const QPoint& point) const;
    // The mention or post tag under point; false when none.
    bool TagAt(const QPoint& point, TagRange* tag) const;

    // For the painter that lays the row out.
    QTextDocument* Document() { return &document_; }
    QVector<TagRange>& Tags() { return tags_; }
    void SetLaidOut(const QRect& rect)
    {
        rect_ = rect;
        valid_ = true;
    }

private:
    QTextDocument document_;
    QVector<TagRange> tags_;
    QRect rect_;
    bool valid_ = false;
};
