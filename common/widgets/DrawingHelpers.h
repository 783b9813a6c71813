#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// Every painter below returns at once for a null painter (with the null rectangle where one is returned).

// A three-slice image stretched over target: left cap, copies of the middle slice, right cap.
// Nothing for an empty target, a null image or a width of 0.
void DrawSlicedPixmap(QPainter* painter, const QRect& target, const QPixmap& pixmap, int leftWidth, int middleWidth,
                      int rightWidth);
// The presence icon of a member status ("on_line", "left_seat", anything else: mobile) in the
// bottom-right corner of rect; nothing for an empty status.
void DrawPresenceIcon(QPainter* painter, const QRect& rect, const QString& status);
// An antialiased rounded box inset by half the pen; filled when fillColour is valid.
void DrawRoundedBox(QPainter* painter, const QColor& penColour, int penWidth, int radius, const QRect& rect,
                    const QColor& fillColour);
// Text in rect shrunk by margin, at the painter's font with the given size and weight, elided at the right
// when asked. Returns the text's bounding rectangle when wantBoundingRect, else the null rectangle.
QRect DrawTextInRect(QPainter* painter, const QRect& rect, int flags, const QString& text, int pointSize, bool bold,
                     const QColor& colour, bool elide, bool wantBoundingRect, int margin);
// The same with a given font.
QRect DrawTextWithFont(QPainter* painter, const QRect& rect, int flags, const QString& text, const QFont& font,
                       const QColor& colour, bool elide, bool wantBoundingRect, int margin);
// The play mark centred over rect: at its own size when width or height is 0 or less, else scaled to
// width x height. Nothing for an inverted rect.
void DrawVideoMark(QPainter* painter, const QRect& rect, int width, int height);
