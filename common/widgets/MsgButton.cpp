/*
 * Paints the whole button itself without calling QPushButton's painting, so the style's frame,
 * pressed and focus looks do not appear.
 */
#include "MsgButton.h"

#include "PixmapHelpers.h"

#include <QPainter>

MsgButton::MsgButton(QWidget* parent)
    : QPushButton(parent)
{}

void MsgButton::SetIcon(const QString& path)
{
    if (!path.isEmpty())
        icon = LoadPixmap(path);
}

void MsgButton::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QPushButton::enterEvent(event);
}

void MsgButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    if (backgroundColor.isValid())
        p.fillRect(r, backgroundColor);
    p.setPen(QColor(219, 219, 219));
    if (!bottomLineOnly)
        p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());

    // Icon and text are composed first so that they can be centred as one group.
    QPixmap group(size());
    group.fill(Qt::transparent);
    QRect iconRect(QPoint(0, (r.top() + r.bottom()) / 2 - (icon.height() - 1) / 2), icon.size());
    if (icon.isNull())
        iconRect = QRect(0, r.center().y(), 0, 0);
    QRect textRect;
    {
        // The inner scope ends this painter before the pixmap is drawn onto the button.
        QPainter g(&group);
        g.setFont(font());
        if (!icon.isNull())
            g.drawPixmap(iconRect.topLeft(), icon);
        textRect = g.boundingRect(r, Qt::AlignLeft | Qt::AlignTop, text());
        textRect.moveLeft(iconRect.right() + 6 + 1);
        textRect.moveTop((r.top() + r.bottom()) / 2 - (textRect.height() - 1) / 2);
        if (textColor.isValid())
            g.setPen(textColor);
        g.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text());
    }
    // Clipping to the button cuts overlong content on the right. A 16-pixel icon and 40-pixel
    // text, 6 apart, use 62 pixels; in a 200-pixel button they start at 69. Without an icon the
    // united rectangle is the text's alone.
    const QRect used = iconRect.united(textRect) & r;
    p.drawPixmap(QPoint((r.width() - used.width()) / 2, used.top()), group, used);
}
