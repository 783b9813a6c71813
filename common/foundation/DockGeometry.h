#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

// Edge relations and snapping of window frames, in inclusive coordinates (right = left + width - 1).
// Docked frames share one row or column of pixels.

// How near, in pixels, an edge must come to another window's edge to snap to it.
constexpr int MagnetSnapDistance = 20;

// a's top edge lies on b's bottom edge and their horizontal ranges overlap.
bool IsDockedBelow(const QRect& a, const QRect& b);
// a's bottom edge lies on b's top edge and their horizontal ranges overlap.
bool IsDockedAbove(const QRect& a, const QRect& b);
// a's left edge lies on b's right edge and their vertical ranges overlap.
bool IsDockedRight(const QRect& a, const QRect& b);
// a's right edge lies on b's left edge and their vertical ranges overlap.
bool IsDockedLeft(const QRect& a, const QRect& b);
// Any of the four.
bool IsDockedTo(const QRect& a, const QRect& b);

// Where s's top-left goes when it snaps against t: below, above, right of or left of t (the first
// that lies within the distance), then aligned along that edge with t's near edges within the
// distance. Nothing when no edge is near enough.
std::optional<QPoint> SnapPosition(const QRect& s, const QRect& t, int distance = MagnetSnapDistance);
