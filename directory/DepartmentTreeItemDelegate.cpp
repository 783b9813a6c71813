/*
 * Paints the rows of the department tree and gives their heights. The view passes a model index,
 * RowOf turns it into the row's data through the owning tree, and paint picks the drawing by row
 * type. A user row is laid out from left to right, each piece placed from the rectangle of the one
 * before. Duty text and message come from the team pool at paint time, with the values stored in
 * the row as fallback. During a drag, paint also shows where the drop would land.
 */
#include "DepartmentTreeItemDelegate.h"

#include "DepartmentTree.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "custom/CustomData.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

namespace {

const QColor kSelected(218, 240, 255);
const QColor kDropInto(153, 209, 255);
const QColor kNameColour(26, 28, 32);
const QColor kDetailColour(100, 100, 100);
const QColor kMessageColour(150, 150, 150);
const int kFlags = Qt::AlignLeft | Qt::AlignVCenter;

QString EditionImage(const QString& name)
{
    const EditionConfig* config = GetEditionConfig();
    const QString folder = config ? config->GetResourceFolder() : QString();
    // With no edition folder the pattern gives a double slash, as in image//icon.png; cleanPath
    // reduces it to one.
    return QDir::cleanPath(QStringLiteral(":/Norvane/image/%1/%2").arg(folder, name));
}

QFont FontAt(const QPainter* painter, int pointSize)
{
    QFont font = painter->font();
    font.setPointSize(pointSize);
    return font;
}

// The duty text: job title, position, or both as "title/position", as the member's settings allow.
QString DutyText(const TreeItemData& row, const user_info* member)
{
    // A member known to the pool wins even when the field is empty there; the row's own value is
    // used only without a member. Without a user config both parts may be shown.
    const QString jobTitle = member ? member->job_title : row.jobTitle;
    const QString position = member ? member->position : row.position;
    const UserConfig* config = GetUserConfig();
    const bool duty = (!config || config->GetShowDutyDepartmentTree()) && !jobTitle.isEmpty();
    const bool rank = (!config || config->GetShowRankDepartmentTree()) && !position.isEmpty();
    if (duty && rank)
        return QStringLiteral("%0/%1").arg(jobTitle, position);
    return duty ? jobTitle : rank ? position : QString();
}

} // namespace

// Pixmaps are loaded once here, not on each paint. The two check frames are 13 wide and start at 0
// and 14, one pixel apart. The call icons depend on the edition's folder at this moment, so a
// later change of edition does not reach them.
DepartmentTreeItemDelegate::DepartmentTreeItemDelegate(DepartmentTree* tree)
    : QStyledItemDelegate(tree)
    , defaultProfile_(LoadPixmapRect(QString::fromLatin1(PixPool::DefaultProfilePicture), 0, 0, 0, 0))
    , checkUnchecked_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check.png"), 0, 0, 13, 13))
    , checkChecked_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check.png"), 14, 0, 13, 13))
    // The sprite's third frame is the disabled tick of check buttons; a partly chosen branch needs a mark of its
    // own, or it reads as chosen.
    , checkPartial_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check_partial.png"), 0, 0, 0, 0))
    , presenceElsewhere_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_state_mobile.png"), 0, 0, 0, 0))
    , presenceAway_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_state_off.png"), 0, 0, 0, 0))
    , presenceOnline_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_state_on.png"), 0, 0, 0, 0))
    , callBusy_(LoadPixmapRect(EditionImage(QStringLiteral("icon_call_off.png")), 0, 0, 0, 0))
    , callFree_(LoadPixmapRect(EditionImage(QStringLiteral("icon_call_on.png")), 0, 0, 0, 0))
{}

DepartmentTreeItemDelegate::~DepartmentTreeItemDelegate() = default;

DepartmentTree* DepartmentTreeItemDelegate::Tree() const
{
    return qobject_cast<DepartmentTree*>(parent());
}

// Null for an invalid index, a delegate whose parent is not a DepartmentTree, or an item of
// another kind, so callers need one test for all three.
const TreeItemData* DepartmentTreeItemDelegate::RowOf(const QModelIndex& index) const
{
    const DepartmentTree* tree = Tree();
    return tree && index.isValid() ? DepartmentTreeItem::DataOf(tree->ItemFromIndex(index)) : nullptr;
}

QSize DepartmentTreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    const TreeItemData* row = RowOf(index);
    if (!row)
        return QSize(-1, -1);
    switch (row->type) {
    case TreeItemData::TeamRow:
    case TreeItemData::DepartmentRow:
        return QSize(10, ScaleByDpi(20));
    case TreeItemData::UserRow:
        return QSize(10, ScaleByDpi(23));
    default:
        // A row of unknown type gets no height and so takes no room in the list.
        return QSize(10, ScaleByDpi(0));
    }
}

// Outside check mode the result has no width but still gives a starting point: for a row at left
// 40 its right() is 39, so content placed at right() + 5 starts at 44.
QRect DepartmentTreeItemDelegate::GetCheckBoxRect(const QRect& rowRect, const QStyleOptionViewItem& option) const
{
    const DepartmentTree* tree = Tree();
    if (!tree)
        return QRect();
    if (!tree->IsCheckMode())
        return QRect(QPoint(rowRect.left(), rowRect.top()), QPoint(rowRect.left() - 1, rowRect.bottom()));
    QStyleOptionViewItem rowOption(option);
    rowOption.rect = rowRect;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_CheckBoxIndicator, &rowOption, option.widget).translated(3, 0);
}

void DepartmentTreeItemDelegate::DrawCheckBox(QPainter* painter, const QRect& rect, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const
{
    // The state is read from column 0 whichever column is painted. It is invalid for a row that
    // was never given a check state, and then no box is drawn.
    const QVariant state = index.sibling(index.row(), 0).data(Qt::CheckStateRole);
    if (!state.isValid())
        return;
    switch (static_cast<Qt::CheckState>(state.toInt())) {
    case Qt::Checked:
        painter->drawPixmap(rect, checkChecked_);
        break;
    case Qt::PartiallyChecked:
        painter->drawPixmap(rect, checkPartial_);
        break;
    default:
        painter->drawPixmap(rect, checkUnchecked_);
        break;
    }
}

void DepartmentTreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const QRect& rect = option.rect;
    DepartmentTree* tree = Tree();
    const TreeItemData* row = RowOf(index);
    // This also covers a missing tree, since RowOf gives null without one; the code below relies
    // on that when it uses tree.
    if (!index.isValid() || rect.left() > rect.right() || rect.top() > rect.bottom() || !row)
        return;

    DropZone zone = DropZone::None;
    QTreeWidgetItem* item = tree->ItemFromIndex(index);
    // The same zone method decides the drop in AddToFavorites, so mark and result agree. Rows
    // being dragged get no mark.
    if (tree->IsDragging() && row->inFavorites && !tree->IsDraggedItem(item))
        zone = DepartmentTree::GetDropZone(tree, tree->DragHasMembers(), tree->DragHasContainers(), item,
                                           tree->DragPosition());
    // The drop colour comes before the selection colour, so a selected row still shows that it
    // would take the drop.
    const QColor background = zone == DropZone::Into                    ? kDropInto
                              : (option.state & QStyle::State_Selected) ? kSelected
                                                                        : QColor(Qt::white);
    painter->fillRect(rect, background);

    switch (row->type) {
    case TreeItemData::UserRow:
        PaintUserRow(painter, option, index, *row);
        break;
    case TreeItemData::DepartmentRow:
        PaintDepartmentRow(painter, option, index, *row);
        break;
    case TreeItemData::TeamRow:
        DrawTextInRect(painter, rect, kFlags, row->name, 9, true, Qt::black, true, false, 0);
        break;
    default:
        break;
    }

    // Drawn after the content so that text and icons do not cover the line. rect.bottom() is the
    // last pixel row inside the rectangle, so the line stays within this row.
    if (zone == DropZone::Above || zone == DropZone::Below) {
        painter->save();
        painter->setPen(kDropInto);
        const int y = zone == DropZone::Above ? rect.top() : rect.bottom();
        painter->drawLine(rect.left(), y, rect.right(), y);
        painter->restore();
    }
}

void DepartmentTreeItemDelegate::PaintDepartmentRow(QPainter* painter, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index, const TreeItemData& row) const
{
    const QRect& rect = option.rect;
    const QRect check = GetCheckBoxRect(rect, option);
    if (!check.isNull())
        DrawCheckBox(painter, check, option, index);
    DrawTextInRect(painter, QRect(QPoint(check.right() + 5, rect.top()), rect.bottomRight()), kFlags, row.name, 9,
                   false, kNameColour, true, false, 0);
}

// The pixmap size is divided by its pixel ratio: 24 pixels at ratio 2 take up 12. A null icon
// gives an empty rectangle at left, whose right() is left - 1, so the next piece closes the gap.
QRect DepartmentTreeItemDelegate::DrawIconAfter(QPainter* painter, const QPixmap& icon, int left, const QRect& centreOf)
{
    const QSize size = icon.isNull() ? QSize(0, 0) : icon.size() / icon.devicePixelRatio();
    const int top = (centreOf.top() + centreOf.bottom()) / 2 - size.height() / 2;
    const QRect placed(left, top, size.width(), size.height());
    if (!icon.isNull())
        painter->drawPixmap(placed, icon);
    return placed;
}

void DepartmentTreeItemDelegate::PaintUserRow(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index, const TreeItemData& row) const
{
    const QRect& rect = option.rect;
    const DepartmentTree* tree = Tree();
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* member = pool->FindUser(row.team, row.index);

    const QRect check = GetCheckBoxRect(rect, option);
    if (!check.isNull())
        DrawCheckBox(painter, check, option, index);

    const int size = ScaleByDpi(20);
    // For a row from 100 to 122 and a size of 20 this is 111 - 9 = 102, so the picture covers 102
    // to 121.
    const int top = (rect.top() + rect.bottom()) / 2 - (size - 1) / 2;
    const QRect picture(check.right() + 5, top, size, size);
    // The picture is asked for at the ratio of the device painted on, so it stays sharp on
    // high-density screens; a painter without a device counts as 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap avatar = avatars_.Get(
        PixPool::GetInstance()->GetProfileThumbKey(row.team, row.index, DepartmentTree::ProfileThumbSize), size, ratio);
    // A user without a usable thumbnail gets the default picture, rounded to the same size, so the
    // layout does not change.
    if (avatar.isNull())
        avatar = avatars_.Round(defaultProfile_, size, ratio);
    painter->drawPixmap(picture.topLeft(), avatar);
    QRect last = picture;

    EditionConfig* edition = GetEditionConfig();
    const bool callActions = edition && edition->callActionsEnabled;
    CustomData* custom = edition ? edition->GetCustomData() : nullptr;
    const custom_user_info extra = custom ? custom->GetUserInfo(row.team, row.index) : custom_user_info();
    // In check mode no presence or call icon is drawn; last stays at the picture, and the name
    // moves up beside it.
    if (!tree->IsCheckMode()) {
        const QString presence = pool->GetUserPresence(row.team, row.index);
        // Every value other than on_line and left_seat, an empty one included, ends at the last
        // icon.
        const QPixmap& icon = presence == QLatin1String("on_line")     ? presenceOnline_
                              : presence == QLatin1String("left_seat") ? presenceAway_
                                                                       : presenceElsewhere_;
        last = DrawIconAfter(painter, icon, picture.right() + 3, picture);
        if (callActions)
            last = DrawIconAfter(painter, extra.on_call ? callBusy_ : callFree_, last.right() + 2, last);
    }

    painter->save();
    const QFont nameFont = FontAt(painter, 9);
    painter->setFont(nameFont);
    painter->setPen(kNameColour);
    QRect nameBounds;
    // The call also reports the bounds of the drawn name, and the texts that follow are placed
    // from them.
    painter->drawText(QRect(QPoint(last.right() + 5, rect.top()), rect.bottomRight()), kFlags, row.name, &nameBounds);
    painter->restore();

    // Starts as the name's own rectangle, so without a duty text its right edge is still the end
    // of the name and the next text follows 4 pixels after it. The absence rectangle below starts
    // from this one for the same reason.
    QRect duty = nameBounds.adjusted(0, 1, 0, 0);
    const QString dutyText = DutyText(row, member);
    if (!dutyText.isEmpty()) {
        duty.setLeft(nameBounds.right() + 4);
        duty.setRight(rect.right());
        duty = DrawTextInRect(painter, duty, kFlags, dutyText, 8, false, kDetailColour, true, true, 0);
    }
    QRect absence = duty;
    absence.setTop(nameBounds.top() + 1);
    if (!extra.absence.isEmpty()) {
        absence.setLeft(duty.right() + 4);
        absence.setRight(rect.right());
        absence = DrawTextInRect(painter, absence, kFlags, extra.absence, 8, false, kDetailColour, true, true, 0);
    }

    const QString message = member ? member->message : row.message;
    if (message.isEmpty())
        return;
    // The message gets what is left up to the row's right edge, and the text is shortened to that
    // width.
    QRect messageRect(QPoint(absence.right() + 4, nameBounds.top()), QPoint(rect.right(), absence.bottom()));
    const QString elided = ElideTextWithFont(nameFont, message, Qt::ElideRight, messageRect.width());
    // Tested on the shortened text, so an emoji that was cut away does not call for the costlier
    // drawing.
    if (ScanTextForEmoji(elided)) {
        messageRect.setBottom(messageRect.bottom() - 2);
        DrawEmojiText(painter, messageRect, nameFont, kMessageColour, elided, 12, 12);
        return;
    }
    // Without emoji the laid-out document would give the same single line; plain text is far cheaper.
    painter->save();
    painter->setFont(nameFont);
    painter->setPen(kMessageColour);
    painter->drawText(messageRect, Qt::AlignLeft | Qt::AlignTop, elided);
    painter->restore();
}
