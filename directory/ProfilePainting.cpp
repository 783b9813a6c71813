/*
 * Draws a picture inside a circle and sets label text shortened to the label's width, leaning on
 * shared pixmap and text helpers.
 */
#include "ProfilePainting.h"

#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

void DrawRoundPicture(QPainter* painter, const QRect& square, const QPixmap& picture)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(square);
    // The clip cuts off the corners of the cropped picture; restore() then gives the caller its
    // own clip and hints back.
    painter->setClipPath(circle);
    painter->drawPixmap(square, CropPixmapToFill(picture, square.width(), square.height()));
    painter->restore();
}

void SetElidedLabelText(QLabel* label, const QString& text)
{
    const QString elided = ElideTextWithFont(label->font(), text, Qt::ElideRight, label->width());
    if (label->text() != elided)
        label->setText(elided);
}
