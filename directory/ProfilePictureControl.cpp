/*
 * Keeps the shown picture and the loaded one apart, paints the picture with its two buttons, and
 * turns mouse events into deleting or replacing it. Painting and hit testing take their areas from
 * the same three rect methods, so what is drawn is what reacts. Each change goes through
 * SetPicture, which repaints; SetLoadedPicture also moves the baseline that IsChanged compares
 * with.
 */
#include "ProfilePictureControl.h"

#include "ProfilePainting.h"
#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/ImageCropDlg.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

ProfilePictureControl::ProfilePictureControl(QWidget* widget, std::function<bool()> busy)
    : widget_(widget)
    , busy_(std::move(busy))
    , defaultPicture_(QString::fromLatin1(PixPool::DefaultProfilePicture))
    , deleteImage_(LoadPixmap(QStringLiteral(":/Norvane/image/btn_close.png")))
{
    // The three frames lie side by side, 30 pixels wide with a gap of one, so they start at x = 0,
    // 31 and 62.
    for (int i = 0; i < 3; ++i)
        changeImages_[i] = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_change_photo.png"), 31 * i, 0, 30, 30);
    // Without tracking, moves arrive only while a mouse button is down, and the hover frame would
    // not follow the cursor.
    widget_->setMouseTracking(true);
}

void ProfilePictureControl::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    widget_->update();
}

void ProfilePictureControl::SetLoadedPicture(const QPixmap& picture)
{
    // Taken from the same pixmap as picture_, so IsChanged answers false right after a load.
    loaded_ = picture.toImage();
    SetPicture(picture);
}

QRect ProfilePictureControl::GetPhotoRect() const
{
    return QRect(0, 0, ScaleByDpi(80), ScaleByDpi(80));
}

QRect ProfilePictureControl::GetDeletePhotoRect() const
{
    const QRect photo = GetPhotoRect();
    // The button has the pixmap's own size, while the photo's side goes through ScaleByDpi; its
    // right edge is the photo's right edge.
    return QRect(photo.x() + photo.width() - deleteImage_.width(), photo.top(), deleteImage_.width(),
                 deleteImage_.height());
}

QRect ProfilePictureControl::GetChangePhotoRect() const
{
    const QRect photo = GetPhotoRect();
    const int side = ScaleByDpi(30);
    // With an unscaled photo of 80 and a side of 30, this is the square at (50, 50).
    return QRect(photo.x() + photo.width() - side, photo.y() + photo.height() - side, side, side);
}

bool ProfilePictureControl::ImageWidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        Paint();
        return true;
    case QEvent::MouseButtonPress: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        if (GetDeletePhotoRect().contains(pos) || GetChangePhotoRect().contains(pos))
            pressPoint_ = pos;
        widget_->update();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        // A click counts when the release hits the very pixel of the press: down at (60, 60) and
        // up at (61, 60) does nothing.
        const bool same = pos == pressPoint_;
        // Cleared before the dialogs of ChangePicture run, so no press outlives its release.
        pressPoint_ = QPoint(-1, -1);
        widget_->update();
        if (!same || busy_())
            return false;
        if (GetDeletePhotoRect().contains(pos))
            SetPicture(QPixmap());
        else if (GetChangePhotoRect().contains(pos))
            ChangePicture();
        return false;
    }
    case QEvent::MouseMove:
        widget_->update();
        return false;
    default:
        return false;
    }
}

void ProfilePictureControl::Paint()
{
    QPainter painter(widget_);
    painter.fillRect(widget_->rect(), Qt::white);
    DrawRoundPicture(&painter, GetPhotoRect(), picture_.isNull() ? defaultPicture_ : picture_);
    painter.drawPixmap(GetDeletePhotoRect(), deleteImage_);
    const QRect change = GetChangePhotoRect();
    const bool inside = change.contains(widget_->mapFromGlobal(QCursor::pos()));
    int frame = 0;
    if (inside)
        frame = QApplication::mouseButtons() & Qt::LeftButton ? 2 : 1;
    painter.drawPixmap(change, changeImages_[frame]);
}

void ProfilePictureControl::ChangePicture()
{
    QWidget* window = widget_->window();
    QString path;
    ShellServices* shell = ShellServices::GetInstance();
    if (!shell || !shell->SelectImageFiles(window, path))
        return;
    // A file that is no picture must not come back as an empty crop, which a save would send as the
    // removal of the member's picture.
    const QPixmap chosen = LoadPixmap(path);
    if (chosen.isNull()) {
        MsgBox::Information(window, QCoreApplication::translate("ProfileDlg", "Error"),
                            QCoreApplication::translate("ProfileDlg", "The file cannot be read as a picture."));
        return;
    }
    ImageCropDlg crop(window);
    crop.SetImage(chosen);
    crop.setWindowModality(Qt::ApplicationModal);
    // A null crop is dropped, since SetPicture would take it as a deletion.
    if (crop.exec() == QMessageBox::Ok && !crop.GetCroppedImage().isNull())
        SetPicture(crop.GetCroppedImage());
}
