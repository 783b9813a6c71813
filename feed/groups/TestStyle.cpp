#include "TestStyle.h"

#include <QPainter>
#include <QStyleOption>

void TestStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element != PE_IndicatorItemViewItemDrop) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(0, 168, 255), 2));
    const QRect& rect = option->rect;
    if (rect.height() != 0)
        painter->drawRect(rect);
    else
        painter->drawLine(rect.topLeft(), rect.topRight());
    painter->restore();
}
