#include "FeedGroupListItemDelegate.h"

#include "FeedGroupListItem.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QCursor>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kSelectionBlue(0, 168, 255);
const QColor kSeparator(219, 219, 219);

QString ListText(const char* text)
{
    return QCoreApplication::translate("FeedGroupListWidget", text);
}

QSize LogicalSize(const QPixmap& pixmap)
{
    const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    return QSize(int(pixmap.width() / ratio), int(pixmap.height() / ratio));
}

// Top of an image of height h centred on the row.
int CentredTop(const QRect& row, int height)
{
    return (row.top() + row.bottom()) / 2 - (height - 1) / 2;
}

QRect CentredAt(const QRect& row, int left, const QSize& size)
{
    if (!row.isValid())
        return QRect(0, 0, -1, -1);
    return QRect(left, CentredTop(row, size.height()), size.width(), size.height());
}

bool IsHover(const QStyleOptionViewItem& option)
{
    return option.state & QStyle::State_MouseOver;
}

void DrawSeparator(QPainter* painter, int y, const QRect& row)
{
    painter->save();
    painter->setPen(kSeparator);
    painter->drawLine(row.left(), y, row.right(), y);
    painter->restore();
}

// Text from left up to right (both included) over the row's height.
QRect Span(const QRect& row, int left, int right)
{
    return QRect(QPoint(left, row.top()), QPoint(right, row.bottom()));
}

} // namespace

FeedGroupListItemDelegate::FeedGroupListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , starOn_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_fav_list_on_off.png"), 0, 0, 12, 12))
    , starOff_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_fav_list_on_off.png"), 13, 0, 12, 12))
    , defaultCover_(LoadPixmapRect(QStringLiteral(":/Norvane/image/cover_01.png"), 0, 0, 0, 0))
    , foldOpen_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_open_close.png"), 0, 0, 11, 10))
    , foldClosed_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_open_close.png"), 12, 0, 11, 10))
    , teamLabel_(LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_gray.png"), 0, 0, 0, 0))
    , teamArrow_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_arrow_right.png"), 0, 0, 0, 0))
{}

void FeedGroupListItemDelegate::SetSelection(quint64 team, quint64 feedGroup)
{
    selectedTeam_ = team;
    selectedFeedGroup_ = feedGroup;
}

QRect FeedGroupListItemDelegate::ExpandIconRect(const QRect& row) const
{
    return CentredAt(row, row.left() + 10, LogicalSize(foldOpen_));
}

QRect FeedGroupListItemDelegate::FavoriteIconRect(const QRect& row) const
{
    return CentredAt(row, row.right() - 21, LogicalSize(starOff_));
}

QRect FeedGroupListItemDelegate::CoverRect(const QRect& row) const
{
    if (!row.isValid())
        return QRect(0, 0, -1, -1);
    return QRect(row.left() + 10, (row.top() + row.bottom()) / 2 - 10, ScaleByDpi(20), ScaleByDpi(20));
}

QRect FeedGroupListItemDelegate::TeamArrowRect(const QRect& row) const
{
    const QSize arrow = LogicalSize(teamArrow_);
    return CentredAt(row, row.right() - arrow.width() - 10, arrow);
}

QRect FeedGroupListItemDelegate::EditOrderRect(const QRect& row) const
{
    if (!row.isValid())
        return QRect(0, 0, -1, -1);
    const QRect box = TextRect(9, true, row, Qt::AlignCenter, ListText("Edit order"));
    const int right = row.right() - 11;
    const int top = (row.top() + row.bottom()) / 2 - box.height() / 2;
    return QRect(right - box.width() + 1, top, box.width(), box.height());
}

QSize FeedGroupListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    const auto* item =
        list && index.isValid() ? dynamic_cast<const FeedGroupListItem*>(list->item(index.row())) : nullptr;
    if (!item)
        return QSize(-1, -1);
    const bool header =
        item->Kind() == FeedGroupRowKind::TeamRow || item->Kind() == FeedGroupRowKind::FavoritesHeaderRow;
    return QSize(list->viewport()->width() - 1, ScaleByDpi(header ? 40 : 30));
}

void FeedGroupListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(option.widget);
    const auto* item =
        list && index.isValid() ? dynamic_cast<const FeedGroupListItem*>(list->item(index.row())) : nullptr;
    if (!item)
        return;
    const QRect& r = option.rect;
    painter->fillRect(r, IsHover(option) ? QColor(218, 240, 255) : QColor(Qt::white));
    if (!list->indexAt(QPoint(r.left(), r.bottom() + r.height() / 2)).isValid())
        DrawSeparator(painter, r.bottom(), r);
    if (index.row() != 0 &&
        (item->Kind() == FeedGroupRowKind::TeamRow || item->Kind() == FeedGroupRowKind::FavoritesHeaderRow))
        DrawSeparator(painter, r.top(), r);

    switch (item->Kind()) {
    case FeedGroupRowKind::TeamRow:
        PaintTeamRow(painter, option, *item);
        break;
    case FeedGroupRowKind::NoGroupRow:
        DrawTextInRect(painter, r.adjusted(40, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ListText("No feed group."),
                       9, false, QColor(75, 75, 75), false, false, 0);
        break;
    case FeedGroupRowKind::GroupRow:
        PaintGroupRow(painter, option, index, *item);
        break;
    case FeedGroupRowKind::FavoriteRow:
        PaintFavoriteRow(painter, option, index, *item);
        break;
    case FeedGroupRowKind::FavoritesHeaderRow:
        PaintFavoritesHeader(painter, option, *item);
        break;
    }
}

void FeedGroupListItemDelegate::PaintTeamRow(QPainter* painter, const QStyleOptionViewItem& option,
                                             const FeedGroupListItem& item) const
{
    const QRect& r = option.rect;
    painter->drawPixmap(ExpandIconRect(r).topLeft(), item.expanded ? foldOpen_ : foldClosed_);
    const int iconWidth = LogicalSize(foldOpen_).width();
    const int arrowSpace = IsHover(option) ? LogicalSize(teamArrow_).width() + 5 : 0;
    const QColor colour = item.Info().team == selectedTeam_ ? kSelectionBlue : QColor(Qt::black);
    DrawTextInRect(painter, r.adjusted(iconWidth + 20, 0, -10 - arrowSpace, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   item.Info().groupname, 10, true, colour, true, false, 0);
    if (IsHover(option))
        painter->drawPixmap(TeamArrowRect(r).topLeft(), teamArrow_);
}

void FeedGroupListItemDelegate::PaintGroupRow(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index, const FeedGroupListItem& item) const
{
    const QRect& r = option.rect;
    PaintCover(painter, r, index);
    const int starSpace = IsHover(option) ? LogicalSize(starOff_).width() : 0;
    PaintGroupName(painter, Span(r, CoverRect(r).right() + 10, r.right() - 10 - starSpace), item);
    if (IsHover(option))
        PaintStar(painter, r, item);
}

void FeedGroupListItemDelegate::PaintFavoriteRow(QPainter* painter, const QStyleOptionViewItem& option,
                                                 const QModelIndex& index, const FeedGroupListItem& item) const
{
    const QRect& r = option.rect;
    PaintCover(painter, r, index);
    const QRect textArea = Span(r, CoverRect(r).right() + 10, r.right() - 10);
    const auto* list = static_cast<const QListWidget*>(option.widget);
    int nameRight = textArea.right();
    if (r.contains(list->viewport()->mapFromGlobal(QCursor::pos()))) {
        PaintStar(painter, r, item);
        nameRight = FavoriteIconRect(r).left() - 10;
    } else {
        const QRect labelArea = Span(r, textArea.right() - textArea.width() / 3, textArea.right());
        const QRect label = PaintTeamLabel(painter, labelArea, item.Info().team);
        if (label.isValid())
            nameRight = label.left() - 10;
    }
    PaintGroupName(painter, Span(r, textArea.left(), nameRight), item);
}

QRect FeedGroupListItemDelegate::PaintTeamLabel(QPainter* painter, const QRect& area, quint64 team) const
{
    const team_info* info = TeamPool::GetInstance() ? TeamPool::GetInstance()->FindTeam(team) : nullptr;
    const QString name = info ? ElideText(8, false, info->name, Qt::ElideRight, area.width()) : QString();
    if (name.isEmpty())
        return QRect();
    const int flags = Qt::AlignRight | Qt::AlignVCenter;
    const QRect measured = TextRect(8, false, area, flags, name);
    DrawSlicedPixmap(painter, ExpandRectForWindowFrame(measured), teamLabel_, ScaleByDpi(10), ScaleByDpi(1),
                     ScaleByDpi(10));
    return DrawTextInRect(painter, area, flags, name, 8, false, QColor(150, 150, 150), true, true, 0);
}

void FeedGroupListItemDelegate::PaintFavoritesHeader(QPainter* painter, const QStyleOptionViewItem& option,
                                                     const FeedGroupListItem& item) const
{
    const QRect& r = option.rect;
    painter->drawPixmap(ExpandIconRect(r).topLeft(), item.expanded ? foldOpen_ : foldClosed_);
    const int iconWidth = LogicalSize(foldOpen_).width();
    DrawTextInRect(painter, r.adjusted(iconWidth + 20, 0, -(10 + iconWidth), 0), Qt::AlignLeft | Qt::AlignVCenter,
                   ListText("Favorites"), 10, true, QColor(Qt::black), true, false, 0);
    if (IsHover(option))
        DrawTextInRect(painter, EditOrderRect(r), Qt::AlignCenter, ListText("Edit order"), 9, true,
                       QColor(165, 165, 165), false, false, 0);
}

void FeedGroupListItemDelegate::PaintCover(QPainter* painter, const QRect& row, const QModelIndex& index) const
{
    const QRect cover = CoverRect(row);
    const QString key = index.data(FeedGroupListItem::CoverKeyRole).toString();
    QPixmap picture;
    if (!key.isEmpty() && PixPool::GetInstance())
        picture = PixPool::GetInstance()->GetCachedPixmap(key, true);
    picture = picture.isNull() ? defaultCover_ : picture;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(cover);
    painter->setClipPath(clip);
    painter->drawPixmap(cover, CropPixmapToFill(picture, cover.width(), cover.height()));
    painter->restore();
}

void FeedGroupListItemDelegate::PaintGroupName(QPainter* painter, const QRect& rect,
                                               const FeedGroupListItem& item) const
{
    const QColor colour = item.Info().feedgroup == selectedFeedGroup_ ? kSelectionBlue : QColor(Qt::black);
    DrawTextInRect(painter, rect, Qt::AlignLeft | Qt::AlignVCenter, item.Info().groupname, 9, false, colour, true,
                   false, 0);
}

void FeedGroupListItemDelegate::PaintStar(QPainter* painter, const QRect& row, const FeedGroupListItem& item) const
{
    painter->drawPixmap(FavoriteIconRect(row).topLeft(), item.Info().star ? starOn_ : starOff_);
}
