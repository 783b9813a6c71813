#pragma once

#include <QByteArray>

// AES-256-ECB with PKCS #7 padding under the peer packet key: the same bytes as AesCrypto gives,
// encrypted from the body straight into the frame and decrypted in place, so that a data block is
// not copied on its way through the cipher. Keeps no state; safe on any thread.
class PacketCipher
{
public:
    static constexpr int BlockSize = 16;

    // The cipher text size of plainSize bytes.
    static int CipherSize(int plainSize) { return (plainSize / BlockSize + 1) * BlockSize; }

    // Encrypts command followed by body into frame after its first offset bytes, which are left
    // for the caller; frame is resized to offset + CipherSize. False (frame untouched) when the
    // key is missing.
    static bool Encrypt(const QByteArray& command, const QByteArray& body, int offset, QByteArray& frame);
    // Decrypts data in place. False, data empty, when it is not whole blocks, its padding is bad or
    // the key is missing.
    static bool Decrypt(QByteArray& data);
    // Decrypts the size bytes at data in place: the plain text's size, -1 (bytes undefined) on the
    // same faults as Decrypt.
    static int Decrypt(char* data, int size);
    // The same in two steps, so that a frame can be answered before most of it is decrypted: first
    // the two blocks that decide it, the first (the command) and the last (the padding), with the
    // result of Decrypt; then, for a sound one, the blocks between them.
    static int DecryptEnds(char* data, int size);
    static bool DecryptMiddle(char* data, int size);
};
