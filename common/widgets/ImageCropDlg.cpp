/*
 * Puts an ImageCropper above a bar with two buttons and keeps the cut part for the caller. Each
 * resize event restarts resizeTimer_, and when that runs out the cropper pulls its selection back
 * into view. Cropping stores the pixmap in result_, to be read once the dialog has ended.
 */
#include "ImageCropDlg.h"

#include "ImageCropper.h"
#include "QSkinButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

int ImageCropDlg::ResizeSettleMs = 100;

namespace {

QSkinButton* RoundButton(QWidget* parent, const QString& text, const QString& skin, const QColor& colour)
{
    auto* button = new QSkinButton(parent);
    button->setFixedSize(120, 40);
    // Push buttons in a QDialog are auto-default otherwise, and Enter could press one.
    button->setAutoDefault(false);
    button->setText(text);
    button->pointSize = 11;
    button->leftWidth = 15;
    button->middleWidth = 1;
    button->rightWidth = 15;
    button->textColor = colour;
    button->SetImage(QPixmap(skin), false);
    return button;
}

} // namespace

ImageCropDlg::ImageCropDlg(QWidget* parent)
    : QDialog(parent)
    , resizeTimer_(this)
{
    setObjectName(QStringLiteral("ImageCropDlg"));
    resize(640, 480);
    setFocusPolicy(Qt::WheelFocus);
    setWindowTitle(tr("ImageCropDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    imageWidget_ = new ImageCropper(this);
    layout->addWidget(imageWidget_);
    auto* bar = new QWidget(this);
    bar->setMinimumHeight(80);
    bar->setMaximumHeight(80);
    layout->addWidget(bar);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    cropButton_ = RoundButton(bar, tr("crop"), QStringLiteral(":/Norvane/image/btn_round_blue.png"), Qt::white);
    cancelButton_ = RoundButton(bar, tr("cancel"), QStringLiteral(":/Norvane/image/btn_round_white.png"), Qt::black);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(cropButton_);
    buttons->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    buttons->addWidget(cancelButton_);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    connect(cropButton_, &QAbstractButton::clicked, this, &ImageCropDlg::OnCropButtonClicked);
    connect(cancelButton_, &QAbstractButton::clicked, this, &ImageCropDlg::OnCancelButtonClicked);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    connect(&resizeTimer_, &QTimer::timeout, this, &ImageCropDlg::OnResizeTimer);
}

void ImageCropDlg::SetImage(const QPixmap& picture)
{
    imageWidget_->SetImage(picture);
}

void ImageCropDlg::OnCropButtonClicked()
{
    // Stored before done, which ends exec and emits finished: code that runs on either can read
    // GetCroppedImage at once. The result code is QMessageBox::Ok and not QDialog::Accepted, so
    // callers must compare with the former.
    result_ = imageWidget_->Crop();
    done(QMessageBox::Ok);
}

void ImageCropDlg::OnCancelButtonClicked()
{
    // result_ keeps what it had, which is null unless an earlier crop filled it.
    done(QMessageBox::Cancel);
}

void ImageCropDlg::OnResizeTimer()
{
    imageWidget_->KeepSelectionInView();
    // A QTimer repeats by default; stopping it here gives one run per resize.
    resizeTimer_.stop();
}

bool ImageCropDlg::event(QEvent* e)
{
    // With the default of 100 ms, resize events 20 ms apart keep pushing the timeout back, and it
    // fires 100 ms after the last of them.
    if (e->type() == QEvent::Resize) {
        resizeTimer_.stop();
        resizeTimer_.start(ResizeSettleMs);
    }
    return QDialog::event(e);
}
