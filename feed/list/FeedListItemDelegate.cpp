/*
 * Draws the rows of a feed list and tells the view how high they are. Painting and sizing both
 * fetch the row from the view's model and branch on its kind, so a new kind needs a case in both
 * or it is treated as a post. Headers, footer and guide have simple heights, while a post's is
 * measured by laying out its card and is then kept in the row per viewport width. Images and fonts
 * are prepared once, when the delegate is constructed.
 */
#include "FeedListItemDelegate.h"

#include "FeedListItemDelegateImages.h"

#include "common/foundation/UserConfig.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "settings/AlertSettingCache.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QPainter>

namespace {

QString ImagePath(const char* name)
{
    return QStringLiteral(":/Norvane/image/%1").arg(QLatin1String(name));
}

QPixmap Whole(const char* name)
{
    return LoadPixmapRect(ImagePath(name), 0, 0, 0, 0);
}

QPixmap Cut(const char* name, int x, int y, int w, int h)
{
    return LoadPixmapRect(ImagePath(name), x, y, w, h);
}

QFont FontOf(const QFont& base, int pointSize, bool bold)
{
    QFont font(base);
    font.setPointSize(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// Unscaled pixels; sizeHint applies the DPI factor when it uses them.
constexpr int kHeaderHeight = 200;
constexpr int kFooterHeight = 45;
constexpr int kGuideHeight = 200;

} // namespace

// In btn_cover.png a button's normal picture is at x = 0 and its hover picture at x = 31, with the
// buttons stacked downwards. The loading picture is shrunk to 30 by 30 before DPI scaling, so that
// limit is in unscaled pixels.
FeedListItemDelegate::Images::Images()
    : loading(ScalePixmapByDpi(ShrinkPixmapToFit(LoadPixmap(ImagePath("loading.png")), QSize(30, 30))))
    , noImage(Whole("img_none.png"))
    , defaultProfile(Whole("img_profile.png"))
    , defaultCover(Whole("cover_01.png"))
    , teamCover(Whole("bg_team_cover.png"))
    , arrow(Whole("img_arrow.png"))
    , unwatched(Cut("btn_watch.png", 0, 0, 12, 16))
    , watched(Cut("btn_watch.png", 13, 0, 12, 16))
    , alarm(Cut("btn_alarm.png", 17, 0, 16, 16))
    , like(Cut("btn_feed.png", 0, 0, 16, 16))
    , liked(Cut("btn_feed.png", 0, 16, 16, 16))
    , reply(Cut("btn_feed.png", 0, 33, 16, 16))
    , number(Cut("btn_feed.png", 0, 50, 16, 16))
    , file(Whole("icon_file.png"))
    , settings(Cut("btn_cover.png", 0, 0, 31, 31))
    , settingsHover(Cut("btn_cover.png", 31, 0, 31, 31))
    , invite(Cut("btn_cover.png", 0, 62, 31, 31))
    , inviteHover(Cut("btn_cover.png", 31, 62, 31, 31))
    , members(Cut("btn_cover.png", 0, 31, 31, 31))
    , membersHover(Cut("btn_cover.png", 31, 31, 31, 31))
    , files(Cut("btn_cover.png", 0, 93, 31, 30))
    , filesHover(Cut("btn_cover.png", 31, 93, 31, 30))
    , favorite(Cut("btn_cover_fav.png", 0, 0, 31, 31))
    , favoriteHover(Cut("btn_cover_fav.png", 31, 0, 31, 31))
    , starred(Cut("btn_cover_fav.png", 62, 0, 31, 31))
    , greyLabel(Whole("team_label_gray.png"))
    , whiteLabel(Whole("team_label_white.png"))
{}

// The view must not be null, since its font is read here. The fonts are copies, so a later font
// change of the view does not reach them. As Qt parent, the view deletes the delegate.
FeedListItemDelegate::FeedListItemDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , view_(view)
    , images_(std::make_unique<Images>())
    , bold9_(FontOf(view->font(), 9, true))
    , bold10_(FontOf(view->font(), 10, true))
    , bold13_(FontOf(view->font(), 13, true))
    , small8_(FontOf(view->font(), 8, false))
    , normal9_(FontOf(view->font(), 9, false))
{}

// Defined here, where Images is a complete type, as the unique_ptr needs to delete it.
FeedListItemDelegate::~FeedListItemDelegate() = default;

// Asked afresh on each call, so a model set on the view later is picked up. A model of another
// class gives null, which RowOf passes on as no row.
FeedListModel* FeedListItemDelegate::Model() const
{
    return view_ ? qobject_cast<FeedListModel*>(view_->model()) : nullptr;
}

FeedListModel::Row* FeedListItemDelegate::RowOf(const QModelIndex& index) const
{
    const FeedListModel* model = Model();
    return model ? model->GetRow(index) : nullptr;
}

// Viewport coordinates are those of the item rectangles given to paint, so the two can be compared
// directly.
QPoint FeedListItemDelegate::CursorInView() const
{
    return view_->viewport()->mapFromGlobal(QCursor::pos());
}

void FeedListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A paint started while one runs (a nested repaint) draws nothing.
    if (painting_ || !option.rect.isValid() || !index.isValid())
        return;
    const FeedListModel::Row* row = RowOf(index);
    if (!row)
        return;
    // Nothing between here and the reset may return early: the flag would stay set and later
    // paints would draw nothing.
    painting_ = true;
    painter->save();
    const bool hovered = option.state & QStyle::State_MouseOver;
    switch (row->feed.kind) {
    case FeedRowKind::LoadingFooter:
        PaintFooter(painter, option.rect);
        break;
    case FeedRowKind::GuideRow:
        break; // the guide widget covers the row
    case FeedRowKind::MemberHeader:
        PaintMemberHeader(painter, option.rect, row->feed);
        break;
    case FeedRowKind::GroupHeader:
        PaintGroupHeader(painter, option.rect, index, hovered);
        break;
    case FeedRowKind::TeamHeader:
        PaintTeamHeader(painter, option.rect, index, hovered);
        break;
    default:
        PaintPost(painter, option, index);
        break;
    }
    painter->restore();
    painting_ = false;
}

// News-feed posts of a group whose new-post alerts are off, unless watched or pushed.
bool FeedListItemDelegate::IsHiddenOnNews(const Feed& feed) const
{
    const UserConfig* config = GetUserConfig();
    if (!newsFlag_ || !config || !config->GetHideNoNotiGroupsOnNewsFeed() || feed.watch || feed.push)
        return false;
    // A group without a cached alert setting stays visible.
    const auto alert = AlertSettingCache::GetInstance()->FindFeedGroupAlert(feed.feedgroup);
    return alert && !alert->alertfeed;
}

QSize FeedListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!option.rect.isValid())
        return QSize(20, 20);
    FeedListModel::Row* row = index.isValid() ? RowOf(index) : nullptr;
    // An invalid size tells Qt that there is no recommendation.
    if (!row)
        return QSize(-1, -1);
    const int width = option.rect.width();
    switch (row->feed.kind) {
    case FeedRowKind::LoadingFooter:
        return QSize(width, ScaleByDpi(kFooterHeight));
    case FeedRowKind::GuideRow: {
        // The guide sets its own height, so the row follows it; until the widget is in place a
        // fixed height stands in.
        const QWidget* guide = view_->indexWidget(index);
        const bool isGuide = guide && guide->inherits("FeedListGuideItemWidget");
        return QSize(width, isGuide ? guide->height() : ScaleByDpi(kGuideHeight));
    }
    case FeedRowKind::MemberHeader:
    case FeedRowKind::GroupHeader:
    case FeedRowKind::TeamHeader:
        return QSize(width, ScaleByDpi(kHeaderHeight));
    default:
        break;
    }
    // Tested before the cached height is read, so a changed alert setting counts at the next query
    // without clearing any heights.
    if (IsHiddenOnNews(row->feed))
        return QSize(0, 0);
    // Heights are stored per viewport width, so going from 600 to 500 and back to 600 reuses the
    // first result. Nothing here removes entries; a change to the post that affects its height has
    // to drop them.
    const int viewportWidth = view_->viewport()->width();
    const auto cached = row->rowHeightByWidth.constFind(viewportWidth);
    if (cached != row->rowHeightByWidth.cend())
        return QSize(width, cached.value());
    const int height = PostHeight(viewportWidth, index);
    row->rowHeightByWidth.insert(viewportWidth, height);
    return QSize(width, height);
}

// Laid out on a measuring card as wide as the view's cards; no element depends on the card's bottom.
int FeedListItemDelegate::PostHeight(int viewportWidth, const QModelIndex& index) const
{
    const int top = index.row() == 0 ? 6 : 3;
    // QRect includes both corner points: a viewport of 600 gives x from 5 to 594, a card 590 wide
    // with 5 pixels free on either side.
    const FeedCardLayout card = LayoutCard(QRect(QPoint(5, top), QPoint(viewportWidth - 1 - 5, top + 1000)), index);
    // Used without a null check because sizeHint has already found this row.
    const Feed& feed = RowOf(index)->feed;
    // With body 120, profile 40 and like 16 this gives 246. A more link 14 high makes it 270, an
    // image strip of 100 makes 380, and a file line of 16 makes 409.
    int height = card.body.height() + card.profile.height() + card.like.height() + 70;
    if (feed.shortened == 1)
        height += card.moreLink.height() + 10;
    if (card.imageStrip.isValid())
        height += card.imageStrip.height() + 10;
    if (feed.filecount > 0)
        height += card.fileLine.height() + 13;
    return height;
}
