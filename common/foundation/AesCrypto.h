#pragma once

#include <QByteArray>

// AES in ECB mode with PKCS #7 padding over byte arrays. n bytes of plain text give
// 16 * (n / 16 + 1) bytes of cipher text. Every failure (empty data, a key that is not 16, 24 or 32
// bytes long, a cipher text that is not whole blocks, bad padding) yields an empty array.
// Keeps no state; safe on any thread.
class AesCrypto
{
public:
    // The users of the deployment's keys (CipherSettings).
    enum KeyType
    {
        InnerValueKey = 0,  // derives the inner key of the stored token and password from the id
        PeerPacketKey = 1,  // bodies of direct-transfer packets
        VersionInfoKey = 2, // lines of the updater's version information
        StoredValueKey = 3, // outer layer of the stored sign-in values and the collapsed groups list
    };

    static QByteArray Encrypt(const QByteArray& data, const QByteArray& key);
    static QByteArray Encrypt(const QByteArray& data, int keyType);
    static QByteArray Decrypt(const QByteArray& data, const QByteArray& key);
    static QByteArray Decrypt(const QByteArray& data, int keyType);

    // The 32-character key of key types 0 to 3; empty for any other type.
    static QByteArray MakeKey(int keyType);

private:
    static QByteArray EncryptCore(const QByteArray& key, const QByteArray& data);
    static QByteArray DecryptCore(const QByteArray& key, const QByteArray& data);
};
