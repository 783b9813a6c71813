/*
 * Encrypts or decrypts a whole buffer with AES in ECB mode through OpenSSL. Both public functions
 * go through Run(), which picks the cipher by key length and returns an empty array if a step
 * fails.
 */
#include "OpenSslEcb.h"

#include <openssl/evp.h>

#include <memory>

namespace {

const EVP_CIPHER* CipherForKey(int keyLength)
{
    switch (keyLength) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

QByteArray Run(const QByteArray& key, const QByteArray& data, int encrypt)
{
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (!cipher)
        return QByteArray();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 spare bytes are always enough: 20 bytes of data become 32
    // in a buffer of 36.
    QByteArray out(data.size() + 16, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr,
                          encrypt) != 1 ||
        EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(data.constData()),
                         data.size()) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1)
        return QByteArray();
    out.resize(written + last);
    return out;
}

} // namespace

QByteArray OpenSslEcbEncrypt(const QByteArray& key, const QByteArray& data)
{
    return Run(key, data, 1);
}

QByteArray OpenSslEcbDecrypt(const QByteArray& key, const QByteArray& data)
{
    return Run(key, data, 0);
}
