/*
 * Paints a row of the who-liked list from shared pools: name and department from TeamPool, the
 * picture from PixPool's cache. Painting requests no picture; FeedLikeDetailView does that for the
 * rows in view, and until one is cached the default picture stands in.
 */
#include "FeedLikeListItemDelegate.h"

#include "FeedLikeListItem.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "directory/ProfilePainting.h"

#include <QListWidget>
#include <QPainter>

namespace {

const QColor DepartmentColour(150, 150, 150);
const QColor RowLine(230, 230, 230);
// Part of the cache key, so it must equal the size FeedLikeDetailView requests.
constexpr int ProfileThumbSize = 150;

} // namespace

QRect GetLikeItemIconRect(const QAbstractItemView* view, const QModelIndex& index)
{
    if (!view || !index.isValid())
        return QRect();
    const QRect v = view->visualRect(index);
    if (!v.isValid())
        return QRect();
    // Unscaled, the square covers 5 to 44 of a row 54 high, which leaves 9 below it.
    return QRect(v.left() + ScaleByDpi(10), v.top() + ScaleByDpi(5), ScaleByDpi(40), ScaleByDpi(40));
}

FeedLikeListItemDelegate::FeedLikeListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    // At its own size: the picture is scaled into the row's square anyway.
    defaultPicture_ = LoadPixmap(QStringLiteral(":/Norvane/image/img_profile.png"));
}

// Only the corner moves; the size stays the row's, so the rectangle reaches past the row's right
// and bottom. The text is aligned left and top, so its place depends on the corner alone.
QRect FeedLikeListItemDelegate::NameRect(const QRect& row, const QRect& picture)
{
    QRect name = row;
    name.moveTopLeft(QPoint(picture.right() + 10, picture.top() + 3));
    return name;
}

QSize FeedLikeListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.widget || !index.isValid())
        return QSize(-1, -1);
    return QSize(option.rect.width(), ScaleByDpi(54));
}

void FeedLikeListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    // For a liker's row the white fill below covers what the base class draws, selection included;
    // for any other item the base drawing is all there is.
    QStyledItemDelegate::paint(painter, option, index);
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    if (!list || !index.isValid() || !option.rect.isValid())
        return;
    const auto* row = dynamic_cast<const FeedLikeListItem*>(list->item(index.row()));
    if (!row)
        return;
    TeamPool* pool = TeamPool::GetInstance();
    // A member the pool does not know is painted from the empty record it supplies for these ids.
    const user_info* found = pool->FindUser(row->teamIndex, row->userIndex);
    const user_info& liker = found ? *found : pool->GetEmptyUserInfo(row->teamIndex, row->userIndex, false);

    const QRect r = option.rect;
    painter->fillRect(r, Qt::white);
    const QRect picture = GetLikeItemIconRect(list, index);
    PixPool* pictures = PixPool::GetInstance();
    const QPixmap cached =
        pictures->GetCachedPixmap(pictures->GetProfileThumbKey(row->teamIndex, row->userIndex, ProfileThumbSize), true);
    DrawRoundPicture(painter, picture, cached.isNull() ? defaultPicture_ : cached);

    QFont font = painter->font();
    font.setPointSize(9);
    font.setWeight(QFont::Bold);
    DrawTextWithFont(painter, NameRect(r, picture), Qt::AlignLeft | Qt::AlignTop, liker.name, font, Qt::black, false,
                     false, 0);
    font.setWeight(QFont::Normal);
    // The move below replaces the top edge, so this adjustment only takes 10 pixels off the
    // height.
    QRect department = r.adjusted(0, 5, 0, -5);
    department.moveTopLeft(QPoint(picture.right() + 10, picture.top() + ScaleByDpi(20)));
    DrawTextWithFont(painter, department, Qt::AlignLeft | Qt::AlignTop, liker.department.name, font, DepartmentColour,
                     false, false, 0);
    painter->setPen(RowLine);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
}
