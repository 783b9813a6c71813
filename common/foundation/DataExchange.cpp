/*
 * Stateless helpers that take in pictures and files from the desktop, turn an image into text and
 * check a program file's signature.
 */
#include "DataExchange.h"

#include "Log.h"
#include "platform/Authenticode.h"
#include "platform/ClipboardSource.h"
#include "platform/Registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>

QPixmap GetClipboardBitmap(QWidget* widget)
{
    if (!widget)
        return QPixmap();
    const QImage image = ClipboardSource::Current().Image();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
}

void CollectDroppedLocalFiles(const QList<QUrl>& urls, QStringList& files)
{
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        // This tests the link itself, so a dangling link is skipped too; on Windows, shortcuts
        // count as links.
        if (!QFileInfo(path).isSymLink())
            files << path;
    }
}

QString ImageToBase64Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toBase64());
}

bool VerifyFileSignature(const QString& filePath, QString* signerName)
{
    // The application name is part of the key, so it must be set before the first check.
    const auto key = OpenRegistryKey(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Larkspin\\%1").arg(QCoreApplication::applicationName()));
    const AuthenticodeResult result =
        VerifyAuthenticode(filePath, key->value(QStringLiteral("CodeSigningCaFile")).toString());
    // On failure signerName keeps what it held, so its content means something only after a true
    // result.
    if (!result.valid)
        WriteLog(1, QStringLiteral("VerifyFileSignature"), "%ls: %ls", filePath.utf16(), result.error.utf16());
    else if (signerName)
        *signerName = result.signerCommonName;
    return result.valid;
}
