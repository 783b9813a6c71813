#include "PixmapHelpers.h"

#include "DpiScale.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

QPixmap LoadPixmap(const QString& path)
{
    QPixmap pixmap;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return pixmap;
    // Kept as QPixmap::load keeps what it reads, so that a picture asked for again is not decoded again.
    const QString key =
        QLatin1String("norvane:") + path + QLatin1Char(':') + QString::number(file.lastModified().toMSecsSinceEpoch());
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // Named by its suffix and not guessed: Qt then asks only a plugin made for that format, or reads
    // it itself. Otherwise every installed image plugin is loaded to ask whether it knows the file,
    // even for a format that Qt reads itself.
    QImageReader reader(path, file.suffix().toLower().toLatin1());
    if (!reader.format().isEmpty())
        reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

namespace {

// "name@2x.png" beside "name.png": the same picture drawn at twice the size; empty without a suffix.
QString DoubleSizePath(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= path.lastIndexOf(QLatin1Char('/')))
        return QString();
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

// Above factor 1 the double-size picture keeps edges sharp: cut at doubled coordinates and brought
// from factor 2 to the current one. Null when there is none.
QPixmap LoadDoubleSizeRect(const QString& path, int x, int y, int width, int height)
{
    if (DpiScaleFactor <= 1.0f)
        return QPixmap();
    QPixmap pixmap = LoadPixmap(DoubleSizePath(path));
    if (pixmap.isNull())
        return pixmap;
    // The reader marks "@2x" files as device pixel ratio 2; sizes here are plain pixels.
    pixmap.setDevicePixelRatio(1.0);
    if (x != 0 || y != 0 || width != 0 || height != 0)
        pixmap = pixmap.copy(2 * x, 2 * y, 2 * width, 2 * height);
    if (DpiScaleFactor == 2.0f)
        return pixmap;
    const float half = DpiScaleFactor / 2.0f;
    return pixmap.scaled(static_cast<int>(pixmap.width() * half), static_cast<int>(pixmap.height() * half),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QPixmap LoadPixmapRect(const QString& path, int x, int y, int width, int height)
{
    if (QPixmap sharp = LoadDoubleSizeRect(path, x, y, width, height); !sharp.isNull())
        return sharp;
    QPixmap pixmap = LoadPixmap(path);
    if (pixmap.isNull())
        return pixmap;
    if (x != 0 || y != 0 || width != 0 || height != 0)
        pixmap = pixmap.copy(x, y, width, height);
    return ScalePixmapByDpi(pixmap);
}

QPixmap CropPixmapToFill(const QPixmap& pixmap, int width, int height)
{
    if (pixmap.isNull())
        return pixmap;
    QPixmap scaled = pixmap;
    if (pixmap.height() > height || pixmap.width() > width) {
        scaled = pixmap.width() < pixmap.height() ? pixmap.scaledToWidth(width, Qt::SmoothTransformation)
                                                  : pixmap.scaledToHeight(height, Qt::SmoothTransformation);
    }
    QRect part(0, 0, width, height);
    part.moveCenter(scaled.rect().center());
    return scaled.copy(part.intersected(scaled.rect()));
}

QPixmap ShrinkPixmapToFit(const QPixmap& pixmap, const QSize& size)
{
    if (pixmap.isNull() || (pixmap.width() <= size.width() && pixmap.height() <= size.height()))
        return pixmap;
    return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QSize FitSizeKeepAspect(const QSize& size, const QSize& bounds)
{
    if (size.width() <= bounds.width() && size.height() <= bounds.height())
        return size;
    return size.scaled(bounds, Qt::KeepAspectRatio);
}

QPixmap ComposeSlicedPixmap(const QPixmap& source, const QSize& size, int left, int middle, int right)
{
    if (source.isNull() || size.isEmpty() || left <= 0 || middle <= 0 || right <= 0)
        return QPixmap();
    QPixmap result(size);
    result.fill(Qt::transparent);
    const int w = size.width();
    const int h = size.height();
    const int sourceHeight = qMin(source.height(), h);
    QPainter painter(&result);
    painter.drawPixmap(QRect(0, 0, left, h), source, QRect(0, 0, left, sourceHeight));
    for (int x = left; x < w - right; x += middle)
        painter.drawPixmap(QRect(x, 0, middle, h), source, QRect(left, 0, middle, sourceHeight));
    painter.drawPixmap(QRect(w - right, 0, right, h), source, QRect(source.width() - right, 0, right, sourceHeight));
    return result;
}

CachedPixmap::CachedPixmap(const QString& path)
    : path_(path)
{}

const QPixmap& CachedPixmap::get()
{
    if (pixmap_.isNull() || factor_ != DpiScaleFactor) {
        pixmap_ = LoadPixmapRect(path_, 0, 0, 0, 0);
        factor_ = DpiScaleFactor;
    }
    return pixmap_;
}
