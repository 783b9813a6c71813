/*
 * Draws number badges by widening a background image to fit its text. The two count functions and
 * the free-text one share one cached background and go through PaintBadge, which derives a bold
 * font, sizes the badge, composes the sliced image and centres the text on it. Two strings travel
 * together: the one shown and the one measured for the width. DrawSmallNumberBadge stands apart,
 * since it only composes an image from a given background.
 */
#include "CountBadge.h"

#include "PixmapHelpers.h"
#include "TextMeasure.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int BadgeTextPadding = 12;
constexpr int SmallBadgePointSize = 7;

QFont badgeFont(const QFont& base, int pointSize)
{
    QFont font = base;
    font.setPointSize(pointSize);
    font.setWeight(QFont::Bold);
    return font;
}

QSize badgeSize(const QPixmap& background, const QFont& font, const QString& widthText)
{
    return QSize(QFontMetrics(font).horizontalAdvance(widthText) + BadgeTextPadding, background.height());
}

// Paints the badge for text whose width is measured on widthText.
void PaintBadge(QPainter* painter, const QPixmap& background, int pointSize, const QPoint& topLeft, const QString& text,
                const QString& widthText, int capWidth)
{
    painter->save();
    const QFont font = badgeFont(painter->font(), pointSize);
    const QSize size = badgeSize(background, font, widthText);
    // The middle slice is one pixel wide and supplies all the extra width: text 20 wide gives a
    // badge of 32, so with caps of 10 the middle covers 12.
    const QPixmap badge = ComposeSlicedPixmap(background, size, capWidth, 1, capWidth);
    painter->drawPixmap(topLeft, badge);

    painter->setFont(font);
    painter->setPen(Qt::white);
    const QRect badgeRect(topLeft, size);
    const QRect textRect = painter->boundingRect(badgeRect, Qt::AlignCenter, text).translated(0, -1);
    painter->drawText(textRect, Qt::AlignCenter, text);
    painter->restore();
}

const QPixmap& countBackground()
{
    // Function-local, so the cache is constructed on first use and not during static
    // initialization, before a QGuiApplication exists.
    static CachedPixmap background(QStringLiteral(":/Norvane/image/bg_noti.png"));
    return background.get();
}

QString countText(int count)
{
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

// 7 is shown as "7" but measured as "N"; 42 and 150 are measured as shown, "42" and "99+".
QString countWidthText(int count)
{
    return count < 10 ? QStringLiteral("N") : countText(count);
}

} // namespace

void DrawCountBadge(QPainter* painter, int pointSize, const QPoint& topLeft, int count, int capWidth)
{
    const QPixmap& image = countBackground();
    if (!painter || count < 1)
        return;
    PaintBadge(painter, image, pointSize, topLeft, countText(count), countWidthText(count), capWidth);
}

QPixmap CountBadgePicture(const QFont& font, int pointSize, int count, int capWidth)
{
    const QPixmap& image = countBackground();
    if (count < 1)
        return QPixmap();
    QPixmap picture(badgeSize(image, badgeFont(font, pointSize), countWidthText(count)));
    // A new QPixmap has undefined content, which would show through around the rounded caps.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // PaintBadge derives its font from the painter's, so this must be the font that sized the
    // picture above, or badge and picture could differ in width.
    painter.setFont(font);
    PaintBadge(&painter, image, pointSize, QPoint(0, 0), countText(count), countWidthText(count), capWidth);
    return picture;
}

void DrawCountBadgeInRect(QPainter* painter, int pointSize, const QPoint& topLeft, const QString& text, int capWidth)
{
    const QPixmap& image = countBackground();
    if (!painter || text.isEmpty())
        return;
    PaintBadge(painter, image, pointSize, topLeft, text, text, capWidth);
}

QPixmap DrawSmallNumberBadge(QPainter* painter, const QPixmap& background, int number, int leftWidth, int middleWidth,
                             int rightWidth)
{
    if (!painter)
        return QPixmap();
    // A copy, so the painter keeps its own font.
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    font.setPointSize(SmallBadgePointSize);
    const int textWidth =
        TextRectWithFont(font, QRect(0, 0, 200, 200), Qt::AlignLeft | Qt::AlignTop, QString::number(number)).width();
    const QSize size(textWidth + leftWidth + rightWidth, background.height());
    return ComposeSlicedPixmap(background, size, leftWidth, middleWidth, rightWidth);
}
