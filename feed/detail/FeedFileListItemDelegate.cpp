/*
 * Places and paints the rows of a post's file list: one header row, then a box per file. The
 * static rectangle functions work out each part from the view's visualRect and the style's check
 * box, and the paint methods draw the box and the save buttons at those same rectangles, so a hit
 * test made with them matches the screen. The other parts of a row are laid out from CheckBoxRect.
 * Hover is not stored; painting reads the cursor position at that moment, so a change shows only
 * once the viewport is repainted.
 */
#include "FeedFileListItemDelegate.h"

#include "FeedFileList.h"
#include "FeedFileListItem.h"

#include "common/foundation/TimeFormat.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/FileTypeIcons.h"
#include "common/widgets/PixmapHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QStyle>

namespace {

const QColor BoxBorder(200, 200, 200);
const QColor BoxHover(250, 250, 250, 100);
const QColor SizeColour(180, 180, 180);
constexpr int CheckFrameSide = 13;
// Frames are 13 pixels wide but start 14 apart, so frame 2 covers columns 28 to 40 and column 41
// is skipped.
constexpr int CheckFrameStep = 14;
// Unscaled, and 5 less than the 50 of a file row; the difference is the gap between two boxes.
constexpr int RowBoxHeight = 45;

// Null for a missing list, an invalid index, an empty row or an item of another class, so callers
// need a single test.
const FeedFileListItem* RowOf(const QListWidget* list, const QModelIndex& index)
{
    return list && index.isValid() ? dynamic_cast<const FeedFileListItem*>(list->item(index.row())) : nullptr;
}

QPixmap Placeholder(const QString& path, int side)
{
    return LoadPixmap(path).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The rectangles are in viewport coordinates, so the global cursor position is mapped through the
// viewport and not through the list, whose frame could shift it.
bool CursorIn(const QListWidget* list, const QRect& rect)
{
    return rect.contains(list->viewport()->mapFromGlobal(QCursor::pos()));
}

} // namespace

// The pictures and the icon size are prepared once here, so paint() loads and scales none of them;
// a later change of the scale does not reach them.
FeedFileListItemDelegate::FeedFileListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , saveToPcIcon_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_all_down.png"), 0, 0, 0, 0))
    , saveToCloudIcon_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_all_down_cloud.png"), 0, 0, 0, 0))
    , deletedImage_(Placeholder(QStringLiteral(":/Norvane/image/img_none.png"), ScaleByDpi(30)))
    , deletedFile_(Placeholder(QStringLiteral(":/Norvane/image/file_none.png"), ScaleByDpi(30)))
    , iconSize_(ScaleByDpi(30))
{
    for (int i = 0; i < 4; ++i)
        checkFrames_[i] = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check.png"), i * CheckFrameStep, 0,
                                         CheckFrameSide, CheckFrameSide);
}

int FeedFileListItemDelegate::HeaderHeight()
{
    return ScaleByDpi(35);
}

int FeedFileListItemDelegate::FileRowHeight()
{
    return ScaleByDpi(50);
}

// The width is the viewport's, so a row is as wide as the visible area; an invalid size is
// returned where RowOf finds no row.
QSize FeedFileListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    const FeedFileListItem* row = RowOf(list, index);
    if (!row)
        return QSize(-1, -1);
    return QSize(list->viewport()->width(), row->IsHeader() ? HeaderHeight() : FileRowHeight());
}

// The style decides the size and vertical place of the indicator; only its left edge is changed,
// and only for file rows.
QRect FeedFileListItemDelegate::CheckBoxRect(const QListWidget* list, const QModelIndex& index)
{
    const FeedFileListItem* row = RowOf(list, index);
    if (!row)
        return QRect();
    const QRect v = list->visualRect(index);
    QStyleOptionViewItem option;
    option.initFrom(list);
    // Set after initFrom, which fills in the list's own rectangle. Without the bottom 5 the
    // indicator centres on the painted part, not on the row with its gap: unscaled, 45 of 50 for a
    // file and 30 of 35 for the header.
    option.rect = v.adjusted(0, 0, 0, -ScaleByDpi(5));
    QRect box = list->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, list);
    if (!row->IsHeader())
        box.moveLeft(v.left() + 10);
    return box;
}

// Both buttons are measured from the right edge and so move with it. In an unscaled row spanning 0
// to 399, this one runs from 169 to 256 and the cloud button from 279 to 389.
QRect FeedFileListItemDelegate::SaveToPcRect(const QListWidget* list, const QModelIndex& index)
{
    const FeedFileListItem* row = RowOf(list, index);
    if (!row || !row->IsHeader())
        return QRect();
    const QRect v = list->visualRect(index);
    const QRect box = CheckBoxRect(list, index);
    return QRect(QPoint(v.right() - ScaleByDpi(230), box.top()), QPoint(v.right() - ScaleByDpi(143), box.bottom()));
}

QRect FeedFileListItemDelegate::SaveToCloudRect(const QListWidget* list, const QModelIndex& index)
{
    const FeedFileListItem* row = RowOf(list, index);
    if (!row || !row->IsHeader())
        return QRect();
    const QRect v = list->visualRect(index);
    const QRect box = CheckBoxRect(list, index);
    return QRect(QPoint(v.right() - ScaleByDpi(120), box.top()), QPoint(v.right() - ScaleByDpi(10), box.bottom()));
}

// With the row's left at 0 and a check box of width w, the box ends at w + 9 and this area starts
// at w + 15, so the two do not overlap. The width is the full list width, so the area runs past
// the right edge.
QRect FeedFileListItemDelegate::FileAreaRect(const QListWidget* list, const QModelIndex& index)
{
    const FeedFileListItem* row = RowOf(list, index);
    if (!row || row->IsHeader())
        return QRect();
    const QRect v = list->visualRect(index);
    const int height = ScaleByDpi(RowBoxHeight);
    // QRect's bottom is inclusive, hence the height - 1. Unscaled, a row from 0 to 49 gives 24 -
    // 22 = 2, an area from 2 to 46.
    const int top = (v.top() + v.bottom()) / 2 - (height - 1) / 2;
    return QRect(CheckBoxRect(list, index).width() + 15, top, list->width(), height);
}

// The base class is not called, so a selected or focused row looks like the others.
void FeedFileListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    const FeedFileListItem* row = RowOf(list, index);
    if (!row)
        return;
    painter->fillRect(option.rect, Qt::white);
    if (row->IsHeader())
        PaintHeader(painter, list, index, row);
    else
        PaintFile(painter, list, index, row);
}

void FeedFileListItemDelegate::PaintCheckBox(QPainter* painter, const QRect& rect, const FeedFileListItem* row) const
{
    // Whether the row can be checked is asked first, so a deleted file or a disabled header shows
    // the disabled frame whatever its check state. Frame 2 is not chosen here.
    const QPixmap& frame = !row->IsCheckable()                ? checkFrames_[3]
                           : row->checkState() == Qt::Checked ? checkFrames_[1]
                                                              : checkFrames_[0];
    painter->drawPixmap(rect, frame);
}

void FeedFileListItemDelegate::PaintHeader(QPainter* painter, const QListWidget* list, const QModelIndex& index,
                                           const FeedFileListItem* row) const
{
    const QRect r = list->visualRect(index);
    const QRect header(r.topLeft(), QSize(list->width(), ScaleByDpi(30)));
    const QRect box = CheckBoxRect(list, index);
    PaintCheckBox(painter, box, row);
    QFont font = painter->font();
    font.setPointSize(9);
    DrawTextWithFont(painter, QRect(QPoint(box.right() + 10, box.top() - 2), header.bottomRight()),
                     Qt::AlignLeft | Qt::AlignTop, FeedFileList::tr("Select All"), font, Qt::black, false, false, 0);
    PaintSaveButton(painter, list, SaveToPcRect(list, index), saveToPcIcon_, FeedFileList::tr("Save to pc"));
    PaintSaveButton(painter, list, SaveToCloudRect(list, index), saveToCloudIcon_, FeedFileList::tr("Save to cloud"));
}

void FeedFileListItemDelegate::PaintSaveButton(QPainter* painter, const QListWidget* list, const QRect& area,
                                               const QPixmap& icon, const QString& text) const
{
    // A pixmap's height is in device pixels, the area in logical ones: 32 pixels at a ratio of 2
    // are centred as 16.
    const int iconHeight = icon.isNull() ? 0 : int(icon.height() / icon.devicePixelRatio());
    painter->drawPixmap(area.left(), area.top() + (area.height() - iconHeight) / 2, icon);
    QFont font = painter->font();
    font.setPointSize(9);
    DrawTextWithFont(painter,
                     QRect(QPoint(area.left(), area.top() - 2), QPoint(area.right(), area.top() + area.bottom() - 3)),
                     Qt::AlignRight | Qt::AlignTop, text, font, Qt::black, false, false, 0);
    // The frame is drawn around the area, 9 pixels wider on each side. With the example columns of
    // SaveToPcRect the frames span 160 to 265 and 270 to 398, so they stay apart.
    const QRect button = area.adjusted(-9, -7, 9, 8);
    DrawRoundedBox(painter, BoxBorder, 1, 2, button, CursorIn(list, button) ? BoxHover : QColor());
}

void FeedFileListItemDelegate::PaintFile(QPainter* painter, const QListWidget* list, const QModelIndex& index,
                                         const FeedFileListItem* row) const
{
    const QRect r = list->visualRect(index);
    const QRect rowBox(r.topLeft(), QSize(list->width(), ScaleByDpi(RowBoxHeight)));
    const QRect box = CheckBoxRect(list, index);
    PaintCheckBox(painter, box, row);

    const file_info& file = row->File();
    // Deleted images and videos (types 2 and 3) share one placeholder and other deleted files get
    // the second; a file still held gets the icon for its name.
    const QPixmap icon = !row->IsDeleted() ? GetFileTypeIcon(file.name, false).pixmap(iconSize_, iconSize_)
                         : (file.type == 2 || file.type == 3) ? deletedImage_
                                                              : deletedFile_;
    // The rectangle has the icon's real logical size, so the name starts 6 pixels after a narrow
    // icon too.
    const QRect iconRect(QPoint(box.right() + 10, rowBox.center().y() - iconSize_ / 2),
                         QSize(icon.width(), icon.height()) / icon.devicePixelRatio());
    // The render hints are needed for the icon alone; restoring keeps them away from the text and
    // box drawn below.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(iconRect.topLeft(), icon);
    painter->restore();

    QFont nameFont = painter->font();
    nameFont.setPointSize(9);
    // The last 60 pixels are left free for the file size, which is right-aligned 10 pixels from
    // the edge.
    const QRect nameRect(QPoint(iconRect.right() + 6, rowBox.top()), QPoint(rowBox.right() - 60, rowBox.bottom()));
    // For a file row, not checkable means deleted: the item's constructor removes that flag.
    if (row->IsCheckable())
        DrawTextWithFont(painter, nameRect, Qt::AlignLeft | Qt::AlignVCenter, file.name, nameFont, Qt::black, true,
                         false, 0);
    else
        DrawTextWithFont(painter, nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                         file.name + FeedFileList::tr(" (Deleted file)"), nameFont, Qt::gray, true, false, 0);

    QFont sizeFont = painter->font();
    sizeFont.setPointSize(8);
    DrawTextWithFont(painter, rowBox.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                     FormatFileSize(file.size), sizeFont, SizeColour, false, false, 0);
    // Drawn last, so the hover colour lies over the row's contents; its alpha of 100 out of 255
    // lets them show through.
    DrawRoundedBox(painter, BoxBorder, 1, 2, rowBox, CursorIn(list, rowBox) ? BoxHover : QColor());
}
