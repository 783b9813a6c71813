/*
 * Draws flat pictures in memory and returns them as PNG bytes. Hue and shapes come from a hash of
 * the seed, used directly for the portrait and as the start of a random generator for the photo.
 * The photo takes its random values in a fixed sequence (hue, sun, then ridges from back to
 * front), so an added or moved draw changes everything after it.
 */
#include "PictureDrawing.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace {

QByteArray Png(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// One ridge of hills across the picture, its top at about `level` of the height.
QPainterPath Ridge(QRandomGenerator& random, int width, int height, qreal level, qreal roughness)
{
    QPainterPath path(QPointF(0, height));
    const int steps = 6;
    // bounded(100) gives 0 to 99, so the offset runs from -0.5 to 0.49 of the roughness: level
    // 0.45 with roughness 0.18 stays between 0.36 and about 0.54 of the height.
    QPointF previous(0, height * (level + (random.bounded(100) - 50) / 100.0 * roughness));
    path.lineTo(previous);
    for (int i = 1; i <= steps; ++i) {
        const QPointF next(width * i / qreal(steps), height * (level + (random.bounded(100) - 50) / 100.0 * roughness));
        const QPointF middle((previous.x() + next.x()) / 2, (previous.y() + next.y()) / 2);
        // The random point only steers the curve, which ends halfway to the next point, so
        // neighbouring pieces meet without a corner.
        path.quadTo(previous, middle);
        previous = next;
    }
    // The last curve stops half a step before the right edge; this line closes the gap.
    path.lineTo(width, previous.y());
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

} // namespace

QByteArray DrawPortrait(const QString& seed, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const uint hash = qHash(seed);
    image.fill(QColor::fromHsv(int(hash % 360), 90, 225));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal side = qMin(width, height);
    // In a 100 by 100 picture the head spans 22 to 58 from the top and the shoulders begin at 63,
    // cut off by the bottom edge.
    painter.drawEllipse(QPointF(width / 2.0, height * 0.4), side * 0.18, side * 0.18);
    painter.drawEllipse(QPointF(width / 2.0, height * 1.05), side * 0.36, side * 0.42);
    painter.end();
    return Png(image);
}

QByteArray DrawPhoto(const QString& seed, int width, int height)
{
    QRandomGenerator random(qHash(seed));
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int hue = int(random.bounded(360));
    // Sky: from a deep colour at the top to a pale one at the horizon.
    QLinearGradient sky(0, 0, 0, height * 0.6);
    sky.setColorAt(0, QColor::fromHsv((hue + 200) % 360, 120, 210));
    sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 60, 250));
    painter.fillRect(image.rect(), sky);
    const qreal side = qMin(width, height);
    painter.setBrush(QColor::fromHsv((hue + 40) % 360, 90, 255));
    painter.drawEllipse(QPointF(width * (0.2 + random.bounded(60) / 100.0), height * 0.22), side * 0.09, side * 0.09);
    // Three ridges, the farther ones paler.
    for (int layer = 0; layer < 3; ++layer) {
        // Layers go from back to front, so nearer ridges cover farther ones; the brightness falls
        // 190, 145, 100.
        painter.setBrush(QColor::fromHsv((hue + 90 + layer * 15) % 360, 70 + layer * 40, 190 - layer * 45));
        painter.drawPath(Ridge(random, width, height, 0.45 + layer * 0.12, 0.18 - layer * 0.04));
    }
    // A lake in the front with the sky's colour.
    painter.setBrush(QColor::fromHsv((hue + 200) % 360, 110, 200, 200));
    painter.drawEllipse(QPointF(width * 0.5, height * 0.98), width * 0.45, height * 0.12);
    painter.end();
    return Png(image);
}
