#pragma once

#include <QMetaType>

// The sort arrow of a header column: none, up or down.
enum SkinSortOrder
{
    SkinSortNone = 0,
    SkinSortUp = 1,
    SkinSortDown = 2
};
Q_DECLARE_METATYPE(SkinSortOrder)
