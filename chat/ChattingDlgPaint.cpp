// The title bar (picture, title, duty or team line, status line) and the input area's
// background, painted by the window itself.
#include "ChattingDlg.h"

#include "RoomListDlg.h"
#include "common/session/MemberDutyText.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/TextMeasure.h"
#include "common/widgets/WindowPlacement.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kBar(0, 168, 255);
const QColor kBarLine(0, 150, 255);
const QColor kMuted(163, 214, 255);
constexpr int kThumbnailSize = 150;
constexpr int kEmojiSize = 16;

// What the bar shows besides the title, collected before any text is drawn. A string left empty
// means that part is not drawn.
struct TitleLook
{
    QPixmap picture;
    QString status;
    QColor statusColour = kMuted;
    QString duty;
    QString teamName;
};

} // namespace

// Returns false for a paint, a mouse move and a release on the partner's picture, and true for
// everything else. The picture works as a button to the profile only while exactly one other
// member is in a one-to-one room.
bool ChattingDlg::FilterTitleBar(QEvent* event)
{
    const bool oneToOne = roomInfo_.roomtype == 1 && roomInfo_.users.size() == 1;
    // The hit area is the rectangle PaintTitleBar stored at its last run, in titleWidget_'s own
    // coordinates, hence the mapping from the screen.
    const bool overPicture = partnerPictureRect_.contains(titleWidget_->mapFromGlobal(QCursor::pos()));
    switch (event->type()) {
    case QEvent::Paint:
        PaintTitleBar();
        return false;
    case QEvent::MouseMove:
        titleWidget_->setCursor(oneToOne && overPicture ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return false;
    case QEvent::MouseButtonRelease:
        if (!oneToOne || !overPicture)
            return true;
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowProfileDlg(team_, Partner(), this);
        return false;
    default:
        return true;
    }
}

// Fills a TitleLook first, then draws the picture, the title, the duty or team name beside it and
// the status line below. The rectangle that comes back from drawing the title places the later
// texts, so the title has to be drawn before them.
void ChattingDlg::PaintTitleBar()
{
    QPainter painter(titleWidget_);
    const QRect bar = titleWidget_->rect();
    painter.fillRect(bar, kBar);
    painter.setPen(kBarLine);
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());

    TeamPool* pool = TeamPool::GetInstance();
    PixPool* pixmaps = PixPool::GetInstance();
    const bool oneToOne = roomInfo_.roomtype == 1;
    TitleLook look;
    if (oneToOne) {
        const quint64 partner = Partner();
        const user_info* found = pool->FindUser(team_, partner);
        // A partner the pool does not know is replaced by the pool's empty entry, so the code
        // below reads member without a null check.
        const user_info& member = found ? *found : pool->GetEmptyUserInfo(team_, partner, 1);
        look.picture = pixmaps->GetCachedPixmap(pixmaps->GetProfileThumbKey(team_, partner, kThumbnailSize), true);
        // A room that was left requests no picture and falls back to the default one below.
        if (look.picture.isNull() && roomInfo_.state == 1)
            pixmaps->RequestProfileThumb(&api_, team_, partner, kThumbnailSize, titleWidget_);
        if (roomInfo_.state == 1) {
            if (!member.message.isEmpty()) {
                look.status = member.message;
                look.statusColour = Qt::white;
            } else {
                look.status =
                    member.status == QLatin1String("block") ? tr("chat room block.") : tr("no status message.");
            }
            const QString duty = MemberDutyText(member.job_title, member.position);
            if (!duty.isEmpty())
                look.duty = QStringLiteral("%0 %1").arg(member.department.name, duty);
        }
    }
    if (look.picture.isNull())
        look.picture = oneToOne ? defaultPicture_ : groupPicture_;
    // A one-to-one room still in use skips this block, and only such a room gets a duty, so duty
    // and team name are never both set.
    if (!oneToOne || roomInfo_.state != 1) {
        if (const team_info* team = pool->FindTeam(team_))
            look.teamName = team->name;
        // The list in users leaves this member out, hence the one added: three others give a total
        // of 4.
        if (roomInfo_.state != 1)
            look.status = tr("chat room out.");
        else
            look.status = tr("Total %0Count").arg(roomInfo_.users.size() + 1);
    }

    // The round clip and the render hints apply to the picture alone; without the restore below,
    // the texts would be cut to the circle.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int side = ScaleByDpi(40);
    partnerPictureRect_ = QRect(bar.left() + 10, bar.top() + 10, side, side);
    QPainterPath circle;
    circle.addEllipse(partnerPictureRect_);
    painter.setClipPath(circle);
    painter.drawPixmap(partnerPictureRect_, CropPixmapToFill(look.picture, side, side));
    painter.restore();
    // Drawn after the restore, so the circle does not clip the icon.
    if (oneToOne && roomInfo_.state == 1 && roomInfo_.users.size() == 1)
        DrawPresenceIcon(&painter, partnerPictureRect_, pool->GetUserPresence(team_, Partner()));

    const int buttons = (searchButton_->isVisible() ? searchButton_ : fileViewButton_)->geometry().left();
    const QRect titleRect(QPoint(partnerPictureRect_.right() + 10, bar.top() + 10),
                          QPoint(buttons - 10, bar.bottom() + 10));
    const QRect title = DrawTextInRect(&painter, titleRect, Qt::AlignLeft | Qt::AlignTop,
                                       RoomListDlg::MakeRoomTitle(team_, roomInfo_.name, roomInfo_.users), 10, true,
                                       Qt::white, true, true, 0);
    if (!look.duty.isEmpty()) {
        const QRect duty(QPoint(title.right() + 15, title.top() + 1), QPoint(buttons - 10, title.bottom() + 1));
        // A long title can use up the line. With the title ending at 300 and the buttons starting
        // at 330, this runs from 315 to 320, 6 pixels wide, and the duty is left out.
        if (duty.width() > 10)
            DrawTextInRect(&painter, duty, Qt::AlignLeft | Qt::AlignVCenter, look.duty, 8, false, kMuted, true, false,
                           0);
    } else if (!look.teamName.isEmpty()) {
        const QRect label(QPoint(title.right() + 22, title.top()), QPoint(buttons - 20, title.bottom()));
        if (label.width() > 10) {
            const QRect name = DrawTextInRect(&painter, label, Qt::AlignLeft | Qt::AlignVCenter, look.teamName, 8,
                                              false, Qt::white, true, true, 0);
            // The frame comes after the name because its size follows from the rectangle the name
            // was drawn in.
            DrawSlicedPixmap(&painter, ExpandRectForWindowFrame(name), teamLabel_, 10, 1, 10);
        }
    }
    if (!look.status.isEmpty()) {
        // Both corners belong to a QRect, hence the final minus one: a scaled height of 17 gives
        // rows 4 to 20 below the title's bottom, which is 17 rows.
        const QRect status(QPoint(titleRect.left(), title.bottom() + 4),
                           QPoint(buttons - 10, title.bottom() + 4 + ScaleByDpi(17) - 1));
        QFont font = painter.font();
        font.setPointSize(9);
        font.setWeight(50);
        const QString text = ElideText(9, false, look.status, Qt::ElideRight, status.width());
        painter.save();
        painter.setClipRect(status);
        DrawEmojiText(&painter, status, font, look.statusColour, text, kEmojiSize, kEmojiSize);
        painter.restore();
    }
}

// Returns true when it has painted the widget itself, and false only for the text viewport of a
// room in use, which is left untouched. The caller must pass a widget, since the cast below is
// unchecked.
bool ChattingDlg::PaintInputArea(QObject* watched)
{
    const bool active = roomInfo_.state == 1;
    if (watched == inputText_->viewport() && active)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QPainter painter(widget);
    if (watched == attachButtonWidget_) {
        painter.fillRect(widget->rect(), Qt::white);
        painter.setPen(QColor(217, 217, 217));
        painter.drawLine(widget->rect().topLeft(), widget->rect().topRight());
    } else if (watched == inputWidget_) {
        painter.fillRect(widget->rect(), active ? QColor(Qt::white) : QColor(248, 248, 248));
    } else {
        // Also reached by the text viewport once the room is left, so the place for typing turns
        // grey.
        painter.fillRect(widget->rect(), QColor(230, 230, 230));
    }
    return true;
}
