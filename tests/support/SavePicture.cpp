/*
 * Writes pictures of widgets as PNG files into the folder NORVANE_PICTURE_DIR, which it makes if
 * needed.
 */
#include "SavePicture.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

QString PicturePath(const QString& name)
{
    const QString file = QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".png") : name;
    return QDir(QStringLiteral(NORVANE_PICTURE_DIR)).filePath(file);
}

bool SavePicture(QWidget* widget, const QString& name)
{
    return SavePicture(widget->grab(), name);
}

bool SavePicture(const QPixmap& picture, const QString& name)
{
    if (!QDir().mkpath(QStringLiteral(NORVANE_PICTURE_DIR)))
        return false;
    QSaveFile file(PicturePath(name));
    // The format is PNG whatever suffix the name carries. Until commit succeeds, a file already
    // there stays as it was.
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}
