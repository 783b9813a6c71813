#pragma once

#include <QString>

class QLabel;
class QPainter;
class QPixmap;
class QRect;

// Draws the picture cropped to fill the square and clipped to its inscribed circle, antialiased.
void DrawRoundPicture(QPainter* painter, const QRect& square, const QPixmap& picture);

// Gives the label the text elided at the right to its width in its font, only when that differs
// from what it shows.
void SetElidedLabelText(QLabel* label, const QString& text);
