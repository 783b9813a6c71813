/*
 * Paints and sizes list rows with the help of the combo box found as the delegate's parent: paint
 * reads the text from it by row number, and sizeHint reads the width from its list view.
 */
#include "QSkinComboItemDelegate.h"

#include "DpiScale.h"
#include "ListItemColors.h"

#include <QComboBox>
#include <QListView>
#include <QPainter>

namespace {

constexpr int RowHeight = 22;
constexpr int TextInset = 6;

} // namespace

QSkinComboItemDelegate::QSkinComboItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

void QSkinComboItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto* combo = qobject_cast<const QComboBox*>(parent());
    // The cast gives null for a missing parent or one of another type, so this test covers both.
    if (!index.isValid() || !option.widget || !combo)
        return;
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillRect(option.rect, hovered ? ItemHighlightColor : ItemBackgroundColor);
    painter->setPen(Qt::black);
    painter->drawText(option.rect.adjusted(TextInset, 0, -TextInset, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      combo->itemText(index.row()));
}

QSize QSkinComboItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* combo = qobject_cast<const QComboBox*>(parent());
    const auto* list = combo ? qobject_cast<const QListView*>(combo->view()) : nullptr;
    // A combo box whose view is not a QListView also ends here, with an invalid size.
    if (!index.isValid() || !option.widget || !list)
        return QSize();
    // Only the height is scaled here; the viewport width is already in widget pixels.
    return QSize(list->viewport()->width(), ScaleByDpi(RowHeight));
}
