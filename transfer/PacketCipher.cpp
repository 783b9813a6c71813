/*
 * Encrypts a command and its body as one padded AES text, and decrypts such a text in place.
 * Encrypt avoids joining the two parts first: only blocks that mix command, body or padding are
 * assembled, the rest is read straight from the body. Decrypt handles the first and last block
 * before the middle, so the padding is checked before the bulk of the work. Both rely on ECB mode,
 * where each block is processed independently of the others.
 */
#include "PacketCipher.h"

#include "common/foundation/AesCrypto.h"

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>

#include <algorithm>
#include <cstring>

namespace {

using Byte = CryptoPP::byte;
constexpr int kBlockSize = PacketCipher::BlockSize;

Byte* Bytes(char* data)
{
    return reinterpret_cast<Byte*>(data);
}

const Byte* Bytes(const char* data)
{
    return reinterpret_cast<const Byte*>(data);
}

// With 16-byte blocks, 0 stays 0, 5 becomes 16 and 16 stays 16.
int RoundUpToBlock(int size)
{
    return (size + kBlockSize - 1) / kBlockSize * kBlockSize;
}

template<typename Mode>
void Process(Mode& mode, char* out, const char* in, int size)
{
    mode.ProcessData(Bytes(out), Bytes(in), size_t(size));
}

// The cipher library's exceptions end here.
template<typename Mode, typename Run>
bool WithKey(Run run)
{
    // The key is made anew for each run; an empty one counts as failure.
    const QByteArray key = AesCrypto::MakeKey(AesCrypto::PeerPacketKey);
    if (key.isEmpty())
        return false;
    try {
        Mode mode(Bytes(key.constData()), size_t(key.size()));
        run(mode);
        return true;
    } catch (const CryptoPP::Exception&) {
        return false;
    }
}

// Writes the bytes [from, to) of the padded plain text (command, body, then padding bytes) to the
// same places of out.
void Gather(char* out, int from, int to, const QByteArray& command, const QByteArray& body, int padding)
{
    // Copies the part of one source that falls inside [from, to), or nothing if they do not
    // overlap.
    const auto copy = [&](int begin, int end, const char* source) {
        const int low = std::max(from, begin);
        const int high = std::min(to, end);
        if (low < high)
            std::memcpy(out + low, source + (low - begin), size_t(high - low));
    };
    const int split = command.size();
    const int plainSize = split + body.size();
    copy(0, split, command.constData());
    copy(split, plainSize, body.constData());
    const int low = std::max(from, plainSize);
    if (low < to)
        std::memset(out + low, padding, size_t(to - low));
}

} // namespace

bool PacketCipher::Encrypt(const QByteArray& command, const QByteArray& body, int offset, QByteArray& frame)
{
    const int split = command.size();
    const int plainSize = split + body.size();
    const int cipherSize = CipherSize(plainSize);
    const int padding = cipherSize - plainSize;
    // The blocks that lie wholly in the body are read from it; the others are put together in place.
    const int bodyEnd = plainSize / kBlockSize * kBlockSize;
    // With a command of 5 and a body of 40 bytes, block 0-16 is assembled, 16-32 is read from the
    // body at offset 11, and 32-48 holds the last 13 bytes and 3 of padding. The minimum matters
    // for short bodies: command 20 and body 5 would give 32, past bodyEnd at 16.
    const int bodyFrom = std::min(RoundUpToBlock(split), bodyEnd);
    // The first offset bytes are left uninitialized for the caller to fill.
    QByteArray out(offset + cipherSize, Qt::Uninitialized);
    char* cipher = out.data() + offset;
    Gather(cipher, 0, bodyFrom, command, body, padding);
    Gather(cipher, bodyEnd, cipherSize, command, body, padding);
    const bool done = WithKey<CryptoPP::ECB_Mode<CryptoPP::AES>::Encryption>([&](auto& mode) {
        if (bodyFrom > 0)
            Process(mode, cipher, cipher, bodyFrom);
        if (bodyEnd > bodyFrom)
            Process(mode, cipher + bodyFrom, body.constData() + (bodyFrom - split), bodyEnd - bodyFrom);
        Process(mode, cipher + bodyEnd, cipher + bodyEnd, cipherSize - bodyEnd);
    });
    // On failure the caller's frame stays unchanged.
    if (done)
        frame = std::move(out);
    return done;
}

// Empty input counts as failure, and any failure leaves data empty.
bool PacketCipher::Decrypt(QByteArray& data)
{
    const int plainSize = data.isEmpty() ? -1 : Decrypt(data.data(), data.size());
    if (plainSize < 0) {
        data.clear();
        return false;
    }
    data.truncate(plainSize);
    return true;
}

int PacketCipher::Decrypt(char* data, int size)
{
    // If this fails, the middle is not touched, but the end blocks may already be changed.
    const int plainSize = DecryptEnds(data, size);
    return plainSize >= 0 && DecryptMiddle(data, size) ? plainSize : -1;
}

int PacketCipher::DecryptEnds(char* data, int size)
{
    const int last = size - BlockSize;
    const bool done =
        size > 0 && size % BlockSize == 0 && WithKey<CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption>([&](auto& mode) {
            Process(mode, data, data, BlockSize);
            // A single block is both first and last and must not be decrypted twice.
            if (last > 0)
                Process(mode, data + last, data + last, BlockSize);
        });
    // The last byte gives the padding length, and that many final bytes must all hold it. For 48
    // bytes ending in 3, 3, 3 the plain size is 45.
    const int padding = done ? quint8(data[size - 1]) : 0;
    bool padded = padding >= 1 && padding <= BlockSize;
    for (int i = 2; padded && i <= padding; ++i)
        padded = quint8(data[size - i]) == padding;
    return padded ? size - padding : -1;
}

bool PacketCipher::DecryptMiddle(char* data, int size)
{
    // One or two blocks have no middle; DecryptEnds has already done them.
    const int middle = size - 2 * BlockSize;
    return middle <= 0 || WithKey<CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption>(
                              [&](auto& mode) { Process(mode, data + BlockSize, data + BlockSize, middle); });
}
