#pragma once

#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>

class QListWidget;
class FeedFileListItem;

// Paints the rows of a post's file list and says where their boxes and buttons are.
class FeedFileListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FeedFileListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Rectangles of the row at index in the list's viewport; null where the row has no such part.
    static QRect CheckBoxRect(const QListWidget* list, const QModelIndex& index);
    static QRect SaveToPcRect(const QListWidget* list, const QModelIndex& index);
    static QRect SaveToCloudRect(const QListWidget* list, const QModelIndex& index);
    static QRect FileAreaRect(const QListWidget* list, const QModelIndex& index);

    static int HeaderHeight();
    static int FileRowHeight();

private:
    void PaintCheckBox(QPainter* painter, const QRect& rect, const FeedFileListItem* row) const;
    void PaintHeader(QPainter* painter, const QListWidget* list, const QModelIndex& index,
                     const FeedFileListItem* row) const;
    void PaintSaveButton(QPainter* painter, const QListWidget* list, const QRect& area, const QPixmap& icon,
                         const QString& text) const;
    void PaintFile(QPainter* painter, const QListWidget* list, const QModelIndex& index,
                   const FeedFileListItem* row) const;

    QPixmap saveToPcIcon_;
    QPixmap saveToCloudIcon_;
    QPixmap checkFrames_[4]; // unchecked, checked, checked and disabled, disabled
    QPixmap deletedImage_;
    QPixmap deletedFile_;
    int iconSize_;
};
