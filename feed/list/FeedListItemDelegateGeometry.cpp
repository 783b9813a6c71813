/*
 * Computes where the parts of a post card and the header buttons lie. LayoutCard compares a stamp
 * of the row's shown data with the stored one, has MeasureCard lay the card out at the origin when
 * they differ, and returns a copy moved to the card's place. The named getters each pick one
 * rectangle from such a copy. MeasureCard works downwards, each present element becoming the base
 * for the next, while the group header's buttons are chained leftwards from the right edge.
 */
#include "FeedListItemDelegate.h"

#include "FeedListItemDelegateImages.h"

#include "common/foundation/TimeFormat.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/TextMeasure.h"

#include <QTextDocument>

// The rectangles of a post card's elements and of the header buttons. One pass lays the whole
// card out; every named rectangle is read from it, so painting, hit tests and sizes agree.

namespace {

constexpr int kLeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kFileLineHeight = 40;

// A rectangle from its corners, empty when they do not span one.
QRect Span(int left, int top, int right, int bottom)
{
    // Both corners are inclusive, as QRect counts them, so callers subtract 1 from a height: top
    // 100 and height 40 need bottom 139.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect TextIn(const QFont& font, const QRect& area, int flags, const QString& text)
{
    return TextRectWithFont(font, area, flags, text);
}

// Icon, a gap of 8 and the bold counter text beside it.
QRect CounterRect(int left, int top, const QPixmap& icon, const QFont& font, const QString& text)
{
    // Measured in a width of 10000 so that the text is not limited. An icon 16 wide with a text of
    // 40 gives 16 + 8 + 40 = 64.
    const QRect textRect = TextRectWithFont(font, QRect(0, 0, 10000, icon.height()), kLeftMiddle, text);
    return QRect(left, top, icon.width() + 8 + textRect.width(), icon.height());
}

} // namespace

QRect FeedListItemDelegate::CardRect(const QRect& rowRect, const QModelIndex& index) const
{
    const FeedListModel* model = Model();
    if (!model || !index.isValid())
        return QRect();
    // The first card has 6 pixels above it. Between two cards the 3 below one and the 3 above the
    // next add up to the same 6.
    if (index.row() == 0)
        return Span(rowRect.left() + 5, rowRect.top() + 6, rowRect.right() - 5, rowRect.bottom() - 3);
    const bool last = index.row() == model->rowCount() - 1;
    // When nothing more will be loaded, the last card gets the full 6 pixels below it, as no
    // neighbour adds its 3.
    const int bottom = model->noMoreFlag && last ? rowRect.bottom() - 6 : rowRect.bottom() - 3;
    return Span(rowRect.left() + 5, rowRect.top() + 3, rowRect.right() - 5, bottom);
}

FeedCardLayout FeedCardLayout::Translated(const QPoint& offset) const
{
    FeedCardLayout l = *this;
    // A rectangle added to the struct must be added to this list too, or it stays at the origin
    // while the rest of the card moves. Empty ones are skipped and keep their default value.
    for (QRect* rect :
         {&l.card, &l.profile, &l.name, &l.department, &l.groupName, &l.teamLabel, &l.time, &l.body, &l.moreLink,
          &l.imageStrip, &l.fileLine, &l.watchIcon, &l.alarmIcon, &l.like, &l.reply, &l.postNumber}) {
        if (rect->isValid())
            rect->translate(offset);
    }
    return l;
}

// Measured at the origin once per width and set of shown texts and counters (a new text document
// drops it), and moved to the card.
FeedCardLayout FeedListItemDelegate::LayoutCard(const QRect& c, const QModelIndex& index) const
{
    FeedListModel::Row* row = RowOf(index);
    if (!row || !row->feed.IsPost() || !c.isValid())
        return FeedCardLayout();
    const Feed& feed = row->feed;
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* author = pool->FindUser(feed.team, feed.user);
    // Whatever MeasureCard reads that can change must appear here, or the old rectangles stay in
    // use. The time is stamped as text, so a post is measured again when its wording changes, not
    // at every tick. The last part joins four values: push 1, shortened 0, media present and 4
    // files give 1014.
    const QString stamp =
        QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
            .arg(c.width())
            .arg(author ? author->name : QString(), pool->GetUserDepartmentName(feed.team, feed.user), feed.groupname,
                 pool->GetTeamName(feed.team), GetTimeText(qint64(feed.created)))
            .arg(feed.likecount)
            .arg(feed.replycount)
            .arg(QStringLiteral("%1%2%3%4").arg(feed.push).arg(feed.shortened).arg(row->hasMedia).arg(feed.filecount));
    if (!row->cardLayout || row->cardStamp != stamp) {
        // The row holds the layout through a plain pointer, and this replaces it. Callers receive
        // a copy, so a later measurement does not pull rectangles away from them.
        delete row->cardLayout;
        // Measuring at 0, 0 lets the same result serve wherever the row is scrolled to; the width
        // is what matters.
        row->cardLayout = new FeedCardLayout(MeasureCard(QRect(QPoint(0, 0), QSize(c.width(), 1)), *row));
        row->cardStamp = stamp;
    }
    FeedCardLayout placed = row->cardLayout->Translated(c.topLeft());
    placed.card = c; // measured one pixel high: nothing but the card itself depends on its bottom
    return placed;
}

FeedCardLayout FeedListItemDelegate::MeasureCard(const QRect& c, FeedListModel::Row& entry) const
{
    FeedCardLayout l;
    FeedListModel::Row* row = &entry;
    const Feed& feed = row->feed;
    const Images& im = *images_;
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* author = pool->FindUser(feed.team, feed.user);
    // An author the pool does not know is replaced by its empty user, so author can be read below
    // without a check.
    if (!author)
        author = &pool->GetEmptyUserInfo(feed.team, feed.user, 0);
    l.card = c;
    l.nameText = author->name;
    l.departmentText = pool->GetUserDepartmentName(feed.team, feed.user);
    // PaintPostHead compares with exactly this single space to place the arrow, so the two must
    // change together.
    if (l.departmentText.isEmpty())
        l.departmentText = QStringLiteral(" ");

    l.profile = QRect(c.left() + 10, c.top() + 10, ScaleByDpi(40), ScaleByDpi(40));
    // The area starts 10 right of the picture and is as high as the picture; TextIn shrinks it to
    // the text. With c.left() 0 and a picture 40 wide, whose right() is 49, the name starts at 59.
    l.name =
        TextIn(bold10_, Span(l.profile.right() + 10, c.top() + 11, c.right(), c.top() + 11 + l.profile.height() - 1),
               kLeftTop, l.nameText);
    l.department = TextIn(small8_, Span(l.name.right() + 6, l.name.top(), c.right(), l.name.bottom()), kLeftMiddle,
                          l.departmentText);
    if (!feed.groupname.isEmpty()) {
        const QRect base = l.department.isValid() ? l.department : l.name;
        // Keeps 50 pixels clear at the right, or 75 when the alarm icon is shown too. With
        // c.right() 499, no alarm and base.right() 200, the area is 499 - 50 - 200 + 1 = 250 wide.
        const QRect area(base.right(), l.name.top(), (c.right() - (feed.push ? 75 : 50)) - base.right() + 1,
                         base.height());
        l.groupText = ElideTextWithFont(bold10_, feed.groupname, Qt::ElideRight, area.width());
        // The text was measured without the arrow, so the rectangle is widened by the arrow and
        // its gaps, which PaintPostHead takes from the left.
        l.groupName = TextIn(bold10_, area, kLeftTop, l.groupText).adjusted(0, 0, im.arrow.width() + 10, 0);
    }

    l.timeText = GetTimeText(qint64(feed.created));
    // Measured ahead of the team label, which must leave room for it. For a time 60 wide and
    // c.right() 499 the label ends at 414 at the latest, the time then starts at 429 and ends at
    // 488, just inside its limit of 489.
    const int timeWidth = TextIn(small8_, QRect(0, 0, 10000, 100), kLeftTop, l.timeText).width();
    int timeLeft = l.name.left();
    if (pool->FindTeam(feed.team)) {
        const QRect area = Span(l.name.left() + 6, l.name.bottom() + 8, c.right() - 26 - (timeWidth - 1),
                                l.name.bottom() + 8 + l.name.height() - 1);
        l.teamText = ElideTextWithFont(small8_, pool->GetTeamName(feed.team), Qt::ElideRight, area.width());
        l.teamLabel = TextIn(small8_, area, kLeftTop, l.teamText);
        // The label's plate is painted 9 pixels beyond its text, so 15 leaves a small gap before
        // the time. Without a known team the time starts under the name.
        timeLeft = l.teamLabel.right() + 15;
    }
    l.time =
        TextIn(small8_, Span(timeLeft, l.name.bottom() + 8, c.right() - 10, l.name.bottom() + 8 + l.name.height() - 1),
               kLeftTop, l.timeText);

    // From the name's left edge to 20 before the card's right: 499 - 20 - 59 + 1 = 421. On a very
    // narrow card this can be zero or less, and then no body is laid out.
    const int bodyWidth = c.right() - 20 - l.name.left() + 1;
    if (row->document && bodyWidth > 0)
        l.body = QRect(l.name.left(), l.profile.bottom() + 20, bodyWidth, row->DocumentHeight(bodyWidth));
    // Without a body, a base of height 0 at the same spot keeps the following elements in place;
    // its width is held to at least 1.
    QRect base = l.body.isValid() ? l.body : QRect(l.name.left(), l.profile.bottom() + 20, qMax(bodyWidth, 1), 0);
    if (feed.shortened == 1) {
        // At least 100 high, so that the link has room even under a body of one line or none.
        const QRect area(base.left(), base.bottom() + 10, base.width(), qMax(base.height(), 100));
        l.moreLink = TextIn(bold9_, area, kLeftTop, tr("MoreView"));
        base = l.moreLink;
    }
    if (row->hasMedia) {
        // The strip keeps 10 pixels from the link but 5 from the body.
        const int top = feed.shortened == 1 ? l.moreLink.bottom() + 10 : base.bottom() + 5;
        l.imageStrip = Span(base.left(), top, c.right() - 20, top + ScaleByDpi(80) - 1);
        base = l.imageStrip;
    }
    if (feed.filecount > 0) {
        l.fileLine = Span(base.left(), base.bottom() + 13, c.right() - 20, base.bottom() + 13 + kFileLineHeight - 1);
        base = l.fileLine;
    }
    // Placed from the right edge inwards: a picture 20 wide on a card with right() 499 starts at
    // 469. The alarm icon, when there is one, stands 10 to its left.
    l.watchIcon = QRect(c.right() - im.watched.width() - 10, c.top() + 10, im.watched.width(), im.watched.height());
    if (feed.push)
        l.alarmIcon =
            QRect(l.watchIcon.left() - im.alarm.width() - 10, c.top() + 10, im.alarm.width(), im.alarm.height());
    // Measured wholly in bold, with the count included, so a count with more digits pushes the
    // reply counter and the post number to the right.
    l.like = CounterRect(base.left(), base.bottom() + 20, im.like, bold9_,
                         QStringLiteral("%0 %1").arg(tr("like")).arg(feed.likecount));
    l.reply = CounterRect(l.like.right() + 20, l.like.top(), im.reply, bold9_,
                          QStringLiteral("%0 %1").arg(tr("reply")).arg(feed.replycount));
    l.postNumber =
        CounterRect(l.reply.right() + 20, l.reply.top(), im.number, normal9_, QStringLiteral("#%0").arg(feed.feed));
    return l;
}

// Places tiles from the left with a gap of 3 and keeps the last slot free for the counter. With
// tiles of 80 in a strip 421 wide, slots start at 0, 83, 166, 249 and 332. The first four take
// pictures, the fifth has no successor that fits, so for 7 media it shows + 3.
FeedImageTiles FeedListItemDelegate::LayoutImageTiles(const QRect& strip, const Feed& feed) const
{
    FeedImageTiles out;
    if (!strip.isValid())
        return out;
    const int side = ScaleByDpi(80);
    QRect tile(strip.topLeft(), QSize(side, side));
    bool stopped = false;
    for (int i = 0; i < feed.files.size(); ++i) {
        const int type = feed.files.at(i).type;
        // Index i still counts the skipped files, because the painter uses it to look up
        // feed.files.
        if (type != 2 && type != 3)
            continue;
        const QRect next = tile.translated(side + 3, 0);
        // Tests the slot after the current one. A strip too narrow for two tiles therefore places
        // no picture and gives its first slot to the counter.
        if (!strip.contains(next)) {
            stopped = true;
            break;
        }
        out.tiles.append({tile, i});
        tile = next;
    }
    // Counted from mediacount and not from the list, so the counter also appears when the post
    // reports more media than feed.files holds, provided the free slot lies within the strip.
    const int rest = feed.mediacount - out.tiles.size();
    if (rest >= 1 && (stopped || strip.contains(tile))) {
        out.counterTile = tile;
        out.counter = rest;
    }
    return out;
}

// This and the getters down to PostNumberRect each go through LayoutCard, so on an unchanged row
// they cost a stamp comparison and a copy. For a row that is not a post they answer an empty
// rectangle.
QRect FeedListItemDelegate::ProfileImageRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).profile;
}

QRect FeedListItemDelegate::AuthorNameRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).name;
}

QRect FeedListItemDelegate::DepartmentRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).department;
}

QRect FeedListItemDelegate::GroupNameRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).groupName;
}

QRect FeedListItemDelegate::TeamLabelRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).teamLabel;
}

QRect FeedListItemDelegate::TimeRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).time;
}

QRect FeedListItemDelegate::BodyRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).body;
}

QRect FeedListItemDelegate::MoreLinkRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).moreLink;
}

QRect FeedListItemDelegate::ImageStripRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).imageStrip;
}

QRect FeedListItemDelegate::FileLineRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).fileLine;
}

QRect FeedListItemDelegate::WatchIconRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).watchIcon;
}

QRect FeedListItemDelegate::AlarmIconRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).alarmIcon;
}

QRect FeedListItemDelegate::LikeRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).like;
}

QRect FeedListItemDelegate::ReplyRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).reply;
}

QRect FeedListItemDelegate::PostNumberRect(const QRect& card, const QModelIndex& index) const
{
    return LayoutCard(card, index).postNumber;
}

QVector<TagRange> FeedListItemDelegate::TagRunRects(const QRect& card, const QModelIndex& index) const
{
    FeedListModel::Row* row = RowOf(index);
    if (!row || !row->document)
        return {};
    const QRect body = LayoutCard(card, index).body;
    // Works on a copy, so the rectangles filled in below do not reach the row's own tags.
    QVector<TagRange> runs = row->tags;
    for (TagRange& run : runs) {
        run.rects.clear();
        MeasureDocumentChars(row->document, run.start, run.end, &run.rects);
        // The measured rectangles are relative to the document, whose origin is the body's top
        // left corner.
        for (QRect& rect : run.rects)
            rect.translate(body.topLeft());
    }
    return runs;
}

// The feed-group header's buttons from the right: settings, files, members, favourite.
QRect FeedListItemDelegate::GroupSettingsButtonRect(const QRect& r, const QModelIndex& index) const
{
    const FeedListModel::Row* row = RowOf(index);
    if (!row || row->feed.kind != FeedRowKind::GroupHeader)
        return QRect();
    const QSize size = images_->settings.size();
    // With r.right() 799 and a picture 24 wide the button starts at 766; a files picture of the
    // same width then starts at 766 - 24 - 5 = 737.
    return QRect(QPoint(r.right() - size.width() - 9, r.top() + 10), size);
}

QRect FeedListItemDelegate::GroupFilesButtonRect(const QRect& r, const QModelIndex& index) const
{
    // Each button asks its right neighbour for its place. An empty answer is handed on, so the
    // test for the row's kind stands in the settings button alone, and a wider picture there moves
    // the whole chain left.
    const QRect settings = GroupSettingsButtonRect(r, index);
    if (!settings.isValid())
        return QRect();
    const QSize size = images_->files.size();
    return QRect(QPoint(settings.left() - size.width() - 5, r.top() + 10), size);
}

QRect FeedListItemDelegate::GroupMembersButtonRect(const QRect& r, const QModelIndex& index) const
{
    const QRect files = GroupFilesButtonRect(r, index);
    if (!files.isValid())
        return QRect();
    const QSize size = images_->members.size();
    return QRect(QPoint(files.left() - size.width() - 5, r.top() + 10), size);
}

QRect FeedListItemDelegate::GroupFavoriteButtonRect(const QRect& r, const QModelIndex& index) const
{
    const QRect members = GroupMembersButtonRect(r, index);
    if (!members.isValid())
        return QRect();
    // Takes the size of the unstarred picture, also for a group that is starred.
    const QSize size = images_->favorite.size();
    return QRect(QPoint(members.left() - size.width() - 5, r.top() + 10), size);
}

QRect FeedListItemDelegate::TeamInviteButtonRect(const QRect& r, const QModelIndex& index) const
{
    const FeedListModel::Row* row = RowOf(index);
    const ShellServices* shell = ShellServices::GetInstance();
    // The permission is asked on every call, so the button's rectangle comes and goes with it, for
    // painting and for hit tests alike.
    if (!row || row->feed.kind != FeedRowKind::TeamHeader || !shell || !shell->CanInviteToTeam(row->feed.team))
        return QRect();
    const QSize size = images_->invite.size();
    return QRect(QPoint(r.right() - size.width() - 10, r.top() + 10), size);
}
