/*
 * Draws one attachment tile of an ImageAttachList and computes where its remove button lies. The
 * delegate keeps no tile data: paint fetches the row's ImageAttachListItem through the list on
 * each call, and reads the list's busy_ to decide whether the button shows. RemoveButtonRect gives
 * the place used for painting, so a mouse test that calls it agrees with what is on screen.
 */
#include "ImageAttachListItemDelegate.h"

#include "ImageAttachList.h"
#include "ImageAttachListItem.h"

#include "common/foundation/TimeFormat.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"

#include <QFileInfo>
#include <QPainter>

namespace {

const QColor HoverFill(218, 240, 255);
const QColor TileFill(240, 240, 240);
const QColor NameColour(40, 40, 40);
const QColor SizeColour(100, 100, 100);
constexpr int Margin = 8;
constexpr int TextBand = 36;

QPixmap WholePicture(const QString& path)
{
    const QPixmap picture(path);
    return ScalePixmapByDpi(picture);
}

} // namespace

ImageAttachListItemDelegate::ImageAttachListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , errorPicture_(WholePicture(QStringLiteral(":/Norvane/image/icon_chat_file_error.png")))
    , removePicture_(WholePicture(QStringLiteral(":/Norvane/image/btn_close_circle.png")))
{}

QSize ImageAttachListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.widget || !index.isValid())
        return QSize(-1, -1);
    return QSize(ScaleByDpi(ImageAttachList::TileWidth), ScaleByDpi(ImageAttachList::TileHeight));
}

// The button hangs a third of its size over the top and right edges of the inner area. For a tile
// at 0,0 and scale 1 that area ends at x 65 and starts at y 8, so an 18 pixel picture would end at
// x 71 and start at y 2.
QRect ImageAttachListItemDelegate::RemoveButtonRect(const QListWidget* list, const QModelIndex& index) const
{
    if (!list || !index.isValid())
        return QRect(0, 0, -1, -1);
    const int m = ScaleByDpi(Margin);
    const QRect inner = list->visualRect(index).adjusted(m, m, -m, -m);
    const QSize size = removePicture_.size();
    QRect r(QPoint(0, inner.top() - size.height() / 3), size);
    r.moveRight(inner.right() + size.width() / 3);
    return r;
}

void ImageAttachListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const auto* list = qobject_cast<const ImageAttachList*>(option.widget);
    const ImageAttachListItem* tile = list && index.isValid() ? list->Tile(index.row()) : nullptr;
    if (!tile)
        return;
    const QRect r = option.rect;
    painter->fillRect(r, (option.state & QStyle::State_MouseOver) ? HoverFill : TileFill);
    const int m = ScaleByDpi(Margin);
    // At scale 1 this leaves a square: 74 - 16 = 58 wide and 110 - 16 - 36 = 58 high.
    const QRect picture = r.adjusted(m, m, -m, -m - ScaleByDpi(TextBand));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A stored file without an owner gets the error picture whatever its type. An image fills the
    // square; other types are inset by 5 on each side.
    if (!tile->fileId_.isEmpty() && tile->owner_ == quint64(-1))
        painter->drawPixmap(picture, errorPicture_);
    else if (tile->type_ == 2)
        painter->drawImage(picture, tile->thumbnail_);
    else {
        const int in = ScaleByDpi(5);
        painter->drawImage(picture.adjusted(in, in, -in, -in), tile->thumbnail_);
    }
    painter->restore();
    if (!list->busy_)
        painter->drawPixmap(RemoveButtonRect(list, index), removePicture_);

    const int two = ScaleByDpi(2);
    int nameBottom = r.bottom();
    const QString name = QFileInfo(tile->path_).fileName();
    QFont font = painter->font();
    font.setPointSize(8);
    if (!name.isEmpty()) {
        const QRect nameRect(QPoint(r.left() + two, picture.bottom() + ScaleByDpi(1)),
                             QPoint(r.right() - two, r.bottom() - ScaleByDpi(17)));
        DrawTextWithFont(painter, nameRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, name, font,
                         NameColour, false, false, 0);
        nameBottom = nameRect.bottom();
    }
    const QString size = FormatFileSize(tile->size_);
    if (!size.isEmpty())
        DrawTextWithFont(painter,
                         QRect(QPoint(r.left() + two, nameBottom + ScaleByDpi(1)),
                               QPoint(r.right() - two, r.bottom() - ScaleByDpi(1))),
                         Qt::AlignHCenter | Qt::AlignTop, size, font, SizeColour, true, false, 0);
}
