/*
 * Fills the background of a pop-up row and leaves its text to PaintItemText of the owning box,
 * which is reached through the QObject parent that the constructor sets. Without that parent,
 * paint draws nothing and sizeHint gives an invalid size.
 */
#include "TeamComboBoxItemDelegate.h"

#include "TeamComboBox.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/ListItemColors.h"

#include <QAbstractItemView>
#include <QPainter>

TeamComboBoxItemDelegate::TeamComboBoxItemDelegate(TeamComboBox* box)
    : QStyledItemDelegate(box)
{}

TeamComboBox* TeamComboBoxItemDelegate::Box() const
{
    return qobject_cast<TeamComboBox*>(parent());
}

void TeamComboBoxItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    TeamComboBox* box = Box();
    if (!index.isValid() || !option.widget || !box)
        return;
    const QVariant data = box->itemData(index.row(), Qt::UserRole);
    if (!data.isValid())
        return;
    painter->save();
    painter->fillRect(option.rect, option.state & QStyle::State_Selected ? ItemHighlightColor : ItemBackgroundColor);
    // The text is inset by 7 on the left and 10 on the right: a row 200 wide leaves 183 for it.
    box->PaintItemText(painter, option.rect.adjusted(7, 0, -10, 0), data, box->itemText(index.row()), Qt::black);
    painter->restore();
}

QSize TeamComboBoxItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TeamComboBox* box = Box();
    if (!index.isValid() || !option.widget || !box || !box->view())
        return QSize(-1, -1);
    return QSize(box->view()->viewport()->width(), ScaleByDpi(25));
}
