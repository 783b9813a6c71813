#include "AlertComboItemDelegate.h"

#include "common/widgets/DpiScale.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>

AlertComboItemDelegate::AlertComboItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

void AlertComboItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    painter->fillRect(option.rect, (option.state & QStyle::State_Selected) ? QColor(218, 240, 255) : QColor(Qt::white));
    painter->setPen(QColor(26, 28, 32));
    painter->drawText(option.rect.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize AlertComboItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const auto* combo = qobject_cast<const QComboBox*>(parent());
    const int width = combo && combo->view() ? combo->view()->viewport()->width() : option.rect.width();
    return QSize(width, ScaleByDpi(30));
}
