/*
 * Tests whether two window frames share an edge and computes where a frame moves when it snaps to
 * another. The docking tests demand exact equality of edges, and SnapPosition produces just such
 * positions, so a snapped frame counts as docked.
 */
#include "DockGeometry.h"

#include <cstdlib>

namespace {

// Sharing a single pixel column is enough: 0 to 99 overlaps 99 to 150 but not 100 to 150.
bool OverlapHorizontally(const QRect& a, const QRect& b)
{
    return b.right() >= a.left() && a.right() >= b.left();
}

bool OverlapVertically(const QRect& a, const QRect& b)
{
    return b.bottom() >= a.top() && a.bottom() >= b.top();
}

// The shift that makes the first pair of edges match when they are near, else the second pair.
int AlignShift(int nearA, int nearB, int farA, int farB, int distance)
{
    // The first pair wins even if the second is closer. With a distance of 20, left edges at 105
    // and 100 give a shift of -5 whatever the right edges are.
    if (std::abs(nearA - nearB) <= distance)
        return nearB - nearA;
    if (std::abs(farA - farB) <= distance)
        return farB - farA;
    return 0;
}

QRect AlignedHorizontally(QRect s, const QRect& t, int distance)
{
    s.translate(AlignShift(s.left(), t.left(), s.right(), t.right(), distance), 0);
    return s;
}

QRect AlignedVertically(QRect s, const QRect& t, int distance)
{
    s.translate(0, AlignShift(s.top(), t.top(), s.bottom(), t.bottom(), distance));
    return s;
}

} // namespace

bool IsDockedBelow(const QRect& a, const QRect& b)
{
    return OverlapHorizontally(a, b) && a.top() == b.bottom();
}

bool IsDockedAbove(const QRect& a, const QRect& b)
{
    return OverlapHorizontally(a, b) && a.bottom() == b.top();
}

bool IsDockedRight(const QRect& a, const QRect& b)
{
    return OverlapVertically(a, b) && a.left() == b.right();
}

bool IsDockedLeft(const QRect& a, const QRect& b)
{
    return OverlapVertically(a, b) && a.right() == b.left();
}

bool IsDockedTo(const QRect& a, const QRect& b)
{
    return IsDockedBelow(a, b) || IsDockedAbove(a, b) || IsDockedRight(a, b) || IsDockedLeft(a, b);
}

std::optional<QPoint> SnapPosition(const QRect& s, const QRect& t, int distance)
{
    // Take t at (0, 0) and s at (10, 110), sized 100 by 100 and 50 by 50. The bottom of t is 99,
    // so s moves up 11; its left edge is 10 away and moves to 0, giving (0, 99).
    if (OverlapHorizontally(s, t)) {
        if (std::abs(t.bottom() - s.top()) <= distance)
            return AlignedHorizontally(s.translated(0, t.bottom() - s.top()), t, distance).topLeft();
        if (std::abs(t.top() - s.bottom()) <= distance)
            return AlignedHorizontally(s.translated(0, t.top() - s.bottom()), t, distance).topLeft();
    }
    // Reached also by frames that overlap horizontally but whose top and bottom edges were too far
    // apart.
    if (OverlapVertically(s, t)) {
        if (std::abs(t.right() - s.left()) <= distance)
            return AlignedVertically(s.translated(t.right() - s.left(), 0), t, distance).topLeft();
        if (std::abs(t.left() - s.right()) <= distance)
            return AlignedVertically(s.translated(t.left() - s.right(), 0), t, distance).topLeft();
    }
    return std::nullopt;
}
