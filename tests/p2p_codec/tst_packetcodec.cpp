/*
 * Checks the frames that peers exchange: five decimal digits with the length of the payload, then
 * the payload, which is a command of four digits and a body, encoded as the type of the codec
 * says. Encoded bytes are compared with references computed apart from the codec, and frames are
 * cut from pieces of every awkward size, in memory and over a SocketPair. A codec keeps received
 * bytes in its buffer between calls, so reading goes in two steps: Extract or ReadFrame decides
 * whether a frame is whole, and Unpack, TakeFrame or TakeFrameHead then decodes it.
 */
#include "OpenSslEcb.h"
#include "P2pCodecTests.h"
#include "SocketPair.h"

#include "common/foundation/AesCrypto.h"
#include "common/foundation/CipherSettings.h"
#include "platform/Registry.h"
#include "transfer/FileRecvTransfer.h"
#include "transfer/P2P_Commands.h"
#include "transfer/P2P_PacketCodec.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

using Cut = P2P_PacketCodec::Cut;

namespace {

P2P_PacketCodec CodecOfType(int type)
{
    P2P_PacketCodec codec;
    codec.SetType(type);
    return codec;
}

// The result of Pack is not looked at: a refused body leaves the frame empty, and the comparison
// in the calling test fails on that.
QByteArray Frame(int type, const QByteArray& command, const QByteArray& body)
{
    QByteArray frame;
    CodecOfType(type).Pack(command, body, frame);
    return frame;
}

QByteArray RandomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator generator(seed);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Sets the key that peers share, or removes it when the value is an invalid QVariant. The setting
// outlasts the test, so a caller that sets a key has to remove it again.
void SetPeerKey(const QVariant& value)
{
    const auto key = OpenRegistryKey(CipherSettings::RegistryKeyPath());
    if (value.isValid())
        key->setValue(QStringLiteral("Key1"), value);
    else
        key->remove(QStringLiteral("Key1"));
    // The value has to be in the store before Reload reads the settings again.
    key->sync();
    CipherSettings::Reload();
}

// The rolling scrambler as peers define it, over a 16-bit state, with the deployment's constants.
QByteArray Scramble16(const QByteArray& in, bool encode)
{
    const CipherSettings settings = CipherSettings::Current();
    // The state has exactly 16 bits, and both directions start from the same offset.
    quint16 state = quint16(settings.ScrambleOffset());
    QByteArray out(in.size(), Qt::Uninitialized);
    for (int i = 0; i < in.size(); ++i) {
        // Only the upper byte of the state masks the data.
        out[i] = char(quint8(in[i]) ^ quint8(state >> 8));
        // The state always moves on with the encoded byte, which is the output when encoding and
        // the input when decoding, so both sides go through the same states. The byte counts as
        // signed: 0x80 adds -128, not 128.
        const qint8 c = qint8(encode ? out[i] : in[i]);
        // A negative sum wraps around as an unsigned number, which leaves the lower 16 bits right,
        // and the mask keeps just those.
        state = quint16((quint32(state + c) * settings.ScrambleMultiplier() + settings.ScrambleAddend()) & 0xFFFF);
    }
    return out;
}

} // namespace

class TestPacketCodec : public QObject
{
    Q_OBJECT

private slots:
    // A codec whose type nobody has set encrypts; it does not send plain text.
    void newCodecEncrypts() { QCOMPARE(P2P_PacketCodec().GetType(), int(P2P_PacketCodec::AesType)); }

    void numberTexts()
    {
        QByteArray out;
        // Commands are filled up with zeros to four digits, while NumberBytes below writes a
        // number as it is.
        P2P_PacketCodec::CommandBytes(out, 2);
        QCOMPARE(out, QByteArray("0002"));
        P2P_PacketCodec::CommandBytes(out, 11);
        QCOMPARE(out, QByteArray("0011"));
        P2P_PacketCodec::NumberBytes(out, 65536);
        QCOMPARE(out, QByteArray("65536"));
        P2P_PacketCodec::TextBytes(out, QStringLiteral("문서.txt"));
        QCOMPARE(out, QStringLiteral("문서.txt").toUtf8());
        QCOMPARE(P2P_PacketCodec::CommandNumber("0007"), 7);
        // 0 stands for text that is no command, the same value a frame that cannot be decoded
        // gives.
        QCOMPARE(P2P_PacketCodec::CommandNumber("abcd"), 0);
        QCOMPARE(P2P_PacketCodec::CommandNumber(""), 0);
        // QByteArray::toInt would accept this text and the two below, with their sign or blank. A
        // command consists of digits only.
        QCOMPARE(P2P_PacketCodec::CommandNumber("+007"), 0);
        QCOMPARE(P2P_PacketCodec::CommandNumber(" 007"), 0);
        QCOMPARE(P2P_PacketCodec::CommandNumber("-001"), 0);
    }

    void plainTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("copy") << int(P2P_PacketCodec::CopyType);
        QTest::newRow("relay") << int(P2P_PacketCodec::RelayType);
    }
    void plainTypes()
    {
        QFETCH(int, type);
        const P2P_PacketCodec codec = CodecOfType(type);
        QByteArray frame;
        QVERIFY(codec.Pack("0001", "abc", frame));
        // 4 bytes of command and 3 of body make 00007, and these two types leave the payload
        // readable.
        QCOMPARE(frame, QByteArray("000070001abc"));
        QByteArray command, body;
        // Unpack expects the payload alone, so the header is cut off first.
        QVERIFY(codec.Unpack(frame.mid(P2P_PacketCodec::HeaderSize), command, body));
        QCOMPARE(command, QByteArray("0001"));
        QCOMPARE(body, QByteArray("abc"));
    }

    // Peers of other installations read these bytes: the frame under the built-in key is fixed.
    void aesFrameIsFixed()
    {
        const QByteArray frame = Frame(P2P_PacketCodec::AesType, "0001", "abc");
        // The header gives the length after encryption: the 7 bytes of 0001abc are padded to one
        // cipher block of 16.
        QCOMPARE(frame.left(5), QByteArray("00016"));
        QCOMPARE(frame.mid(5).toHex(), QByteArray("6eb8ba6d72457836a0435b20d38f9341"));
        // The written-out bytes and the reference cipher confirm each other, and the other tests
        // can then rely on the reference.
        QCOMPARE(frame.mid(5), OpenSslEcbEncrypt(AesCrypto::MakeKey(AesCrypto::PeerPacketKey), "0001abc"));
    }

    // Blocks that lie wholly in the body are encrypted from it and the others put together: every
    // way a command and a body can meet or miss a block boundary gives the reference cipher text.
    void aesFrameMatchesReference_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("bodySize");
        // A command of 16 bytes ends exactly on a block boundary. One of 21 reaches 5 bytes into
        // the second block, so the first block holds nothing of the body.
        for (const QByteArray& command : {QByteArray(), QByteArray("0008"), QByteArray(16, '7'), QByteArray(21, '9')}) {
            // Behind a command of 4 bytes, a body of 12 fills one block and a body of 28 fills
            // two, with 11, 13, 27 and 29 just beside them. Behind 21 bytes, 11 and 27 do the
            // same.
            for (int size : {0, 1, 11, 12, 13, 16, 27, 28, 29, 44, 1000})
                QTest::addRow("command %d, body %d", int(command.size()), size) << command << size;
        }
    }
    void aesFrameMatchesReference()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, bodySize);
        const QByteArray body = RandomBytes(bodySize, quint32(bodySize));
        const QByteArray frame = Frame(P2P_PacketCodec::AesType, command, body);
        QCOMPARE(frame.mid(5), OpenSslEcbEncrypt(AesCrypto::MakeKey(AesCrypto::PeerPacketKey), command + body));
    }

    void aesKeyFromSetting()
    {
        const QByteArray own("00112233445566778899AABBCCDDEEFF");
        SetPeerKey(own);
        const QByteArray frame = Frame(P2P_PacketCodec::AesType, "0002", "hello");
        // Removed before the first check: a failing QCOMPARE returns at once and would leave this
        // key to all later tests.
        SetPeerKey(QVariant());
        QCOMPARE(frame.mid(5), OpenSslEcbEncrypt(own, "0002hello"));
        // The same input now gives other bytes, so the built-in key is in use again.
        QVERIFY(frame != Frame(P2P_PacketCodec::AesType, "0002", "hello"));
    }

    void aesRoundTrip_data()
    {
        QTest::addColumn<int>("bodySize");
        // With 4 bytes of command, bodies of 11, 12 and 13 bytes end one short of a block, exactly
        // on it and one past it. MaxBodySize is the largest body that Pack takes under AES.
        for (int size : {0, 1, 11, 12, 13, 100, 65536, P2P_PacketCodec::MaxBodySize})
            QTest::addRow("%d bytes", size) << size;
    }
    void aesRoundTrip()
    {
        QFETCH(int, bodySize);
        const P2P_PacketCodec codec = CodecOfType(P2P_PacketCodec::AesType);
        const QByteArray body = RandomBytes(bodySize, quint32(bodySize));
        QByteArray frame;
        QVERIFY(codec.Pack("0008", body, frame));
        // The padding adds 1 to 16 bytes, never none: 4 + 11 = 15 bytes become 16, but 4 + 12 = 16
        // bytes become 32.
        const int encoded = ((P2P_PacketCodec::CommandSize + bodySize) / 16 + 1) * 16;
        QCOMPARE(frame.size(), P2P_PacketCodec::HeaderSize + encoded);
        QCOMPARE(frame.left(5), QByteArray::number(encoded).rightJustified(5, '0'));
        // The header has room for five digits, so the largest body must still fit after padding.
        QVERIFY(encoded <= P2P_PacketCodec::MaxPayloadSize);
        QByteArray command, decodedBody;
        QVERIFY(codec.Unpack(frame.mid(5), command, decodedBody));
        QCOMPARE(command, QByteArray("0008"));
        QCOMPARE(decodedBody, body);
    }

    void smallestAesFrame()
    {
        const QByteArray frame = Frame(P2P_PacketCodec::AesType, "0001", QByteArray());
        // 5 bytes of header and one cipher block of 16: even a command without a body takes a
        // whole block.
        QCOMPARE(frame.size(), 21);
        QCOMPARE(frame.left(5), QByteArray("00016"));
    }

    // A body whose frame could not be announced in five digits is refused, not cut short.
    void oversizedBodyRefused_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bodySize");
        QTest::newRow("aes") << int(P2P_PacketCodec::AesType) << P2P_PacketCodec::MaxBodySize + 1;
        // No padding is added here, so with its 4 bytes of command this body is exactly one byte
        // over the largest payload.
        QTest::newRow("relay") << int(P2P_PacketCodec::RelayType) << P2P_PacketCodec::MaxPayloadSize - 3;
        // Three bytes would fit in any frame; the type alone is the reason to refuse.
        QTest::newRow("unknown type") << 7 << 3;
    }
    void oversizedBodyRefused()
    {
        QFETCH(int, type);
        QFETCH(int, bodySize);
        // Pack has to clear what was in the frame, so a caller that ignores the result does not
        // send an old frame once more.
        QByteArray frame("stale");
        QVERIFY(!CodecOfType(type).Pack("0008", QByteArray(bodySize, 'x'), frame));
        QVERIFY(frame.isEmpty());
    }

    void undecodablePayload_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("empty") << QByteArray();
        // A cipher text consists of whole blocks of 16 bytes, so this one cannot be decoded at
        // all.
        QTest::newRow("15 bytes") << QByteArray(15, 'a');
        // The first block is the true cipher text of 0001. With a second block behind it the
        // padding is looked for at the end of that one, where there is none.
        QTest::newRow("bad padding")
            << OpenSslEcbEncrypt(AesCrypto::MakeKey(AesCrypto::PeerPacketKey), "0001").left(16).append(16, 'z');
    }
    void undecodablePayload()
    {
        QFETCH(QByteArray, payload);
        // Both are filled in advance to show that a failed Unpack clears them, so no earlier
        // command can be carried out again.
        QByteArray command("x"), body("y");
        QVERIFY(!CodecOfType(P2P_PacketCodec::AesType).Unpack(payload, command, body));
        QVERIFY(command.isEmpty());
        QVERIFY(body.isEmpty());
        QCOMPARE(P2P_PacketCodec::CommandNumber(command), 0);
    }

    void scramblerRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("data");
        QByteArray everyByte;
        // Half of these values are negative as signed bytes, where a mix-up of signed and unsigned
        // would show.
        for (int i = 0; i < 256; ++i)
            everyByte.append(char(i));
        QTest::newRow("every byte value") << everyByte;
        QTest::newRow("random") << RandomBytes(5000, 7);
        // The lowest signed byte, -128.
        QTest::newRow("one byte") << QByteArray(1, char(0x80));
    }
    void scramblerRoundTrip()
    {
        QFETCH(QByteArray, data);
        const P2P_PacketCodec codec = CodecOfType(P2P_PacketCodec::ScrambleType);
        QByteArray encoded, decoded;
        codec.Encode(data, encoded, data.size());
        // A round trip alone would also succeed if both directions shared a mistake. The reference
        // fixes the bytes that peers have to see.
        QCOMPARE(encoded, Scramble16(data, true));
        codec.Decode(encoded, decoded, encoded.size());
        QCOMPARE(decoded, data);
        QCOMPARE(Scramble16(encoded, false), data);
    }

    void encodeCountsBytes()
    {
        const P2P_PacketCodec codec = CodecOfType(P2P_PacketCodec::CopyType);
        QByteArray out;
        // The count is in bytes and may be less than the input holds: 3 of 6 bytes come out.
        codec.Encode("abcdef", out, 3);
        QCOMPARE(out, QByteArray("abc"));
        // A count beyond the input is cut to the 3 bytes that are there.
        codec.Encode("abc", out, 10);
        QCOMPARE(out, QByteArray("abc"));
    }

    // Each step appends one read; the expected cuts and what stays buffered follow each step.
    void extractSteps_data()
    {
        QTest::addColumn<bool>("handshake");
        QTest::addColumn<QByteArrayList>("reads");
        QTest::addColumn<QList<int>>("cuts");
        QTest::addColumn<QByteArrayList>("payloads");
        QTest::addColumn<QList<int>>("buffered");
        // The rows hold the values of Cut as int, a type that Qt Test stores and prints without
        // registration.
        const int frame = int(Cut::Frame), more = int(Cut::NeedMore), refused = int(Cut::Refused);
        // 12 bytes are announced and 3 have come. Nothing is handed out, and the header stays in
        // the buffer with them.
        QTest::newRow("8 bytes of a longer frame wait")
            << false << QByteArrayList{"00012abc"} << QList<int>{more} << QByteArrayList{""} << QList<int>{8};
        QTest::newRow("whole frame") << false << QByteArrayList{"000070001abc"} << QList<int>{frame}
                                     << QByteArrayList{"0001abc"} << QList<int>{0};
        // The first step uses 17 of the 25 bytes. The second read is empty and asks again about
        // the 8 left over, which announce 4 bytes but hold 3.
        QTest::newRow("frame and 8 bytes of the next")
            << false << QByteArrayList{"00012" + QByteArray(12, 'p') + "00004xyz", ""} << QList<int>{frame, more}
            << QByteArrayList{QByteArray(12, 'p'), ""} << QList<int>{8, 8};
        // After 12 bytes the frame looks long enough only if the header is counted in; its payload
        // still lacks 5.
        QTest::newRow("header and 7 bytes, then 5")
            << false << QByteArrayList{"00012" + QByteArray(7, 'q'), QByteArray(5, 'r')} << QList<int>{more, frame}
            << QByteArrayList{"", QByteArray(7, 'q') + QByteArray(5, 'r')} << QList<int>{12, 0};
        // Even the header may arrive in parts. With 3 bytes the length is unknown, and with 10 the
        // frame of 12 still lacks two.
        QTest::newRow("split over three reads")
            << false << QByteArrayList{"000", "070001a", "bc"} << QList<int>{more, more, frame}
            << QByteArrayList{"", "", "0001abc"} << QList<int>{3, 10, 0};
        QTest::newRow("letter header") << false << QByteArrayList{"abcde0001xyz"} << QList<int>{refused}
                                       << QByteArrayList{""} << QList<int>{0};
        // Four digits may still become a length, so the codec waits. The fifth byte settles it,
        // and the buffer is emptied.
        QTest::newRow("letter header refused at five bytes")
            << false << QByteArrayList{"0001", "x"} << QList<int>{more, refused} << QByteArrayList{"", ""}
            << QList<int>{4, 0};
        // A plain number conversion would read -12 here, so the header is checked for digits and
        // not just converted.
        QTest::newRow("signed length") << false << QByteArrayList{"-0012" + QByteArray(12, 'a')} << QList<int>{refused}
                                       << QByteArrayList{""} << QList<int>{0};
        // All 3 announced bytes are there, but a payload needs at least the 4 bytes of a command.
        QTest::newRow("shorter than a command")
            << false << QByteArrayList{"00003abc"} << QList<int>{refused} << QByteArrayList{""} << QList<int>{0};
        QTest::newRow("empty payload") << false << QByteArrayList{"00000"} << QList<int>{refused} << QByteArrayList{""}
                                       << QList<int>{0};
        // During the handshake a payload may have up to 100 bytes; the limit belongs to the call
        // and not to the codec.
        QTest::newRow("handshake at its limit")
            << true << QByteArrayList{"00100", QByteArray(100, 'h')} << QList<int>{more, frame}
            << QByteArrayList{"", QByteArray(100, 'h')} << QList<int>{5, 0};
        // Refused before any of the payload has come, so the codec neither waits for it nor stores
        // it.
        QTest::newRow("handshake over its limit, on the header alone")
            << true << QByteArrayList{"00101"} << QList<int>{refused} << QByteArrayList{""} << QList<int>{0};
        // The largest length five digits can give is accepted, and the 5 + 1000 bytes received so
        // far wait for the rest.
        QTest::newRow("largest frame waits") << false << QByteArrayList{"99999" + QByteArray(1000, 'w')}
                                             << QList<int>{more} << QByteArrayList{""} << QList<int>{1005};
    }
    void extractSteps()
    {
        QFETCH(bool, handshake);
        QFETCH(QByteArrayList, reads);
        QFETCH(QList<int>, cuts);
        QFETCH(QByteArrayList, payloads);
        QFETCH(QList<int>, buffered);
        // This codec is of AesType, yet payloads of 7 or 12 bytes are cut without complaint:
        // Extract looks only at the header and the length and leaves decoding to a later call.
        P2P_PacketCodec codec;
        for (int i = 0; i < reads.size(); ++i) {
            // Extract uses one array for both directions: the bytes just read go in, and the
            // payload without its header comes out.
            QByteArray data = reads[i];
            const Cut cut = codec.Extract(data, handshake);
            QCOMPARE(int(cut), cuts[i]);
            if (cut == Cut::Frame)
                QCOMPARE(data, payloads[i]);
            QCOMPARE(codec.BufferedSize(), buffered[i]);
            // An error text is there exactly when the stream was refused, not while the codec
            // waits.
            QCOMPARE(codec.ErrorText().isEmpty(), cut != Cut::Refused);
        }
    }

    void extractAllCutsEveryFrame()
    {
        const QByteArray first = Frame(P2P_PacketCodec::AesType, "0008", "block one");
        const QByteArray second = Frame(P2P_PacketCodec::AesType, "0008", RandomBytes(65536, 3));
        const QByteArray third = Frame(P2P_PacketCodec::AesType, "0009", QByteArray());
        P2P_PacketCodec codec;
        QList<QByteArray> payloads;
        // The result is Frame as soon as one frame was cut, even if part of another is left. Here
        // that is two payloads and the first 10 bytes of the third frame.
        QCOMPARE(codec.ExtractAll(first + second + third.left(10), false, payloads), Cut::Frame);
        QCOMPARE(payloads.size(), 2);
        QCOMPARE(payloads[0], first.mid(5));
        QCOMPARE(payloads[1], second.mid(5));
        QCOMPARE(codec.BufferedSize(), 10);
        payloads.clear();
        // Without new bytes the 10 in the buffer still make no frame, and they are not lost by
        // asking.
        QCOMPARE(codec.ExtractAll(QByteArray(), false, payloads), Cut::NeedMore);
        QVERIFY(payloads.isEmpty());
        // The third frame has 21 bytes, so the 11 that come now complete it.
        QCOMPARE(codec.ExtractAll(third.mid(10), false, payloads), Cut::Frame);
        QCOMPARE(payloads, QList<QByteArray>{third.mid(5)});
        QByteArray command, body;
        QVERIFY(codec.Unpack(payloads[0], command, body));
        QCOMPARE(command, QByteArray("0009"));
        QCOMPARE(codec.BufferedSize(), 0);
    }

    // Frames before a broken header are handed out; the rest of the stream is dropped.
    void extractAllStopsAtBadHeader()
    {
        P2P_PacketCodec codec;
        codec.SetType(P2P_PacketCodec::CopyType);
        QList<QByteArray> payloads;
        // The middle header is broken. Without its length nobody can tell where the next frame
        // begins, so the third frame is dropped although it is sound.
        QCOMPARE(codec.ExtractAll("000070001abc"
                                  "xx0070001abc"
                                  "000070001abc",
                                  false, payloads),
                 Cut::Refused);
        // Payloads can come together with Refused, so a caller has to look at the list whatever
        // the result is.
        QCOMPARE(payloads, QList<QByteArray>{"0001abc"});
        QCOMPARE(codec.BufferedSize(), 0);
        QVERIFY(!codec.ErrorText().isEmpty());
    }

    void clearBuffer()
    {
        P2P_PacketCodec codec;
        QByteArray data("00012abcdef");
        QCOMPARE(codec.Extract(data, false), Cut::NeedMore);
        // Drops the unfinished frame, so the next bytes to arrive are read as a new header.
        codec.ClearBuffer();
        QCOMPARE(codec.BufferedSize(), 0);
    }

    // A reader that takes one frame at a time: every frame comes out whole, whether it arrived in
    // pieces, behind others in one read, or already read behind a handshake.
    void readFrameOverSocket_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("pending");
        QTest::addColumn<QByteArrayList>("sends");
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<QByteArrayList>("bodies");
        const int aes = P2P_PacketCodec::AesType;
        const QByteArray first = Frame(aes, "0001", "first");
        const QByteArray second = Frame(aes, "0002", "second");
        const QByteArray data = RandomBytes(65536, 5);
        const QByteArray block = Frame(aes, "0008", data);
        QTest::newRow("two frames in one write") << aes << QByteArray() << QByteArrayList{first + second}
                                                 << QList<int>{1, 2} << QByteArrayList{"first", "second"};
        // The first piece ends inside the header and the second inside the payload.
        QTest::newRow("a block in pieces")
            << aes << QByteArray() << QByteArrayList{block.left(3), block.mid(3, 4000), block.mid(4003)}
            << QList<int>{8} << QByteArrayList{data};
        QTest::newRow("a relayed block") << int(P2P_PacketCodec::RelayType) << QByteArray()
                                         << QByteArrayList{Frame(P2P_PacketCodec::RelayType, "0008", data)}
                                         << QList<int>{8} << QByteArrayList{data};
        QTest::newRow("empty body") << aes << QByteArray() << QByteArrayList{Frame(aes, "0009", QByteArray())}
                                    << QList<int>{9} << QByteArrayList{""};
        // The pending bytes hold the whole first frame and 7 bytes of the second: its header and 2
        // bytes of cipher text. The first must come out before the socket has delivered anything.
        QTest::newRow("behind a handshake") << aes << first + second.left(7) << QByteArrayList{second.mid(7)}
                                            << QList<int>{1, 2} << QByteArrayList{"first", "second"};
        // The first frame has a proper length but a payload that does not decrypt, so it gives
        // command 0. Its end is known all the same, and the frame behind it can be read.
        QTest::newRow("undecodable, then a sound frame")
            << aes << QByteArray() << QByteArrayList{"00016" + QByteArray(16, 'x') + second} << QList<int>{0, 2}
            << QByteArrayList{"", "second"};
    }
    void readFrameOverSocket()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, pending);
        QFETCH(QByteArrayList, sends);
        QFETCH(QList<int>, commands);
        QFETCH(QByteArrayList, bodies);
        SocketPair pair;
        QVERIFY(pair.Connect());
        P2P_PacketCodec codec;
        codec.SetType(type);
        codec.AppendReceived(pending);
        QList<int> gotCommands;
        QByteArrayList gotBodies;
        // Takes frames until the codec needs more bytes. It runs once before anything is sent, for
        // the frames that are already pending.
        const auto readFrames = [&] {
            Cut cut;
            while ((cut = codec.ReadFrame(pair.accepted.get(), false)) == Cut::Frame) {
                QByteArray frame;
                int command = -1;
                QByteArray body;
                const bool whole = codec.TakeFrame(frame, command, body);
                // TakeFrame fails exactly when the command is 0, and it removes the frame from the
                // buffer in both cases; otherwise this loop would not end.
                QCOMPARE(whole, command != 0);
                gotCommands << command;
                // The body is a view of the frame: copied before the frame goes.
                gotBodies << QByteArray(body.constData(), body.size());
            }
            // The loop has to end for want of bytes, not because the stream was refused.
            QCOMPARE(cut, Cut::NeedMore);
        };
        readFrames();
        // A failed check inside the lambda returns only from the lambda, so the test has to ask
        // for it and stop here.
        QVERIFY(!QTest::currentTestFailed());
        for (const QByteArray& piece : qAsConst(sends)) {
            QCOMPARE(P2P_PacketCodec::Send(&pair.client, piece), qint64(piece.size()));
            // Waits until the whole piece has arrived, so that each step reads exactly the cut its
            // row describes.
            QTRY_COMPARE_WITH_TIMEOUT(pair.accepted->bytesAvailable(), qint64(piece.size()), 5000);
            readFrames();
            QVERIFY(!QTest::currentTestFailed());
            // Bytes that do not yet make a frame move into the buffer of the codec and are not
            // left in the socket.
            QCOMPARE(pair.accepted->bytesAvailable(), qint64(0));
        }
        QCOMPARE(gotCommands, commands);
        QCOMPARE(gotBodies, bodies);
        QCOMPARE(codec.BufferedSize(), 0);
        // A payload that cannot be decoded does not end the connection; a broken header does, as
        // readFrameClosesOnBadFrame shows.
        QCOMPARE(pair.accepted->state(), QAbstractSocket::ConnectedState);
    }

    // A frame is taken with only what decides it decoded, so that the peer can be answered first;
    // the body is decoded after.
    void frameHeadBeforeBody_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("body");
        const int aes = P2P_PacketCodec::AesType;
        const QByteArray block = RandomBytes(65536, 7);
        QTest::newRow("a block") << aes << Frame(aes, "0008", block) << 8 << block;
        // Command, body and padding share one block of 16 bytes, so the first block is also the
        // last.
        QTest::newRow("one cipher block") << aes << Frame(aes, "0007", "12") << 7 << QByteArray("12");
        // 4 + 20 bytes are padded to 32: the first block and the last are neighbours with nothing
        // between them.
        QTest::newRow("two cipher blocks")
            << aes << Frame(aes, "0005", QByteArray(20, 'n')) << 5 << QByteArray(20, 'n');
        QTest::newRow("an acknowledgement") << aes << Frame(aes, "0008", QByteArray()) << 8 << QByteArray();
        QTest::newRow("relayed") << int(P2P_PacketCodec::RelayType) << Frame(P2P_PacketCodec::RelayType, "0008", block)
                                 << 8 << block;
        QTest::newRow("scrambled") << int(P2P_PacketCodec::ScrambleType)
                                   << Frame(P2P_PacketCodec::ScrambleType, "0005", "?a|1|1|1|0") << 5
                                   << QByteArray("?a|1|1|1|0");
        const QByteArray sound = Frame(aes, "0008", block);
        QByteArray badPadding = sound;
        // Only the last cipher block changes, which holds the padding. The command in the first
        // block is still readable, but the frame has to be refused all the same.
        badPadding[badPadding.size() - 1] = char(badPadding[badPadding.size() - 1] ^ 0x55);
        QTest::newRow("bad padding") << aes << badPadding << 0 << QByteArray();
        // 17 bytes are not a whole number of cipher blocks.
        QTest::newRow("not whole blocks") << aes << "00017" + QByteArray(17, 'x') << 0 << QByteArray();
    }
    void frameHeadBeforeBody()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, frame);
        QFETCH(int, command);
        QFETCH(QByteArray, body);
        P2P_PacketCodec codec = CodecOfType(type);
        codec.AppendReceived(frame);
        QByteArray taken;
        int gotCommand = -1;
        int bodySize = -1;
        // The command and the size of the body are known from here on, before the body is decoded.
        // A frame that cannot be decoded gives command 0 and size 0.
        QCOMPARE(codec.TakeFrameHead(taken, gotCommand, bodySize), command != 0);
        QCOMPARE(gotCommand, command);
        QCOMPARE(bodySize, body.size());
        // The frame has left the buffer with its head, also when it could not be decoded.
        QCOMPARE(codec.BufferedSize(), 0);
        if (command == 0)
            return;
        // Under AES, the cipher blocks between the first and the last are not decoded yet.
        const int firstBlockEnd = P2P_PacketCodec::HeaderSize + PacketCipher::BlockSize;
        // These bytes are still the cipher text as it came. The check needs more than 21 + 16 = 37
        // bytes, because a frame of one or two cipher blocks has none in between.
        if (type == P2P_PacketCodec::AesType && taken.size() > firstBlockEnd + PacketCipher::BlockSize)
            QCOMPARE(taken.mid(firstBlockEnd, 64), frame.mid(firstBlockEnd, 64));
        QByteArray gotBody;
        // Takes the frame and the size that TakeFrameHead returned, since the buffer no longer
        // holds them.
        codec.DecodeBody(taken, bodySize, gotBody);
        QCOMPARE(QByteArray(gotBody.constData(), gotBody.size()), body);
    }

    // Bytes can reach the socket's buffer while nobody listens to it: between the handshake and
    // the transfer, or inside a nested loop that Qt gives no second readyRead. The transfer that
    // takes the socket reads them; else both ends wait for each other for good.
    void transferReadsWhatTheSocketBuffered()
    {
        SocketPair pair;
        QVERIFY(pair.Connect());
        const QByteArray request = Frame(P2P_PacketCodec::RelayType, "0003", QByteArray());
        QCOMPARE(P2P_PacketCodec::Send(&pair.client, request), qint64(request.size()));
        // The request now lies in the buffer of the socket and has been announced already, with no
        // receiver there to hear it.
        QTRY_COMPARE_WITH_TIMEOUT(pair.accepted->bytesAvailable(), qint64(request.size()), 5000);
        // Declared after the pair, so it is destroyed while its socket still exists.
        FileRecvTransfer receiver;
        // No further bytes will come from the client, so the answer awaited below can only follow
        // if this call leads to the waiting ones being read.
        receiver.SetSocket(pair.accepted.get(), true);
        QTRY_VERIFY_WITH_TIMEOUT(pair.client.bytesAvailable() > 0, 5000);
        P2P_PacketCodec codec;
        codec.SetType(P2P_PacketCodec::RelayType);
        QCOMPARE(codec.ReadFrame(&pair.client, false), Cut::Frame);
        QByteArray frame;
        int command = 0;
        QByteArray body;
        QVERIFY(codec.TakeFrame(frame, command, body));
        // The answer to request 0003, which shows that the request was found and understood.
        QCOMPARE(command, int(cmd_file_list_next));
    }

    // A peer that breaks the frame format loses the connection at once.
    void readFrameClosesOnBadFrame()
    {
        SocketPair pair;
        QVERIFY(pair.Connect());
        QSignalSpy closed(&pair.client, &QTcpSocket::disconnected);
        P2P_PacketCodec codec;
        // 500 is over the limit of a handshake, so these five bytes are enough to be refused.
        P2P_PacketCodec::Send(&pair.client, "00500");
        QTRY_COMPARE_WITH_TIMEOUT(pair.accepted->bytesAvailable(), qint64(5), 5000);
        // The same header would only wait for its payload if this argument were false.
        QCOMPARE(codec.ReadFrame(pair.accepted.get(), true), Cut::Refused);
        QVERIFY(!codec.ErrorText().isEmpty());
        QCOMPARE(codec.BufferedSize(), 0);
        // The socket is closed by the time ReadFrame returns, with no turn of the event loop in
        // between.
        QCOMPARE(pair.accepted->state(), QAbstractSocket::UnconnectedState);
        // The other end learns of it through its own event loop, so this has to be waited for.
        QVERIFY(closed.wait(5000));
    }
};

QObject* NewPacketCodecTest()
{
    return new TestPacketCodec;
}

#include "tst_packetcodec.moc"
