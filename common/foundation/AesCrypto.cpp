#include "AesCrypto.h"

#include "CipherSettings.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <limits>

namespace {

constexpr int kBlockSize = CryptoPP::AES::BLOCKSIZE;

const CryptoPP::byte* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const CryptoPP::byte*>(data.constData());
}

// Runs data through an ECB pipeline with PKCS #7 padding into a buffer of outSize bytes and keeps
// what the pipeline wrote. The cipher library's exceptions end here.
template<typename Mode>
QByteArray RunPipeline(const QByteArray& key, const QByteArray& data, int outSize)
{
    try {
        Mode mode(Bytes(key), size_t(key.size()));
        QByteArray out(outSize, Qt::Uninitialized);
        auto* sink = new CryptoPP::ArraySink(reinterpret_cast<CryptoPP::byte*>(out.data()), size_t(out.size()));
        CryptoPP::StreamTransformationFilter filter(mode, sink, CryptoPP::BlockPaddingSchemeDef::PKCS_PADDING);
        filter.Put(Bytes(data), size_t(data.size()));
        filter.MessageEnd();
        out.truncate(int(sink->TotalPutLength()));
        return out;
    } catch (const CryptoPP::Exception&) {
        return QByteArray();
    }
}

} // namespace

QByteArray AesCrypto::Encrypt(const QByteArray& data, const QByteArray& key)
{
    if (data.isEmpty() || key.isEmpty())
        return QByteArray();
    return EncryptCore(key, data);
}

QByteArray AesCrypto::Encrypt(const QByteArray& data, int keyType)
{
    return Encrypt(data, MakeKey(keyType));
}

QByteArray AesCrypto::Decrypt(const QByteArray& data, const QByteArray& key)
{
    if (data.isEmpty() || key.isEmpty())
        return QByteArray();
    return DecryptCore(key, data);
}

QByteArray AesCrypto::Decrypt(const QByteArray& data, int keyType)
{
    return Decrypt(data, MakeKey(keyType));
}

QByteArray AesCrypto::MakeKey(int keyType)
{
    return CipherSettings::Current().Key(keyType);
}

QByteArray AesCrypto::EncryptCore(const QByteArray& key, const QByteArray& data)
{
    // Padding always adds 1 to 16 bytes; refuse a size whose cipher text a byte array cannot hold.
    if (data.size() > std::numeric_limits<int>::max() - 2 * kBlockSize)
        return QByteArray();
    const int outSize = (data.size() / kBlockSize + 1) * kBlockSize;
    return RunPipeline<CryptoPP::ECB_Mode<CryptoPP::AES>::Encryption>(key, data, outSize);
}

QByteArray AesCrypto::DecryptCore(const QByteArray& key, const QByteArray& data)
{
    if (data.size() % kBlockSize != 0)
        return QByteArray();
    return RunPipeline<CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption>(key, data, data.size());
}
