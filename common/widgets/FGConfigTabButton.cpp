#include "FGConfigTabButton.h"

#include "common/widgets/WidgetLook.h"

#include <QPainter>

FGConfigTabButton::FGConfigTabButton(QWidget* parent)
    : QRadioButton(parent)
{
    SetWidgetFont(this, 9, true, false);
    setCursor(Qt::PointingHandCursor);
}

bool FGConfigTabButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void FGConfigTabButton::paintEvent(QPaintEvent*)
{
    const QColor blue(0, 168, 255);
    const QRect r = rect();
    QPainter painter(this);
    painter.fillRect(r, Qt::white);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(219, 219, 219));
    if (isChecked())
        painter.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), blue);
    QFont textFont = font();
    textFont.setPointSize(10);
    textFont.setWeight(75);
    painter.setFont(textFont);
    painter.setPen(isChecked() ? blue : QColor(Qt::black));
    painter.drawText(r, Qt::AlignCenter, text());
}
