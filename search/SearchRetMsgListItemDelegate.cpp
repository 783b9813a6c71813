#include "SearchRetMsgListItemDelegate.h"

#include "SearchRetMsgListItem.h"

#include "common/foundation/TimeFormat.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "directory/TeamPool.h"

#include <QPainter>

SearchRetMsgListItemDelegate::SearchRetMsgListItemDelegate(QObject* parent)
    : SearchRetItemDelegate(parent, false)
{}

void SearchRetMsgListItemDelegate::DrawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    const auto* hit = static_cast<const SearchRetMsgListItem*>(ItemAt(option, index));
    if (!hit)
        return;
    const QRect& r = option.rect;
    const int left = Qt::AlignLeft | Qt::AlignTop;
    const QColor grey(150, 150, 150);
    TeamPool* pool = TeamPool::GetInstance();

    const QRect photo(r.left() + 10, r.top() + 10, ScaleByDpi(30), ScaleByDpi(30));
    const QRect name = DrawMember(painter, option, photo, hit->team, hit->user, true, false);
    DrawTextInRect(painter,
                   QRect(QPoint(name.right() + ScaleByDpi(10), r.top() + ScaleByDpi(11)),
                         QPoint(r.right() - ScaleByDpi(10), photo.bottom())),
                   left, pool->GetUserDepartmentName(hit->team, hit->user), 8, false, grey, false, false, 0);

    const QRect text(
        QPoint(photo.right() + ScaleByDpi(10), name.bottom() + ScaleByDpi(5)),
        QPoint(r.right() - ScaleByDpi(20), name.bottom() + ScaleByDpi(5) + ScaleByDpi(ScaleByDpi(2) + 16) - 1));
    DrawHighlightedText(painter, text, ElideText(9, true, hit->content, Qt::ElideRight, text.width()));

    const QRect time = DrawTextInRect(
        painter,
        QRect(QPoint(text.left(), text.bottom() + ScaleByDpi(5)), QSize(r.right() - text.left() + 1, r.height())), left,
        GetTimeText(qint64(hit->created)), 9, false, grey, true, true, 0);
    DrawTeamLabel(painter, text, time, r.right(), hit->team);
}
