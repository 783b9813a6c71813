/*
 * Paints a member's row with a round picture, the name and department, and a button whose image
 * follows the mouse. The list is found through the delegate's parent, so the delegate must be
 * created with the list as parent; otherwise rows get no size and nothing is painted. One method
 * computes the button's place for painting and for the list's hit tests.
 */
#include "FGUserBanishListItemDelegate.h"

#include "FGUserBanishListItem.h"
#include "FeedGroupMembers.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QListWidget>
#include <QPainter>

namespace {

constexpr int kAvatarSide = 20;
constexpr int kRowHeight = 30;
const QColor kHovered(218, 240, 255);

} // namespace

FGUserBanishListItemDelegate::FGUserBanishListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , placeholder_(LoadPixmap(QStringLiteral(":/Norvane/image/img_profile.png")))
{
    const QPixmap buttons = LoadPixmap(QStringLiteral(":/Norvane/image/btn_round_white_m.png"));
    // Cuts three 30 x 20 images that stand one pixel apart. Their order is the state number used
    // in paint(): 0 at rest, 1 row hovered, 2 button held.
    for (int x : {0, 31, 62})
        buttonImages_.append(buttons.copy(x, 0, 30, 20));
}

QRect FGUserBanishListItemDelegate::GetBanishButtonRect(const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(parent());
    if (!list || !index.isValid())
        return QRect(0, 0, -1, -1);
    const QRect r = list->visualRect(index);
    const int cy = (r.top() + r.bottom()) / 2;
    // Both corners are inside the rectangle, which makes it 60 x 20. A row from y 0 to 29 with
    // right() at 559 has cy 14 and a button from (480, 5) to (539, 24).
    return QRect(QPoint(r.right() - 79, cy - 9), QPoint(r.right() - 20, cy + 10));
}

QSize FGUserBanishListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(parent());
    if (!option.widget || !index.isValid() || !list)
        return QSize(-1, -1);
    // The width follows the viewport, so no row is wider than the visible area; only the height is
    // scaled.
    return QSize(list->viewport()->width(), ScaleByDpi(kRowHeight));
}

void FGUserBanishListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const auto* list = qobject_cast<const QListWidget*>(parent());
    if (!option.widget || !index.isValid() || !list)
        return;
    const auto* row = dynamic_cast<const FGUserBanishListItem*>(list->item(index.row()));
    if (!row)
        return;
    const QRect r = option.rect;
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillRect(r, hovered ? kHovered : QColor(Qt::white));
    const int cy = (r.top() + r.bottom()) / 2;
    // Spans cy - 9 to cy + 10, the same height as the button, so both line up. The text starts 7
    // past the picture's right edge, at r.left() + 46.
    const QRect avatar(r.left() + 20, cy - 9, kAvatarSide, kAvatarSide);
    PaintRoundPicture(painter, avatar, row->team, row->user, placeholder_);
    PaintNameAndDepartment(painter, r, avatar.right() + 7, row->name, row->department);

    const QRect button = GetBanishButtonRect(index);
    int state = 0;
    if (hovered) {
        const bool held = QApplication::mouseButtons() & Qt::LeftButton;
        // The held image needs the left button down and the pointer on the button itself;
        // elsewhere in the row the hovered image stays.
        state = held && button.contains(list->viewport()->mapFromGlobal(QCursor::pos())) ? 2 : 1;
    }
    DrawSlicedPixmap(painter, button, buttonImages_.value(state), 10, 1, 10);
    DrawTextInRect(painter, button.translated(0, -1), Qt::AlignCenter, tr("banish"), 9, false, Qt::black, false, false,
                   0);
}
