/*
 * Draws the mention picker's rows and gives their sizes. Each paint looks the row's item up in the
 * list, draws the frame and then, when a team is set, works from left to right and top to bottom:
 * photo, name, duty, department with membership. Each text is placed by the rectangle of the one
 * before it, so the drawing order matters. Names and membership come from the item, duty and
 * department from TeamPool, pictures from PixPool.
 */
#include "AtTagListItemDelegate.h"

#include "AtTagListItem.h"
#include "AtTagListWidget.h"
#include "AtTagWidget.h"
#include "DrawingHelpers.h"
#include "PixPool.h"
#include "PixmapHelpers.h"
#include "TagRowPainting.h"
#include "TextMeasure.h"

#include "common/session/MemberDutyText.h"
#include "common/session/TeamPool.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor RowLine(192, 192, 192);
const QColor NameColour(26, 28, 32);
const QColor DutyColour(100, 100, 100);
const QColor DepartmentColour(150, 150, 150);
constexpr int PhotoSide = 30;

} // namespace

AtTagListItemDelegate::AtTagListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , defaultPhoto_(QStringLiteral(":/Norvane/image/img_profile.png"))
{}

QRect AtTagListItemDelegate::PhotoRect(const QRect& itemRect)
{
    // Centres the photo in the row: in a 50 pixel row with top 0 and bottom 49 it starts at 49 / 2
    // - 14 = 10 and ends at 39, leaving 10 pixels above and below.
    return QRect(itemRect.left() + 8, (itemRect.top() + itemRect.bottom()) / 2 - 14, PhotoSide, PhotoSide);
}

QSize AtTagListItemDelegate::ListContentSize(const QListWidget* list)
{
    return TagListContentSize(list, AtTagWidget::RowHeight);
}

QSize AtTagListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return TagRowSizeHint(option, index, AtTagWidget::RowHeight);
}

void AtTagListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const AtTagListWidget*>(option.widget);
    // A view that is not the picker's list, or an item of another class, gives null here and the
    // row stays unpainted.
    const auto* row = list ? dynamic_cast<const AtTagListItem*>(list->item(index.row())) : nullptr;
    if (!row)
        return;
    const QRect r = option.rect;
    // An empty hint doubles as the sign that a team is set; with a hint, the frame and its text
    // are the whole row.
    const QString hint = list->teamIndex == 0
                             ? AtTagWidget::tr("If you select a group Feeds\nYou can use the tagging feature.")
                             : QString();
    PaintTagRowFrame(painter, option, index, RowLine, hint);
    if (!hint.isEmpty())
        return;
    const QRect photo = PhotoRect(list->visualItemRect(list->item(index.row())));
    PixPool* pool = PixPool::GetInstance();
    const QPixmap thumb =
        pool->GetCachedPixmap(pool->GetProfileThumbKey(list->teamIndex, row->user, AtTagWidget::PhotoSize), true);
    // A missing thumbnail falls back to the stock picture, which drawPixmap scales to the photo's
    // rectangle.
    const QPixmap picture = thumb.isNull() ? defaultPhoto_ : CropPixmapToFill(thumb, photo.width(), photo.height());
    // Save and restore confine the circular clip to the photo; without them the texts below would
    // be clipped away.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(photo);
    painter->setClipPath(circle);
    painter->drawPixmap(photo, picture);
    painter->restore();

    // As tall as the row but shifted down by 10. The rectangle that comes back from drawing the
    // name positions the duty text and the second line.
    const QRect nameRect(QPoint(photo.right() + 8, r.top() + 10), QPoint(r.right(), r.bottom() + 10));
    const QRect name =
        DrawTextInRect(painter, nameRect, Qt::AlignLeft | Qt::AlignTop, row->name, 9, true, NameColour, false, true, 0);
    // Null for someone the pool does not hold: the duty is then left out and the department name
    // comes from the pool's placeholder record.
    const user_info* member = TeamPool::GetInstance()->FindUser(list->teamIndex, row->user);
    const QString duty = member ? MemberDutyText(member->job_title, member->position) : QString();
    if (!duty.isEmpty())
        DrawTextInRect(painter, QRect(QPoint(name.right() + 5, name.top()), QPoint(r.right() - 5, name.bottom())),
                       Qt::AlignLeft | Qt::AlignTop, duty, 9, false, DutyColour, true, false, 0);

    const int lineTop = name.bottom() + 4;
    // Keeps the row's full height from its own top: for a row from 100 to 149 and lineTop 128, the
    // bottom is 149 + 28 = 177, again 50 pixels.
    const QRect line(QPoint(photo.right() + 8, lineTop), QPoint(r.right() - 8, r.bottom() + (lineTop - r.top())));
    const QString department =
        member ? member->department.name
               : TeamPool::GetInstance()->GetEmptyUserInfo(list->teamIndex, row->user, 0).department.name;
    const QString membership =
        QStringLiteral(" \u00B7 %0").arg(row->joined ? AtTagWidget::tr("member") : AtTagWidget::tr("not member"));
    QFont small = painter->font();
    small.setPointSize(8);
    const QRect membershipRect = TextRectWithFont(small, line, Qt::AlignLeft | Qt::AlignTop, membership);
    const QString elided = ElideTextWithFont(small, department, Qt::ElideRight, line.width() - membershipRect.width());
    // With no department text to show, the membership stands alone, its measured rectangle moved
    // to the start of the line.
    if (!elided.isEmpty())
        DrawTextWithFont(painter, line, Qt::AlignLeft | Qt::AlignTop, elided + membership, small, DepartmentColour,
                         false, false, 0);
    else
        DrawTextWithFont(painter,
                         membershipRect.translated(QPoint(photo.right() + 8, lineTop) - membershipRect.topLeft()),
                         Qt::AlignLeft | Qt::AlignTop, membership, small, DepartmentColour, false, false, 0);
}
