#include "RoomListItemDelegate.h"

#include "RoomListModel.h"
#include "common/session/TeamPool.h"
#include "common/widgets/CountBadge.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"
#include "settings/AlertSettingCache.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kGrey(165, 165, 165);
const QColor kSeparator(219, 219, 219);
const QColor kBadgeText(0, 168, 255);
constexpr int kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr int kEmojiSize = 16;

QFont Sized(const QFont& base, int pointSize, bool bold)
{
    QFont font = base;
    font.setPointSize(pointSize);
    font.setWeight(bold ? 75 : 50);
    return font;
}

QPixmap Whole(const char* path)
{
    return LoadPixmapRect(QString::fromLatin1(path), 0, 0, 0, 0);
}

bool IsSingleMemberRoom(const RoomInfo& room)
{
    return room.roomtype == 1 && room.users.size() == 1;
}

} // namespace

RoomListItemDelegate::RoomListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , teamLabel_(Whole(":/Norvane/image/team_label_gray.png"))
    , memberPicture_(Whole(":/Norvane/image/img_profile.png"))
    , groupPicture_(Whole(":/Norvane/image/img_profile_gruop.png"))
    , alertOff_(Whole(":/Norvane/image/icon_chat_list_alarm.png"))
    , memberBadge_(Whole(":/Norvane/image/bg_chat_list_member.png"))
{
    const QFont base = parent && parent->isWidgetType() ? static_cast<QWidget*>(parent)->font() : QApplication::font();
    titleFont_ = Sized(base, 9, true);
    messageFont_ = Sized(base, 9, false);
    smallFont_ = Sized(base, 8, false);
    badgeFont_ = Sized(base, 7, false);
}

QRect RoomListItemDelegate::AvatarRect(const QRect& rowRect)
{
    const int size = ScaleByDpi(AvatarSize);
    return QRect(rowRect.left() + 10, rowRect.top() + 10, size, size);
}

QSize RoomListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return QSize(-1, -1);
    if (option.rect.width() < 0 || option.rect.height() < 0)
        return QSize(20, 20);
    const auto* model = qobject_cast<const RoomListModel*>(index.model());
    const RoomInfo* room = model ? model->RoomAt(index) : nullptr;
    if (!room)
        return QSize(-1, -1);
    if (room->state != 0 || showExitRoom_)
        return QSize(option.rect.width(), ScaleByDpi(RowHeight));
    return QSize(0, 0);
}

void RoomListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const RoomListModel*>(index.model());
    const RoomInfo* found = index.isValid() && model ? model->RoomAt(index) : nullptr;
    if (!found || option.rect.width() < 0 || option.rect.height() < 0 || (found->state == 0 && !showExitRoom_))
        return;
    const RoomInfo& room = *found;
    const bool active = room.state != 0;
    const bool selected = option.state & QStyle::State_Selected;
    const QRect row = option.rect;

    painter->save();
    if (active)
        painter->fillRect(row, selected ? QColor(218, 240, 255) : QColor(Qt::white));
    else
        painter->fillRect(row, selected ? QColor(170, 225, 255) : QColor(240, 240, 240));

    const QRect avatar = AvatarRect(row);
    PaintAvatar(painter, avatar, room);
    if (active && IsSingleMemberRoom(room))
        DrawPresenceIcon(painter, avatar, TeamPool::GetInstance()->GetUserPresence(room.team, room.users.first()));

    RowPaint& kept = RowPaintOf(room.room);
    const QRect text(QPoint(avatar.right() + 10, row.top() + 10), QPoint(row.right() - 10, row.bottom() - 10));
    const QRect time = DrawKept(painter, kept.time, text, Qt::AlignRight | Qt::AlignTop, model->TimeTextOf(room),
                                smallFont_, kGrey, false);

    const bool group = room.roomtype != 1;
    const int members = room.users.size() + 1;
    const QPixmap badge = active && group ? MemberBadge(painter, members) : QPixmap();
    const bool alertOn = AlertSettingCache::GetInstance()->IsRoomAlertOn(room.room);
    QRect titleRect = text;
    titleRect.setRight(time.left() - 10);
    if (!alertOn)
        titleRect.setRight(titleRect.right() - (alertOff_.width() + 5));
    if (group)
        titleRect.setRight(titleRect.right() - (badge.isNull() ? 7 : badge.width() + 7));
    const QRect title =
        DrawKept(painter, kept.title, titleRect, kTopLeft, model->TitleOf(room), titleFont_, Qt::black, true);

    if (active) {
        int after = title.right();
        if (!badge.isNull()) {
            const QRect badgeRect(QPoint(title.right() + 7, title.center().y() - badge.height() / 2), badge.size());
            painter->drawPixmap(badgeRect.topLeft(), badge);
            DrawKept(painter, kept.members, badgeRect.adjusted(ScaleByDpi(18), 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::number(members), badgeFont_, kBadgeText, false);
            after = badgeRect.right();
        }
        if (!alertOn)
            painter->drawPixmap(after + 5, title.center().y() - alertOff_.height() / 2, alertOff_);
    }

    const QPoint countAt(row.right() - 40, title.bottom() + 5);
    if (!keeping_) {
        DrawCountBadge(painter, 7, countAt, room.newcount, 9);
    } else if (room.newcount > 0) {
        QPixmap& count = countBadges_[room.newcount];
        if (count.isNull())
            count = CountBadgePicture(painter->font(), 7, room.newcount, 9);
        painter->drawPixmap(countAt, count);
    }
    const QRect message(QPoint(title.left(), title.bottom() + 5),
                        QPoint(text.right() - 35, title.bottom() + 4 + ScaleByDpi(20)));
    PaintLastMessage(painter, kept, message, model->LastMessageOf(room), room.newcount > 0);
    PaintTeamLabel(painter, title, text.right(), room.team);

    // The one-pixel line under the row, filled: the same pixels as a line, without the line's path.
    painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), kSeparator);
    painter->restore();
}

QPixmap RoomListItemDelegate::MemberBadge(QPainter* painter, int members) const
{
    // One picture per member count: composing it is the dearest part of a row.
    QPixmap& badge = memberBadges_[members];
    if (badge.isNull())
        badge = DrawSmallNumberBadge(painter, memberBadge_, members, ScaleByDpi(18), ScaleByDpi(1), ScaleByDpi(8));
    return badge;
}

void RoomListItemDelegate::PaintAvatar(QPainter* painter, const QRect& avatar, const RoomInfo& room) const
{
    QPixmap picture;
    if (IsSingleMemberRoom(room)) {
        PixPool* pool = PixPool::GetInstance();
        picture = pool->GetCachedPixmap(pool->GetProfileThumbKey(room.team, room.users.first(), ThumbnailSize), true);
    }
    if (picture.isNull())
        picture = room.roomtype == 2 ? groupPicture_ : memberPicture_;
    else
        picture = CropPixmapToFill(picture, avatar.width(), avatar.height());
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(avatar);
    painter->setClipPath(circle);
    painter->drawPixmap(avatar, picture);
    painter->restore();
}

void RoomListItemDelegate::SetKeeping(bool on)
{
    keeping_ = on;
    rows_.clear();
    labels_.clear();
    countBadges_.clear();
}

RoomListItemDelegate::RowPaint& RoomListItemDelegate::RowPaintOf(quint64 room) const
{
    if (!keeping_) {
        unkept_ = RowPaint();
        return unkept_;
    }
    RowPaint* kept = rows_.object(room);
    if (!kept) {
        kept = new RowPaint;
        rows_.insert(room, kept);
    }
    return *kept;
}

bool RoomListItemDelegate::Keep(KeptText& kept, const QSize& size, int flags, const QString& text, const QFont& font,
                                bool elide) const
{
    if (kept.made && kept.text == text && kept.size == size)
        return false;
    kept.made = true;
    kept.text = text;
    kept.size = size;
    const QString shown = elide ? ElideTextWithFont(font, text, Qt::ElideRight, size.width()) : text;
    kept.shown = QStaticText(shown);
    kept.shown.setTextFormat(Qt::PlainText);
    kept.shown.prepare(QTransform(), font);
    kept.bounds = TextRectWithFont(font, QRect(QPoint(0, 0), size), flags, shown);
    return true;
}

QRect RoomListItemDelegate::DrawKept(QPainter* painter, const KeptText& kept, const QPoint& at, const QFont& font,
                                     const QColor& colour) const
{
    if (kept.text.isEmpty())
        return QRect();
    const QRect bounds = kept.bounds.translated(at);
    painter->save();
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawStaticText(bounds.topLeft(), kept.shown);
    painter->restore();
    return bounds;
}

QRect RoomListItemDelegate::DrawKept(QPainter* painter, KeptText& kept, const QRect& rect, int flags,
                                     const QString& text, const QFont& font, const QColor& colour, bool elide) const
{
    Keep(kept, rect.size(), flags, text, font, elide);
    return DrawKept(painter, kept, rect.topLeft(), font, colour);
}

void RoomListItemDelegate::PaintLastMessage(QPainter* painter, RowPaint& kept, const QRect& rect, const QString& text,
                                            bool unread) const
{
    if (!kept.messageLine || kept.message != text || kept.messageSize != rect.size() || kept.unread != unread) {
        const QFont& font = unread ? titleFont_ : messageFont_;
        const QString message = ElideTextWithFont(font, text, Qt::ElideRight, rect.width());
        kept.message = text;
        kept.messageSize = rect.size();
        kept.unread = unread;
        kept.messageLine = LayOutEmojiTextWrapped(rect.size(), font, unread ? QColor(Qt::black) : kGrey, message,
                                                  kEmojiSize, kEmojiSize);
    }
    DrawLaidOutEmojiText(painter, rect, kept.messageLine.get());
}

void RoomListItemDelegate::PaintTeamLabel(QPainter* painter, const QRect& title, int right, quint64 team) const
{
    const team_info* info = TeamPool::GetInstance()->FindTeam(team);
    if (!info)
        return;
    const int left = title.left() + 7;
    const QRect at(left, title.bottom() + 12 + ScaleByDpi(20), qMax(0, right - 20 - left), ScaleByDpi(20));
    TeamLabel unkept;
    TeamLabel& label = keeping_ ? labels_[team] : unkept;
    // The picture behind the name is made at the frame of the name's bounds.
    if (Keep(label.text, at.size(), kTopLeft, info->name, smallFont_, true))
        label.composed = ComposeSlicedPixmap(teamLabel_, ExpandRectForWindowFrame(label.text.bounds).size(), 10, 1, 10);
    const QRect bounds = label.text.bounds.translated(at.topLeft());
    painter->drawPixmap(ExpandRectForWindowFrame(bounds).topLeft(), label.composed);
    DrawKept(painter, label.text, at.topLeft(), smallFont_, kGrey);
}
