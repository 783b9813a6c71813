/*
 * Paints the post page, handles the mouse on its painted parts and loads the pictures that come
 * into view. eventFilter takes the events of the child widgets and sends them to the matching
 * paint or mouse method. Painting also measures: PaintHeader stores where avatar, author and group
 * name ended up, and the mouse code tests against those rectangles. Scrolling fills the thumbnails
 * map, through the pool or a request, and the viewport is then updated so that DrawImages finds
 * them there. The index of likerRects matches that of feed.likes.
 */
#include "FeedDetailView.h"

#include "DetailReplyList.h"
#include "FeedContentsBrowser.h"
#include "FeedDetailScrollArea.h"

#include "api/ApiCallbackCast.h"
#include "common/foundation/ReentryGuard.h"
#include "common/foundation/TimeFormat.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/TextHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QToolTip>

namespace {

const QColor kGreyText(165, 165, 165);
const QColor kLine(219, 219, 219);
const QColor kHoverOverlay(128, 128, 128, 100);
// How far above and below the visible part images are already loaded. An image square is 300 high,
// so the next one is usually there before it scrolls in.
constexpr int kLookAhead = 305;

// Gives a user even when the pool doesn't know the number, so callers can read name and department
// without a check. The result is a reference and is meant for use at once, not for storing.
const user_info& UserOrEmpty(quint64 team, quint64 user)
{
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* found = pool->FindUser(team, user);
    return found ? *found : pool->GetEmptyUserInfo(team, user, 0);
}

// A member's picture from the pool, or the default one, in a circle.
void DrawRoundPicture(QPainter* painter, const QRect& rect, quint64 team, quint64 user, const QPixmap& fallback)
{
    PixPool* pool = PixPool::GetInstance();
    const QPixmap cached =
        pool->GetCachedPixmap(pool->GetProfileThumbKey(team, user, FeedDetailView::ProfileSize), true);
    const QPixmap picture = cached.isNull() ? fallback : CropPixmapToFill(cached, rect.width(), rect.height());
    // The circular clip would cut off what the caller draws next, so the painter's state is saved
    // and restored around it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(rect);
    painter->setClipPath(circle);
    painter->drawPixmap(rect, picture);
    painter->restore();
}

// Reads the cursor itself rather than an event, so paint code, which gets no mouse position, can
// use it for hover effects too.
QPoint PointerIn(QWidget* widget)
{
    return widget->mapFromGlobal(QCursor::pos());
}

} // namespace

// Returning true ends the event here. For Paint this is needed, since the widget's own painting
// would otherwise run after ours; mouse events mostly return false so that the widget still sees
// them.
bool FeedDetailView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == baseWidget_) {
        if (type == QEvent::Paint) {
            PaintContent(static_cast<QPaintEvent*>(event));
            return true;
        }
        // Events of the content widget other than Paint go here, and the filter decides which ones
        // are consumed.
        return FilterBaseMouse(event);
    }
    if (watched == titleWidget_ && type == QEvent::Paint) {
        PaintTitle(titleWidget_, event);
        return true;
    }
    if (watched == likeButtonWidget_ && type == QEvent::MouseMove) {
        // The pointer has left the text for the row below it, so a hover mark in the text is taken
        // off.
        ClearBodyHover();
        return false;
    }
    if (watched == likeUserWidget_)
        return FilterLikeUserWidget(event);
    if (watched == findWidget_ && type == QEvent::Paint) {
        PaintFrameLines(findWidget_, false);
        return true;
    }
    if (watched == replyPanel_ && type == QEvent::Paint) {
        PaintFrameLines(replyPanel_, true);
        return true;
    }
    if (watched == findEdit_)
        return FilterFindEdit(event);
    return QWidget::eventFilter(watched, event);
}

// ---- The content

void FeedDetailView::PaintContent(QPaintEvent*)
{
    QPainter painter(baseWidget_);
    const QRect r = baseWidget_->rect();
    painter.fillRect(r, Qt::white);
    // Until the post is loaded, only white and, if wanted, the loading picture are drawn. The
    // header rectangles are left alone in that case.
    if (!loaded) {
        if (showLoading)
            painter.drawPixmap(r.center() - QPoint(loadingPixmap.width() / 2, loadingPixmap.height() / 2),
                               loadingPixmap);
        return;
    }
    PaintHeader(&painter, r);
    DrawImages(&painter);
}

// Draws avatar, names, department, time and team, and stores avatarRect, authorNameRect and
// groupNameRect for FilterBaseMouse. Each part starts where the one before it ended, so the order
// of the drawing matters.
void FeedDetailView::PaintHeader(QPainter* painter, const QRect& r)
{
    const user_info& author = UserOrEmpty(feed.team, feed.user);
    QFont nameFont = painter->font();
    nameFont.setWeight(75);
    nameFont.setPointSize(9);
    QFont smallFont = painter->font();
    smallFont.setWeight(50);
    smallFont.setPointSize(8);
    const QPoint pointer = PointerIn(baseWidget_);

    avatarRect = QRect(r.left() + 10, r.top() + 10, ScaleByDpi(40), ScaleByDpi(40));
    DrawRoundPicture(painter, avatarRect, feed.team, feed.user,
                     profilePixmap.scaled(avatarRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    const QRect nameArea(QPoint(avatarRect.right() + 15, r.top() + 10), QPoint(r.right(), avatarRect.bottom()));
    authorNameRect = TextRectWithFont(nameFont, nameArea, Qt::AlignLeft | Qt::AlignTop, author.name);
    painter->setFont(nameFont);
    painter->setPen(Qt::black);
    painter->drawText(authorNameRect, Qt::AlignLeft | Qt::AlignTop, author.name);
    // The overlay depends on where the pointer is during painting, which is why a mouse move
    // requests a repaint of the name rectangles.
    if (authorNameRect.contains(pointer))
        painter->fillRect(authorNameRect, kHoverOverlay);

    // A space replaces an empty department, so that d still has a line height by which the arrow
    // is centred.
    const QString department = author.department.name.isEmpty() ? QStringLiteral(" ") : author.department.name;
    const QRect departmentArea(QPoint(authorNameRect.right() + 5, authorNameRect.top() + 2), r.bottomRight());
    const QRect d = DrawTextWithFont(painter, departmentArea, Qt::AlignLeft | Qt::AlignTop, department, smallFont,
                                     kGreyText, false, true, 0);
    if (!feed.groupname.isEmpty()) {
        const int arrowX = d.right() + (author.department.name.isEmpty() ? 0 : 7);
        painter->drawPixmap(arrowX, d.center().y() - arrowPixmap.height() / 2, arrowPixmap);
        // Keeps room for the header buttons on the right, counted at full width whether or not
        // they are shown. The group name is shortened to what remains.
        const int right = r.right() - (deleteButton_->width() + modificationButton_->width() + watchOnPixmap.width() +
                                       alarmPixmap.width() + 40);
        const QRect groupArea(QPoint(arrowX + arrowPixmap.width() + 7, r.top() + 10),
                              QPoint(right, avatarRect.bottom()));
        const QString group = ElideTextWithFont(nameFont, feed.groupname, Qt::ElideRight, groupArea.width());
        painter->setFont(nameFont);
        painter->setPen(Qt::black);
        painter->drawText(groupArea, Qt::AlignLeft | Qt::AlignTop, group);
        groupNameRect = TextRectWithFont(nameFont, groupArea, Qt::AlignLeft | Qt::AlignTop, group);
        if (groupNameRect.contains(pointer))
            painter->fillRect(groupNameRect, kHoverOverlay);
    } else {
        // Replaces the rectangle of an earlier post, so that no spot in the widget acts as a group
        // name that isn't drawn.
        groupNameRect = QRect(0, 0, -1, -1);
    }

    const QString second = QStringLiteral("%0%1%2").arg(GetTimeText(qint64(feed.created)), QStringLiteral(" \u00B7 "),
                                                        tr("%0 people read").arg(feed.readcount));
    // The time and reader text is measured before the team name is drawn, so that a long team name
    // leaves room for it. With r.right() at 699 and a text of 150, the team area ends at 529.
    const int m = QFontMetrics(smallFont).horizontalAdvance(second);
    const int lineTop = authorNameRect.bottom() + 10;
    const QRect teamArea(QPoint(authorNameRect.left() + 5, lineTop), QPoint(r.right() - m - 20, r.bottom()));
    const QRect team =
        DrawTextWithFont(painter, teamArea, Qt::AlignLeft | Qt::AlignTop,
                         TeamPool::GetInstance()->GetTeamName(feed.team), smallFont, kGreyText, true, true, 0);
    // The label picture is fitted around the text just measured, and the rest of the line starts 5
    // pixels after it.
    const QRect label = ExpandRectForWindowFrame(team);
    DrawSlicedPixmap(painter, label, teamLabelPixmap, 10, 1, 10);
    DrawTextWithFont(painter, QRect(QPoint(label.right() + 5, lineTop), r.bottomRight()), Qt::AlignLeft | Qt::AlignTop,
                     second, smallFont, kGreyText, false, false, 0);
}

void FeedDetailView::DrawImages(QPainter* painter)
{
    for (const ImgRect& img : qAsConst(imageRects)) {
        const QRect square = img.rect;
        // One pixel larger on each side, so it shows as a frame around a full picture and as a
        // grey square while the picture is still missing.
        painter->fillRect(square.adjusted(-1, -1, 1, 1), Qt::lightGray);
        // An owner of kAllOnesId gets the fixed picture, and LoadThumbnail never requests such a
        // file. For other files, an id not yet in the map gives a null pixmap.
        const QPixmap picture = img.file.owner == kAllOnesId ? noImagePixmap : thumbnails.value(img.file.id);
        if (picture.isNull())
            continue;
        const QSize size = picture.size();
        const bool wider = size.width() > square.width();
        const bool taller = size.height() > square.height();
        QPixmap shown = picture;
        // A picture larger both ways is scaled by its shorter side and cropped in the middle. For
        // a square of 300, a picture of 600 by 400 becomes 450 by 300, then loses 75 on the left
        // and right. One that is larger in one direction is only cropped, and a smaller one is
        // drawn at its own size on the grey.
        if (wider && taller) {
            shown = size.height() < size.width() ? picture.scaledToHeight(square.height(), Qt::SmoothTransformation)
                                                 : picture.scaledToWidth(square.width(), Qt::SmoothTransformation);
            shown = shown.copy(QRect(
                QPoint((shown.width() - square.width()) / 2, (shown.height() - square.height()) / 2), square.size()));
        } else if (wider) {
            shown = picture.copy((size.width() - square.width()) / 2, 0, square.width(), size.height());
        } else if (taller) {
            shown = picture.copy(0, (size.height() - square.height()) / 2, size.width(), square.height());
        }
        painter->drawPixmap(square.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        // Drawn last so that it lies on top of the picture.
        if (img.file.type == 3)
            DrawVideoMark(painter, square, 0, 0);
    }
}

// ---- Title, find bar, reply panel

void FeedDetailView::PaintTitle(QWidget* widget, QEvent*)
{
    if (feed.groupname.isEmpty())
        return;
    QPainter painter(widget);
    const QRect r = widget->rect();
    painter.fillRect(r, Qt::white);
    painter.setPen(kLine);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    // Starts to the right of the back button, so the title moves along if that button's size
    // changes.
    const QRect groupArea(QPoint(backButton_->geometry().right() + ScaleByDpi(13), r.top()),
                          QSize(r.right() - backButton_->geometry().right() - ScaleByDpi(13), ScaleByDpi(37)));
    const QRect group = DrawTextInRect(&painter, groupArea, Qt::AlignLeft | Qt::AlignVCenter, feed.groupname, 10, true,
                                       Qt::black, true, true, 0);
    // Follows the group name as it was really drawn, so a short name brings the team label closer.
    const QRect teamArea(QPoint(group.right() + 17, r.top()), QPoint(r.width() - 30, r.top() + ScaleByDpi(37) + 1));
    const QRect team =
        DrawTextInRect(&painter, teamArea, Qt::AlignLeft | Qt::AlignVCenter,
                       TeamPool::GetInstance()->GetTeamName(feed.team), 8, false, kGreyText, true, true, 0);
    DrawSlicedPixmap(&painter, ExpandRectForWindowFrame(team), teamLabelPixmap, 10, 1, 10);
}

void FeedDetailView::PaintFrameLines(QWidget* widget, bool sides)
{
    QPainter painter(widget);
    const QRect r = widget->rect();
    painter.fillRect(r, Qt::white);
    painter.setPen(kLine);
    // The find bar gets a line along the bottom only; the reply panel gets left, bottom and right
    // and stays open at the top.
    if (!sides) {
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        return;
    }
    const QRect box = r.adjusted(0, 0, 0, -1);
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

// ---- The mouse on the painted parts

void FeedDetailView::ClearBodyHover()
{
    contentsBrowser_->ClearHover();
}

bool FeedDetailView::FilterBaseMouse(QEvent* event)
{
    const QPoint pt = PointerIn(baseWidget_);
    // Avatar and name act as one target: a press on one and a release on the other still counts as
    // a click.
    const bool onAuthor = avatarRect.contains(pt) || authorNameRect.contains(pt);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press only arms a part; the signal waits for the release. So a press that began on
        // empty ground opens nothing.
        if (onAuthor) {
            authorArmed_ = true;
        } else if (groupNameRect.contains(pt)) {
            groupArmed_ = true;
        } else {
            for (const ImgRect& img : qAsConst(imageRects))
                if (img.rect.contains(pt))
                    imageArmed_ = true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (authorArmed_ && onAuthor) {
            authorArmed_ = false;
            emit sig_UserIconClicked(feed.user);
        } else if (groupArmed_ && groupNameRect.contains(pt)) {
            groupArmed_ = false;
            emit sig_FeedGroupNameClicked(feed.feedgroup);
        } else if (imageArmed_) {
            for (const ImgRect& img : qAsConst(imageRects)) {
                // The square under the pointer at release is the one sent on, with its file.
                if (img.rect.contains(pt)) {
                    imageArmed_ = false;
                    emit sig_FeedThumbClicked(img);
                    break;
                }
            }
        }
        return false;
    case QEvent::MouseMove:
        ClearBodyHover();
        baseWidget_->setCursor(onAuthor || groupNameRect.contains(pt) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Both names are repainted on each move, because PaintHeader draws or leaves out the hover
        // overlay depending on the pointer.
        baseWidget_->update(authorNameRect);
        baseWidget_->update(groupNameRect);
        return true;
    default:
        return false;
    }
}

bool FeedDetailView::FilterLikeUserWidget(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        likePressPos = static_cast<QMouseEvent*>(event)->pos();
        return false;
    case QEvent::MouseButtonRelease:
        // Only a release on exactly the pixel of the press is a click; moving even one pixel in
        // between cancels it.
        if (static_cast<QMouseEvent*>(event)->pos() == likePressPos)
            emit sig_LikeWidgetClicked(likePressPos);
        return false;
    case QEvent::MouseMove: {
        ClearBodyHover();
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        for (int i = 0; i < likerRects.size(); ++i) {
            if (!likerRects.at(i).contains(pos))
                continue;
            // After a like is withdrawn there can be more rectangles than likes until the next
            // layout, so a rectangle alone doesn't prove that there is a user.
            if (i < feed.likes.size()) {
                likeUserWidget_->setCursor(Qt::PointingHandCursor);
                const user_info& liker = UserOrEmpty(feed.team, feed.likes.at(i).user);
                // The tip reads as the name followed directly by the department in brackets, or
                // just the name when there is no department.
                QString tip = liker.name;
                if (!liker.department.name.isEmpty())
                    tip += QStringLiteral("(%0)").arg(liker.department.name);
                ShowToolTipOnce(QCursor::pos(), tip);
            }
            return false;
        }
        // Reached only when the pointer is between or beside the pictures.
        QToolTip::hideText();
        likeUserWidget_->setCursor(Qt::ArrowCursor);
        return false;
    }
    case QEvent::Paint:
        PaintLikers();
        return true;
    default:
        return false;
    }
}

void FeedDetailView::PaintLikers()
{
    // Without likes PlaceLikeRow returns before it clears likerRects, so old rectangles may
    // remain; this keeps them from being used.
    if (feed.likecount == 0)
        return;
    QPainter painter(likeUserWidget_);
    painter.setClipRect(likeUserWidget_->rect());
    // Bounded by both lists: the row may have room for fewer pictures than there are likes, and
    // likes may have gone since the layout.
    for (int i = 0; i < likerRects.size() && i < feed.likes.size(); ++i)
        DrawRoundPicture(&painter, likerRects.at(i), feed.team, feed.likes.at(i).user, profilePixmap);
}

// ---- What comes into view is loaded

void FeedDetailView::OnScrollVisibleRect(QRect viewRC)
{
    // Queued before the flag is tested. If a load causes another scroll report, the inner call
    // only adds its rectangle and returns, and the outer loop handles it in order.
    visibleQueue_.append(viewRC);
    if (!TryEnter(loadingVisible_))
        return;
    QPointer<FeedDetailView> self(this);
    ReentryGuard guard(this, &loadingVisible_);
    // self is tested before the queue is touched, because the queue is a member and would be gone
    // if the view were destroyed during a load.
    while (self && !visibleQueue_.isEmpty())
        LoadVisible(visibleQueue_.takeFirst());
}

void FeedDetailView::LoadVisible(const QRect& view)
{
    // Only images use the wider area. A view from 1000 to 1599 loads squares that touch 695 to
    // 1904; profile pictures keep to the view itself.
    const QRect ahead = view.adjusted(0, -kLookAhead, 0, kLookAhead);
    // An id that already has a picture is passed over, including one that holds brokenThumbPixmap,
    // so a failed download isn't repeated on each scroll.
    for (ImgRect& img : imageRects)
        if (img.rect.intersects(ahead) && !thumbnails.contains(img.file.id))
            LoadThumbnail(img);
    PixPool* pool = PixPool::GetInstance();
    if (likeUserWidget_->geometry().intersects(view)) {
        for (int i = 0; i < likerRects.size() && i < feed.likes.size(); ++i)
            pool->RequestProfileThumb(&api, feed.team, feed.likes.at(i).user, ProfileSize, likeUserWidget_);
    }
    const QRect list = replyList_->geometry();
    // A hidden list keeps its last geometry and could still seem to be in view, so its state is
    // asked first.
    if (!replyList_->isHidden() && list.intersects(view)) {
        int first = 0;
        int last = replyList_->count() - 1;
        // With the whole list in view all rows count. Otherwise the rows found one pixel inside
        // the upper and lower edge of the view bound the range; with no row at the upper edge it
        // starts at 0.
        if (!view.contains(list)) {
            const QModelIndex top = replyList_->indexAt(replyList_->mapFrom(baseWidget_, QPoint(1, view.top() + 1)));
            const QModelIndex bottom =
                replyList_->indexAt(replyList_->mapFrom(baseWidget_, QPoint(1, view.bottom() - 1)));
            first = top.isValid() ? top.row() : 0;
            last = bottom.isValid() ? bottom.row() : -1;
        }
        // One member may have written many of the replies; the set limits this pass to one request
        // per member.
        QSet<quint64> asked;
        for (int row = first; row <= last; ++row) {
            const reply_info* reply = replyList_->ReplyAt(row);
            if (!reply)
                break;
            const quint64 user = reply->user;
            if (!asked.contains(user)) {
                asked.insert(user);
                pool->RequestProfileThumb(&api, feed.team, user, ProfileSize, replyList_->viewport());
            }
        }
    }
    scrollArea->viewport()->update();
}

void FeedDetailView::LoadThumbnail(ImgRect& img)
{
    const file_info& file = img.file;
    // The same types as in PlaceImages, and no files whose owner is kAllOnesId, for which
    // DrawImages has its own picture.
    if (file.owner == kAllOnesId || (file.type != 2 && file.type != 3))
        return;
    const QString url = PixPool::MakeThumbUrl(file.thumbnail.host, file.thumbnail.path, file.thumbnail.width,
                                              file.thumbnail.height, ThumbSize);
    if (url.isEmpty())
        return;
    PixPool* pool = PixPool::GetInstance();
    // A picture the pool already holds is used directly. The pool goes by url while the view goes
    // by file id, so it is entered in the map here.
    if (pool->IsCached(url)) {
        thumbnails.insert(file.id, pool->GetCachedPixmap(url, false));
        return;
    }
    if (thumbRequests.contains(file.id))
        return;
    // Marks the id as asked for, so scrolling over the same square doesn't send the request again.
    // If the call isn't taken, the mark is removed and a later pass may try once more.
    thumbRequests.append(file.id);
    get_thumb_file_Arg arg;
    arg.url = url;
    arg.file = file;
    if (!api.get_thumb_file(arg, this, Callback(&FeedDetailView::_get_thumb_file_finished_callback)))
        thumbRequests.removeAll(file.id);
}

void FeedDetailView::_get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret)
{
    auto* self = static_cast<FeedDetailView*>(context);
    const QString id = ret->arg.file.id;
    if (ret->code == 6)
        return; // cancelled: the id stays asked for
    self->thumbRequests.removeAll(id);
    if (ret->code != 0) {
        // Storing the broken picture both shows the failure and ends the attempts, since
        // LoadVisible skips ids that are in the map.
        self->thumbnails.insert(id, self->brokenThumbPixmap);
        self->scrollArea->viewport()->update();
        return;
    }
    QPixmap picture;
    if (!picture.loadFromData(ret->image))
        return; // asked again when the square next comes into view
    // Also given to the pool under its url, where LoadThumbnail looks before it sends a request.
    PixPool::GetInstance()->AddPixmap(ret->arg.url, picture, true, false);
    self->thumbnails.insert(id, picture);
    self->scrollArea->viewport()->update();
}
