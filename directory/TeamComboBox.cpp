/*
 * Paints the closed combo box itself, from the record stored with the current item rather than
 * from its text alone. paintEvent draws background, frame and arrow and leaves the text to
 * PaintItemText, which picks plain text, a bold team entry, or a group with or without its team
 * name.
 */
#include "TeamComboBox.h"

#include "TeamComboBoxItemDelegate.h"
#include "api/ItemRecords.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/ListItemColors.h"
#include "common/widgets/StyleSheets.h"

#include <QPainter>
#include <QStyleOptionComboBox>

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kMinGroupRoom = 10; // the group part is left out when no more than this remains
const QColor kFaceText(26, 28, 32);
const QColor kFrame(205, 205, 205);

// Returns the area the text took, which PaintItemText uses to place the group part after the team
// name.
QRect DrawText(QPainter* painter, const QRect& rect, const QString& text, bool bold, const QColor& colour)
{
    return DrawTextInRect(painter, rect, kFlags, text, 9, bold, colour, true, true, 0);
}

} // namespace

TeamComboBox::TeamComboBox(QWidget* parent)
    : QComboBox(parent)
    , dropIcon_(QStringLiteral(":/Norvane/image/icon_dropbox.png"))
{
    setItemDelegate(new TeamComboBoxItemDelegate(this));
    ApplyScrollBarStyle(this);
}

feedgroups_info TeamComboBox::ItemRecord(const QVariant& data)
{
    // Demands the exact stored type, not just a convertible one; anything else gives a default
    // record, which PaintItemText is meant to see as having no team.
    return data.canConvert<feedgroups_info>() && data.userType() == qMetaTypeId<feedgroups_info>()
               ? data.value<feedgroups_info>()
               : feedgroups_info();
}

void TeamComboBox::PaintItemText(QPainter* painter, const QRect& rect, const QVariant& data, const QString& text,
                                 const QColor& entryColour) const
{
    const feedgroups_info record = ItemRecord(data);
    if (!record.team) {
        DrawText(painter, rect, text, false, entryColour);
        return;
    }
    if (!record.feedgroup) {
        DrawText(painter, rect, text, true, entryColour);
        return;
    }
    if (!showTeamName_) {
        DrawText(painter, rect, record.groupname, false, Qt::black);
        return;
    }
    const QString teamName = TeamPool::GetInstance()->GetTeamName(record.team);
    QRect drawn = DrawText(painter, rect, teamName, true, Qt::black);
    // A team the pool does not hold leaves nothing drawn; the group part then starts at the left.
    if (teamName.isEmpty())
        drawn = QRect(rect.topLeft(), QSize(0, rect.height()));
    else if (rect.right() - drawn.right() + 1 <= kMinGroupRoom)
        return;
    DrawText(painter,
             QRect(QPoint(teamName.isEmpty() ? rect.left() : drawn.right(), drawn.top()),
                   QPoint(rect.right(), drawn.bottom())),
             QStringLiteral(" - %0").arg(record.groupname), false, Qt::black);
}

void TeamComboBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const QVariant data = currentData(Qt::UserRole);
    // Nothing at all is painted without a current item or when it carries no user data.
    if (!data.isValid())
        return;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QPainter painter(this);
    const QRect rect = this->rect();
    // Read from the cursor's position at paint time; a disabled box is not highlighted.
    const bool hover = isEnabled() && rect.contains(mapFromGlobal(QCursor::pos()));
    painter.fillRect(rect, hover ? ItemHighlightColor : ItemBackgroundColor);
    painter.setPen(QPen(kFrame, 1));
    painter.drawRect(QRect(rect.topLeft(), rect.bottomRight() - QPoint(1, 1)));
    const QRect content = rect.adjusted(7, 0, -10, 0);
    // For a box 30 high and an icon 10 high this gives 14 - 4 = 10, so the icon covers rows 10 to
    // 19.
    const int iconTop = (content.top() + content.bottom()) / 2 - (dropIcon_.height() - 1) / 2;
    painter.drawPixmap(content.right() - dropIcon_.width() + 1, iconTop, dropIcon_);
    // The text area ends just before the icon: in a box 200 wide with an icon 12 wide, the icon
    // starts at 178 and the text stops at 177.
    PaintItemText(&painter, content.adjusted(0, 0, -dropIcon_.width(), 0), data, currentText(), kFaceText);
}
