/*
 * Paints the closed combo box by hand: background, optional frame, current text and arrow, without
 * asking the style to draw. The rows of the open list are left to the delegate that the
 * constructor installs.
 */
#include "QSkinComboBox.h"

#include "ListItemColors.h"
#include "PixmapHelpers.h"
#include "QSkinComboComboItemDelegate.h"
#include "StyleSheets.h"

#include <QPainter>
#include <QStyleOption>

namespace {

const QColor FrameColor{205, 205, 205};
const QColor TextColor{26, 28, 32};
constexpr int ArrowMargin = 5;

} // namespace

QSkinComboBox::QSkinComboBox(QWidget* parent)
    : QComboBox(parent)
    // Drawn at its own size at every factor.
    , arrow(LoadPixmap(QStringLiteral(":/Norvane/image/icon_dropbox.png")))
{
    setAttribute(Qt::WA_Hover);
    setItemDelegate(new QSkinComboComboItemDelegate(this));
    ApplyScrollBarStyle(this);
}

void QSkinComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A disabled box keeps the plain background even under the mouse.
    const bool hovered = isEnabled() && (option.state & QStyle::State_MouseOver);
    painter.fillRect(rect(), hovered ? ItemHighlightColor : ItemBackgroundColor);
    if (!borderless) {
        painter.setPen(FrameColor);
        // A one-pixel pen draws the right and bottom lines just outside the given rectangle, so it
        // is shrunk by one to stay visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.setPen(TextColor);
    painter.drawText(rect().adjusted(7, 5, -20, -5), Qt::AlignLeft | Qt::AlignVCenter, currentText());
    painter.drawPixmap(width() - ArrowMargin - arrow.width(), (height() - arrow.height()) / 2, arrow);
}
