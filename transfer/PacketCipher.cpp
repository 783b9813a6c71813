#include "PacketCipher.h"

#include "common/foundation/AesCrypto.h"

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>

#include <cstring>

namespace {

using Byte = CryptoPP::byte;

Byte* Bytes(char* data)
{
    return reinterpret_cast<Byte*>(data);
}

const Byte* Bytes(const char* data)
{
    return reinterpret_cast<const Byte*>(data);
}

// The cipher library's exceptions end here.
template<typename Mode, typename Run>
bool WithKey(Run run)
{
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

} // namespace

bool PacketCipher::Encrypt(const QByteArray& command, const QByteArray& body, int offset, QByteArray& frame)
{
    const int plainSize = command.size() + body.size();
    const int cipherSize = CipherSize(plainSize);
    QByteArray out(offset + cipherSize, Qt::Uninitialized);
    char* plain = out.data() + offset;
    std::memcpy(plain, command.constData(), size_t(command.size()));
    std::memcpy(plain + command.size(), body.constData(), size_t(body.size()));
    const int padding = cipherSize - plainSize;
    std::memset(plain + plainSize, padding, size_t(padding));
    const bool done = WithKey<CryptoPP::ECB_Mode<CryptoPP::AES>::Encryption>(
        [&](auto& mode) { mode.ProcessData(Bytes(plain), Bytes(plain), size_t(cipherSize)); });
    if (done)
        frame = std::move(out);
    return done;
}

bool PacketCipher::Decrypt(QByteArray& data)
{
    const int size = data.size();
    const bool done =
        size > 0 && size % BlockSize == 0 && WithKey<CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption>([&](auto& mode) {
            Byte* bytes = Bytes(data.data());
            mode.ProcessData(bytes, bytes, size_t(size));
        });
    const int padding = done ? quint8(data.at(size - 1)) : 0;
    bool padded = padding >= 1 && padding <= BlockSize;
    for (int i = 2; padded && i <= padding; ++i)
        padded = quint8(data.at(size - i)) == padding;
    if (!padded) {
        data.clear();
        return false;
    }
    data.truncate(size - padding);
    return true;
}
