/*
 * Holds the run's UI scale factor and scales pixmaps by it, cutting fractions: 30 pixels become 37
 * at 1.25.
 */
#include "DpiScale.h"

float DpiScaleFactor = 1.0f;

QPixmap ScalePixmapByDpi(const QPixmap& pixmap)
{
    if (pixmap.isNull() || DpiScaleFactor == 1.0f)
        return pixmap;
    const int width = static_cast<int>(static_cast<float>(pixmap.width()) * DpiScaleFactor);
    const int height = static_cast<int>(static_cast<float>(pixmap.height()) * DpiScaleFactor);
    return pixmap.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}
