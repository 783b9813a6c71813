/*
 * Paints one post row in a single left-to-right pass, in which the bounds returned for each drawn
 * text place the next piece. The base class has already filled the row white and draws the bottom
 * line afterwards. The member's photo comes first, and the content and time are laid out below it
 * from its bottom edge.
 */
#include "SearchRetFeedListItemDelegate.h"

#include "SearchRetFeedListItem.h"

#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"

#include <QPainter>

SearchRetFeedListItemDelegate::SearchRetFeedListItemDelegate(QObject* parent)
    : SearchRetItemDelegate(parent, true)
    , arrow_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_arrow.png"), 0, 0, 0, 0))
{}

void SearchRetFeedListItemDelegate::DrawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    // The cast behind this is unchecked, so a list using this painter may hold only
    // SearchRetFeedListItem rows.
    const auto* hit = HitAt<SearchRetFeedListItem>(option, index);
    if (!hit)
        return;
    const QRect& r = option.rect;

    const QRect photo(r.left() + ScaleByDpi(10), r.top() + ScaleByDpi(10), ScaleByDpi(31), ScaleByDpi(31));
    const QRect name = DrawMember(painter, option, photo, hit->team, hit->user, false, true);
    // Starts as the name's bounds, so without a department the arrow follows the name directly.
    QRect department = name;
    const QString departmentName = TeamPool::GetInstance()->GetUserDepartmentName(hit->team, hit->user);
    if (!departmentName.isEmpty())
        department = DrawTextInRect(
            painter,
            QRect(QPoint(name.right() + ScaleByDpi(5), name.top()), QPoint(r.right() - ScaleByDpi(10), name.bottom())),
            TextAlign, departmentName, 8, false, GreyText(), true, true, 0);

    const int arrowLeft = department.right() + ScaleByDpi(5);
    // Centres the arrow on the department's line: with top 10, bottom 25 and an arrow 9 high, it
    // starts at 17 - 4 = 13.
    painter->drawPixmap(arrowLeft, (department.top() + department.bottom()) / 2 - (arrow_.height() - 1) / 2, arrow_);
    DrawTextInRect(
        painter,
        QRect(QPoint(arrowLeft + arrow_.width() + ScaleByDpi(5), name.top()), QPoint(r.right() - 10, name.bottom())),
        TextAlign, hit->groupname, 9, true, Qt::black, true, false, 0);

    const QRect text(QPoint(photo.right() + ScaleByDpi(10), photo.bottom() + ScaleByDpi(5)),
                     QPoint(r.right() - ScaleByDpi(20), photo.bottom() + ScaleByDpi(5) + ScaleByDpi(17) - 1));
    const QRect timeArea(QPoint(text.left(), text.bottom() + ScaleByDpi(6)),
                         QPoint(r.right() - ScaleByDpi(10), r.bottom() - ScaleByDpi(10)));
    DrawTextTimeAndTeam(painter, text, hit->content, timeArea, hit->created, 8, true, r.right(), hit->team);
}
