/*
 * Shows one chat message as a desktop popup and passes its room on when clicked. The constructor
 * settles what the popup may hold, paintEvent draws the photo, name, message line and team chip
 * from it, and a press leads through TakeClick and a short timer to OnViewRoom. The lock state is
 * asked again at each paint, so a lock that starts while the popup is up hides the sender at the
 * next repaint.
 */
#include "MsgNotifyDlg.h"

#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
constexpr int FileMessage = 2;
} // namespace

const QString MsgNotifyDlg::WanderTrigger = QStringLiteral("norvane://wander");

MsgNotifyDlg::MsgNotifyDlg(const RoomInfo& ri)
    : NotifyDlg(nullptr)
    , roomInfo_(ri)
    , chatBadge_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_alarm_popup_chat.png"), 0, 0, 0, 0))
{
    // The trigger is compared before the lock can replace the content; afterwards it would no
    // longer match.
    SetWander(roomInfo_.content == WanderTrigger);
    // Replaced for good, so that the text stays hidden even when the lock ends while the popup is up.
    if (IsLocked())
        roomInfo_.content = tr("There is new message.");
    SetUpForm(QStringLiteral("MsgNotifyDlg"), QStringLiteral(":/Norvane/image/bg_alarm_popup_chat.png"), roomInfo_.team,
              roomInfo_.user);
}

// Hidden content comes first, so neither a text nor a file name gets past the lock or the user's
// setting. Without a configuration the content counts as shown. A file message of type 2 named
// "cat.png" gives "[image : cat.png]", while one of an unknown type falls back to the message's
// content.
QString MsgNotifyDlg::GetNoticeText() const
{
    const UserConfig* account = GetUserConfig();
    if ((account && !account->GetPushChattingContents()) || IsLocked())
        return tr("There is new message.");
    if (roomInfo_.msgtype == FileMessage) {
        const QString kind = FileKindText(roomInfo_.file.type);
        // Both values go in with a single arg call, so a "%1" inside a file name stays as it is.
        if (!kind.isEmpty())
            return QStringLiteral("[%0 : %1]").arg(kind, roomInfo_.file.name);
    }
    return roomInfo_.content;
}

QString MsgNotifyDlg::FileKindText(int fileType)
{
    switch (fileType) {
    case 1:
        return tr("file");
    case 2:
        return tr("image");
    case 3:
        return tr("video");
    default:
        return QString();
    }
}

void MsgNotifyDlg::OnViewRoom()
{
    // The signal carries a copy of the room and goes out before the popup closes.
    emit sig_ViewRoom(roomInfo_);
    close();
}

void MsgNotifyDlg::mousePressEvent(QMouseEvent* event)
{
    NotifyDlg::mousePressEvent(event);
    // TakeClick accepts one press only, so a double click hands the room on once. The popup is the
    // timer's context object: if it is destroyed during the delay, the call is dropped.
    if (TakeClick(event))
        QTimer::singleShot(clickDelayMs_, this, &MsgNotifyDlg::OnViewRoom);
}

void MsgNotifyDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFrame(painter);
    const QRect photo = PaintPhoto(painter);
    painter.drawPixmap(photo.right() - chatBadge_.width(), photo.top(), chatBadge_);

    const bool locked = IsLocked();
    // With the lock on there is no team chip below, so the two remaining lines start 10 units
    // lower.
    QRect nameRect(ScaleByDpi(100), ScaleByDpi(10), ScaleByDpi(247), ScaleByDpi(80));
    if (locked)
        nameRect.moveTop(ScaleByDpi(20));
    QString name = QCoreApplication::applicationName();
    if (!locked) {
        TeamPool* pool = TeamPool::GetInstance();
        const user_info* sender = pool->FindUser(roomInfo_.team, roomInfo_.user);
        // A sender the pool does not know still gets a name, taken from the pool's placeholder
        // entry.
        name = sender ? sender->name : pool->GetEmptyUserInfo(roomInfo_.team, roomInfo_.user, 0).name;
    }
    const QRect nameBounds = DrawTextInRect(&painter, nameRect, Qt::AlignLeft | Qt::AlignTop, name, 9, false,
                                            QColor(75, 75, 75), true, true, 0);

    // Hangs below the name as it was actually drawn, not below the much taller rectangle it was
    // given.
    const QRect lineRect(nameRect.left(), nameBounds.bottom() + ScaleByDpi(8), nameRect.width(), ScaleByDpi(20));
    QString line = GetNoticeText();
    if (roomInfo_.msgtype != FileMessage)
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The same font serves for eliding and for drawing, so the text is cut to the width it will
    // really take.
    QFont font = painter.font();
    font.setPointSize(9);
    font.setWeight(QFont::Bold);
    DrawEmojiTextWrapped(&painter, lineRect, font, Qt::black,
                         ElideTextWithFont(font, line, Qt::ElideRight, lineRect.width()), 16, 16);

    // The chip is left out under the lock, as the team's name would tell where the message came
    // from.
    if (!locked) {
        const QRect chipRow(QPoint(nameRect.left() + ScaleByDpi(5), lineRect.bottom() + ScaleByDpi(12)),
                            QPoint(nameRect.right(), nameRect.bottom()));
        PaintTeamChip(painter, chipRow, roomInfo_.team);
    }
}
