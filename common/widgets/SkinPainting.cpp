#include "SkinPainting.h"

#include "TextHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

bool IsCursorOverWidget(const QWidget* widget)
{
    return widget && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->frameSize()).contains(QCursor::pos());
}

bool IsLeftButtonHeld()
{
    return QApplication::mouseButtons().testFlag(Qt::LeftButton);
}

SkinButtonFrame CurrentButtonFrame(const QWidget* widget)
{
    if (!widget->isEnabled())
        return SkinFrameDisabled;
    if (!IsCursorOverWidget(widget))
        return SkinFrameNormal;
    return IsLeftButtonHeld() ? SkinFramePressed : SkinFrameHover;
}

void PaintStyledBackground(QPainter* painter, QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, painter, widget);
}

void PaintSearchBar(QWidget* bar, int lineInset)
{
    QPainter painter(bar);
    const QRect rect = bar->rect();
    painter.fillRect(rect, Qt::white);
    painter.setPen(QColor(219, 219, 219));
    painter.drawLine(rect.left(), rect.bottom() - lineInset, rect.right(), rect.bottom() - lineInset);
}

void PaintFocusFrame(QPainter* painter, QWidget* widget)
{
    if (!widget->hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, widget);
}

void ShowHoverCursorAndTip(QWidget* widget, const QCursor& cursor, const QString& toolTip)
{
    if (widget->isEnabled() && IsCursorOverWidget(widget))
        widget->setCursor(cursor);
    if (!toolTip.isEmpty())
        ShowToolTipOnce(QCursor::pos(), toolTip);
}

int CountBadgeIndent(int count)
{
    if (count < 10)
        return 12;
    return count < 100 ? 9 : 3;
}
