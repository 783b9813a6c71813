#include "FeedGroupOrderingListItemDelegate.h"

#include "FeedGroupOrderingListItem.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QListWidget>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kCoverSize = 20;
constexpr int kRowHeight = 40;
constexpr int kThumbSize = 720;
const QColor kHoverFill(218, 240, 255);
const QColor kGridLine(219, 219, 219);
const QColor kTeamText(150, 150, 150);

} // namespace

FeedGroupOrderingListItemDelegate::FeedGroupOrderingListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , defaultCover_(LoadPixmapRect(QStringLiteral(":/Norvane/image/cover_01.png"), 0, 0, 0, 0))
    , teamLabel_(LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_gray.png"), 0, 0, 0, 0))
    , dragNormal_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_fav_drag.png"), 0, 0, 20, 20))
    , dragHover_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_fav_drag.png"), 21, 0, 20, 20))
    , dragSelected_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_fav_drag.png"), 42, 0, 20, 20))
{}

FeedGroupOrderingListItem* FeedGroupOrderingListItemDelegate::RowItem(const QStyleOptionViewItem& option,
                                                                      const QModelIndex& index)
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    if (!list || !index.isValid())
        return nullptr;
    return dynamic_cast<FeedGroupOrderingListItem*>(list->item(index.row()));
}

QRect FeedGroupOrderingListItemDelegate::GetCoverRect(const QRect& row)
{
    const int side = ScaleByDpi(kCoverSize);
    return QRect(row.left() + 10, (row.top() + row.bottom()) / 2 - side / 2, side, side);
}

void FeedGroupOrderingListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    const QRect& row = option.rect;
    if (!qobject_cast<const QListWidget*>(option.widget) || row.right() < row.left() || row.bottom() < row.top())
        return;
    const FeedGroupOrderingListItem* item = RowItem(option, index);
    if (!item)
        return;
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillRect(row, hovered ? kHoverFill : QColor(Qt::white));

    const team_info* team = TeamPool::GetInstance()->FindTeam(item->Info().team);
    const QString teamName = team ? team->name : QString();

    const QRect cover = GetCoverRect(row);
    PaintCover(painter, cover, item);

    const int left = cover.right() + 10;
    const int right = row.right() - 30 - dragNormal_.width();
    const int free = right - left;
    const QRect nameRect(QPoint(left, row.top()), QPoint(left + (2 * free + 2) / 3 - 10, row.bottom()));
    const QRect teamRect(QPoint(right - (free + 1) / 3, row.top()), QPoint(right, row.bottom()));
    DrawTextInRect(painter, nameRect, Qt::AlignLeft | Qt::AlignVCenter, item->Info().groupname, 9, false, Qt::black,
                   true, false, 0);
    PaintTeamLabel(painter, teamRect, teamName);

    const QPixmap& handle = (option.state & QStyle::State_Selected) ? dragSelected_
                            : hovered                               ? dragHover_
                                                                    : dragNormal_;
    painter->drawPixmap(row.right() - handle.width() - 10, (row.top() + row.bottom()) / 2 - handle.width() / 2, handle);
    PaintGrid(painter, row, index.row() == 0);
}

// Covers come only from the picture pool: the dialog never downloads them.
void FeedGroupOrderingListItemDelegate::PaintCover(QPainter* painter, const QRect& cover,
                                                   const FeedGroupOrderingListItem* item) const
{
    const thumbnail_info& thumb = item->Info().thumbnail;
    const QString key = PixPool::MakeThumbUrl(thumb.host, thumb.path, thumb.width, thumb.height, kThumbSize);
    const QPixmap cached = key.isEmpty() ? QPixmap() : PixPool::GetInstance()->GetCachedPixmap(key, true);
    const QPixmap picture = cached.isNull()
                                ? defaultCover_.scaled(cover.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                : CropPixmapToFill(cached, cover.width(), cover.height());
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, true);
    QPainterPath circle;
    circle.addEllipse(cover);
    painter->setClipPath(circle);
    painter->drawPixmap(cover, picture);
    painter->restore();
}

// The grey label grows and shrinks with the (elided) team name, right-aligned in its third of the row.
void FeedGroupOrderingListItemDelegate::PaintTeamLabel(QPainter* painter, const QRect& rect, const QString& team) const
{
    const QString elided = ElideText(8, false, team, Qt::ElideRight, rect.width());
    const QRect text = TextRect(8, false, rect, Qt::AlignRight | Qt::AlignVCenter, elided);
    DrawSlicedPixmap(painter, ExpandRectForWindowFrame(text), teamLabel_, 10, 1, 10);
    DrawTextInRect(painter, rect, Qt::AlignRight | Qt::AlignVCenter, elided, 8, false, kTeamText, true, false, 0);
}

void FeedGroupOrderingListItemDelegate::PaintGrid(QPainter* painter, const QRect& row, bool first) const
{
    painter->save();
    painter->setPen(QPen(kGridLine, 1));
    if (first)
        painter->drawLine(row.topLeft(), row.topRight());
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    painter->drawLine(row.topLeft(), row.bottomLeft());
    painter->drawLine(row.topRight(), row.bottomRight());
    painter->restore();
}

QSize FeedGroupOrderingListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    if (!list || !index.isValid())
        return QSize(-1, -1);
    if (option.rect.right() < option.rect.left() || option.rect.bottom() < option.rect.top())
        return QSize(20, 20);
    if (!RowItem(option, index))
        return QSize(-1, -1);
    return QSize(list->viewport()->width(), ScaleByDpi(kRowHeight));
}
