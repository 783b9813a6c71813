#pragma once

#include "common/widgets/DpiScale.h"

#include <QImage>
#include <QRect>

// Sets the UI scale factor for one test and puts the previous one back.
class ScopedDpiFactor
{
public:
    explicit ScopedDpiFactor(float factor)
        : previous_(DpiScaleFactor)
    {
        DpiScaleFactor = factor;
    }
    ~ScopedDpiFactor() { DpiScaleFactor = previous_; }
    ScopedDpiFactor(const ScopedDpiFactor&) = delete;
    ScopedDpiFactor& operator=(const ScopedDpiFactor&) = delete;

private:
    float previous_;
};

// A transparent ARGB canvas to paint on.
inline QImage TransparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The bounding box of the pixels that are not fully transparent; null when there are none.
inline QRect PaintedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}
