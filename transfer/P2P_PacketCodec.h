#pragma once

#include "PacketCipher.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QAbstractSocket;

// The frames of the direct-transfer protocol, as peers of every installation write them: five
// ASCII digits with the length of the encoded payload ("00036"), then the encoded payload. The
// plain payload is a command number of four ASCII digits ("0001") followed by the command's body.
// One codec belongs to each reader of a peer socket and keeps the bytes not yet cut into frames.
class P2P_PacketCodec
{
public:
    enum Type
    {
        CopyType = 0,     // payload as it is
        ScrambleType = 1, // rolling XOR scrambler
        AesType = 2,      // AES-256-ECB under the peer packet key: handshakes and direct connections
        RelayType = 3,    // payload as it is: the relay's TLS connection protects it
    };
    // What one cut of the receive buffer found.
    enum class Cut
    {
        Frame,    // a whole frame was cut
        NeedMore, // the frame is not complete yet
        Refused,  // the stream breaks the frame format (ErrorText says how); the buffer was emptied
    };

    static constexpr int HeaderSize = 5;
    static constexpr int CommandSize = 4;
    // What five digits can announce.
    static constexpr int MaxPayloadSize = 99999;
    // A handshake frame is refused on its header when it announces more.
    static constexpr int MaxHandshakePayloadSize = 100;
    // The largest body whose frame stays within MaxPayloadSize under every codec type: AES padding
    // adds 1 to 16 bytes to the plain payload.
    static constexpr int MaxBodySize =
        (MaxPayloadSize / PacketCipher::BlockSize) * PacketCipher::BlockSize - 1 - CommandSize;

    void SetType(int type) { type_ = type; }
    int GetType() const { return type_; }

    // The number as decimal text of at least four digits ("0002").
    static void CommandBytes(QByteArray& out, int number);
    static void TextBytes(QByteArray& out, const QString& text);
    // The number as decimal text without leading zeros.
    static void NumberBytes(QByteArray& out, qint64 number);
    // The number of four command bytes; 0 for anything that is not a number.
    static int CommandNumber(const QByteArray& command);
    // A number a peer wrote: only decimal digits (no sign, no blank), at most 18 of them. False
    // for anything else.
    static bool ReadDigits(const QByteArray& text, qint64& number);

    // One frame of command and body. False (logged, frame empty) when the payload cannot be encoded
    // or its frame would pass MaxPayloadSize.
    bool Pack(const QByteArray& command, const QByteArray& body, QByteArray& frame) const;
    // Decodes a payload into its command (the first four bytes) and body (the rest). False when
    // it did not decode into a whole command; command and body then hold what there was. A payload
    // moved in is decoded in place.
    bool Unpack(QByteArray payload, QByteArray& command, QByteArray& body) const;

    // Appends data to the receive buffer and, when a whole frame is there, cuts it: data becomes
    // its encoded payload (else empty). A header that is not five digits, that announces fewer bytes than a
    // command, or, with handshake, more than MaxHandshakePayloadSize, is refused as soon as its
    // five bytes are there.
    Cut Extract(QByteArray& data, bool handshake);
    // Appends data and cuts every whole frame in the buffer, appending their payloads. Frame or
    // NeedMore both mean the stream is sound; NeedMore when nothing was cut.
    Cut ExtractAll(const QByteArray& data, bool handshake, QList<QByteArray>& payloads);
    // The reader's step on readyRead: reads from the socket, without waiting, only as many bytes
    // as the frame being received still lacks, straight into that frame's own buffer. Frame when
    // it is whole (TakeFrame hands it over), NeedMore when the socket has no more bytes now. On a
    // stream that breaks the format (refused as Extract refuses) the reason is logged and the
    // socket aborted.
    Cut ReadFrame(QAbstractSocket* socket, bool handshake);
    // The whole frame ReadFrame found, which leaves the buffer, its payload decoded in its own
    // bytes: command is its number (0 when it did not decode into a whole command), body a view of
    // frame's bytes after the command, valid while frame lives unchanged. False when it did not
    // decode.
    bool TakeFrame(QByteArray& frame, int& command, QByteArray& body);
    // The same in two steps, so that the peer can be answered before the body is decoded: the frame
    // leaves the buffer with only what decides it decoded (under AES its first and last cipher
    // blocks): its command, as TakeFrame gives it, and the size of its body. False when it did not
    // decode. Then DecodeBody decodes the rest of a frame that did.
    bool TakeFrameHead(QByteArray& frame, int& command, int& bodySize);
    void DecodeBody(QByteArray& frame, int bodySize, QByteArray& body) const;
    // Bytes read elsewhere (what followed a handshake), taken before anything the socket brings.
    void AppendReceived(const QByteArray& data) { buffer_.append(data); }
    void ClearBuffer();
    // The bytes not cut yet, which leave the buffer: what followed a handshake goes on to the
    // transfer's own codec.
    QByteArray TakeBuffer();
    int BufferedSize() const { return buffer_.size(); }
    // Why the last cut was refused.
    QString ErrorText() const { return error_; }

    // Every byte the socket has now, without waiting; true when there was at least one.
    static bool ReadAll(QAbstractSocket* socket, QByteArray& data);
    // Writes the frame at once, or queues what the system does not take yet; the count of bytes
    // taken, -1 on a write error.
    static qint64 Send(QAbstractSocket* socket, const QByteArray& frame);

    // The codec type's transformation of the first count bytes of input. AES output is empty for
    // empty input, an input that does not decrypt, or a type this codec does not know.
    void Encode(const QByteArray& input, QByteArray& output, int count) const;
    void Decode(const QByteArray& input, QByteArray& output, int count) const;

private:
    // Cuts the frame that starts at pos in the buffer; on Frame pos moves past it.
    Cut CutAt(int& pos, bool handshake, QByteArray& payload);
    // Checks the header at pos in the buffer (its five bytes are there): Frame with the payload's
    // length, or Refused.
    Cut ReadHeader(int pos, bool handshake, int& length);
    // Decodes what decides the payload of frame (after its header) in its bytes where the codec
    // type allows, all of it unless the type is AES; the plain payload's size, -1 when it did not
    // decode.
    int DecodeFrameHead(QByteArray& frame) const;
    Cut Refuse(const QString& reason);
    void Transform(const QByteArray& input, QByteArray& output, int count, bool encode) const;

    int type_ = AesType;
    QByteArray buffer_;
    QString error_;
};
