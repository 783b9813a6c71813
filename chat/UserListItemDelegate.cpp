/*
 * Draws one member per row: a round photo with presence icon, name and department on the left, and
 * the status message in a bubble on the right. The row item supplies only the team and user
 * numbers; ItemAt fetches it, and paint looks up the rest in TeamPool and PixPool each time.
 * Painting requests no pictures; it shows the default photo until the cache holds the thumbnail.
 */
#include "UserListItemDelegate.h"

#include "UserListWidget.h"
#include "UserListWidgetItem.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/ListItemColors.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPhotoSize = 40;
constexpr int kRowHeight = 50;
// Part of the cache key, so it must equal the size RoomMenuWidget::OnListScrollStop requests.
constexpr int kThumbnailSize = 150;
const QColor kDepartment(150, 150, 150);

} // namespace

UserListItemDelegate::UserListItemDelegate(UserListWidget* list)
    : QStyledItemDelegate(list)
    , list_(list)
    , defaultPhoto_(LoadPixmapRect(QString::fromLatin1(PixPool::DefaultProfilePicture), 0, 0, 0, 0))
    , bubble_(LoadPixmapRect(QStringLiteral(":/Norvane/image/bg_state"), 0, 0, 0, 0))
{}

// Painting, the click test and the hover cursor all use this rectangle, so they agree on where the
// photo is.
QRect UserListItemDelegate::GetPhotoRect(const QRect& rowRect)
{
    return QRect(rowRect.left() + 10, rowRect.top() + 5, ScaleByDpi(kPhotoSize), ScaleByDpi(kPhotoSize));
}

UserListWidgetItem* UserListItemDelegate::ItemAt(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.widget || !index.isValid() || option.rect.isEmpty() || !list_)
        return nullptr;
    // An item of another class yields null; paint then draws nothing and sizeHint returns an
    // invalid size.
    return dynamic_cast<UserListWidgetItem*>(list_->item(index.row()));
}

QSize UserListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!ItemAt(option, index))
        return QSize(-1, -1);
    return QSize(option.rect.width(), ScaleByDpi(kRowHeight));
}

void UserListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const UserListWidgetItem* item = ItemAt(option, index);
    if (!item)
        return;
    const QRect row = option.rect;
    painter->fillRect(row, option.state & QStyle::State_Selected ? ItemHighlightColor : ItemBackgroundColor);

    const QRect photo = GetPhotoRect(row);
    PixPool* pool = PixPool::GetInstance();
    const QPixmap cached =
        pool->GetCachedPixmap(pool->GetProfileThumbKey(item->team, item->user, kThumbnailSize), true);
    // The round clip must be undone before the presence icon and the texts are drawn, or they
    // would be cut to the circle.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(photo);
    painter->setClipPath(circle);
    painter->drawPixmap(photo,
                        cached.isNull() ? defaultPhoto_ : CropPixmapToFill(cached, photo.width(), photo.height()));
    painter->restore();

    TeamPool* teams = TeamPool::GetInstance();
    const user_info* found = teams->FindUser(item->team, item->user);
    // A member the pool does not know is drawn from the pool's empty record, so the row needs no
    // null checks below.
    const user_info& member = found ? *found : teams->GetEmptyUserInfo(item->team, item->user, 0);
    DrawPresenceIcon(painter, photo, teams->GetUserPresence(item->team, item->user));

    // An x position just left of the middle. For a row from 0 to 297 it is 148 - 10 = 138: the
    // department ends there, and the bubble runs from 140 to 290.
    const int half = row.right() / 2 - 10;
    const QRect nameArea(QPoint(photo.right() + 10, row.top() + 5),
                         QPoint(photo.right() + 10 + (half - row.left()), row.top() + photo.height() - 1));
    const QRect name =
        DrawTextInRect(painter, nameArea, Qt::AlignLeft | Qt::AlignTop, member.name, 9, true, Qt::black, true, true, 0);
    DrawTextInRect(painter, QRect(QPoint(name.left(), name.bottom() + 6), QPoint(half, row.bottom())),
                   Qt::AlignLeft | Qt::AlignTop, member.department.name, 8, false, kDepartment, true, false, 0);

    if (member.message.isEmpty())
        return;
    const QRect bubble = QRect(QPoint(half, row.top()), row.bottomRight()).adjusted(2, 5, -7, -5);
    DrawSlicedPixmap(painter, bubble, bubble_, 25, 1, 20);
    // In a 50-pixel row the bubble covers y 5 to 44 and this text area y 18 to 34, 17 pixels,
    // which just takes the 16-pixel emoji.
    const QRect text = bubble.adjusted(19, 13, -13, -10);
    QFont font = painter->font();
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    painter->save();
    painter->setClipRect(text);
    DrawEmojiText(painter, text, font, Qt::black, ElideTextWithFont(font, member.message, Qt::ElideRight, text.width()),
                  16, 16);
    painter->restore();
}
