/*
 * Draws a button skin stretched over the whole widget, with an ellipse of the chosen colour on
 * top. SetImage replaces the skin and cuts its state rectangles in one step, and paintEvent
 * indexes those rectangles by the current button state, so the two fields must always change
 * together.
 */
#include "QSkinColorButton.h"

#include "DpiScale.h"
#include "SkinPainting.h"
#include "SkinStrip.h"

#include <QEvent>
#include <QPainter>

QSkinColorButton::QSkinColorButton(QWidget* parent)
    : QPushButton(parent)
{
    // CurrentButtonFrame can pick the hover frame, so the button has to repaint when the mouse
    // enters or leaves.
    setAttribute(Qt::WA_Hover);
}

bool QSkinColorButton::SetImage(const QPixmap& newSkin, bool single)
{
    skin = newSkin;
    stateRects = ButtonFrameRects(skin.size(), single);
    update();
    return true;
}

void QSkinColorButton::SetColor(const QColor& colour)
{
    color = colour;
    repaint();
}

bool QSkinColorButton::event(QEvent* e)
{
    if (e->type() == QEvent::Enter)
        ShowHoverCursorAndTip(this, Qt::PointingHandCursor, toolTipText);
    return QPushButton::event(e);
}

void QSkinColorButton::paintEvent(QPaintEvent* e)
{
    if (stateRects.size() != 4) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter painter(this);
    PaintStyledBackground(&painter, this);
    const SkinButtonFrame frame = CurrentButtonFrame(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), skin, stateRects[frame]);
    if (color.isValid()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(color);
        painter.setBrush(color);
        // The right inset is 20 against 6 on the left, which keeps the swatch off the right part
        // of the skin.
        painter.drawEllipse(rect().adjusted(ScaleByDpi(6), ScaleByDpi(5), -ScaleByDpi(20), -ScaleByDpi(5)));
    }
    if (frame == SkinFrameNormal || frame == SkinFrameHover)
        PaintFocusFrame(&painter, this);
}
