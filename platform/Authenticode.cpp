/*
 * Decides whether a PE file carries a valid signature by working from the file inwards.
 * VerifyAuthenticode finds the PKCS#7 blob in the certificate table and has ReadIndirectData take
 * the signed digest out of it. It then checks the signature, the signer's usage and the chain, and
 * last compares that digest with the one ImageDigest computes over the file. The first step that
 * fails ends the check through Fail, and the signer's names are filled in only after all steps
 * pass.
 */
#include "Authenticode.h"

#include "PeImage.h"

#include <QFile>
#include <QtEndian>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

constexpr quint16 CertificateRevision2 = 0x0200;
constexpr quint16 CertificateTypePkcsSignedData = 0x0002;
constexpr char IndirectDataOid[] = "1.3.6.1.4.1.311.2.1.4";
constexpr int DerSequence = 0x30;
constexpr int DerOctetString = 0x04;

// Makes an OpenSSL free function part of the pointer type, so every early return below releases
// what was made so far.
template<class T, void (*Free)(T*)>
struct Deleter
{
    void operator()(T* p) const { Free(p); }
};
using Pkcs7Ptr = std::unique_ptr<PKCS7, Deleter<PKCS7, PKCS7_free>>;
using StorePtr = std::unique_ptr<X509_STORE, Deleter<X509_STORE, X509_STORE_free>>;
using StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, Deleter<X509_STORE_CTX, X509_STORE_CTX_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using AlgorPtr = std::unique_ptr<X509_ALGOR, Deleter<X509_ALGOR, X509_ALGOR_free>>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;

struct SignersDeleter
{
    // Frees the stack alone: PKCS7_get0_signers lends the certificates, which still belong to the
    // PKCS7.
    void operator()(STACK_OF(X509) * s) const { sk_X509_free(s); }
};

// One DER element: its tag, its content, and the whole element.
struct Der
{
    int tag = -1;
    const uchar* content = nullptr;
    size_t length = 0;
    const uchar* begin = nullptr;
    const uchar* end = nullptr;
};

// Reads one element at p and moves p past it, so repeated calls walk through siblings. When it
// returns false, p may already stand inside the element, so callers give up instead of reading on.
bool ReadDer(const uchar*& p, const uchar* end, Der& out)
{
    if (end - p < 2)
        return false;
    out.begin = p;
    out.tag = *p++;
    size_t length = *p++;
    // Long form: the low seven bits count the length bytes that follow. 82 01 0A means two bytes,
    // giving 1 * 256 + 10 = 266. A count of zero (indefinite length) is refused, and so are more
    // than four bytes.
    if (length & 0x80) {
        const int bytes = int(length & 0x7F);
        if (bytes == 0 || bytes > 4 || end - p < bytes)
            return false;
        length = 0;
        for (int i = 0; i < bytes; ++i)
            length = (length << 8) | *p++;
    }
    // Compared with the bytes left, not by adding to p, so a huge length cannot carry the pointer
    // past the end.
    if (size_t(end - p) < length)
        return false;
    out.content = p;
    out.length = length;
    p += length;
    out.end = p;
    return true;
}

// SpcIndirectDataContent ::= SEQUENCE { data SpcAttributeTypeAndOptionalValue, messageDigest DigestInfo }
struct IndirectData
{
    // Points into the parsed PKCS7, so it is valid only while that object lives; digest below is a
    // copy.
    const uchar* signedBegin = nullptr; // the content of the outer sequence is what the signature covers
    size_t signedLength = 0;
    const EVP_MD* md = nullptr;
    QByteArray digest;
};

// Fills out only once everything has been read; on false it is left as it was.
bool ReadIndirectData(const ASN1_STRING* sequence, IndirectData& out)
{
    const uchar* p = ASN1_STRING_get0_data(sequence);
    const uchar* end = p + ASN1_STRING_length(sequence);
    Der outer, attribute, digestInfo, algorithm, digest;
    // The sequence must fill the whole string: bytes left over after it are refused.
    if (!ReadDer(p, end, outer) || outer.tag != DerSequence || outer.end != end)
        return false;
    const uchar* inner = outer.content;
    const uchar* innerEnd = outer.content + outer.length;
    if (!ReadDer(inner, innerEnd, attribute) || attribute.tag != DerSequence || !ReadDer(inner, innerEnd, digestInfo) ||
        digestInfo.tag != DerSequence)
        return false;
    const uchar* di = digestInfo.content;
    const uchar* diEnd = digestInfo.content + digestInfo.length;
    if (!ReadDer(di, diEnd, algorithm) || algorithm.tag != DerSequence || !ReadDer(di, diEnd, digest) ||
        digest.tag != DerOctetString)
        return false;
    // d2i_X509_ALGOR wants the element with its tag and length, hence begin and not content; it
    // advances the pointer it is given, hence the copy.
    const uchar* a = algorithm.begin;
    AlgorPtr algor(d2i_X509_ALGOR(nullptr, &a, long(algorithm.end - algorithm.begin)));
    if (!algor)
        return false;
    const ASN1_OBJECT* oid = nullptr;
    X509_ALGOR_get0(&oid, nullptr, nullptr, algor.get());
    switch (OBJ_obj2nid(oid)) {
    case NID_sha1:
        out.md = EVP_sha1();
        break;
    case NID_sha256:
        out.md = EVP_sha256();
        break;
    case NID_sha384:
        out.md = EVP_sha384();
        break;
    case NID_sha512:
        out.md = EVP_sha512();
        break;
    default:
        return false;
    }
    out.signedBegin = outer.content;
    out.signedLength = outer.length;
    out.digest = QByteArray(reinterpret_cast<const char*>(digest.content), int(digest.length));
    return true;
}

// The image digest: the whole file but the checksum, the certificate-table entry and the table.
QByteArray ImageDigest(const PeImage& pe, const EVP_MD* md)
{
    const uchar* data = pe.Data();
    const quint32 checksum = pe.ChecksumOffset();
    const quint32 entry = pe.CertificateEntryOffset();
    const quint32 table = pe.CertificateTableOffset();
    MdCtxPtr ctx(EVP_MD_CTX_new());
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Hashes three ranges. With the checksum at 216, the entry at 280 and the table at 4096 they
    // are 0 to 216, 220 to 280 and 288 to 4096. The lengths are unsigned differences, so the
    // offsets must come in this order without overlapping.
    if (!ctx || !EVP_DigestInit_ex(ctx.get(), md, nullptr) || !EVP_DigestUpdate(ctx.get(), data, checksum) ||
        !EVP_DigestUpdate(ctx.get(), data + checksum + 4, entry - checksum - 4) ||
        !EVP_DigestUpdate(ctx.get(), data + entry + 8, table - entry - 8) ||
        !EVP_DigestFinal_ex(ctx.get(), out, &length))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(out), int(length));
}

QString NameText(X509_NAME* name)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    // With ESC_MSB cleared, letters outside ASCII stay readable UTF-8 instead of becoming
    // backslash escapes.
    if (!bio || X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) < 0)
        return QString();
    char* text = nullptr;
    // The text belongs to the BIO and has no terminating zero, so it is copied by length before
    // the BIO goes.
    const long length = BIO_get_mem_data(bio.get(), &text);
    return QString::fromUtf8(text, int(length));
}

QString CommonName(X509_NAME* name)
{
    // Searching from -1 starts at the first entry, so of several common names the first is taken.
    const int index = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (index < 0)
        return QString();
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
    if (length < 0)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return text;
}

// The certificates in untrusted only help to build the chain; it has to end in the system's store
// or the extra CA file.
bool ChainIsTrusted(X509* signer, STACK_OF(X509) * untrusted, const QString& extraCaFile)
{
    StorePtr store(X509_STORE_new());
    if (!store || !X509_STORE_set_default_paths(store.get()))
        return false;
    // An extra CA file that is named but cannot be loaded fails the check, even if the system's
    // store alone would do.
    if (!extraCaFile.isEmpty() && !X509_STORE_load_file(store.get(), QFile::encodeName(extraCaFile).constData()))
        return false;
    StoreCtxPtr ctx(X509_STORE_CTX_new());
    if (!ctx || !X509_STORE_CTX_init(ctx.get(), store.get(), signer, untrusted))
        return false;
    // Leaves purpose out of the chain check; the caller tests the signer for code signing itself.
    X509_STORE_CTX_set_purpose(ctx.get(), X509_PURPOSE_ANY);
    // The result can also be negative on an error, so only 1 counts as success.
    return X509_verify_cert(ctx.get()) == 1;
}

AuthenticodeResult Fail(const char* why)
{
    AuthenticodeResult result;
    result.error = QString::fromLatin1(why);
    return result;
}

} // namespace

AuthenticodeResult VerifyAuthenticode(const QString& path, const QString& extraCaFile)
{
    PeImage pe;
    if (!pe.Open(path))
        return Fail("not a PE file");
    const quint32 tableOffset = pe.CertificateTableOffset();
    const quint32 tableSize = pe.CertificateTableSize();
    if (tableSize == 0)
        return Fail("no signature");
    // Added in 64 bits, since a 32-bit sum could wrap: 0xFFFFFFF0 + 0x20 would give 0x10. The
    // table must end the file because ImageDigest stops where the table starts.
    if (qint64(tableOffset) + tableSize != pe.Size())
        return Fail("data after the certificate table");
    const uchar* certificate = pe.Data() + tableOffset;
    // A table too short for the 8-byte header yields 0, which the next test refuses before it
    // reads the other header fields.
    const quint32 length = tableSize >= 8 ? qFromLittleEndian<quint32>(certificate) : 0;
    if (length < 8 || length > tableSize || qFromLittleEndian<quint16>(certificate + 4) != CertificateRevision2 ||
        qFromLittleEndian<quint16>(certificate + 6) != CertificateTypePkcsSignedData)
        return Fail("no PKCS#7 certificate entry");

    const uchar* der = certificate + 8;
    // The entry's length counts its header: 1032 leaves 1024 bytes of PKCS#7.
    Pkcs7Ptr p7(d2i_PKCS7(nullptr, &der, long(length - 8)));
    if (!p7 || !PKCS7_type_is_signed(p7.get()) || !p7->d.sign->contents)
        return Fail("no signed data");
    PKCS7* contents = p7->d.sign->contents;
    char oid[64] = {};
    // The final 1 asks for dotted digits even where OpenSSL knows a name, so the text can be
    // compared with IndirectDataOid.
    OBJ_obj2txt(oid, sizeof oid, contents->type, 1);
    if (qstrcmp(oid, IndirectDataOid) != 0 || !contents->d.other || contents->d.other->type != V_ASN1_SEQUENCE)
        return Fail("no indirect data content");
    IndirectData indirect;
    if (!ReadIndirectData(contents->d.other->value.sequence, indirect))
        return Fail("unreadable indirect data content");

    // The signature and its message-digest attribute over the indirect data; the chain is ours to check.
    BioPtr signedData(BIO_new_mem_buf(indirect.signedBegin, int(indirect.signedLength)));
    // PKCS7_NOVERIFY skips only the signer's chain, which ChainIsTrusted checks below; the
    // signature itself is still verified.
    if (!signedData || PKCS7_verify(p7.get(), nullptr, nullptr, signedData.get(), nullptr, PKCS7_NOVERIFY) != 1)
        return Fail("signature does not verify");
    std::unique_ptr<STACK_OF(X509), SignersDeleter> signers(PKCS7_get0_signers(p7.get(), nullptr, 0));
    if (!signers || sk_X509_num(signers.get()) != 1)
        return Fail("not exactly one signer");
    X509* signer = sk_X509_value(signers.get(), 0);
    // Both tests are needed: without the extension OpenSSL reports every usage as allowed, so the
    // flag must first show that the certificate has one.
    if (!(X509_get_extension_flags(signer) & EXFLAG_XKUSAGE) || !(X509_get_extended_key_usage(signer) & XKU_CODE_SIGN))
        return Fail("signer is not for code signing");
    if (!ChainIsTrusted(signer, p7->d.sign->cert, extraCaFile))
        return Fail("signer is not trusted");
    // Ties the signature to this file. The steps before prove only that the indirect data was
    // signed, which would also hold for a table copied from another signed program.
    if (ImageDigest(pe, indirect.md) != indirect.digest)
        return Fail("image digest differs");

    AuthenticodeResult result;
    result.valid = true;
    result.signerSubject = NameText(X509_get_subject_name(signer));
    result.signerCommonName = CommonName(X509_get_subject_name(signer));
    return result;
}
