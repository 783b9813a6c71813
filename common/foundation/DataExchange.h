#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// The image on the clipboard without alpha channel; null for a null widget or when there is none.
QPixmap GetClipboardBitmap(QWidget* widget);
// Appends the local path of each URL (empty for a URL that names no local file), skipping
// symbolic links.
void CollectDroppedLocalFiles(const QList<QUrl>& urls, QStringList& files);
// The image as JPEG in standard, padded Base64.
QString ImageToBase64Jpeg(const QImage& image);
// Whether the file carries a valid Authenticode signature of a trusted publisher; the registry value
// "CodeSigningCaFile" of the application's key may name an extra trusted CA (PEM). When valid and
// signerName is given, it receives the common name of the signing certificate's subject.
bool VerifyFileSignature(const QString& filePath, QString* signerName = nullptr);
