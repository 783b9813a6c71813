// The card's painted parts, its picture with the large viewer, and its window events.
#include "ProfileDlg.h"

#include "ProfilePainting.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/ProfileImageViewer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor Grey242(242, 242, 242);
const QColor LineGrey(219, 219, 219);

} // namespace

void ProfileDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    RequestProfile();
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsScreen(QStringLiteral("Profile"), QVariantMap());
}

void ProfileDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    UpdateLabels();
}

void ProfileDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(LineGrey);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ProfileDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape is the card's action; Return must not close it as a dialog's default would.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QWidget::keyPressEvent(event);
}

void ProfileDlg::closeEvent(QCloseEvent* event)
{
    CloseViewer();
    QDialog::closeEvent(event);
}

void ProfileDlg::reject()
{
    CloseViewer();
    QDialog::reject();
}

void ProfileDlg::CloseViewer()
{
    if (pictureViewer_)
        pictureViewer_->close();
    pictureViewer_ = nullptr;
}

QRect ProfileDlg::PictureRect() const
{
    const int side = ScaleByDpi(80);
    return QRect((imageWidget_->width() - side) / 2, 0, side, side);
}

bool ProfileDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imageWidget_)
        return ImageWidgetEvent(event);
    if (watched == rightWidget_ && event->type() == QEvent::Paint) {
        QPainter painter(rightWidget_);
        painter.fillRect(rightWidget_->rect(), Grey242);
        painter.setPen(LineGrey);
        painter.drawLine(0, 0, 0, rightWidget_->height() - 1);
        painter.drawLine(0, 0, rightWidget_->width() - 1, 0);
        return true;
    }
    if (watched == label_status_ && event->type() == QEvent::Paint) {
        QPainter painter(label_status_);
        painter.fillRect(label_status_->rect(), Grey242);
        DrawEmojiText(&painter, label_status_->rect(), label_status_->font(), QColor(75, 75, 75), label_status_->text(),
                      18, 18, nullptr, true);
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        if (auto* label = qobject_cast<QLabel*>(watched); label && label->cursor().shape() == Qt::ArrowCursor)
            label->setCursor(Qt::IBeamCursor);
    }
    return QDialog::eventFilter(watched, event);
}

bool ProfileDlg::ImageWidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(imageWidget_);
        painter.fillRect(imageWidget_->rect(), Qt::white);
        const QRect square = PictureRect();
        DrawRoundPicture(&painter, square, picture_.isNull() ? defaultPicture_ : picture_);
        DrawPresenceIcon(&painter, square, TeamPool::GetInstance()->GetUserPresence(profile_.team, profile_.index));
        return true;
    }
    case QEvent::MouseButtonPress:
        if (PictureRect().contains(static_cast<QMouseEvent*>(event)->pos()))
            ShowPictureViewer(picture_.isNull() ? defaultPicture_ : picture_);
        return false;
    case QEvent::MouseMove:
        imageWidget_->setCursor(PictureRect().contains(static_cast<QMouseEvent*>(event)->pos()) ? Qt::PointingHandCursor
                                                                                                : Qt::ArrowCursor);
        return false;
    case QEvent::Leave:
        imageWidget_->setCursor(Qt::ArrowCursor);
        return false;
    default:
        return false;
    }
}

void ProfileDlg::ShowPictureViewer(const QPixmap& pixmap)
{
    if (pictureViewer_)
        return;
    pictureViewer_ = new ProfileImageViewer;
    pictureViewer_->setAttribute(Qt::WA_DeleteOnClose);
    file_info info;
    info.type = 2;
    info.owner = 0;
    info.name = TeamPool::GetInstance()->GetUserName(profile_.team, profile_.index);
    pictureViewer_->SetPicture(info, pixmap);
    pictureViewer_->show();
    pictureViewer_->activateWindow();
}
