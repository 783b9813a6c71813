#include "P2P_PacketCodec.h"

#include "PacketCipher.h"

#include "common/foundation/ByteScrambler.h"
#include "common/foundation/Log.h"
#include "platform/SocketSend.h"

#include <QAbstractSocket>

#include <algorithm>

namespace {

// The scrambler's state is 16 bits wide here; the shared byte scrambler keeps a wider state whose
// low 16 bits follow the same rule, so with seed 0 it is this codec's scrambler under the
// deployment's constants.
constexpr int kScrambleSeed = 0;

// Fills the first HeaderSize bytes of the frame with the length of the rest.
void WriteHeader(QByteArray& frame)
{
    int length = frame.size() - P2P_PacketCodec::HeaderSize;
    for (int i = P2P_PacketCodec::HeaderSize - 1; i >= 0; --i, length /= 10)
        frame[i] = char('0' + length % 10);
}

QByteArray ZeroPadded(qint64 number, int width)
{
    QByteArray text = QByteArray::number(number);
    if (text.size() < width)
        text.prepend(QByteArray(width - text.size(), '0'));
    return text;
}

// The length in the five header bytes at data + pos; -1 when they are not all digits.
int HeaderLength(const QByteArray& data, int pos)
{
    const char* header = data.constData() + pos;
    int length = 0;
    for (int i = 0; i < P2P_PacketCodec::HeaderSize; ++i) {
        const char c = header[i];
        if (c < '0' || c > '9')
            return -1;
        length = length * 10 + (c - '0');
    }
    return length;
}

} // namespace

void P2P_PacketCodec::CommandBytes(QByteArray& out, int number)
{
    out = ZeroPadded(number, CommandSize);
}

void P2P_PacketCodec::TextBytes(QByteArray& out, const QString& text)
{
    out = text.toUtf8();
}

void P2P_PacketCodec::NumberBytes(QByteArray& out, qint64 number)
{
    out = QByteArray::number(number);
}

int P2P_PacketCodec::CommandNumber(const QByteArray& command)
{
    qint64 number = 0;
    return command.size() == CommandSize && ReadDigits(command, number) ? int(number) : 0;
}

bool P2P_PacketCodec::ReadDigits(const QByteArray& text, qint64& number)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    number = value;
    return true;
}

bool P2P_PacketCodec::Pack(const QByteArray& command, const QByteArray& body, QByteArray& frame) const
{
    frame.clear();
    const qint64 plainSize = qint64(command.size()) + body.size();
    if (plainSize > MaxPayloadSize) {
        // Nothing to encode: no codec type makes a payload shorter.
    } else if (type_ == AesType) {
        // Encrypted straight into the frame, after the room left for its header.
        if (PacketCipher::CipherSize(int(plainSize)) <= MaxPayloadSize &&
            PacketCipher::Encrypt(command, body, HeaderSize, frame))
            WriteHeader(frame);
    } else {
        QByteArray plain;
        plain.reserve(plainSize);
        plain.append(command).append(body);
        QByteArray encoded;
        Encode(plain, encoded, plain.size());
        if (!encoded.isEmpty()) {
            frame = QByteArray(HeaderSize, '0') + encoded;
            WriteHeader(frame);
        }
    }
    if (frame.isEmpty())
        WriteLog(1, QStringLiteral("P2P_PacketCodec::Pack"), "[ERROR] payload of %lld bytes does not fit a frame",
                 plainSize);
    return !frame.isEmpty();
}

bool P2P_PacketCodec::Unpack(QByteArray payload, QByteArray& command, QByteArray& body) const
{
    QByteArray plain;
    if (type_ == AesType) {
        // A payload handed over by move is decrypted in its own bytes.
        plain = std::move(payload);
        PacketCipher::Decrypt(plain);
    } else {
        Decode(payload, plain, payload.size());
    }
    command = plain.left(CommandSize);
    body = plain.size() > CommandSize ? std::move(plain.remove(0, CommandSize)) : QByteArray();
    return command.size() == CommandSize;
}

P2P_PacketCodec::Cut P2P_PacketCodec::Refuse(const QString& reason)
{
    buffer_.clear();
    error_ = reason;
    return Cut::Refused;
}

P2P_PacketCodec::Cut P2P_PacketCodec::ReadHeader(int pos, bool handshake, int& length)
{
    length = HeaderLength(buffer_, pos);
    if (length < 0)
        return Refuse(QStringLiteral("the frame header is not a five-digit length"));
    if (length < CommandSize)
        return Refuse(QStringLiteral("the frame announces %1 bytes, fewer than a command").arg(length));
    if (handshake && length > MaxHandshakePayloadSize)
        return Refuse(QStringLiteral("the handshake frame announces %1 bytes, more than %2")
                          .arg(length)
                          .arg(MaxHandshakePayloadSize));
    return Cut::Frame;
}

P2P_PacketCodec::Cut P2P_PacketCodec::CutAt(int& pos, bool handshake, QByteArray& payload)
{
    if (buffer_.size() - pos < HeaderSize)
        return Cut::NeedMore;
    int length = 0;
    if (ReadHeader(pos, handshake, length) == Cut::Refused)
        return Cut::Refused;
    if (buffer_.size() - pos - HeaderSize < length)
        return Cut::NeedMore;
    if (pos == 0 && buffer_.size() == HeaderSize + length) {
        // The frame is the whole buffer, the usual case: its bytes move instead of being copied.
        payload = std::move(buffer_);
        buffer_ = QByteArray();
        payload.remove(0, HeaderSize);
        return Cut::Frame;
    }
    payload = buffer_.mid(pos + HeaderSize, length);
    pos += HeaderSize + length;
    return Cut::Frame;
}

P2P_PacketCodec::Cut P2P_PacketCodec::Extract(QByteArray& data, bool handshake)
{
    buffer_.append(data);
    data.clear(); // the buffer is then the only owner of bytes it took over
    int pos = 0;
    QByteArray payload;
    const Cut cut = CutAt(pos, handshake, payload);
    if (cut == Cut::Frame) {
        buffer_.remove(0, pos);
        data = std::move(payload);
    }
    return cut;
}

P2P_PacketCodec::Cut P2P_PacketCodec::ExtractAll(const QByteArray& data, bool handshake, QList<QByteArray>& payloads)
{
    buffer_.append(data);
    int pos = 0;
    Cut last = Cut::NeedMore;
    for (;;) {
        QByteArray payload;
        const Cut cut = CutAt(pos, handshake, payload);
        if (cut == Cut::Refused)
            return cut;
        if (cut == Cut::NeedMore)
            break;
        payloads.append(std::move(payload));
        last = Cut::Frame;
    }
    // One move of the rest, however many frames came in this read.
    buffer_.remove(0, pos);
    return last;
}

P2P_PacketCodec::Cut P2P_PacketCodec::ReadFrame(QAbstractSocket* socket, bool handshake)
{
    for (;;) {
        const int have = buffer_.size();
        int want = HeaderSize;
        if (have >= HeaderSize) {
            int length = 0;
            if (ReadHeader(0, handshake, length) == Cut::Refused) {
                WriteLog(1, QStringLiteral("P2P_PacketCodec::ReadFrame"), "[ERROR] %ls: connection closed",
                         error_.utf16());
                socket->abort();
                return Cut::Refused;
            }
            want = HeaderSize + length;
            if (have >= want)
                return Cut::Frame;
            // One allocation for the whole frame, however many reads it takes to arrive.
            buffer_.reserve(want);
        }
        const qint64 count = std::min<qint64>(socket->bytesAvailable(), want - have);
        if (count <= 0)
            return Cut::NeedMore;
        buffer_.resize(have + int(count));
        const qint64 got = socket->read(buffer_.data() + have, count);
        buffer_.resize(have + int(std::max<qint64>(got, 0)));
        if (got <= 0)
            return Cut::NeedMore;
    }
}

int P2P_PacketCodec::DecodeFrameHead(QByteArray& frame) const
{
    const int size = frame.size() - HeaderSize;
    switch (type_) {
    case CopyType:
    case RelayType:
        return size;
    case AesType:
        return PacketCipher::DecryptEnds(frame.data() + HeaderSize, size);
    default: {
        QByteArray plain;
        Decode(frame.mid(HeaderSize), plain, size);
        frame.resize(HeaderSize);
        frame.append(plain);
        return plain.isEmpty() ? -1 : plain.size();
    }
    }
}

bool P2P_PacketCodec::TakeFrame(QByteArray& frame, int& command, QByteArray& body)
{
    int bodySize = 0;
    const bool whole = TakeFrameHead(frame, command, bodySize);
    body = QByteArray();
    if (whole)
        DecodeBody(frame, bodySize, body);
    return whole;
}

bool P2P_PacketCodec::TakeFrameHead(QByteArray& frame, int& command, int& bodySize)
{
    const int end = HeaderSize + HeaderLength(buffer_, 0);
    if (buffer_.size() == end) {
        frame = std::move(buffer_);
        buffer_ = QByteArray();
    } else {
        // Only bytes read elsewhere hold more than one frame.
        frame = buffer_.left(end);
        buffer_.remove(0, end);
    }
    const int plainSize = DecodeFrameHead(frame);
    const bool whole = plainSize >= CommandSize;
    command = whole ? CommandNumber(QByteArray::fromRawData(frame.constData() + HeaderSize, CommandSize)) : 0;
    bodySize = whole ? plainSize - CommandSize : 0;
    return whole;
}

void P2P_PacketCodec::DecodeBody(QByteArray& frame, int bodySize, QByteArray& body) const
{
    if (type_ == AesType)
        PacketCipher::DecryptMiddle(frame.data() + HeaderSize, frame.size() - HeaderSize);
    body = QByteArray::fromRawData(frame.constData() + HeaderSize + CommandSize, bodySize);
}

void P2P_PacketCodec::ClearBuffer()
{
    buffer_.clear();
}

QByteArray P2P_PacketCodec::TakeBuffer()
{
    QByteArray rest = std::move(buffer_);
    buffer_ = QByteArray();
    return rest;
}

bool P2P_PacketCodec::ReadAll(QAbstractSocket* socket, QByteArray& data)
{
    data = socket->readAll();
    return !data.isEmpty();
}

qint64 P2P_PacketCodec::Send(QAbstractSocket* socket, const QByteArray& frame)
{
    return SendOnSocket(socket, frame.constData(), frame.size());
}

void P2P_PacketCodec::Encode(const QByteArray& input, QByteArray& output, int count) const
{
    Transform(input, output, count, true);
}

void P2P_PacketCodec::Decode(const QByteArray& input, QByteArray& output, int count) const
{
    Transform(input, output, count, false);
}

void P2P_PacketCodec::Transform(const QByteArray& input, QByteArray& output, int count, bool encode) const
{
    const QByteArray in = input.left(std::clamp(count, 0, input.size()));
    output = in;
    switch (type_) {
    case CopyType:
    case RelayType:
        break;
    case ScrambleType:
        (encode ? ScrambleBytes : UnscrambleBytes)(output, in, in.size(), kScrambleSeed);
        break;
    case AesType:
        if (!encode)
            PacketCipher::Decrypt(output);
        else if (in.isEmpty() || !PacketCipher::Encrypt(QByteArray(), in, 0, output))
            output.clear();
        break;
    default:
        output.clear();
        break;
    }
}
