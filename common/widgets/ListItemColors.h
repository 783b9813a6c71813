#pragma once

#include <QColor>

// Colours of list rows, shared by the painters of the lists.
inline const QColor ItemBackgroundColor{255, 255, 255};
inline const QColor PanelBackgroundColor{240, 240, 240};
inline const QColor ItemHighlightColor{218, 240, 255};
inline constexpr char ItemHighlightStyle[] = "rgb(218,240,255)"; // menus' selected item, style-sheet form
inline const QColor TreeItemBackgroundColor{255, 255, 255};
inline const QColor TreeItemHighlightColor{218, 240, 255};
inline const QColor TreeDropTargetColor{153, 209, 255};
inline const QColor TreeDropLineColor{153, 209, 255};
