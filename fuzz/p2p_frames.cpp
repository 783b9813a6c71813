// Feeds arbitrary bytes as a peer's stream into the frame codec and the file-list reader: the first
// byte picks the handshake flag and the codec type, the second the size of the reads the stream
// arrives in. Whatever comes, the cuts are the same however the stream is split, every frame cut
// packs again into the same bytes, every name read is a plain name, and every list read formats back
// into the same entries; nothing crashes, leaks or overflows.
#include "transfer/FileListEntry.h"
#include "transfer/FileNodeTree.h"
#include "transfer/P2P_PacketCodec.h"
#include "transfer/ReceivedPath.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

using Cut = P2P_PacketCodec::Cut;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool SameEntry(const FileListEntry& a, const FileListEntry& b)
{
    return a.name == b.name && a.size == b.size && a.file == b.file && a.id == b.id && a.parentId == b.parentId;
}

// Reads a list chunk as the receiver does, into a node tree.
void ReadList(const QByteArray& body)
{
    QVector<FileListEntry> entries;
    QString error;
    if (!FileListEntry::ParseChunk(body, entries, error)) {
        Check(entries.isEmpty() && !error.isEmpty());
        return;
    }
    QString again;
    FileNodeTree tree;
    for (const FileListEntry& entry : qAsConst(entries)) {
        Check(IsPlainNodeName(entry.name) && entry.id >= 1 && entry.size >= 0);
        again += entry.Format();
        tree.AddNode(QStringLiteral("/save/"), entry.name, entry.size, entry.file, entry.parentId, entry.id);
    }
    Check(tree.TotalSize() >= 0);
    QVector<FileListEntry> reread;
    Check(FileListEntry::ParseChunk(again.toUtf8(), reread, error) && reread.size() == entries.size());
    for (int i = 0; i < entries.size(); ++i)
        Check(SameEntry(entries[i], reread[i]));
    tree.MakeListing();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool handshake = data[0] & 1;
    const int type = (data[0] >> 1) & 3;
    const int step = 1 + data[1] * data[1] / 8; // reads of 1 to 8129 bytes, the small ones rarer
    const QByteArray stream = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 2), int(size - 2));

    // The reader's way: every frame of each read, the stream arriving in reads of step bytes.
    P2P_PacketCodec reader;
    reader.SetType(type);
    QList<QByteArray> payloads;
    Cut readerCut = Cut::NeedMore;
    QByteArray piece;
    for (int at = 0; at < stream.size() && readerCut != Cut::Refused; at += step) {
        piece.setRawData(stream.constData() + at, uint(qMin(step, stream.size() - at)));
        readerCut = reader.ExtractAll(piece, handshake, payloads);
        Check(reader.BufferedSize() < P2P_PacketCodec::HeaderSize + P2P_PacketCodec::MaxPayloadSize);
    }
    Check(readerCut != Cut::Refused || (reader.BufferedSize() == 0 && !reader.ErrorText().isEmpty()));

    // The whole stream at once, one frame cut per call: the same frames, refused at the same place.
    P2P_PacketCodec whole;
    whole.SetType(type);
    QByteArray cut = stream;
    int frames = 0;
    Cut wholeCut;
    while ((wholeCut = whole.Extract(cut, handshake)) == Cut::Frame) {
        Check(frames < payloads.size() && cut == payloads[frames++]);
        cut.clear();
    }
    Check(frames == payloads.size());
    Check((wholeCut == Cut::Refused) == (readerCut == Cut::Refused));

    for (const QByteArray& payload : qAsConst(payloads)) {
        Check(payload.size() >= P2P_PacketCodec::CommandSize && payload.size() <= P2P_PacketCodec::MaxPayloadSize);
        QByteArray command, body;
        if (!whole.Unpack(payload, command, body))
            continue;
        P2P_PacketCodec::CommandNumber(command);
        // Every type's encoding is deterministic and undoes its decoding: the frame comes back.
        QByteArray frame;
        Check(whole.Pack(command, body, frame) && frame.mid(P2P_PacketCodec::HeaderSize) == payload);
        ReadList(body);
    }
    ReadList(stream);
    return 0;
}
