#include "TabCountButton.h"

#include "CountBadge.h"
#include "SkinPainting.h"

#include <QPainter>

TabCountButton::TabCountButton(QWidget* parent)
    : QSkinTabButton(parent)
{}

void TabCountButton::paintEvent(QPaintEvent* e)
{
    QSkinTabButton::paintEvent(e);
    if (badgeCount <= 0)
        return;
    const QRect picture = DrawnPictureRect();
    QPainter painter(this);
    DrawCountBadge(&painter, 7,
                   QPoint(picture.left() + badgeOffsetX + CountBadgeIndent(badgeCount), picture.top() + badgeOffsetY),
                   badgeCount, 9);
}
