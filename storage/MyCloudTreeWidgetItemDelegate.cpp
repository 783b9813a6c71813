/*
 * Paints one cell of the cloud list per call and gives the rows their height. The index leads
 * through the tree to the row's item, whose texts fill the cells and whose file record picks the
 * picture beside the name. A picture that comes back null is replaced by the placeholder, whose
 * size also sets the picture box.
 */
#include "MyCloudTreeWidgetItemDelegate.h"

#include "MyCloudTreeWidget.h"
#include "MyCloudTreeWidgetItem.h"
#include "common/widgets/FileTypeIcons.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/ListItemColors.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

#include <QPainter>

MyCloudTreeWidgetItemDelegate::MyCloudTreeWidgetItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , placeholder_(LoadPixmapRect(QStringLiteral(":/Norvane/image/AllViewImageIcon.png"), 0, 0, 0, 0)
                       .scaled(40, 40, Qt::IgnoreAspectRatio, Qt::FastTransformation))
{}

QSize MyCloudTreeWidgetItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QSize(-1, -1);
    // The height carries the hint; it follows the screen scale, while the picture box in paint
    // stays at the placeholder's size.
    return QSize(0, ScaleByDpi(60));
}

void MyCloudTreeWidgetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const auto* tree = qobject_cast<const MyCloudTreeWidget*>(option.widget);
    // The row number alone finds the item because the list is flat. The cast needs every top-level
    // item to be a MyCloudTreeWidgetItem.
    const auto* item = tree ? static_cast<const MyCloudTreeWidgetItem*>(tree->topLevelItem(index.row())) : nullptr;
    if (!item)
        return;
    const QString text = item->text(index.column());
    QRect cell = option.rect;
    // The first cell is filled from x 0, so any indentation the tree leaves before it takes the
    // row's colour too.
    if (index.column() == 0)
        cell.setLeft(0);
    painter->fillRect(cell, option.state & QStyle::State_Selected ? ItemHighlightColor : QColor(Qt::white));
    if (index.column() != 0) {
        DrawTextInRect(painter, cell, Qt::AlignLeft | Qt::AlignVCenter, text, MyCloudTreeWidget::CellPointSize, false,
                       Qt::gray, true, false, 0);
        return;
    }
    const file_info& file = item->GetFileInfo();
    QPixmap icon;
    // Types 2 and 3 show a thumbnail, and 3 also gets the video mark further down; other types get
    // an icon chosen with the file name.
    if (file.type == 2 || file.type == 3)
        icon = PixPool::GetInstance()->GetCachedPixmap(
            PixPool::MakeThumbUrl(file.thumbnail.host, file.thumbnail.path, file.thumbnail.width, file.thumbnail.height,
                                  MyCloudTreeWidget::ThumbnailSize),
            true);
    else
        icon = GetFileTypeIcon(file.name, file.type == 4).pixmap(placeholder_.size());
    if (icon.isNull())
        icon = placeholder_;
    // For a cell from y 0 to 59 the centre is 29, so the 40-pixel box covers 9 to 48. Across, it
    // covers 10 to 49 and the name starts at 64.
    const QRect box(10, cell.center().y() - placeholder_.height() / 2, placeholder_.width(), placeholder_.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(box, CropPixmapToFill(icon, box.width(), box.height()));
    painter->restore();
    if (file.type == 3)
        DrawVideoMark(painter, box, 0, 0);
    DrawTextInRect(painter, QRect(QPoint(box.right() + 15, cell.top()), cell.bottomRight()),
                   Qt::AlignLeft | Qt::AlignVCenter, text, 11, false, QColor(50, 50, 50), true, false, 0);
}
