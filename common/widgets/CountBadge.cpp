#include "CountBadge.h"

#include "PixmapHelpers.h"
#include "TextMeasure.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int BadgeTextPadding = 12;
constexpr int SmallBadgePointSize = 7;

// Paints the badge for text whose width is measured on widthText.
void PaintBadge(QPainter* painter, const QPixmap& background, int pointSize, const QPoint& topLeft, const QString& text,
                const QString& widthText, int capWidth)
{
    painter->save();
    QFont font = painter->font();
    font.setPointSize(pointSize);
    font.setWeight(QFont::Bold);
    const int textWidth = QFontMetrics(font).horizontalAdvance(widthText);
    const QSize badgeSize(textWidth + BadgeTextPadding, background.height());
    const QPixmap badge = ComposeSlicedPixmap(background, badgeSize, capWidth, 1, capWidth);
    painter->drawPixmap(topLeft, badge);

    painter->setFont(font);
    painter->setPen(Qt::white);
    const QRect badgeRect(topLeft, badgeSize);
    const QRect textRect = painter->boundingRect(badgeRect, Qt::AlignCenter, text).translated(0, -1);
    painter->drawText(textRect, Qt::AlignCenter, text);
    painter->restore();
}

} // namespace

void DrawCountBadge(QPainter* painter, int pointSize, const QPoint& topLeft, int count, int capWidth)
{
    static CachedPixmap background(QStringLiteral(":/Norvane/image/bg_noti.png"));
    const QPixmap& image = background.get();
    if (!painter || count < 1)
        return;
    const QString text = count > 99 ? QStringLiteral("99+") : QString::number(count);
    PaintBadge(painter, image, pointSize, topLeft, text, count < 10 ? QStringLiteral("N") : text, capWidth);
}

void DrawCountBadgeInRect(QPainter* painter, int pointSize, const QPoint& topLeft, const QString& text, int capWidth)
{
    static CachedPixmap background(QStringLiteral(":/Norvane/image/bg_noti.png"));
    const QPixmap& image = background.get();
    if (!painter || text.isEmpty())
        return;
    PaintBadge(painter, image, pointSize, topLeft, text, text, capWidth);
}

QPixmap DrawSmallNumberBadge(QPainter* painter, const QPixmap& background, int number, int leftWidth, int middleWidth,
                             int rightWidth)
{
    if (!painter)
        return QPixmap();
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    font.setPointSize(SmallBadgePointSize);
    const int textWidth =
        TextRectWithFont(font, QRect(0, 0, 200, 200), Qt::AlignLeft | Qt::AlignTop, QString::number(number)).width();
    const QSize size(textWidth + leftWidth + rightWidth, background.height());
    return ComposeSlicedPixmap(background, size, leftWidth, middleWidth, rightWidth);
}
