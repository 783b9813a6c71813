/*
 * Places, shows and partly paints the desktop popups. A subclass calls SetUpForm in its
 * constructor; the first show then requests the photo, picks a free spot above the popups already
 * up and leaves the movement to Raising. The painting helpers are called from the subclass's
 * paintEvent and return the rectangles they used, so that it can arrange its own parts around
 * them. The flags clicked_ and firstShow_ also tell other popups whether this one occupies a
 * place.
 */
#include "NotifyDlg.h"

#include "common/foundation/SystemState.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/Raising.h"
#include "common/widgets/WindowPlacement.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// Shared by all popups and read when one is placed, so a change does not affect those already up.
int holdMs = NotifyDlg::DefaultHoldMs;

// Part of the cache key: the request in showEvent and the lookup in PaintPhoto must use the same
// size, or the loaded photo is never found.
constexpr int PhotoThumbSize = 150;

} // namespace

void NotifyDlg::SetHoldTime(int ms)
{
    holdMs = ms;
}

QRect NotifyDlg::CornerRect(const QRect& available, const QRect& frame)
{
    QRect placed = frame;
    // QRect's bottom-right is the last pixel inside. For an available area of 1920 x 1040 at the
    // origin it is (1919, 1039), so a 380 x 90 popup ends at (1914, 1034) and starts at (1535,
    // 945), leaving 5 free pixels on both sides.
    placed.moveBottomRight(available.bottomRight() - QPoint(CornerGap, CornerGap));
    return placed;
}

// Moves the popup up past each rectangle it meets and repeats until a whole pass finds no overlap,
// since a move may run into one checked earlier. Every move goes strictly upwards, so the loop
// ends, at the latest when the top of the area is passed.
QRect NotifyDlg::StackedRect(const QRect& corner, const QVector<QRect>& taken, const QRect& available)
{
    QRect placed = corner;
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& other : taken) {
            if (!other.intersects(placed))
                continue;
            // The extra 1 makes up for bottom() being an inside pixel: above a popup whose top is
            // 945 the new bottom is 939, its top 850, and the rows 940 to 944 stay free.
            placed.moveBottom(other.top() - CornerGap - 1);
            moved = true;
        }
        if (placed.top() < available.top())
            return corner;
    }
    return placed;
}

NotifyDlg::NotifyDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , raising_(new Raising(this))
    , defaultPhoto_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile.png"), 0, 0, 0, 0))
    , lockedPhoto_(LoadPixmapRect(QStringLiteral(":/Norvane/image/img_profile_lock.png"), 0, 0, 0, 0))
    , teamFrame_(LoadPixmapRect(QStringLiteral(":/Norvane/image/team_label_gray.png"), 0, 0, 0, 0))
{
    // A popup must not take the keyboard from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Nothing deletes a window without a parent once the program's loop has ended: a popup still up,
    // or hidden after its click with its close to come, goes when the program quits.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
}

bool NotifyDlg::IsSignedIn()
{
    const ShellServices* shell = ShellServices::GetInstance();
    return shell && shell->IsSessionStarted();
}

bool NotifyDlg::IsLocked()
{
    // Without a shell the app counts as not locked, and in IsSignedIn as not signed in.
    const ShellServices* shell = ShellServices::GetInstance();
    return shell && shell->IsAppLocked();
}

void NotifyDlg::SetUpForm(const QString& objectName, const QString& backgroundPath, quint64 photoTeam,
                          quint64 photoUser)
{
    photoTeam_ = photoTeam;
    photoUser_ = photoUser;
    background_ = LoadPixmapRect(backgroundPath, 0, 0, 0, 0);
    setObjectName(objectName);
    setFixedSize(380, 90);
    auto* button = new QSkinButton(this);
    button->setObjectName(QStringLiteral("xButton_"));
    button->setGeometry(357, 10, 13, 13);
    button->setFixedSize(13, 13);
    resize(background_.size());
    ScaleWidgetTreeByDpi(this);
    button->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close.png"), 0, 0, 0, 0), true);
    // Set by hand after the scaling, from the widths that hold then. The offsets from the edge
    // therefore have to be scaled here as well.
    button->move(width() - button->width() - ScaleByDpi(10), ScaleByDpi(7));
    connect(button, &QSkinButton::clicked, this, &NotifyDlg::OnXButtonClicked);
}

void NotifyDlg::OnXButtonClicked()
{
    close();
}

bool NotifyDlg::TakeClick(QMouseEvent* event)
{
    // buttons() holds every button that is down, so a left press while the right one is held is
    // refused. The popup is only hidden here; closing it is left to the subclass.
    if (event->buttons() != Qt::LeftButton || clicked_)
        return false;
    clicked_ = true;
    hide();
    return true;
}

void NotifyDlg::showEvent(QShowEvent* event)
{
    // Both flags are cleared by the first show that gets this far, so showing the popup again
    // neither requests the photo nor moves it a second time.
    if (photoPending_) {
        // Nobody would see it: it goes without a trace.
        if (IsScreenSaverOrLocked()) {
            close();
            return;
        }
        photoPending_ = false;
        PixPool::GetInstance()->RequestProfileThumb(&api_, photoTeam_, photoUser_, PhotoThumbSize, this);
    }
    if (firstShow_) {
        firstShow_ = false;
        PlaceAndRaise();
    }
    QDialog::showEvent(event);
}

void NotifyDlg::PlaceAndRaise()
{
    // Without a session or a screen the popup stays unplaced, and nothing starts its slide or its
    // hold time.
    if (!IsSignedIn())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The popups already up keep their places; this one goes where it hides none of them.
    QVector<QRect> taken;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* other = qobject_cast<NotifyDlg*>(window);
        // Popups that were clicked are on their way out, and those not yet shown have no target,
        // so neither takes up a place. The target is used rather than the present position,
        // because a popup may still be sliding in.
        if (other && other != this && other->isVisible() && !other->clicked_ && !other->firstShow_)
            taken.append(other->raising_->TargetRect());
    }
    const QRect available = screen->availableGeometry();
    raising_->SetTarget(StackedRect(CornerRect(available, frameGeometry()), taken, available), holdMs, wander_);
    raising_->Start();
}

void NotifyDlg::PaintFrame(QPainter& painter) const
{
    painter.drawPixmap(rect(), background_);
    painter.setPen(QPen(QColor(204, 204, 204), 1));
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen draws the right and bottom lines just outside a QRect's last pixel, so the
    // rectangle is made 1 smaller to keep them inside the popup.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QRect NotifyDlg::PaintPhoto(QPainter& painter) const
{
    const QRect photo(rect().topLeft() + QPoint(ScaleByDpi(15), ScaleByDpi(15)), QSize(ScaleByDpi(60), ScaleByDpi(60)));
    QPixmap picture;
    if (IsLocked()) {
        picture = lockedPhoto_;
    } else {
        PixPool* pool = PixPool::GetInstance();
        const QPixmap cached =
            pool->GetCachedPixmap(pool->GetProfileThumbKey(photoTeam_, photoUser_, PhotoThumbSize), true);
        // Until the photo is in the cache the default picture stands in. The cached one is cropped
        // to the target's shape first, so that drawing it does not distort it.
        picture = cached.isNull() ? defaultPhoto_ : CropPixmapToFill(cached, photo.width(), photo.height());
    }
    // The round clip and the render hints end with restore(); otherwise the clip would cut off all
    // that the caller draws next.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath round;
    round.addEllipse(photo);
    painter.setClipPath(round);
    painter.drawPixmap(photo, picture);
    painter.restore();
    return photo;
}

QRect NotifyDlg::PaintTeamChip(QPainter& painter, const QRect& row, quint64 team) const
{
    const team_info* found = TeamPool::GetInstance()->FindTeam(team);
    const QString name = found ? found->name : tr("unknown_team");
    const QRect text = DrawTextInRect(&painter, row, Qt::AlignLeft | Qt::AlignTop, name, 8, false,
                                      QColor(150, 150, 150), true, true, 0);
    // The frame is drawn after the name because its size comes from the rectangle the name took
    // up.
    DrawSlicedPixmap(&painter, ExpandRectForWindowFrame(text), teamFrame_, 10, 1, 10);
    return text;
}
