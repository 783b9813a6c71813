/*
 * Keeps a table of the columns' left and right edges, from which GetColumnRect cuts a row's
 * rectangle into cells. The table is rebuilt when the header is resized and when a column is
 * hidden or shown through HideColumn and ShowColumn; a section resized by other means needs
 * UpdateSectionRects again.
 */
#include "StorageFileListHeaderView.h"

StorageFileListHeaderView::StorageFileListHeaderView(QWidget* parent)
    : QSkinHeaderView(Qt::Horizontal, parent)
{
    setHighlightSections(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    pointSize = 10;
    textColor = Qt::gray;
    // The skin header raises its own sort signal; Qt's section clicks would sort the model itself.
    setSectionsClickable(false);
}

void StorageFileListHeaderView::resizeEvent(QResizeEvent* event)
{
    QSkinHeaderView::resizeEvent(event);
    UpdateSectionRects();
}

void StorageFileListHeaderView::UpdateSectionRects()
{
    sectionRects_.clear();
    const int sections = count();
    for (int i = 0; i < sections; ++i) {
        // Each column starts right after the one before. Widths 200, hidden and 80 give 0 to 199,
        // then an empty rectangle with left 200 and right 199, then 200 to 279, so a hidden column
        // takes no room but keeps its index.
        const int left = i == 0 ? rect().left() : sectionRects_.last().right() + 1;
        const int size = isSectionHidden(i) ? 0 : sectionSize(i);
        sectionRects_.append(QRect(QPoint(left, 0), QPoint(left + size - 1, 0)));
    }
}

QRect StorageFileListHeaderView::GetColumnRect(const QRect& itemRect, int column) const
{
    // The table can be shorter than count() until it is first built or after sections are added,
    // hence the second bound.
    if (column < 0 || column >= count() || column >= sectionRects_.size())
        return QRect(0, 0, -1, -1);
    const QRect& section = sectionRects_.at(column);
    return QRect(QPoint(section.left(), itemRect.top()), QPoint(section.right(), itemRect.bottom()));
}

void StorageFileListHeaderView::HideColumn(int logical)
{
    // Going to hideSection directly would leave the old edges in the table and the rows out of
    // line with the header.
    hideSection(logical);
    UpdateSectionRects();
}

void StorageFileListHeaderView::ShowColumn(int logical)
{
    showSection(logical);
    UpdateSectionRects();
}
