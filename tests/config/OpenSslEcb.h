#pragma once

#include <QByteArray>

// AES-ECB with PKCS #7 padding through OpenSSL's EVP interface, the reference for our cipher.
// An empty result on any failure (wrong key length, bad padding, ...).
QByteArray OpenSslEcbEncrypt(const QByteArray& key, const QByteArray& data);
QByteArray OpenSslEcbDecrypt(const QByteArray& key, const QByteArray& data);
