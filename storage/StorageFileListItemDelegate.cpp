/*
 * Paints the shared-files list in both of its forms: a row of five columns in list mode and a card
 * in icon mode. paint checks that the view, its model and the file record exist, then passes on to
 * PaintRow or PaintCard, which rely on those checks. Rows take their column edges from the view's
 * header, and texts and icons come from the model through sibling indexes. Files whose owner is
 * kAllOnesId get the view's missing-file pictures in place of their own.
 */
#include "StorageFileListItemDelegate.h"

#include "StorageFileListHeaderView.h"
#include "StorageFileListView.h"
#include "StorageFileModel.h"

#include "common/foundation/TimeFormat.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kNameColour(26, 26, 26);
const QColor kDetailColour(165, 165, 165);
const QColor kIconBackground(240, 240, 240);
const QColor kSelectedFill(230, 245, 253);

const StorageFileListView* ViewOf(const QStyleOptionViewItem& option)
{
    // Null for any other kind of widget; sizeHint and paint both stop on that.
    return qobject_cast<const StorageFileListView*>(option.widget);
}

// The icon's first pixmap, or a null one when it has no size.
QPixmap FirstPixmap(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QPixmap() : icon.pixmap(sizes.first());
}

bool IsMedia(const file_info& file)
{
    // Types 2 and 3 are drawn from a picture; type 3 also carries the video mark.
    return file.type == 2 || file.type == 3;
}

} // namespace

StorageFileListItemDelegate::StorageFileListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , leftInset_(ScaleByDpi(10))
    , fileIconSize_(ScaleByDpi(40))
    , memberPictureSize_(ScaleByDpi(35))
{}

QSize StorageFileListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const StorageFileListView* view = ViewOf(option);
    if (!view || !index.isValid())
        return QSize(-1, -1);
    // A card has a fixed size on both sides. A row fixes just its height, since the header decides
    // how wide its cells are.
    if (view->viewMode() == QListView::IconMode)
        return QSize(ScaleByDpi(190), ScaleByDpi(190));
    return QSize(-1, ScaleByDpi(60));
}

int StorageFileListItemDelegate::SizeColumnWidth(const QFont& font)
{
    // Below 1 KB the text is widest: "1023.00bytes".
    return QFontMetrics(font).horizontalAdvance(FormatFileSize(1023)) + SizeRightInset + 2 * SizeMargin + 1;
}

void StorageFileListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const StorageFileListView* view = ViewOf(option);
    // A row whose record has no id is left unpainted, so the painting below can count on a real
    // file.
    if (!view || !index.isValid() || !view->GetFileModel() ||
        view->GetFileModel()->GetFileInfo(index.row()).id.isEmpty())
        return;
    if (view->viewMode() == QListView::IconMode)
        PaintCard(painter, option, index, view);
    else
        PaintRow(painter, option, index, view);
}

void StorageFileListItemDelegate::PaintRow(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index, const StorageFileListView* view) const
{
    const file_info file = view->GetFileModel()->GetFileInfo(index.row());
    const StorageFileListHeaderView* header = view->GetHeader();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = option.state & QStyle::State_HasFocus;
    // Selection and focus are told apart by strength: both together give the full fill, selection
    // alone the same colour at alpha 180, and focus alone a faint grey.
    if (selected && focused)
        painter->fillRect(r, kSelectedFill);
    else if (selected)
        painter->fillRect(r, QColor(230, 245, 253, 180));
    else if (focused)
        painter->fillRect(r, QColor(0, 0, 0, 10));
    // Without a header every column gets the same rectangle of negative size that GetColumnRect
    // returns for an unknown column.
    const auto column = [&](int c) { return header ? header->GetColumnRect(r, c) : QRect(0, 0, -1, -1); };

    // Column 0: the icon or thumbnail and the name.
    const QRect c0 = column(StorageFileModel::NameColumn);
    // With the column at x 0 and no scaling, the icon covers 10 to 49 and the name starts at 59.
    const QRect icon(c0.left() + leftInset_, (c0.top() + c0.bottom()) / 2 - fileIconSize_ / 2, fileIconSize_,
                     fileIconSize_);
    // A list view hands over a single index per row, so the other columns are reached as siblings
    // of it.
    const QIcon decoration =
        index.sibling(index.row(), StorageFileModel::NameColumn).data(Qt::DecorationRole).value<QIcon>();
    // This test comes before the media test so that a missing video gets neither its thumbnail nor
    // the video mark.
    if (file.owner == kAllOnesId) {
        painter->drawPixmap(icon, IsMedia(file) ? view->MissingImageSmall() : view->MissingFileSmall());
    } else if (IsMedia(file)) {
        QPixmap picture = FirstPixmap(decoration);
        if (picture.isNull())
            picture = view->CardPlaceholder();
        // The background goes down first and shows through where the picture is transparent.
        painter->fillRect(icon, kIconBackground);
        painter->drawPixmap(icon, CropPixmapToFill(picture, icon.width(), icon.height()));
        if (file.type == 3)
            DrawVideoMark(painter, icon, icon.width() / 2, icon.height() / 2);
    } else {
        decoration.paint(painter, icon, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    const QRect nameRect(QPoint(icon.right() + 10, r.top()), QPoint(c0.right(), r.bottom()));
    DrawTextWithFont(painter, nameRect, Qt::AlignLeft | Qt::AlignVCenter, file.name, painter->font(), kNameColour, true,
                     false, 5);

    // Column 1: the post number, bold while the pointer is on it.
    const QMargins postMargins = StorageFileListView::PostNumberMargins();
    // The same margins serve the drawing and the pointer test below, so the number turns bold
    // exactly where its text lies.
    const QRect c1 = column(StorageFileModel::FeedColumn)
                         .adjusted(postMargins.left(), postMargins.top(), -postMargins.right(), -postMargins.bottom());
    const QString post = index.sibling(index.row(), StorageFileModel::FeedColumn).data().toString();
    if (!post.isEmpty()) {
        QFont font = painter->font();
        // The pointer is read anew at each paint and turned into viewport coordinates. The weight
        // therefore changes only when the row is repainted, which the delegate does not ask for
        // itself.
        const QPoint cursor = view->viewport()->mapFromGlobal(QCursor::pos());
        if (file.feed != 0 && view->IsOverColumnText(index, StorageFileModel::FeedColumn, postMargins,
                                                     Qt::AlignLeft | Qt::AlignVCenter, cursor))
            font.setWeight(75);
        DrawTextWithFont(painter, c1, Qt::AlignLeft | Qt::AlignVCenter, post, font, kDetailColour, true, false, 0);
    }

    // Column 2: the owner's round picture and name.
    const QRect c2 = column(StorageFileModel::OwnerColumn);
    // In a row from y 0 to 59 the middle is 29, so a 35-pixel picture covers 12 to 46.
    const QRect circle(c2.left() + leftInset_, (c2.top() + c2.bottom()) / 2 - memberPictureSize_ / 2,
                       memberPictureSize_, memberPictureSize_);
    const QPixmap member =
        FirstPixmap(index.sibling(index.row(), StorageFileModel::OwnerColumn).data(Qt::DecorationRole).value<QIcon>());
    // A hidden column has width 0 but still a left edge; without the width test its picture would
    // be drawn over the next column.
    if (!member.isNull() && c2.width() > 0) {
        // The saved state takes back the round clip, which would otherwise cut off the texts that
        // follow.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addEllipse(circle);
        painter->setClipPath(clip);
        painter->drawPixmap(circle, CropPixmapToFill(member, circle.width(), circle.height()));
        painter->restore();
    }
    const QString owner = file.owner == kAllOnesId
                              ? QStringLiteral("-")
                              : index.sibling(index.row(), StorageFileModel::OwnerColumn).data().toString();
    DrawTextWithFont(painter, QRect(QPoint(circle.right() + 5, c2.top()), c2.bottomRight()),
                     Qt::AlignLeft | Qt::AlignVCenter, owner, painter->font(), kDetailColour, true, false, 5);

    // Columns 3 and 4: the date and the size.
    DrawTextWithFont(painter, column(StorageFileModel::DateColumn).adjusted(10, 0, -10, 0),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     index.sibling(index.row(), StorageFileModel::DateColumn).data().toString(), painter->font(),
                     kDetailColour, true, false, 0);
    // The size is right-aligned, unlike the other texts, so the units line up at the column's end;
    // the inset keeps them off the view's edge.
    DrawTextWithFont(painter, column(StorageFileModel::SizeColumn).adjusted(0, 0, -SizeRightInset, 0),
                     Qt::AlignRight | Qt::AlignVCenter,
                     index.sibling(index.row(), StorageFileModel::SizeColumn).data().toString(), painter->font(),
                     kDetailColour, true, false, SizeMargin);
}

// Builds the card from back to front: shadow, box, name, picture, video mark and border. At a
// scale of 1 the picture area is 135 pixels high with the name beneath it.
void StorageFileListItemDelegate::PaintCard(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index, const StorageFileListView* view) const
{
    const file_info file = view->GetFileModel()->GetFileInfo(index.row());
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = option.state & QStyle::State_HasFocus;

    if (selected) {
        // A soft shadow: only the strip below the card stays visible.
        const QRect shadow = r.adjusted(5, 5, -5, 0);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(shadow, 5, 5);
        painter->setClipPath(clip);
        // In a 190-pixel cell starting at y 0 the gradient runs from 179 to 189 and the card ends
        // at 184, so just its lighter half, 185 to 189, is seen.
        QLinearGradient gradient(QPointF(shadow.center().x(), r.bottom() - 10),
                                 QPointF(shadow.center().x(), r.bottom()));
        gradient.setColorAt(0, Qt::darkGray);
        gradient.setColorAt(1, QColor(248, 248, 248));
        painter->fillRect(shadow, gradient);
        painter->restore();
    }
    const QRect k = r.adjusted(5, 5, -5, -5);
    DrawRoundedBox(painter, QColor(228, 228, 228), 1, 2, k, selected ? kSelectedFill : QColor(Qt::white));
    DrawTextWithFont(painter,
                     QRect(QPoint(k.left() + 20, k.top() + ScaleByDpi(135)), QPoint(k.right() - 20, k.bottom())),
                     Qt::AlignCenter, file.name, painter->font(), kNameColour, true, false, 0);

    // For a card whose top is at 5 the picture area covers y 5 to 139 and the name starts at 140;
    // the -1 keeps the two from overlapping.
    const QRect a(QPoint(k.left(), k.top()), QPoint(k.right(), k.top() + ScaleByDpi(135) - 1));
    // One pixel is left free at the left, top and right for the card's border; the lower side
    // needs none, as the card goes on below it.
    const QRect inner = a.adjusted(1, 1, -1, 0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The radius matches that of the card's box, so the picture does not stick out at the rounded
    // corners.
    clip.addRoundedRect(a, 2, 2);
    painter->setClipPath(clip);
    painter->fillRect(inner, kIconBackground);
    QIcon icon = index.sibling(index.row(), StorageFileModel::NameColumn).data(Qt::DecorationRole).value<QIcon>();
    // Replacing the icon here lets the missing-file pictures pass through the same sizing and
    // centring as real ones.
    if (file.owner == kAllOnesId)
        icon = QIcon(IsMedia(file) ? view->MissingImage() : view->MissingFile());
    if (icon.isNull())
        icon = QIcon(view->CardPlaceholder());
    // Centred and never enlarged past its own size.
    const QPixmap picture = FirstPixmap(icon);
    // The size is worked out in logical pixels. A 300 by 200 pixmap at ratio 2 counts as 150 by
    // 100 and fits an area of 178 by 134 as it is; one of 600 by 300 at ratio 1 is scaled down to
    // 178 by 89.
    QSize size = picture.size() / std::max<qreal>(1.0, picture.devicePixelRatio());
    if (size.width() > inner.width() || size.height() > inner.height())
        size.scale(inner.size(), Qt::KeepAspectRatio);
    QRect place(QPoint(0, 0), size);
    place.moveCenter(inner.center());
    icon.paint(painter, place, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter->restore();
    if (file.type == 3 && file.owner != kAllOnesId)
        DrawVideoMark(painter, inner, 0, 0);

    // Selection outranks focus: a selected card has a blue border, full with focus and at alpha
    // 150 without, while focus alone darkens the grey.
    QColor border(228, 228, 228);
    if (selected)
        border = QColor(0, 168, 255, focused ? 255 : 150);
    else if (focused)
        border = QColor(180, 180, 180);
    // The border is drawn a second time, after the picture, so that its state colour lies on top
    // of the card's contents.
    DrawRoundedBox(painter, border, 1, 2, k, QColor());
}
