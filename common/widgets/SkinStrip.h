#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>

// Geometry and composition of skin strips: the pictures of a control's states side by side.

// count frames of width (strip width - lost) / count, frame i at x = i * (width + gap), full height.
QVector<QRect> StripFrameRects(const QSize& strip, int count, int lost, int gap);
// The four frames of a button skin: (W - 3) / 4 wide with one-pixel gaps, or with single the whole
// picture four times.
QVector<QRect> ButtonFrameRects(const QSize& strip, bool single);

// A transparent strip as wide as the pictures together and as high as the first, each drawn at its own
// size from the left; rects receives each one's exact rectangle.
QPixmap ComposeStrip(const QVector<QPixmap>& pictures, QVector<QRect>* rects);
// A transparent strip of equal slots of the first picture's size, picture i at x = i * slot width,
// scaled into its slot when scaleToSlot, else at its own size; rects receives the slots.
QPixmap ComposeSlots(const QVector<QPixmap>& pictures, bool scaleToSlot, QVector<QRect>* rects);

// The pictures at the paths, unscaled; false (pictures unchanged) when any of them does not load.
bool LoadPictures(const QStringList& paths, QVector<QPixmap>* pictures);
