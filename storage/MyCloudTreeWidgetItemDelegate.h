#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Paints the rows of the cloud list: a thumbnail or file-type icon and the name, the date, the size.
class MyCloudTreeWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MyCloudTreeWidgetItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap placeholder_;
};
