#include "SkinStrip.h"

#include "PixmapHelpers.h"

#include <QPainter>

QVector<QRect> StripFrameRects(const QSize& strip, int count, int lost, int gap)
{
    QVector<QRect> rects;
    const int width = (strip.width() - lost) / count;
    for (int i = 0; i < count; ++i)
        rects.append(QRect(i * (width + gap), 0, width, strip.height()));
    return rects;
}

QVector<QRect> ButtonFrameRects(const QSize& strip, bool single)
{
    if (single)
        return QVector<QRect>(4, QRect(QPoint(0, 0), strip));
    return StripFrameRects(strip, 4, 3, 1);
}

namespace {

QPixmap TransparentStrip(int width, int height)
{
    QPixmap strip(qMax(width, 1), qMax(height, 1));
    strip.fill(Qt::transparent);
    return strip;
}

} // namespace

QPixmap ComposeStrip(const QVector<QPixmap>& pictures, QVector<QRect>* rects)
{
    rects->clear();
    int width = 0;
    for (const QPixmap& picture : pictures)
        width += picture.width();
    QPixmap strip = TransparentStrip(width, pictures.value(0).height());
    QPainter painter(&strip);
    int x = 0;
    for (const QPixmap& picture : pictures) {
        painter.drawPixmap(x, 0, picture);
        rects->append(QRect(QPoint(x, 0), picture.size()));
        x += picture.width();
    }
    return strip;
}

QPixmap ComposeSlots(const QVector<QPixmap>& pictures, bool scaleToSlot, QVector<QRect>* rects)
{
    rects->clear();
    const QSize slot = pictures.value(0).size();
    QPixmap strip = TransparentStrip(slot.width() * pictures.size(), slot.height());
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < pictures.size(); ++i) {
        const QRect rect(QPoint(i * slot.width(), 0), slot);
        if (scaleToSlot)
            painter.drawPixmap(rect, pictures[i]);
        else
            painter.drawPixmap(rect.topLeft(), pictures[i]);
        rects->append(rect);
    }
    return strip;
}

bool LoadPictures(const QStringList& paths, QVector<QPixmap>* pictures)
{
    QVector<QPixmap> loaded;
    for (const QString& path : paths) {
        loaded.append(LoadPixmap(path));
        if (loaded.last().isNull())
            return false;
    }
    *pictures = loaded;
    return true;
}
