#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QListWidget;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

// What the rows of the mention and post-tag pickers share.

// The row's size: the list's viewport width by rowHeight scaled; (-1, -1) without a list or row.
QSize TagRowSizeHint(const QStyleOptionViewItem& option, const QModelIndex& index, int rowHeight);
// (list width, rowHeight x rows), or (-1, -1) for an empty list.
QSize TagListContentSize(const QListWidget* list, int rowHeight);
// The row's background and bottom line; with hint set, the hint text as the whole row.
void PaintTagRowFrame(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QColor& lineColour, const QString& hint);
