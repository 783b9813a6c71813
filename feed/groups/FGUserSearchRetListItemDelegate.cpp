#include "FGUserSearchRetListItemDelegate.h"

#include "FGUserSearchRetList.h"
#include "FGUserSearchRetListItem.h"
#include "FeedGroupMembers.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"

#include <QPainter>

namespace {

constexpr int kAvatarSide = 19;
constexpr int kRowHeight = 30;
const QColor kHovered(218, 240, 255);

} // namespace

FGUserSearchRetListItemDelegate::FGUserSearchRetListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , unchecked_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check.png"), 0, 0, 13, 13))
    , checked_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check.png"), 14, 0, 13, 13))
    , placeholder_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
{}

QRect FGUserSearchRetListItemDelegate::GetCheckBoxRect(const QModelIndex& index) const
{
    const auto* list = qobject_cast<const FGUserSearchRetList*>(parent());
    if (!list || !index.isValid())
        return QRect(0, 0, -1, -1);
    QRect box = list->StyleCheckBoxRect(index);
    box.moveLeft(list->visualRect(index).left() + 10);
    return box;
}

QSize FGUserSearchRetListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const FGUserSearchRetList*>(parent());
    if (!option.widget || !index.isValid() || !list)
        return QSize(-1, -1);
    return QSize(list->viewport()->width(), ScaleByDpi(kRowHeight));
}

void FGUserSearchRetListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const auto* list = qobject_cast<const FGUserSearchRetList*>(parent());
    if (!option.widget || !index.isValid() || !list)
        return;
    const FGUserSearchRetListItem* row = list->Row(index.row());
    if (!row)
        return;
    const QRect r = option.rect;
    const bool lit = option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus);
    painter->fillRect(r, lit ? kHovered : QColor(Qt::white));
    const QRect box = GetCheckBoxRect(index);
    if (row->checkState() != Qt::PartiallyChecked)
        painter->drawPixmap(box, row->checkState() == Qt::Checked ? checked_ : unchecked_);
    const int side = ScaleByDpi(kAvatarSide);
    const int cy = (r.top() + r.bottom()) / 2;
    const QRect avatar(box.right() + 10, cy - (side - 1) / 2, side, side);
    PaintRoundPicture(painter, avatar, row->team, row->user, placeholder_);
    PaintNameAndDepartment(painter, r, avatar.right() + 7, row->name, row->department);
}
