/*
 * Draws a quick-chat row in layers: the background by selection state, then the member or
 * department content, then a separator along the bottom edge. paint fetches the row object from
 * list_ and picks the content by its type; both kinds draw a round picture first and end with the
 * team label and department path. Text is placed in a chain, where each drawing call returns a
 * rectangle and the next piece starts from its edge, so the order of the calls sets the layout.
 */
#include "QuickChatListItemDelegate.h"

#include "DepartmentPathFit.h"
#include "QuickChatListItem.h"
#include "QuickChatListWidget.h"
#include "common/session/MemberDutyText.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/ListItemColors.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kDetail(100, 100, 100);
const QColor kGrey(150, 150, 150);
const QColor kSeparator(224, 225, 228);
constexpr int kTop = Qt::AlignLeft | Qt::AlignTop;
constexpr int kEmojiSize = 12;

// Returns the rectangle that DrawTextInRect reports, from which callers place the next piece.
QRect Text(QPainter* painter, const QRect& rect, const QString& text, int pointSize, bool bold, const QColor& colour,
           int flags = kTop)
{
    return DrawTextInRect(painter, rect, flags, text, pointSize, bold, colour, true, true, 0);
}

// A rectangle from left to right starting at top, as tall as the row allows.
QRect Span(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

// The default photo is cropped to its scaled size here, so rows without a cached photo need no
// cropping at each paint.
QuickChatListItemDelegate::QuickChatListItemDelegate(QuickChatListWidget* list)
    : QStyledItemDelegate(list)
    , list_(list)
    , defaultPhoto_(CropPixmapToFill(LoadPixmapRect(QString::fromLatin1(PixPool::DefaultProfilePicture), 0, 0, 0, 0),
                                     ScaleByDpi(PhotoSize), ScaleByDpi(PhotoSize)))
    , departmentPicture_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_department.png"), 0, 0, 0, 0))
    , teamLabel_(LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_gray.png"), 0, 0, 0, 0))
{}

QRect QuickChatListItemDelegate::PhotoRect(const QRect& rowRect)
{
    const int size = ScaleByDpi(PhotoSize);
    // Centred vertically: a row 80 high with a photo of 40 puts it (80 - 40) / 2 = 20 below the
    // row's top.
    return QRect(rowRect.left() + 10, rowRect.top() + (rowRect.height() - size) / 2, size, size);
}

QSize QuickChatListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    if (!index.isValid() || !list_)
        return QSize(-1, -1);
    // This replaces the base implementation, so the size hint stored in the item is not consulted
    // for the height.
    return QSize(0, ScaleByDpi(QuickChatListItem::RowHeight));
}

void QuickChatListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    const QuickChatListItem* row = index.isValid() && list_ ? list_->Row(index.row()) : nullptr;
    if (!row)
        return;
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, option.state & QStyle::State_Selected ? ItemHighlightColor : ItemBackgroundColor);
    if (row->type == QuickChatListItem::UserItem)
        PaintUserRow(painter, rect, row);
    else if (row->type == QuickChatListItem::DepartmentItem)
        PaintDepartmentRow(painter, rect, row);
    painter->setPen(kSeparator);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

void QuickChatListItemDelegate::PaintPhoto(QPainter* painter, const QRect& photo, const QPixmap& picture) const
{
    // Without the save and restore, the circular clip would stay on and cut off the text drawn
    // after the photo.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(photo);
    painter->setClipPath(circle);
    painter->drawPixmap(photo, picture);
    painter->restore();
}

void QuickChatListItemDelegate::PaintTeamAndPath(QPainter* painter, const QuickChatListItem* row, const QPoint& at,
                                                 int right) const
{
    const team_info* team = TeamPool::GetInstance()->FindTeam(row->teamIndex);
    const QString teamName = team ? team->name : QString();
    // The text is drawn before its label picture because the picture's outline is derived from the
    // rectangle the text returns. A team that is not found gives an empty name, and no picture is
    // drawn.
    const QRect label = Text(painter, Span(at.x(), at.y(), right, at.y() + 40), teamName, 8, false, kGrey);
    const QRect outline = teamName.isEmpty() ? label : ExpandRectForWindowFrame(label);
    if (!teamName.isEmpty())
        DrawSlicedPixmap(painter, outline, teamLabel_, 10, 1, 10);
    // The path starts beside the outline, so the two never overlap.
    const QRect pathRect = Span(outline.right() + 5, label.top(), right, label.bottom());
    const QString path = FitDepartmentPath(list_->GetDepartmentNames(row->teamIndex, row->departmentIndex), pathRect);
    Text(painter, pathRect, path, 9, false, kDetail, Qt::AlignLeft | Qt::AlignVCenter);
}

void QuickChatListItemDelegate::PaintUserRow(QPainter* painter, const QRect& rect, const QuickChatListItem* row) const
{
    const QRect photo = PhotoRect(rect);
    PixPool* pool = PixPool::GetInstance();
    const QPixmap cached =
        pool->GetCachedPixmap(pool->GetProfileThumbKey(row->teamIndex, row->itemIndex, ThumbnailSize), true);
    // Until a thumbnail is in the pool the default photo stands in for it.
    PaintPhoto(painter, photo,
               cached.isNull() ? defaultPhoto_ : CropPixmapToFill(cached, photo.width(), photo.height()));

    const user_info* member = TeamPool::GetInstance()->FindUser(row->teamIndex, row->itemIndex);
    const bool hasPhone = member && (!member->phone.isEmpty() || !member->mobile.isEmpty());
    // The vertical step between lines. A phone number adds a line to the row, so the gaps shrink
    // from 8 to 4 to make room.
    const int s = hasPhone ? 4 : 8;
    const int left = photo.right() + 10;
    const int right = rect.right() - 10;
    const int bottom = rect.bottom() + s;

    const QRect name = Text(painter, Span(left, rect.top() + s, right, bottom), row->name, 9, true, kBlack);
    // A copy of the painter's font, used both to measure a line and to elide and draw the status
    // message, so the two agree.
    QFont nineFont = painter->font();
    nineFont.setPointSize(9);
    nineFont.setWeight(QFont::Normal);
    int h = QFontMetrics(nineFont).height();
    int lineTop = name.bottom() + s;
    if (member) {
        const QString duty = MemberDutyText(member->job_title, member->position);
        int after = name.right();
        if (!duty.isEmpty())
            after = Text(painter, Span(name.right() + 5, name.top(), right, bottom), duty, 9, false, kDetail).right();
        // The message gets what the name and duty leave of the line; when they use it up, the
        // width is not positive and the message is skipped.
        const QRect messageRect = Span(after + 5, name.top(), right, bottom);
        if (!member->message.isEmpty() && messageRect.width() > 0) {
            const QString message = ElideTextWithFont(nineFont, member->message, Qt::ElideRight, messageRect.width());
            QSize drawn;
            DrawEmojiText(painter, messageRect, nineFont, kGrey, message, kEmojiSize, kEmojiSize, &drawn, true);
            // Emoji can make the line taller or lower than the font's height, so the drawn height
            // sets where the lines below go.
            if (drawn.height() > 0)
                h = drawn.height();
        }
        Text(painter, Span(left, lineTop, right, bottom), member->email, 9, false, kGrey);
        if (hasPhone) {
            // Moves down one line and its gap: h = 15 and s = 4 add 18.
            lineTop += h + s - 1;
            // With just one number set the other is empty, so joining the two strings gives that
            // number without a slash.
            const QString phones = !member->phone.isEmpty() && !member->mobile.isEmpty()
                                       ? QStringLiteral("%0 / %1").arg(member->phone, member->mobile)
                                       : member->phone + member->mobile;
            Text(painter, Span(left, lineTop, right, bottom), phones, 9, false, kGrey);
        }
    }
    // Without a member record the e-mail line stays blank but its height still counts, so the
    // label does not move up into its place.
    PaintTeamAndPath(painter, row, QPoint(name.left() + 6, lineTop + h + s + 1), right);
}

void QuickChatListItemDelegate::PaintDepartmentRow(QPainter* painter, const QRect& rect,
                                                   const QuickChatListItem* row) const
{
    const QRect photo = PhotoRect(rect);
    PaintPhoto(painter, photo, departmentPicture_);
    const int right = rect.right() - 10;
    const QRect name =
        Text(painter, Span(photo.right() + 10, photo.top(), right, photo.bottom()), row->name, 9, true, kBlack);
    // For a department row, departmentIndex holds the parent, so the path shown leads to the
    // parent and the name above completes it.
    PaintTeamAndPath(painter, row, QPoint(name.left() + 8, name.bottom() + 9), right);
}
