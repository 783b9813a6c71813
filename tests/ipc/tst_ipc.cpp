#include "IpcTestSupport.h"

#include "common/foundation/IpcClient.h"
#include "common/foundation/IpcMemory.h"
#include "common/foundation/IpcServer.h"
#include "common/foundation/IpcSocket.h"
#include "platform/LocalSocketPath.h"

#include <QApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
constexpr int kShortWaitMs = 200;
constexpr int kSignalWaitMs = 5000;

// Waits for the next command of a server, or returns nothing.
QVariant NextCommand(QSignalSpy& spy)
{
    if (spy.isEmpty() && !spy.wait(kSignalWaitMs))
        return QVariant();
    return spy.takeFirst().value(0);
}

// Sends raw bytes to the named server and keeps the connection until it is dropped or the bytes read.
std::unique_ptr<QLocalSocket> SendRaw(const QString& name, const QByteArray& bytes)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(LocalSocketPath(name));
    if (!socket->waitForConnected(kSignalWaitMs))
        return nullptr;
    socket->write(bytes);
    socket->flush();
    return socket;
}

// A server listening under a fresh name, with a spy on its commands.
struct ListeningServer
{
    explicit ListeningServer(const QString& stem)
        : name(UniqueName(stem))
        , listening(server.Listen(name))
    {}
    QString name;
    IpcServer server;
    bool listening;
    QSignalSpy commands{&server, &IpcServer::sig_OnCommand};
};
} // namespace

class TestIpc : public QObject
{
    Q_OBJECT

private slots:
    void init() { IpcSocket::SetWaitTimeout(1000); }

    void encodesFrames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("7") << "7" << QByteArray::fromHex("0006000000020037");
        QTest::newRow("-3") << "-3" << QByteArray::fromHex("00080000000400 2d0033");
        QTest::newRow("empty") << "" << QByteArray::fromHex("000400000000");
    }
    void encodesFrames()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(IpcSocket::EncodeFrame(text), bytes);
        QString decoded = QStringLiteral("unchanged");
        QCOMPARE(IpcSocket::DecodeFrame(bytes, decoded), IpcSocket::FrameState::Complete);
        QCOMPARE(decoded, text);
    }

    void decodesPartsAndRefusesBadFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("state");
        const int incomplete = int(IpcSocket::FrameState::Incomplete);
        const int invalid = int(IpcSocket::FrameState::Invalid);
        QTest::newRow("nothing") << QByteArray() << incomplete;
        QTest::newRow("half a length") << QByteArray::fromHex("00") << incomplete;
        QTest::newRow("length only") << QByteArray::fromHex("0006") << incomplete;
        QTest::newRow("text cut short") << QByteArray::fromHex("00060000000200") << incomplete;
        QTest::newRow("length below text header") << QByteArray::fromHex("0002abcd") << invalid;
        QTest::newRow("negative length") << QByteArray::fromHex("ffff00000002") << invalid;
        QTest::newRow("text longer than frame") << QByteArray::fromHex("000600000010 0037") << invalid;
    }
    void decodesPartsAndRefusesBadFrames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        QString text;
        QCOMPARE(int(IpcSocket::DecodeFrame(bytes, text)), state);
    }

    void serverEmitsCommands_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("command");
        QTest::newRow("7") << IpcSocket::EncodeFrame("7") << 7;
        QTest::newRow("-3") << IpcSocket::EncodeFrame("-3") << -3;
        QTest::newRow("letters") << IpcSocket::EncodeFrame("abc") << 0;
    }
    void serverEmitsCommands()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, command);
        ListeningServer s("cmd");
        QVERIFY(s.listening);
        const auto socket = SendRaw(s.name, frame);
        QVERIFY(socket);
        QCOMPARE(NextCommand(s.commands), QVariant(command));
    }

    void clientSendsCommandNumbers()
    {
        ListeningServer s("client");
        QVERIFY(s.listening);
        IpcClient client;
        QVERIFY(client.SendCommandNumber(s.name, 7));
        QCOMPARE(NextCommand(s.commands), QVariant(7));
        QVERIFY(client.SendCommandNumber(s.name, -3));
        QCOMPARE(NextCommand(s.commands), QVariant(-3));
    }

    void frameArrivingInPiecesIsAssembled()
    {
        ListeningServer s("pieces");
        QVERIFY(s.listening);
        const QByteArray frame = IpcSocket::EncodeFrame("42");
        const auto socket = SendRaw(s.name, frame.left(3));
        QVERIFY(socket);
        // A connection still short of its frame holds up no other client.
        QVERIFY(IpcClient().SendCommandNumber(s.name, 8));
        QCOMPARE(NextCommand(s.commands), QVariant(8));
        socket->write(frame.mid(3));
        socket->flush();
        QCOMPARE(NextCommand(s.commands), QVariant(42));
    }

    void probeSendsNothing()
    {
        ListeningServer s("probe");
        QVERIFY(s.listening);
        IpcClient client;
        QVERIFY(client.IsServerListening(s.name));
        QVERIFY(client.SendCommandNumber(s.name, 5));
        // The probe came first; had it produced a command, that would be the first one.
        QCOMPARE(NextCommand(s.commands), QVariant(5));
        QVERIFY(s.commands.isEmpty());
    }

    void nobodyListening()
    {
        IpcClient client;
        QVERIFY(!client.IsServerListening(UniqueName("nobody")));
        QVERIFY(!client.SendCommandNumber(UniqueName("nobody"), 1));
        QVERIFY(!client.IsServerListening(QString()));
    }

    void silentOrMalformedConnectionIsDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("silent") << QByteArray();
        QTest::newRow("malformed") << QByteArray::fromHex("0002ffff");
        QTest::newRow("empty text") << IpcSocket::EncodeFrame(QString());
        QTest::newRow("half a frame") << IpcSocket::EncodeFrame("12").left(5);
    }
    void silentOrMalformedConnectionIsDropped()
    {
        QFETCH(QByteArray, bytes);
        IpcSocket::SetWaitTimeout(kShortWaitMs);
        ListeningServer s("drop");
        QVERIFY(s.listening);
        const auto socket = SendRaw(s.name, bytes);
        QVERIFY(socket);
        QSignalSpy dropped(socket.get(), &QLocalSocket::disconnected);
        QVERIFY(dropped.wait(kSignalWaitMs));
        QVERIFY(s.commands.isEmpty());
    }

    void listenRefusesEmptyAndPathNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("path") << QStringLiteral("../escape");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("too long") << QString(200, QLatin1Char('n'));
    }
    void listenRefusesEmptyAndPathNames()
    {
        QFETCH(QString, name);
        IpcServer server;
        QVERIFY(!server.Listen(name)); // no message box: the test would hang in it
    }

    void liveServerKeepsItsNameAndTheUserIsTold()
    {
        const QString name = UniqueName("taken");
        IpcServer first;
        QVERIFY(first.Listen(name));
        QString shown;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->windowTitle() + QLatin1Char('|') + box->text();
                box->done(QMessageBox::Ok);
            }
        });
        closer.start(10);
        IpcServer second;
        QVERIFY(!second.Listen(name));
        QVERIFY2(shown.startsWith("IpcServer::Listen|Unable to start the server: "), qPrintable(shown));
        QVERIFY(shown.endsWith('.'));

        QSignalSpy spy(&first, &IpcServer::sig_OnCommand);
        QVERIFY(IpcClient().SendCommandNumber(name, 3));
        QCOMPARE(NextCommand(spy), QVariant(3));
    }

    void staleSocketFileIsReplaced()
    {
        const QString name = UniqueName("stale");
        QFile leftover(LocalSocketPath(name));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        IpcServer server;
        QVERIFY(server.Listen(name));
        QSignalSpy spy(&server, &IpcServer::sig_OnCommand);
        QVERIFY(IpcClient().SendCommandNumber(name, 11));
        QCOMPARE(NextCommand(spy), QVariant(11));
    }

    void socketFileIsPrivate()
    {
        const QString name = UniqueName("private");
        IpcServer server;
        QVERIFY(server.Listen(name));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(LocalSocketPath(name)) & others, QFile::Permissions());
    }

    void readStringReadsOneFrame()
    {
        IpcSocket::SetWaitTimeout(kShortWaitMs);
        const QString name = UniqueName("read");
        QLocalServer raw;
        QVERIFY(raw.listen(LocalSocketPath(name)));
        IpcSocket socket;
        QVERIFY(socket.ConnectTo(name));
        QVERIFY(raw.waitForNewConnection(kSignalWaitMs));
        QLocalSocket* peer = raw.nextPendingConnection();

        QString text;
        QVERIFY(!socket.ReadString(text)); // nothing within the wait time
        const QByteArray frame = IpcSocket::EncodeFrame(QStringLiteral("héllo"));
        peer->write(frame);
        peer->flush();
        QVERIFY(socket.ReadString(text));
        QCOMPARE(text, QStringLiteral("héllo"));
    }

    void clientFrameHasExactBytesAcrossProcesses()
    {
        const QString name = UniqueName("bytes");
        QLocalServer raw;
        QVERIFY(raw.listen(LocalSocketPath(name)));
        int code = 0;
        RunChild({"child-send", name, "7"}, &code);
        QCOMPARE(code, 0);
        QVERIFY(raw.waitForNewConnection(kSignalWaitMs));
        QLocalSocket* peer = raw.nextPendingConnection();
        QByteArray got = peer->readAll();
        while (got.size() < 8 && peer->waitForReadyRead(kSignalWaitMs))
            got += peer->readAll();
        QCOMPARE(got.toHex(), QByteArray("0006000000020037"));
    }

    void serverInOtherProcessTakesExactBytes()
    {
        const QString name = UniqueName("child-server");
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"child-listen", name});
        QVERIFY(child.waitForReadyRead(kSignalWaitMs));
        QCOMPARE(child.readLine().trimmed(), QByteArray("listening"));
        const auto socket = SendRaw(name, QByteArray::fromHex("0008000000040"
                                                              "02d0033"));
        QVERIFY(socket);
        QVERIFY(child.waitForFinished(kSignalWaitMs));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAll().trimmed(), QByteArray("-3"));
    }

    void memoryRefusesEmptyAndMissing()
    {
        IpcMemory memory;
        memory.SetKey(UniqueName("mem-missing"));
        QByteArray data = "kept";
        QVERIFY(!memory.Read(data));
        QVERIFY(!memory.Write(QByteArray()));
        QVERIFY(!memory.Read(data)); // the empty write created nothing
    }

    void memoryRoundTripsAcrossProcesses()
    {
        const QString key = UniqueName("mem");
        IpcMemory memory;
        memory.SetKey(key);
        const QByteArray ten = QByteArray::fromHex("00112233445566778899");
        QVERIFY(memory.Write(ten));
        int code = 0;
        QCOMPARE(RunChild({"child-mem-read", key}, &code), ten.toHex());
        QCOMPARE(code, 0);

        // While this process holds the segment, another writes into it.
        const QByteArray other = QByteArray::fromHex("cafe");
        RunChild({"child-mem-write", key, other.toHex()}, &code);
        QCOMPARE(code, 0);
        QByteArray data;
        QVERIFY(memory.Read(data));
        QCOMPARE(data, other);
    }

    void memoryRefusesWhatDoesNotFit()
    {
        IpcMemory memory;
        memory.SetKey(UniqueName("mem-big"));
        QVERIFY(memory.Write("small"));
        QVERIFY(!memory.Write(QByteArray(IpcMemory::kSegmentBytes - 3, 'x')));
        QVERIFY(memory.Write(QByteArray(IpcMemory::kSegmentBytes - 4, 'y')));
        QByteArray data;
        QVERIFY(memory.Read(data));
        QCOMPARE(data.size(), IpcMemory::kSegmentBytes - 4);
    }
};

static IpcTestRegistration registration([] { return new TestIpc; });

#include "tst_ipc.moc"
