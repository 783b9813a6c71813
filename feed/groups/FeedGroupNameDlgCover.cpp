// The create-group dialog's cover marks and the painted member header.
#include "FeedGroupNameDlg.h"

#include "GroupCoverArea.h"

#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

QRect FeedGroupNameDlg::CoverCloseRect() const
{
    return cover_->RemoveRect();
}

QRect FeedGroupNameDlg::CoverChangeRect() const
{
    return cover_->ChangeRect();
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
