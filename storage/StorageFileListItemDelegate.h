#pragma once

#include <QStyledItemDelegate>

class StorageFileListView;

// Draws the shared files: in the detail list a row of five cells under the header's columns, in the
// icon grid a card with the picture or icon above the name. It reads what the model and the view
// already hold and never fetches anything.
class StorageFileListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StorageFileListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The width the size column needs for the widest size text in the font, as a row paints it.
    static int SizeColumnWidth(const QFont& font);

private:
    // The size text keeps this much of its column free on the right, and a margin on each side.
    static constexpr int SizeRightInset = 30;
    static constexpr int SizeMargin = 5;

    void PaintRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const StorageFileListView* view) const;
    void PaintCard(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const StorageFileListView* view) const;

    const int leftInset_;
    const int fileIconSize_;
    const int memberPictureSize_;
};
