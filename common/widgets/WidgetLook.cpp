#include "WidgetLook.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QRegion>
#include <QWidget>

namespace {

void SetBrushInAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, role, QBrush(colour));
}

// The part of the r x r corner square at (x, y) that lies outside the quarter ellipse of the
// 2r x 2r square at (ex, ey).
QRegion CornerOutside(int x, int y, int ex, int ey, int r)
{
    return QRegion(x, y, r, r).subtracted(QRegion(ex, ey, 2 * r, 2 * r, QRegion::Ellipse));
}

void Fade(QWidget* widget, int durationMs, qreal from, qreal to, QEasingCurve::Type easing)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity");
    animation->setDuration(durationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(easing);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

void SetWidgetBackground(QWidget* widget, const QColor& colour, int left, int top, int right, int bottom)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    SetBrushInAllGroups(palette, QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setContentsMargins(left, top, right, bottom);
}

void SetWidgetColors(QWidget* widget, const QColor& foreground, const QColor& background)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    SetBrushInAllGroups(palette, widget->foregroundRole(), foreground);
    SetBrushInAllGroups(palette, widget->backgroundRole(), background);
    widget->setPalette(palette);
}

void SetWidgetFont(QWidget* widget, int pointSize, bool bold, bool antialias)
{
    if (!widget)
        return;
    QFont font = widget->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    if (bold)
        font.setWeight(QFont::Bold);
    if (antialias)
        font.setStyleStrategy(QFont::PreferAntialias);
    widget->setFont(font);
}

void SetRoundedCornerMask(QWidget* widget, int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    if (!widget)
        return;
    const int w = widget->width();
    const int h = widget->height();
    QRegion mask(0, 0, w, h);
    if (topLeft > 0)
        mask -= CornerOutside(0, 0, 0, 0, topLeft);
    if (topRight > 0)
        mask -= CornerOutside(w - topRight, 0, w - 2 * topRight, 0, topRight);
    if (bottomRight > 0)
        mask -= CornerOutside(w - bottomRight, h - bottomRight, w - 2 * bottomRight, h - 2 * bottomRight, bottomRight);
    if (bottomLeft > 0)
        mask -= CornerOutside(0, h - bottomLeft, 0, h - 2 * bottomLeft, bottomLeft);
    widget->setMask(mask);
}

void FadeInWidget(QWidget* widget)
{
    if (widget)
        Fade(widget, FadeInDurationMs, 0.0, 1.0, QEasingCurve::InBack);
}

void FadeOutWidget(QWidget* widget)
{
    if (widget)
        Fade(widget, FadeOutDurationMs, 1.0, 0.0, QEasingCurve::OutBack);
}
