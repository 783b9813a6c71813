/*
 * Builds a fixed-size dialog with a picture area above a button bar and hands the picture back
 * when the button is clicked. The first show shrinks the picture once into fitted_; the event
 * filter then draws that copy on each paint of the picture area, while picture_ stays at full size
 * for sig_send. Sending and losing activation both end in close().
 */
#include "PreViewDlg.h"

#include "DpiScale.h"
#include "PixmapHelpers.h"
#include "QSkinButton.h"
#include "WindowPlacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

PreViewDlg::PreViewDlg(QWidget* parent, QPixmap picture)
    : QDialog(parent)
    , picture_(std::move(picture))
{
    setObjectName(QStringLiteral("PreViewDlg"));
    setFixedSize(500, 400);
    setWindowTitle(tr("PreViewDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    imageWidget_ = new QWidget(this);
    imageWidget_->setObjectName(QStringLiteral("imageWidget_"));
    imageWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(imageWidget_);
    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setFixedHeight(60);
    layout->addWidget(buttonWidget_);
    auto* bar = new QHBoxLayout(buttonWidget_);
    bar->setSpacing(6);
    bar->setContentsMargins(11, 11, 11, 11);
    sendButton_ = new QSkinButton(buttonWidget_);
    sendButton_->setObjectName(QStringLiteral("sendButton_"));
    sendButton_->setFixedSize(100, 30);
    sendButton_->setText(tr("send"));
    bar->addWidget(sendButton_, 0, Qt::AlignCenter);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    imageWidget_->installEventFilter(this);
    sendButton_->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_blue_s.png"), 15);
    sendButton_->pointSize = 9;
    sendButton_->bold = true;
    sendButton_->textColor = Qt::white;
    connect(sendButton_, &QAbstractButton::clicked, this, &PreViewDlg::OnSendButtonClicked);
    // Comes last because it works on the finished widget tree, with the sizes set above in
    // unscaled pixels.
    ScaleWidgetTreeByDpi(this);
}

void PreViewDlg::OnSendButtonClicked()
{
    // The signal carries a reference to the member itself, so a directly connected receiver that
    // changes the pixmap changes picture_.
    emit sig_send(picture_);
    close();
}

void PreViewDlg::showEvent(QShowEvent* e)
{
    if (firstShow_) {
        firstShow_ = false;
        MoveWidgetIntoScreen(this);
        // The picture area has its final size only after the scaling and layout, so the fitting
        // waits for the first show. The dialog size is fixed, hence once is enough.
        fitted_ = ShrinkPixmapToFit(picture_, imageWidget_->size());
    }
    QDialog::showEvent(e);
}

bool PreViewDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == imageWidget_ && e->type() == QEvent::Paint) {
        QPainter p(imageWidget_);
        const QRect area = imageWidget_->rect();
        p.fillRect(area, Qt::gray);
        // Centred with integer halves: in an area 500 wide, a picture 300 wide starts at (0 + 499)
        // / 2 - 150 = 99.
        p.drawPixmap((area.left() + area.right()) / 2 - fitted_.width() / 2,
                     (area.top() + area.bottom()) / 2 - fitted_.height() / 2, fitted_);
    }
    // The paint event still goes on to the widget, a plain QWidget that paints nothing of its own
    // over the picture.
    return false;
}

bool PreViewDlg::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate)
        close();
    return QDialog::event(e);
}
