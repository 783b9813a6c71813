#pragma once

#include <QPoint>
#include <QRect>

// Where rows dropped on a favourites row would go.
enum class DropZone
{
    None = 0,
    Above = 1,
    Into = 2,
    Below = 3,
};

// The zone of a position over a favourites row of the given type (1 root, 2 group, 3 member) with
// rectangle rect, for a drag that holds members and/or containers (teams, departments, groups).
// None outside rect.
DropZone FavoritesDropZone(int rowType, bool rowExpanded, bool hasMembers, bool hasContainers, const QRect& rect,
                           const QPoint& position);
