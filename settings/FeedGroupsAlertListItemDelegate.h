#pragma once

#include <QStyledItemDelegate>

// The settings' group list rows paint themselves; this only gives each item its row's height.
class FeedGroupsAlertListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FeedGroupsAlertListItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
