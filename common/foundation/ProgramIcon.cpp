#include "ProgramIcon.h"

#include "EditionConfig.h"
#include "FolderHelpers.h"
#include "Log.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStandardPaths>

QString ProgramIconResource()
{
    const EditionConfig* edition = GetEditionConfig();
    return QStringLiteral(":/Norvane/image/%1/icon_main.ico").arg(edition ? edition->GetResourceFolder() : QString());
}

QIcon ProgramWindowIcon()
{
    constexpr int largest = 128;
    QImageReader reader(ProgramIconResource(), "ico");
    // Only the reader of the format: with detection on, Qt would ask every installed image plugin
    // before it.
    reader.setAutoDetectImageFormat(false);
    QIcon icon;
    for (int i = 0; i < qMax(1, reader.imageCount()); ++i) {
        // Sized from its header: a larger picture is not even decoded.
        const QSize size = reader.size();
        if (size.width() <= largest && size.height() <= largest) {
            const QImage picture = reader.read();
            if (!picture.isNull())
                icon.addPixmap(QPixmap::fromImage(picture));
        }
        if (!reader.jumpToNextImage())
            break;
    }
    return icon;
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
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/program-icon.png");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The same picture every time: the file is written only when it holds another.
    if (largest.isNull() || !buffer.open(QIODevice::WriteOnly) || !largest.save(&buffer, "PNG") ||
        !WriteFileIfChanged(path, bytes)) {
        WriteLog(1, QStringLiteral("ProgramIconFile"), "[ERROR] program icon not written (%ls)", qUtf16Printable(path));
        return QString();
    }
    return path;
}
