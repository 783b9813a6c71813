/*
 * Lays out and paints one message hit. DrawRow places the name beside the photo, then derives the
 * department, text and time areas from the rectangle DrawMember returns, so a change to the name's
 * size moves them all.
 */
#include "SearchRetMsgListItemDelegate.h"

#include "SearchRetMsgListItem.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"

#include <QPainter>

SearchRetMsgListItemDelegate::SearchRetMsgListItemDelegate(QObject* parent)
    : SearchRetItemDelegate(parent, false)
{}

void SearchRetMsgListItemDelegate::DrawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    const auto* hit = HitAt<SearchRetMsgListItem>(option, index);
    if (!hit)
        return;
    const QRect& r = option.rect;

    const QRect photo(r.left() + 10, r.top() + 10, ScaleByDpi(30), ScaleByDpi(30));
    const QRect name = DrawMember(painter, option, photo, hit->team, hit->user, true, false);
    DrawTextInRect(painter,
                   QRect(QPoint(name.right() + ScaleByDpi(10), r.top() + ScaleByDpi(11)),
                         QPoint(r.right() - ScaleByDpi(10), photo.bottom())),
                   TextAlign, TeamPool::GetInstance()->GetUserDepartmentName(hit->team, hit->user), 8, false,
                   GreyText(), false, false, 0);

    // The bottom edge of a QRect is inclusive, hence the - 1: at a scale of 1 the inner sum is 2 +
    // 16, which makes the text 18 pixels high.
    const QRect text(
        QPoint(photo.right() + ScaleByDpi(10), name.bottom() + ScaleByDpi(5)),
        QPoint(r.right() - ScaleByDpi(20), name.bottom() + ScaleByDpi(5) + ScaleByDpi(ScaleByDpi(2) + 16) - 1));
    // The + 1 lets the width include r.right() itself: 50 to 299 is 250 pixels.
    const QRect timeArea(QPoint(text.left(), text.bottom() + ScaleByDpi(5)),
                         QSize(r.right() - text.left() + 1, r.height()));
    DrawTextTimeAndTeam(painter, text, hit->content, timeArea, hit->created, 9, false, r.right(), hit->team);
}
