/*
 * Checks AesCrypto against published AES vectors and against a reference cipher built on OpenSSL,
 * then checks that the byte scrambler undoes itself. Qt Test calls each slot, and a slot whose
 * name ends in _data fills the table of rows for its namesake. A comparison with the reference
 * proves more than a round trip, since an error made alike in encrypting and decrypting would
 * cancel out. The key and scrambler settings are shared by the whole process, so cleanup() resets
 * them after each test.
 */
#include "ConfigTests.h"
#include "OpenSslEcb.h"

#include "common/foundation/AesCrypto.h"
#include "common/foundation/ByteScrambler.h"
#include "common/foundation/CipherSettings.h"
#include "platform/Registry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <thread>
#include <vector>

namespace {

// The four plain-text blocks of the ECB examples of NIST SP 800-38A.
const QByteArray kNistPlain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a"
                                                  "ae2d8a571e03ac9c9eb76fac45af8e51"
                                                  "30c81c46a35ce411e5fbc1191a0a52ef"
                                                  "f69f2445df4f9b17ad2b417be66c3710");

// Fills the array from Qt's global generator, which is seeded anew in each run. Expected results
// therefore have to be computed from the same bytes and cannot be written down as constants.
QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Stores one cipher setting, or removes it when the value is an invalid QVariant. The sync comes
// before Reload(), so the settings are read again after the change was made and not before.
void SetCipherValue(const QString& name, const QVariant& value)
{
    const auto key = OpenRegistryKey(CipherSettings::RegistryKeyPath());
    if (value.isValid())
        key->setValue(name, value);
    else
        key->remove(name);
    key->sync();
    CipherSettings::Reload();
}

} // namespace

class TestAesCrypto : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one.
    // Without it a Key1 or ScrambleMultiplier set by one test would change the results of the
    // tests behind it.
    void cleanup()
    {
        OpenRegistryKey(CipherSettings::RegistryKeyPath())->remove(QString());
        CipherSettings::Reload();
    }

    void nistVectors_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("AES-128") << QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c")
                                 << QByteArray::fromHex(
                                        "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                                        "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4");
        QTest::newRow("AES-192") << QByteArray::fromHex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b")
                                 << QByteArray::fromHex(
                                        "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
                                        "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e");
        QTest::newRow("AES-256") << QByteArray::fromHex(
                                        "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4")
                                 << QByteArray::fromHex(
                                        "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
                                        "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7");
    }

    // The four blocks match the published cipher text; the fifth is the padding block.
    void nistVectors()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, cipher);
        const QByteArray out = AesCrypto::Encrypt(kNistPlain, key);
        // The plain text is 64 bytes, a whole number of blocks, so the padding takes a block of
        // its own: 64 + 16 = 80.
        QCOMPARE(out.size(), kNistPlain.size() + 16);
        QCOMPARE(out.left(kNistPlain.size()), cipher);
        // The published text covers four blocks; this comparison covers the padding block as well.
        QCOMPARE(out, OpenSslEcbEncrypt(key, kNistPlain));
        QCOMPARE(AesCrypto::Decrypt(out, key), kNistPlain);
    }

    void padding_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("cipherSize");
        // Padding adds 1 to 16 bytes, so the cipher size is (size / 16 + 1) * 16: 15 gives 16, 16
        // gives 32, and 1000 gives 63 * 16 = 1008.
        QTest::newRow("1") << 1 << 16;
        QTest::newRow("15") << 15 << 16;
        QTest::newRow("16") << 16 << 32;
        QTest::newRow("17") << 17 << 32;
        QTest::newRow("31") << 31 << 32;
        QTest::newRow("32") << 32 << 48;
        QTest::newRow("1000") << 1000 << 1008;
    }

    void padding()
    {
        QFETCH(int, size);
        QFETCH(int, cipherSize);
        const QByteArray plain = RandomBytes(size);
        for (int keyType = 0; keyType < CipherSettings::KeyTypeCount; ++keyType) {
            const QByteArray key = AesCrypto::MakeKey(keyType);
            // Encrypts through the overload that takes a key type, while the reference below gets
            // the bytes of MakeKey(). Equal results show that both overloads end up with the same
            // key.
            const QByteArray out = AesCrypto::Encrypt(plain, keyType);
            QCOMPARE(out.size(), cipherSize);
            QCOMPARE(out, OpenSslEcbEncrypt(key, plain));
            QCOMPARE(AesCrypto::Decrypt(out, keyType), plain);
            // Decrypting with the other library shows that the padding is standard and not just
            // understood by AesCrypto itself.
            QCOMPARE(OpenSslEcbDecrypt(key, out), plain);
        }
    }

    // Nothing in, nothing out: not even a padding block.
    void emptyData()
    {
        QVERIFY(AesCrypto::Encrypt(QByteArray(), AesCrypto::StoredValueKey).isEmpty());
        QVERIFY(AesCrypto::Decrypt(QByteArray(), AesCrypto::StoredValueKey).isEmpty());
        // A missing key gives an empty result too, so a caller cannot tell it from empty input by
        // the result alone.
        QVERIFY(AesCrypto::Encrypt(QByteArray("x"), QByteArray()).isEmpty());
        QVERIFY(AesCrypto::Decrypt(QByteArray(16, 'x'), QByteArray()).isEmpty());
        // The reference does pad empty input to one block. Empty data is the case where the two
        // differ on purpose, so it must stay out of the rows that compare them.
        QCOMPARE(OpenSslEcbEncrypt(AesCrypto::MakeKey(0), QByteArray()).size(), 16);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("decrypt");
        const QByteArray key = AesCrypto::MakeKey(AesCrypto::PeerPacketKey);
        // The text has 15 bytes and encrypts to one full block, so in the rows that use it with
        // another key the data itself is well formed.
        const QByteArray good = AesCrypto::Encrypt(QByteArray("some plain text"), key);
        // AES takes keys of 16, 24 or 32 bytes. 48 matters because it is the size an encrypted id
        // of 32 bytes has when it is used as a key.
        QTest::newRow("key of 48 bytes, encrypt") << QByteArray("abc") << QByteArray(48, 'K') << false;
        QTest::newRow("key of 48 bytes, decrypt") << good << QByteArray(48, 'K') << true;
        QTest::newRow("key of 15 bytes") << QByteArray("abc") << QByteArray(15, 'K') << false;
        // 20 is not a multiple of 16, so this cannot be the output of a padded block cipher.
        QTest::newRow("20 bytes of cipher text") << QByteArray(20, 'c') << key << true;
        QTest::newRow("wrong key") << good << AesCrypto::MakeKey(AesCrypto::StoredValueKey) << true;
        // The first block of a padded 16-byte text is the bare encryption of those 16 bytes, so its
        // last bytes stand where the padding is looked for.
        const auto bareBlock = [&key](const QByteArray& tail) {
            // For the tail 02 03 03 the text is 13 times 'p' and the tail, 16 bytes in all.
            // left(16) drops the padding block that Encrypt() adds, so decryption finds the tail
            // where padding should be.
            return AesCrypto::Encrypt(QByteArray(16 - tail.size(), 'p') + tail, key).left(16);
        };
        // Valid padding bytes hold their own count, 1 to 16, so 0 and 17 lie just outside the
        // range. The length is given because a zero byte in a plain literal would end the string.
        QTest::newRow("padding byte 0") << bareBlock(QByteArray(1, '\0')) << key << true;
        QTest::newRow("padding byte 17") << bareBlock(QByteArray(1, '\x11')) << key << true;
        // The last byte announces three bytes of value 3, but the first of the three is 2. Looking
        // at the last byte alone would let this pass.
        QTest::newRow("padding bytes unequal") << bareBlock(QByteArray("\x02\x03\x03")) << key << true;
    }

    void failures()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, key);
        QFETCH(bool, decrypt);
        const QByteArray out = decrypt ? AesCrypto::Decrypt(data, key) : AesCrypto::Encrypt(data, key);
        QVERIFY(out.isEmpty());
        // The reference has to refuse the row as well, which keeps the table to cases that are
        // errors by the standard.
        QVERIFY((decrypt ? OpenSslEcbDecrypt(key, data) : OpenSslEcbEncrypt(key, data)).isEmpty());
    }

    // A tampered last block almost never ends in valid padding; both libraries refuse it alike.
    void tamperedCipherText()
    {
        const QByteArray key = AesCrypto::MakeKey(AesCrypto::PeerPacketKey);
        const QByteArray cipher = AesCrypto::Encrypt(QByteArray("payload of a packet"), key);
        // i % 16 picks a byte of the last block, counted from its end, and i + 1 is the mask. The
        // mask runs from 1 to 64 and is never 0, so each round really changes the text: i = 17
        // flips the second byte from the end with 18.
        for (int i = 0; i < 64; ++i) {
            QByteArray tampered = cipher;
            tampered[tampered.size() - 1 - (i % 16)] = char(tampered.at(tampered.size() - 1 - (i % 16)) ^ (i + 1));
            // Compared with the reference and not with an empty array, since a changed block can
            // by chance still end in valid padding.
            QCOMPARE(AesCrypto::Decrypt(tampered, key), OpenSslEcbDecrypt(key, tampered));
        }
    }

    void keyTypes_data()
    {
        QTest::addColumn<int>("keyType");
        QTest::addColumn<bool>("hasKey");
        // Types 0 to 3 have a key; -1 and 4 probe the values just outside that range.
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3") << 3 << true;
        QTest::newRow("4") << 4 << false;
    }

    void keyTypes()
    {
        QFETCH(int, keyType);
        QFETCH(bool, hasKey);
        const QByteArray key = AesCrypto::MakeKey(keyType);
        QCOMPARE(!key.isEmpty(), hasKey);
        const QByteArray cipher = AesCrypto::Encrypt(QByteArray("value"), keyType);
        QCOMPARE(!cipher.isEmpty(), hasKey);
        // Text encrypted under type 0 may open under type 0 only. Types 1 to 3 fail on the
        // padding, -1 and 4 because they have no key.
        QCOMPARE(AesCrypto::Decrypt(AesCrypto::Encrypt(QByteArray("value"), 0), keyType).isEmpty(), keyType != 0);
        if (hasKey) {
            // The 32 hexadecimal characters are the key bytes themselves, which makes it AES-256.
            // Decoding them first would leave 16 bytes and a different cipher.
            QCOMPARE(key.size(), 32);
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(QString::fromLatin1(key)).hasMatch());
        }
    }

    // A set drops duplicates, so two equal keys would leave fewer entries than there are key
    // types.
    void keysDiffer()
    {
        QSet<QByteArray> keys;
        for (int keyType = 0; keyType < CipherSettings::KeyTypeCount; ++keyType)
            keys.insert(AesCrypto::MakeKey(keyType));
        QCOMPARE(keys.size(), CipherSettings::KeyTypeCount);
    }

    // The deployment may set its own key; a value of the wrong form leaves the built-in one.
    void keyFromSetting()
    {
        // Read before the setting changes, as the later checks need it to recognise the built-in
        // key.
        const QByteArray builtIn = AesCrypto::MakeKey(AesCrypto::PeerPacketKey);
        const QByteArray own("00112233445566778899AABBCCDDEEFF");
        SetCipherValue(QStringLiteral("Key1"), own);
        QCOMPARE(AesCrypto::MakeKey(AesCrypto::PeerPacketKey), own);
        QCOMPARE(AesCrypto::Encrypt(QByteArray("x"), AesCrypto::PeerPacketKey), OpenSslEcbEncrypt(own, "x"));
        // Lower-case digits are refused. The value replaces the valid one set above, so the result
        // also shows that the earlier key is not kept in use.
        SetCipherValue(QStringLiteral("Key1"), QByteArray("00112233445566778899aabbccddeeff"));
        QCOMPARE(AesCrypto::MakeKey(AesCrypto::PeerPacketKey), builtIn);
        SetCipherValue(QStringLiteral("Key1"), QByteArray("0011"));
        QCOMPARE(AesCrypto::MakeKey(AesCrypto::PeerPacketKey), builtIn);
    }

    void parallelUse()
    {
        const QByteArray plain = RandomBytes(4096);
        const QByteArray expected = AesCrypto::Encrypt(plain, AesCrypto::PeerPacketKey);
        // Each thread counts in its own element, so no lock is needed. The check waits until after
        // the joins because a failed QCOMPARE in a thread would only leave the lambda, not the
        // test.
        std::vector<int> failures(4, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 300; ++i) {
                    const QByteArray cipher = AesCrypto::Encrypt(plain, AesCrypto::PeerPacketKey);
                    if (cipher != expected || AesCrypto::Decrypt(cipher, AesCrypto::PeerPacketKey) != plain)
                        ++failures[t];
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        QCOMPARE(failures, std::vector<int>(4, 0));
    }

    void scrambleRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("seed");
        QTest::newRow("empty") << QByteArray() << 7;
        // A byte with the top bit set is negative as a signed char, which is where the scrambler's
        // arithmetic is easiest to get wrong.
        QTest::newRow("one byte") << QByteArray("\x80", 1) << 0;
        QTest::newRow("random") << RandomBytes(10000) << 0x5A;
        QTest::newRow("negative seed") << RandomBytes(257) << -12345;
    }

    void scrambleRoundTrip()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, seed);
        QByteArray scrambled;
        ScrambleBytes(scrambled, data, data.size(), seed);
        QCOMPARE(scrambled.size(), data.size());
        // Short input may scramble to itself, and empty input must, so a difference is asked for
        // only where an accidental match is out of the question.
        if (data.size() > 8)
            QVERIFY(scrambled != data);
        QByteArray restored;
        UnscrambleBytes(restored, scrambled, scrambled.size(), seed);
        QCOMPARE(restored, data);
    }

    void scrambleSeedsDiffer()
    {
        const QByteArray data(64, 'a');
        QByteArray one;
        QByteArray two;
        ScrambleBytes(one, data, data.size(), 1);
        ScrambleBytes(two, data, data.size(), 2);
        QVERIFY(one != two);
    }

    // With offset 0, multiplier 1 and addend 0 the state is the seed plus the signed scrambled
    // bytes so far: after 0x80 it is -128, whose bits 8 to 15 are 0xFF.
    void scrambleSignedState()
    {
        // Trace with seed 0: 0x80 stays 0x80 and takes the state to -128, so the next zero becomes
        // 0xFF. That adds -1, and -129 gives 0xFF again. Taken as unsigned, the first byte would
        // leave 128, and the second would stay 0x00.
        SetCipherValue(QStringLiteral("ScrambleOffset"), 0);
        SetCipherValue(QStringLiteral("ScrambleMultiplier"), 1);
        SetCipherValue(QStringLiteral("ScrambleAddend"), 0);
        QByteArray out;
        ScrambleBytes(out, QByteArray("\x80\x00\x00", 3), 3, 0);
        QCOMPARE(out, QByteArray("\x80\xff\xff", 3));
        QByteArray back;
        UnscrambleBytes(back, out, out.size(), 0);
        QCOMPARE(back, QByteArray("\x80\x00\x00", 3));
    }

    // count bounds the work: out keeps what lies beyond it, and never reads past in.
    void scrambleCount()
    {
        QByteArray out("0123456789");
        // The count of 100 exceeds both arrays. Three bytes are read and written, and the seven
        // behind them stay.
        ScrambleBytes(out, QByteArray("abc"), 100, 3);
        QCOMPARE(out.size(), 10);
        QCOMPARE(out.mid(3), QByteArray("3456789"));
        QByteArray full;
        ScrambleBytes(full, QByteArray("abc"), 3, 3);
        QCOMPARE(out.left(3), full);
    }
};

// Returns what qExec reports, the number of failed tests, so 0 means success.
int RunAesCryptoTests(int argc, char** argv)
{
    TestAesCrypto test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aescrypto.moc"
