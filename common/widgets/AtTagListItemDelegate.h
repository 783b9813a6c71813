#pragma once

#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>

class QListWidget;

// Paints a mention picker row: round photo, bold name with duty text, department and membership.
class AtTagListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AtTagListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QSize ListContentSize(const QListWidget* list);
    static QRect PhotoRect(const QRect& itemRect);

private:
    QPixmap defaultPhoto_;
};
