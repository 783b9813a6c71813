#include "ProgramIcon.h"

#include "EditionConfig.h"
#include "Log.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>

QString ProgramIconResource()
{
    const EditionConfig* edition = GetEditionConfig();
    return QStringLiteral(":/Norvane/image/%1/icon_main.ico").arg(edition ? edition->GetResourceFolder() : QString());
}

QString ProgramIconFile()
{
    QImageReader reader(ProgramIconResource());
    QImage largest;
    for (int i = 0; i < qMax(1, reader.imageCount()); ++i) {
        const QImage picture = reader.read();
        if (picture.width() > largest.width())
            largest = picture;
        if (!reader.jumpToNextImage())
            break;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString path = folder + QStringLiteral("/program-icon.png");
    QSaveFile file(path);
    if (largest.isNull() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || !largest.save(&file, "PNG") ||
        !file.commit()) {
        WriteLog(1, QStringLiteral("ProgramIconFile"), "[ERROR] program icon not written (%ls)", qUtf16Printable(path));
        return QString();
    }
    return path;
}
