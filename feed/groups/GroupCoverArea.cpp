#include "GroupCoverArea.h"

#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

constexpr int kCoverSide = 80;
constexpr int kChangeSide = 30;

QPixmap ChangeFrame(int x)
{
    return LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_change_photo.png"), x, 0, kChangeSide, kChangeSide);
}

} // namespace

GroupCoverArea::GroupCoverArea(QWidget* host, const QString& removeMark)
    : QObject(host)
    , host_(host)
    , defaultCover_(LoadPixmap(QStringLiteral(":/Norvane/image/cover_01.png")))
    , removeMark_(LoadPixmap(removeMark))
    , changeNormal_(ChangeFrame(0))
    , changeHover_(ChangeFrame(31))
    , changePressed_(ChangeFrame(62))
{
    host_->setMouseTracking(true);
    host_->installEventFilter(this);
}

void GroupCoverArea::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    host_->update();
}

QRect GroupCoverArea::CircleRect() const
{
    const int side = ScaleByDpi(kCoverSide);
    return QRect((host_->width() - side) / 2, 0, side, side);
}

QRect GroupCoverArea::RemoveRect() const
{
    QRect mark(QPoint(0, 0), removeMark_.size());
    mark.moveTopRight(CircleRect().topRight());
    return mark;
}

QRect GroupCoverArea::ChangeRect() const
{
    const int side = ScaleByDpi(kChangeSide);
    QRect change(0, 0, side, side);
    change.moveBottomRight(CircleRect().bottomRight());
    return change;
}

bool GroupCoverArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != host_)
        return false;
    // A disabled cover (its dialog busy) paints but does not react.
    if (!host_->isEnabled() && event->type() != QEvent::Paint)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        if (RemoveRect().contains(pos) || ChangeRect().contains(pos))
            pressPoint_ = pos;
        return false;
    }
    case QEvent::MouseButtonRelease:
        OnRelease(static_cast<QMouseEvent*>(event)->pos());
        return false;
    case QEvent::MouseMove:
        host_->update(RemoveRect());
        host_->update(ChangeRect());
        return false;
    case QEvent::Paint:
        Paint();
        return true;
    default:
        return false;
    }
}

void GroupCoverArea::OnRelease(const QPoint& pos)
{
    if (pos != pressPoint_)
        return;
    if (RemoveRect().contains(pos)) {
        emit sig_RemoveClicked();
    } else if (ChangeRect().contains(pos)) {
        QString path;
        ShellServices* shell = ShellServices::GetInstance();
        if (shell && shell->SelectImageFiles(host_->window(), path)) {
            SetPicture(LoadPixmap(path));
            emit sig_PictureChosen(path);
        }
    }
    host_->update(RemoveRect());
    host_->update(ChangeRect());
}

void GroupCoverArea::Paint()
{
    QPainter painter(host_);
    const QRect box = CircleRect();
    const QPixmap picture = picture_.isNull() ? defaultCover_ : CropPixmapToFill(picture_, box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath circle;
    circle.addEllipse(box);
    painter.setClipPath(circle);
    painter.drawPixmap(box, picture);
    painter.restore();

    painter.drawPixmap(RemoveRect().topLeft(), removeMark_);
    const QRect change = ChangeRect();
    const bool inside = change.contains(host_->mapFromGlobal(QCursor::pos()));
    const QPixmap& frame = !inside                                           ? changeNormal_
                           : (QApplication::mouseButtons() & Qt::LeftButton) ? changePressed_
                                                                             : changeHover_;
    painter.drawPixmap(change, frame);
}
