#pragma once

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QString>

class QPainter;

// The unread-count badge: the shared badge image three-sliced to the text's width + 12 with caps of
// capWidth, its top-left at topLeft, the text bold and white over it. Counts above 99 show "99+";
// counts below 10 are as wide as "N", so all single digits give the same round badge. Nothing below 1.
void DrawCountBadge(QPainter* painter, int pointSize, const QPoint& topLeft, int count, int capWidth);
// The same badge as a picture, its text in font at pointSize, to keep and draw again; null below 1.
QPixmap CountBadgePicture(const QFont& font, int pointSize, int count, int capWidth);
// The same badge for a given text, used unchanged; nothing for an empty text.
void DrawCountBadgeInRect(QPainter* painter, int pointSize, const QPoint& topLeft, const QString& text, int capWidth);
// A transparent image as high as background and as wide as the number in the painter's font at 7
// points plus both caps, filled with background three-sliced. The caller draws the number on it.
QPixmap DrawSmallNumberBadge(QPainter* painter, const QPixmap& background, int number, int leftWidth, int middleWidth,
                             int rightWidth);
