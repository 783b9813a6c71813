// The create-group dialog's cover area and the painted member header.
#include "FeedGroupNameDlg.h"

#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kCoverSide = 80;
constexpr int kChangeSide = 30;

} // namespace

QRect FeedGroupNameDlg::CoverBox() const
{
    const int side = ScaleByDpi(kCoverSide);
    return QRect((imageWidget_->width() - side) / 2, 0, side, side);
}

QRect FeedGroupNameDlg::CoverCloseRect() const
{
    const QRect box = CoverBox();
    QRect close(QPoint(0, 0), closeIcon_.size());
    close.moveTopRight(box.topRight());
    return close;
}

QRect FeedGroupNameDlg::CoverChangeRect() const
{
    const int side = ScaleByDpi(kChangeSide);
    QRect change(0, 0, side, side);
    change.moveBottomRight(CoverBox().bottomRight());
    return change;
}

bool FeedGroupNameDlg::FilterCover(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        if (CoverCloseRect().contains(pos) || CoverChangeRect().contains(pos))
            pressPoint_ = pos;
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        if (pos != pressPoint_)
            return false;
        if (CoverCloseRect().contains(pos)) {
            if (!busy_) {
                coverPath_.clear();
                chosenCover_ = QPixmap();
                imageWidget_->update();
            }
        } else if (CoverChangeRect().contains(pos) && !busy_) {
            QString path;
            ShellServices* shell = ShellServices::GetInstance();
            if (shell && shell->SelectImageFiles(this, path)) {
                chosenCover_ = LoadPixmap(path);
                coverPath_ = path;
            }
        }
        imageWidget_->update(CoverCloseRect());
        imageWidget_->update(CoverChangeRect());
        return false;
    }
    case QEvent::MouseMove:
        imageWidget_->update(CoverCloseRect());
        imageWidget_->update(CoverChangeRect());
        return false;
    case QEvent::Paint:
        PaintCover();
        return true;
    default:
        return false;
    }
}

void FeedGroupNameDlg::PaintCover()
{
    QPainter painter(imageWidget_);
    const QRect box = CoverBox();
    const QPixmap picture =
        chosenCover_.isNull() ? defaultCover_ : CropPixmapToFill(chosenCover_, box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath circle;
    circle.addEllipse(box);
    painter.setClipPath(circle);
    painter.drawPixmap(box, picture);
    painter.restore();

    painter.drawPixmap(CoverCloseRect().topLeft(), closeIcon_);
    const QRect change = CoverChangeRect();
    const bool inside = change.contains(imageWidget_->mapFromGlobal(QCursor::pos()));
    const QPixmap& frame = !inside                                           ? changeNormal_
                           : (QApplication::mouseButtons() & Qt::LeftButton) ? changePressed_
                                                                             : changeHover_;
    painter.drawPixmap(change, frame);
}

// "Member" in bold black, then the count of invitees in grey after it; the label's own text is never shown.
void FeedGroupNameDlg::PaintMemberHeader()
{
    QPainter painter(joinLabel_);
    const QRect rect = joinLabel_->rect();
    QFont font = painter.font();
    font.setPointSize(10);
    font.setWeight(75);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString member = tr("Member");
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, member);
    const QRect measured = TextRectWithFont(font, rect, Qt::AlignLeft | Qt::AlignVCenter, member);

    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(QColor(165, 165, 165));
    QRect countRect = rect;
    countRect.setLeft(measured.right());
    painter.drawText(countRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral(" %1%2").arg(inviteeCount_).arg(tr("peoples")));
}
