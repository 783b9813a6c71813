/*
 * Paints sliced images, status icons, rounded boxes, text and a video mark with a caller's
 * painter. Helpers that change the painter's state do so between save and restore, so the caller's
 * pen, brush, font and render hints survive. DrawTextInRect only derives a font and passes on to
 * DrawTextWithFont, which shrinks, elides, draws and measures.
 */
#include "DrawingHelpers.h"

#include "PixmapHelpers.h"
#include "TextMeasure.h"

#include <QPainter>

namespace {

// Qt 5.15 folds high-quality antialiasing into plain antialiasing.
void SetSmoothRendering(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
}

} // namespace

void DrawSlicedPixmap(QPainter* painter, const QRect& target, const QPixmap& pixmap, int leftWidth, int middleWidth,
                      int rightWidth)
{
    if (!painter)
        return;
    const QPixmap composed = ComposeSlicedPixmap(pixmap, target.size(), leftWidth, middleWidth, rightWidth);
    if (composed.isNull())
        return;
    painter->save();
    SetSmoothRendering(painter);
    painter->drawPixmap(target, composed);
    painter->restore();
}

void DrawPresenceIcon(QPainter* painter, const QRect& rect, const QString& status)
{
    static CachedPixmap online(QStringLiteral(":/Norvane/image/icon_state_on.png"));
    static CachedPixmap away(QStringLiteral(":/Norvane/image/icon_state_off.png"));
    static CachedPixmap mobile(QStringLiteral(":/Norvane/image/icon_state_mobile.png"));
    const QPixmap& onlineIcon = online.get();
    const QPixmap& awayIcon = away.get();
    const QPixmap& mobileIcon = mobile.get();
    if (!painter || status.isEmpty())
        return;
    // The comparisons are exact and case-sensitive, so an unknown or differently spelled status
    // also ends at the mobile icon.
    const QPixmap& icon = status == QLatin1String("on_line")     ? onlineIcon
                          : status == QLatin1String("left_seat") ? awayIcon
                                                                 : mobileIcon;
    // QRect::right() is left + width - 1. In a rect 40 wide starting at 0, an icon 10 wide
    // therefore starts at 29 and covers 29 to 38, leaving one free pixel at the right; the bottom
    // works the same way.
    painter->drawPixmap(rect.right() - icon.width(), rect.bottom() - icon.height(), icon);
}

void DrawRoundedBox(QPainter* painter, const QColor& penColour, int penWidth, int radius, const QRect& rect,
                    const QColor& fillColour)
{
    if (!painter)
        return;
    const QPen pen(penColour, penWidth);
    painter->save();
    SetSmoothRendering(painter);
    painter->setPen(pen);
    // Keeps the whole stroke inside rect. For a rect 20 wide, a pen of 2 gives a box from 1 to 19.
    // A pen of 3 gives 1 to 18, which the half-pixel shift turns into 1.5 to 18.5, so in both
    // cases the stroke reaches from 0 to 20.
    const int half = penWidth / 2;
    QRectF box(rect.left() + half, rect.top() + half, rect.width() - penWidth, rect.height() - penWidth);
    if (penWidth % 2 != 0)
        box.translate(0.5, 0.5);
    painter->drawRoundedRect(box, radius, radius, Qt::AbsoluteSize);
    if (fillColour.isValid()) {
        painter->setBrush(QBrush(fillColour));
        painter->drawRoundedRect(box, radius, radius, Qt::AbsoluteSize);
    }
    painter->restore();
}

QRect DrawTextInRect(QPainter* painter, const QRect& rect, int flags, const QString& text, int pointSize, bool bold,
                     const QColor& colour, bool elide, bool wantBoundingRect, int margin)
{
    if (!painter || text.isEmpty())
        return QRect();
    QFont font = painter->font();
    font.setPointSize(pointSize);
    // Set in both cases, so a bold painter font does not carry over into text meant to be normal.
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return DrawTextWithFont(painter, rect, flags, text, font, colour, elide, wantBoundingRect, margin);
}

QRect DrawTextWithFont(QPainter* painter, const QRect& rect, int flags, const QString& text, const QFont& font,
                       const QColor& colour, bool elide, bool wantBoundingRect, int margin)
{
    if (!painter || text.isEmpty())
        return QRect();
    const QRect inner = rect.adjusted(margin, margin, -margin, -margin);
    const QString shown = elide ? ElideTextWithFont(font, text, Qt::ElideRight, inner.width()) : text;
    painter->save();
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(inner, flags, shown);
    QRect bounds;
    // Measured before restore, while the drawing font is still set, and on the elided text, so the
    // result matches what was painted.
    if (wantBoundingRect)
        bounds = painter->boundingRect(inner, flags, shown);
    painter->restore();
    return bounds;
}

void DrawVideoMark(QPainter* painter, const QRect& rect, int width, int height)
{
    static CachedPixmap mark(QStringLiteral(":/Norvane/image/btn_video.png"));
    // An empty QRect has right() one below left(), so a width or height of 0 is turned away here
    // as well.
    if (!painter || rect.right() < rect.left() || rect.bottom() < rect.top())
        return;
    const QPixmap& image = mark.get();
    painter->save();
    const QPoint centre((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    // One non-positive dimension is enough to ignore both.
    if (width <= 0 || height <= 0) {
        painter->drawPixmap(centre.x() - image.width() / 2, centre.y() - image.height() / 2, image);
    } else {
        SetSmoothRendering(painter);
        // Only this branch resamples the image, so only it needs smooth pixmap scaling.
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(QRect(centre.x() - width / 2, centre.y() - height / 2, width, height), image);
    }
    painter->restore();
}
