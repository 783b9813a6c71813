#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <functional>

class QEvent;
class QWidget;

// The round picture of the profile editors with its delete button at the top-right corner and its
// change button at the bottom-right corner. The owner routes the picture widget's events here.
class ProfilePictureControl
{
public:
    // busy: while it answers true the buttons do nothing (a save is outstanding).
    ProfilePictureControl(QWidget* widget, std::function<bool()> busy);

    // The current picture; null when there is none (the built-in picture shows).
    const QPixmap& GetPicture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    // The picture as the service sent it, which a save compares against.
    void SetLoadedPicture(const QPixmap& picture);
    bool IsChanged() const { return picture_.toImage() != loaded_; }

    QRect GetPhotoRect() const;
    QRect GetDeletePhotoRect() const;
    QRect GetChangePhotoRect() const;

    // Handles one event of the picture widget; true when it was consumed.
    bool ImageWidgetEvent(QEvent* event);

private:
    void Paint();
    void ChangePicture();

    QWidget* widget_;
    std::function<bool()> busy_;
    QPixmap picture_;
    QImage loaded_;
    QPoint pressPoint_{-1, -1};
    QPixmap defaultPicture_;
    QPixmap deleteImage_;
    QPixmap changeImages_[3]; // normal, hover, pressed
};
