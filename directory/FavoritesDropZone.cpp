/*
 * Maps a pointer position over a favourites row to a drop zone, from the row's type and what the
 * drag holds.
 */
#include "FavoritesDropZone.h"

#include "TreeItemData.h"

DropZone FavoritesDropZone(int rowType, bool rowExpanded, bool hasMembers, bool hasContainers, const QRect& rect,
                           const QPoint& position)
{
    if (!rect.contains(position))
        return DropZone::None;
    const int height = rect.bottom() - rect.top() + 1;
    switch (rowType) {
    case TreeItemData::TeamRow:
        return DropZone::Into;
    case TreeItemData::DepartmentRow: {
        if (hasMembers)
            return DropZone::Into;
        if (!hasContainers)
            return DropZone::None;
        // A row from y 0 to 29 has a third of 10: 0 to 10 is above, 19 to 29 is the lower zone,
        // the rest is into.
        const int third = height / 3;
        if (position.y() <= rect.top() + third)
            return DropZone::Above;
        // Under an expanded row lie its children, so its lower third means into.
        if (position.y() >= rect.bottom() - third)
            return rowExpanded ? DropZone::Into : DropZone::Below;
        return DropZone::Into;
    }
    case TreeItemData::UserRow:
        if (!hasMembers || hasContainers)
            return DropZone::None;
        return position.y() <= rect.top() + height / 2 ? DropZone::Above : DropZone::Below;
    default:
        return DropZone::None;
    }
}
