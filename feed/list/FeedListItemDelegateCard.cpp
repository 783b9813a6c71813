/*
 * Paints a post card from back to front: the white card with its selection frame, the head, the
 * body with its attachments, and the counters. PaintPost takes one FeedCardLayout from LayoutCard
 * and passes it down, so the helpers decide no positions beyond the insides of an element.
 * Pictures come from the pool's cache or from images_, with a default or a loading picture where
 * the cache has none. Hover feedback compares the cursor with the same rectangles and is repeated
 * in one translucent colour.
 */
#include "FeedListItemDelegate.h"

#include "FeedListItemDelegateImages.h"

#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

// The post card: head (picture, names, group, team, time), body, attachments and counters.

namespace {

const QColor kSelectionBorder(165, 165, 165);
const QColor kLinkBlue(0, 168, 255);
const QColor kGreyText(150, 150, 150);
// Translucent, because PaintHoverWash lays it over text that has already been drawn.
const QColor kHoverWash(160, 160, 160, 100);

constexpr int kLeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;

// Leaves its font and pen set on the painter, so code that draws text afterwards has to set its
// own.
void DrawText(QPainter* painter, const QRect& rect, int flags, const QString& text, const QFont& font,
              const QColor& colour)
{
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(rect, flags, text);
}

// The icon at rect's left, vertically centred.
void DrawIcon(QPainter* painter, const QRect& rect, const QPixmap& icon)
{
    // An icon 20 high in a rectangle 40 high starts 10 pixels below the top; it is drawn at its
    // own size.
    painter->drawPixmap(rect.left(), rect.top() + (rect.height() - icon.height()) / 2, icon);
}

} // namespace

void FeedListItemDelegate::PaintHoverWash(QPainter* painter, const QRect& rect, bool hovered, int grow) const
{
    // grow enlarges both the painted area and the area that reacts to the cursor. Validity is
    // asked of rect and not of area, because growing an absent element would make it real: a
    // default QRect grown by 1 becomes a valid square of 2 by 2 at the origin.
    const QRect area = rect.adjusted(-grow, -grow, grow, grow);
    if (hovered && rect.isValid() && area.contains(CursorInView()))
        painter->fillRect(area, kHoverWash);
}

void FeedListItemDelegate::PaintPost(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const FeedListModel::Row* row = RowOf(index);
    // LayoutCard answers an empty layout for a missing row, a row that is not a post or an empty
    // card, so the check below also guards the uses of row further down.
    const FeedCardLayout card = LayoutCard(CardRect(option.rect, index), index);
    if (!card.card.isValid())
        return;
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillRect(card.card, Qt::white);
    if (option.state & QStyle::State_Selected) {
        // The frame is what remains visible of a full grey fill after a white fill one pixel
        // smaller on each side. Both must come before the contents, which they would cover.
        painter->fillRect(card.card, kSelectionBorder);
        painter->fillRect(card.card.adjusted(1, 1, -1, -1), Qt::white);
    }
    PaintPostHead(painter, card, row->feed);
    PaintHoverWash(painter, card.name, hovered);
    if (card.groupName.isValid()) {
        // The group rectangle begins with the arrow, so the wash starts behind it and marks the
        // name alone.
        const QRect text = card.groupName.adjusted(images_->arrow.width() + 10, 0, 0, 0);
        PaintHoverWash(painter, text, hovered);
    }
    PaintPostBody(painter, card, index, hovered);
    PaintCounters(painter, card, row->feed, hovered);
}

void FeedListItemDelegate::PaintPostHead(QPainter* painter, const FeedCardLayout& card, const Feed& feed) const
{
    const Images& im = *images_;
    PixPool* pool = PixPool::GetInstance();
    // Asks the cache alone; a null result means the default picture is shown in this pass.
    const QPixmap cached =
        pool->GetCachedPixmap(pool->GetProfileThumbKey(feed.team, feed.user, FeedListModel::ProfilePictureSize), true);
    const QPixmap picture =
        cached.isNull() ? im.defaultProfile : CropPixmapToFill(cached, card.profile.width(), card.profile.height());
    // The circular clip and the render hints apply to the profile picture only. Without the
    // restore, the texts that follow would be clipped to the circle.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(card.profile);
    painter->setClipPath(circle);
    painter->drawPixmap(card.profile, picture);
    painter->restore();

    DrawText(painter, card.name, kLeftTop, card.nameText, bold10_, Qt::black);
    DrawText(painter, card.department, kLeftMiddle, card.departmentText, small8_, kGreyText);
    if (card.groupName.isValid()) {
        const QRect& g = card.groupName;
        // A single space is what MeasureCard stores for an author without a department; the arrow
        // then moves 5 pixels left, to the start of the rectangle.
        const int arrowLeft = card.departmentText == QLatin1String(" ") ? g.left() : g.left() + 5;
        // Centres on inclusive edges and lifts by one pixel: with top 10, bottom 29 and an arrow 9
        // high, 19 - 4 - 1 puts it at 14.
        const int arrowTop = (g.top() + g.bottom()) / 2 - (im.arrow.height() - 1) / 2 - 1;
        painter->drawPixmap(arrowLeft, arrowTop, im.arrow);
        // With the arrow indented by 5, exactly the measured text width is left: a name 100 wide
        // and an arrow 7 wide make a rectangle of 117, and the text starts 17 in. Eliding again
        // keeps the name inside that rest.
        const QRect text(QPoint(arrowLeft + im.arrow.width() + 5, g.top()), g.bottomRight());
        DrawText(painter, text, kLeftTop,
                 QFontMetrics(bold10_).elidedText(card.groupText, Qt::ElideRight, text.width()), bold10_, Qt::black);
    }
    if (card.teamLabel.isValid()) {
        // teamLabel is the rectangle of the text alone; the plate reaches beyond it by 8 left, 3
        // up, 9 right and 4 down, and has to be painted first.
        DrawSlicedPixmap(painter, card.teamLabel.adjusted(-8, -3, 9, 4), im.greyLabel, 10, 1, 10);
        DrawText(painter, card.teamLabel, kLeftTop, card.teamText, small8_, kGreyText);
    }
    DrawText(painter, card.time, kLeftTop, card.timeText, small8_, kGreyText);
    // The rectangle has the size of the watched picture, and drawing into a rectangle scales the
    // unwatched one to the same size.
    painter->drawPixmap(card.watchIcon, feed.watch ? im.watched : im.unwatched);
    if (card.alarmIcon.isValid())
        painter->drawPixmap(card.alarmIcon, im.alarm);
}

void FeedListItemDelegate::PaintPostBody(QPainter* painter, const FeedCardLayout& card, const QModelIndex& index,
                                         bool hovered) const
{
    const FeedListModel::Row* row = RowOf(index);
    if (card.body.isValid() && row->document) {
        if (hovered) {
            const QPoint cursor = CursorInView();
            // A run broken over two lines has two rectangles; the cursor on either one lights
            // both. This happens before the document is drawn, so the wash lies beneath the text
            // here, and the search ends at the first run hit.
            for (const TagRange& run : TagRunRects(card.card, index)) {
                if (std::any_of(run.rects.cbegin(), run.rects.cend(),
                                [&](const QRect& r) { return r.contains(cursor); })) {
                    for (const QRect& r : run.rects)
                        painter->fillRect(r, kHoverWash);
                    break;
                }
            }
        }
        painter->save();
        // The document draws from its own origin, so the painter is moved to the body and the clip
        // is given in document coordinates, starting at 0, 0.
        painter->translate(card.body.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, 0, card.body.width(), card.body.height());
        row->document->documentLayout()->draw(painter, context);
        painter->restore();
    }
    if (card.moreLink.isValid()) {
        DrawText(painter, card.moreLink, kLeftTop, tr("MoreView"), bold9_, kLinkBlue);
        PaintHoverWash(painter, card.moreLink, hovered);
    }
    // Both attachment painters return at once on an empty rectangle, so no test is needed here.
    PaintImageStrip(painter, card.imageStrip, row->feed);
    PaintFileLine(painter, card.fileLine, row->feed, hovered);
}

void FeedListItemDelegate::PaintImageStrip(QPainter* painter, const QRect& strip, const Feed& feed) const
{
    if (!strip.isValid())
        return;
    PixPool* pool = PixPool::GetInstance();
    const FeedImageTiles layout = LayoutImageTiles(strip, feed);
    // at indexes feed.files and can run ahead of the tile's own position, since files that are not
    // media are skipped in the layout.
    for (const auto& [tile, at] : layout.tiles) {
        const file_info& file = feed.files.at(at);
        const QString key = FeedListModel::ThumbnailKey(file);
        QPixmap picture;
        // Files with this owner get the fixed picture without a look into the pool.
        if (file.owner == kAllOnesId)
            picture = images_->noImage;
        else if (pool->IsCached(key))
            picture = pool->GetCachedPixmap(key, true);
        // Still null when the pool does not hold the key. The loading picture is centred at its
        // own size, while a real picture is cropped to fill the tile.
        if (picture.isNull()) {
            const QPixmap& loading = images_->loading;
            painter->drawPixmap(tile.center() - QPoint(loading.width() / 2, loading.height() / 2), loading);
        } else {
            painter->drawPixmap(tile, CropPixmapToFill(picture, tile.width(), tile.height()));
        }
        if (file.type == 3)
            DrawVideoMark(painter, tile, 0, 0);
    }
    if (layout.counter >= 1)
        DrawText(painter, layout.counterTile, Qt::AlignCenter, QStringLiteral("+ %0").arg(layout.counter), bold9_,
                 kLinkBlue);
}

void FeedListItemDelegate::PaintFileLine(QPainter* painter, const QRect& line, const Feed& feed, bool hovered) const
{
    if (!line.isValid())
        return;
    const bool over = hovered && line.contains(CursorInView());
    DrawRoundedBox(painter, QColor(200, 200, 200), 1, 2, line, over ? QColor(250, 250, 250, 100) : QColor());
    const QPixmap& icon = images_->file;
    const int iconLeft = line.left() + 10;
    painter->drawPixmap(iconLeft, line.top() + (line.height() - icon.height()) / 2, icon);
    const QRect labelArea(QPoint(iconLeft + icon.width() + 10, line.top()), line.bottomRight());
    const QString label = tr("Total files :");
    DrawText(painter, labelArea, kLeftMiddle, label, normal9_, kGreyText);
    // Label and number differ in font and colour, so they are two draws; the number starts where
    // the label's advance ends, and its leading space makes the gap.
    const int numberLeft = labelArea.left() + QFontMetrics(normal9_).horizontalAdvance(label);
    DrawText(painter, QRect(QPoint(numberLeft, line.top()), line.bottomRight()), kLeftMiddle,
             QStringLiteral(" %0").arg(feed.filecount), bold9_, kLinkBlue);
}

// Icon, the word in normal 9 black and the number beside it.
void FeedListItemDelegate::PaintCounter(QPainter* painter, const QRect& rect, const QPixmap& icon, const QString& word,
                                        const QString& number, bool numberBold) const
{
    DrawIcon(painter, rect, icon);
    // The gap of 8 must match CounterRect, which measured the rectangle. The width of 10000 keeps
    // the text from being cut at the rectangle's edge.
    const QRect wordArea(QPoint(rect.left() + icon.width() + 8, rect.top()), QSize(10000, rect.height()));
    DrawText(painter, wordArea, kLeftMiddle, word, normal9_, Qt::black);
    if (number.isEmpty())
        return;
    const int numberLeft = wordArea.left() + QFontMetrics(normal9_).horizontalAdvance(word);
    DrawText(painter, QRect(QPoint(numberLeft, rect.top()), QSize(10000, rect.height())), kLeftMiddle, number,
             numberBold ? bold9_ : normal9_, kLinkBlue);
}

void FeedListItemDelegate::PaintCounters(QPainter* painter, const FeedCardLayout& card, const Feed& feed,
                                         bool hovered) const
{
    const Images& im = *images_;
    PaintCounter(painter, card.like, feed.liked ? im.liked : im.like, tr("like"),
                 QStringLiteral(" %0").arg(feed.likecount), true);
    PaintCounter(painter, card.reply, im.reply, tr("reply"), QStringLiteral(" %0").arg(feed.replycount), true);
    // The post number is passed as the word with an empty number, which gives it the plain black
    // font that MeasureCard measured it in.
    PaintCounter(painter, card.postNumber, im.number, QStringLiteral("#%0").arg(feed.feed), QString(), false);
    PaintHoverWash(painter, card.like, hovered, 1);
    PaintHoverWash(painter, card.reply, hovered, 1);
    PaintHoverWash(painter, card.postNumber, hovered, 1);
}
