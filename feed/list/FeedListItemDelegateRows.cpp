/*
 * Draws the loading footer and the page headers directly into the row's visual rectangle. A header
 * paints its background first, then its texts, where a measured rectangle often fixes the place of
 * the next text, and buttons last so that they lie on top. Button places come from the geometry
 * functions, which also decide whether a button exists at all. Names and counts are read anew from
 * the pool or the model at each paint.
 */
#include "FeedListItemDelegate.h"

#include "FeedListItemDelegateImages.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/TextMeasure.h"

#include <QAbstractItemView>
#include <QPainter>

// The rows that are not posts: the loading footer and the headers of the member, group and team pages.

namespace {

const QColor kHeaderBlue(0, 168, 255);
const QColor kFooterGrey(240, 240, 240);

constexpr int kCentreTop = Qt::AlignHCenter | Qt::AlignTop;
constexpr int kLeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr int kLeftBottom = Qt::AlignLeft | Qt::AlignBottom;

QRect Span(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The blue band with the team cover at its right end.
void PaintBlueBand(QPainter* painter, const QRect& r, const QPixmap& cover)
{
    painter->fillRect(r, kHeaderBlue);
    // The cover is scaled into the last 161 pixels of the band, both edges included, at the full
    // height of the row.
    painter->drawPixmap(Span(r.right() - 160, r.top(), r.right(), r.bottom()), cover);
}

QString MembersText(quint32 count)
{
    // Calls the delegate's tr by name, as a free function has none of its own; the word is thus
    // looked up in the delegate's translation context.
    return QStringLiteral("%0%1").arg(count).arg(FeedListItemDelegate::tr("members"));
}

} // namespace

void FeedListItemDelegate::PaintButton(QPainter* painter, const QRect& rect, const QPixmap& normal,
                                       const QPixmap& hover, bool hovered) const
{
    // An empty rectangle stands for a button that is not offered, so callers pass the result of
    // the geometry function unchecked. The picture is drawn unscaled at the top left corner.
    if (rect.isValid())
        painter->drawPixmap(rect.topLeft(), hovered && rect.contains(CursorInView()) ? hover : normal);
}

void FeedListItemDelegate::PaintFooter(QPainter* painter, const QRect& r) const
{
    painter->fillRect(r, kFooterGrey);
    const FeedListModel* model = Model();
    // Once the end of the feed is reached, the grey band stays empty; otherwise the loading
    // picture is centred in it.
    if (model && model->noMoreFlag)
        return;
    const QPixmap& loading = images_->loading;
    painter->drawPixmap((r.left() + r.right()) / 2 - loading.width() / 2,
                        (r.top() + r.bottom()) / 2 - loading.height() / 2, loading);
}

void FeedListItemDelegate::PaintMemberHeader(QPainter* painter, const QRect& r, const Feed& feed) const
{
    PaintBlueBand(painter, r, images_->teamCover);
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* member = pool->FindUser(feed.team, feed.user);
    if (!member)
        member = &pool->GetEmptyUserInfo(feed.team, feed.user, 0);
    // The name starts 20 above the middle, and the rectangle returned by the draw puts the address
    // 10 below it. In a row from 0 to 199 the middle is 99, so the name starts at 79.
    const QRect name = DrawTextWithFont(painter, Span(r.left(), (r.top() + r.bottom()) / 2 - 20, r.right(), r.bottom()),
                                        kCentreTop, member->name, bold13_, Qt::white, false, true, 0);
    DrawTextWithFont(painter, Span(r.left(), name.bottom() + 10, r.right(), r.bottom()), kCentreTop, member->email,
                     bold9_, Qt::white, false, false, 0);
}

void FeedListItemDelegate::PaintGroupHeader(QPainter* painter, const QRect& r, const QModelIndex& index,
                                            bool hovered) const
{
    const FeedListModel::GroupInfo& group = Model()->GetGroupInfo();
    const thumbnail_info& thumb = group.info.thumbnail;
    QPixmap cover = PixPool::GetInstance()->GetCachedPixmap(
        PixPool::MakeThumbUrl(thumb.host, thumb.path, thumb.width, thumb.height, 720), true);
    // Used as long as the cache has no cover for this group.
    if (cover.isNull())
        cover = images_->defaultCover;
    // Fitted to the row's width, after which a slice 200 high is cut around the middle. A cover of
    // 1600 by 900 in a row 800 wide becomes 800 by 450, its middle is 225, and the slice runs from
    // 125 to 324.
    const QPixmap scaled = cover.scaledToWidth(r.width(), Qt::SmoothTransformation);
    const int middle = scaled.height() / 2;
    painter->drawPixmap(r, scaled, QRect(0, middle - 100, scaled.width(), 200));
    // A translucent black veil keeps the white texts readable on a bright cover; it has to lie
    // between the cover and the texts.
    painter->fillRect(r, QColor(0, 0, 0, 100));

    // The texts are built from the bottom up: the name stands 20 above the lower edge, and the
    // team label is placed by the name's measured top. The 170 pixels at the right stay clear for
    // the member count.
    const QRect nameArea = Span(r.left() + 20, r.top(), r.right() - 170, r.bottom() - 20);
    const QString name = ElideTextWithFont(bold13_, group.info.groupname, Qt::ElideRight, nameArea.width());
    const QRect nameRect = TextRectWithFont(bold13_, nameArea, kLeftBottom, name);
    DrawTextWithFont(painter, nameRect, kLeftTop, name, bold13_, Qt::white, true, false, 0);

    const QString teamName = TeamPool::GetInstance()->GetTeamName(group.info.team);
    if (!teamName.isEmpty()) {
        // The plate reaches 8 pixels left of its text, so an indent of 18 makes it start 10 right
        // of the name's edge. An empty team name gets neither text nor plate.
        const QRect area = Span(nameRect.left() + 18, r.top(), r.right() - 110, nameRect.top() - 2);
        const QString elided = ElideTextWithFont(small8_, teamName, Qt::ElideRight, area.width());
        const QRect teamRect = TextRectWithFont(small8_, area, kLeftBottom, elided);
        DrawSlicedPixmap(painter, teamRect.adjusted(-8, -3, 9, 4), images_->whiteLabel, 10, 1, 10);
        DrawTextWithFont(painter, teamRect, kLeftTop, elided, small8_, Qt::white, false, false, 0);
    }
    DrawTextWithFont(painter, Span(r.left(), r.top(), r.right() - 20, r.bottom() - 20),
                     Qt::AlignRight | Qt::AlignBottom, MembersText(group.usercount), normal9_, Qt::white, false, false,
                     0);

    const Images& im = *images_;
    PaintButton(painter, GroupSettingsButtonRect(r, index), im.settings, im.settingsHover, hovered);
    PaintButton(painter, GroupFilesButtonRect(r, index), im.files, im.filesHover, hovered);
    PaintButton(painter, GroupMembersButtonRect(r, index), im.members, im.membersHover, hovered);
    // A starred group passes the same picture twice, so its star does not change under the cursor.
    if (group.info.star)
        PaintButton(painter, GroupFavoriteButtonRect(r, index), im.starred, im.starred, hovered);
    else
        PaintButton(painter, GroupFavoriteButtonRect(r, index), im.favorite, im.favoriteHover, hovered);
}

void FeedListItemDelegate::PaintTeamHeader(QPainter* painter, const QRect& r, const QModelIndex& index,
                                           bool hovered) const
{
    PaintBlueBand(painter, r, images_->teamCover);
    const quint64 team = RowOf(index)->feed.team;
    TeamPool* pool = TeamPool::GetInstance();
    // The name hangs from the row's middle with 30 pixels free on both sides, and is shortened
    // with an ellipsis when it is wider.
    const QRect nameArea = Span(r.left() + 30, (r.top() + r.bottom()) / 2, r.right() - 30, r.bottom());
    const QString name = ElideTextWithFont(bold13_, pool->GetTeamName(team), Qt::ElideRight, nameArea.width());
    const QRect nameRect = TextRectWithFont(bold13_, nameArea, kCentreTop, name);
    DrawTextWithFont(painter, nameRect, kCentreTop, name, bold13_, Qt::white, false, false, 0);
    QVector<user_info> members;
    pool->GetTeamUsers(team, members);
    // The count is the length of the member list the pool returns at this moment.
    const QString count = MembersText(quint32(members.size()));
    const QRect countRect =
        TextRectWithFont(normal9_, Span(r.left(), nameRect.bottom() + 10, r.right(), r.bottom()), kCentreTop, count);
    DrawTextWithFont(painter, countRect, kCentreTop, count, normal9_, Qt::white, false, false, 0);
    // The rectangle is empty when the user may not invite to this team, and PaintButton then draws
    // nothing.
    PaintButton(painter, TeamInviteButtonRect(r, index), images_->invite, images_->inviteHover, hovered);
}
