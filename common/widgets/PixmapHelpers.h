#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The image at a file or resource path, unscaled; null when the path is empty or does not load.
QPixmap LoadPixmap(const QString& path);
// The part (x, y, width, height) of the image at path (all zero: the whole image), scaled by the UI factor.
// Above factor 1 a "name@2x" image beside it, when there is one, is the source (its part at doubled
// coordinates, brought from factor 2 to the current one).
QPixmap LoadPixmapRect(const QString& path, int x, int y, int width, int height);

// Scales an image larger than width x height so its narrower side fits, then cuts out the centred
// width x height part (only what lies inside the image).
QPixmap CropPixmapToFill(const QPixmap& pixmap, int width, int height);
// The image unchanged when it fits in size, else scaled down to fit keeping its aspect ratio.
QPixmap ShrinkPixmapToFit(const QPixmap& pixmap, const QSize& size);
// size unchanged when it fits in bounds, else scaled down to fit keeping its aspect ratio.
QSize FitSizeKeepAspect(const QSize& size, const QSize& bounds);

// A transparent image of the given size filled with a horizontally three-sliced source: the source's
// first `left` columns, copies of the `middle` columns after them up to the right cap, and its last
// `right` columns. The slices come from the source's top and are stretched to the height when shorter.
QPixmap ComposeSlicedPixmap(const QPixmap& source, const QSize& size, int left, int middle, int right);

// One resource image loaded with LoadPixmapRect on first use and kept; loaded again while it stays
// null and when the UI scale factor has changed since.
class CachedPixmap
{
public:
    explicit CachedPixmap(const QString& path);
    const QPixmap& get();

private:
    QString path_;
    QPixmap pixmap_;
    float factor_ = 0.0f;
};
