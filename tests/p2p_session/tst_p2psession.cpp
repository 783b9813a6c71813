/*
 * Sends files between two in-process session widgets, a sender and a receiver, directly or through
 * the relay of a fixture service, and checks what each side ends up with. A typical test offers a
 * session string, hands it to both peers, waits until the receiving transfer awaits acceptance and
 * then calls Accept with a target folder. From there it breaks the stream, cancels, or destroys a
 * peer, and looks at transfer states and at the files left behind. Peers are set up anew around
 * each test, while the service with its counters and the source folder last for the whole run.
 */
#include "P2pPeers.h"
#include "SmallDisk.h"
#include "common/foundation/FileHold.h"

#include "common/session/TeamPool.h"
#include "routes/ContentState.h"
#include "routes/ServiceTokens.h"
#include "transfer/FileRecvTransfer.h"
#include "transfer/FileSendTransfer.h"
#include "transfer/P2P_HandshakeConnection.h"
#include "transfer/P2P_PacketCodec.h"
#include "transfer/P2P_SessionRequest.h"
#include "transfer/P2P_SessionWidget.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QMutexLocker>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

using Path = P2pPeers::Path;

// What goes wrong in one row of transfer(). Refused acts before the receiver accepts; the other
// faults are injected from the progress handler, while data is flowing.
enum class Fault
{
    None,
    Garbled,   // a frame whose payload does not decode arrives mid-file
    Truncated, // half a frame, then the connection ends
    Vanish,    // the sender's side goes away mid-file
    Refused,   // the receiving member refuses
    Grows,     // the file grows while it is sent: more bytes come than were listed
    DiskFull,  // the receiver's disk fills up
};

} // namespace

// QFETCH and addColumn keep values in a QVariant, which needs both enums registered. The macro
// specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(P2pPeers::Path)
Q_DECLARE_METATYPE(Fault)

class P2pSessionTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around every test function and
    // every data row, so each row of transfer() starts with fresh peers and an empty target.
    void initTestCase();
    void init();
    void cleanup();

    void relayAddress_data();
    void relayAddress();
    void transfer_data();
    void transfer();
    void relayRefusalRemovesTheSession();
    void untrustedRelayGetsNoKey();
    void bogusHandshakesStayBounded();
    void duePlaceholdersGoInOneTick();
    void releaseDuringTransfer();
    void heldFileStaysUntilTheTransferOpensIt();
    void secondConnectionOpensNothing();
    void offerIsAnnouncedToThePeer();
    void ownListenerIsNotThePeer();

private:
    P2pPeers peers_;
    // cleanup() does not empty this folder, so files written by one test can still be there when a
    // later one offers source_.path().
    QTemporaryDir source_;
    QTemporaryDir target_;
};

// A failure here makes Qt Test skip all test functions, as none of them can work without the
// service.
void P2pSessionTest::initTestCase()
{
    QVERIFY2(peers_.StartService(), qPrintable(peers_.fixture.service.errorString()));
}

void P2pSessionTest::init()
{
    peers_.Begin();
    // Both listeners must be up before a test reads ListenPort() or lets the peers connect.
    QVERIFY(peers_.sender->IsListening() && peers_.receiver->IsListening());
    QVERIFY(source_.isValid() && target_.isValid());
}

void P2pSessionTest::cleanup()
{
    QVERIFY(peers_.End());
    // removeRecursively() deletes the folder itself as well, so it is made again under the same
    // path for the next test.
    QDir(target_.path()).removeRecursively();
    QDir().mkpath(target_.path());
}

// An address is split only at a single colon followed by a number. Otherwise the whole text is the
// host and the port is 443: "a:b:c" stays "a:b:c", while "relay.example:8443" gives
// "relay.example" and 8443.
void P2pSessionTest::relayAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("no colon") << "relay.example"
                              << "relay.example" << 443;
    QTest::newRow("host and port") << "relay.example:8443"
                                   << "relay.example" << 8443;
    QTest::newRow("two colons") << "a:b:c"
                                << "a:b:c" << 443;
    QTest::newRow("port not a number") << "relay.example:x"
                                       << "relay.example:x" << 443;
}

void P2pSessionTest::relayAddress()
{
    QFETCH(QString, address);
    QString host;
    // Starts at 0, which no row expects, so a port the parser leaves unset shows up as a failure.
    int port = 0;
    P2P_SessionWidget::ParseRelayAddress(address, host, port);
    QTEST(host, "host");
    QTEST(port, "port");
}

// Seven cases on each of two paths give 14 rows, and only the rows without a fault are expected to
// complete.
void P2pSessionTest::transfer_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("completes");
    for (const Path path : {Path::Direct, Path::Relay}) {
        const char* name = path == Path::Direct ? "direct" : "relay";
        QTest::addRow("%s", name) << path << Fault::None << true;
        QTest::addRow("%s, garbled frame", name) << path << Fault::Garbled << false;
        QTest::addRow("%s, truncated frame", name) << path << Fault::Truncated << false;
        QTest::addRow("%s, sender vanishes", name) << path << Fault::Vanish << false;
        QTest::addRow("%s, refused", name) << path << Fault::Refused << false;
        QTest::addRow("%s, file grows", name) << path << Fault::Grows << false;
        QTest::addRow("%s, disk full", name) << path << Fault::DiskFull << false;
    }
}

void P2pSessionTest::transfer()
{
    QFETCH(Path, path);
    QFETCH(Fault, fault);
    QFETCH(bool, completes);
    QDir(source_.path()).mkpath(QStringLiteral("Docs/A"));
    const QString big = source_.filePath(QStringLiteral("Docs/A/big.bin"));
    // Three full blocks and a partial one, so that data is still due when the fault strikes after
    // the first block and the odd tail is covered too.
    WriteRandomFile(big, 3 * FileTransfer::BlockSize + 123);
    WriteRandomFile(source_.filePath(QStringLiteral("Docs/small.txt")), 10);
    std::optional<SmallDisk> disk;
    if (fault == Fault::DiskFull) {
        // The disk is local to this function, so it is gone before cleanup() deletes the target
        // folder. Where it cannot be set up the row is skipped, not failed.
        disk.emplace(target_.path(), "1m");
        if (!disk->Error().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no small file system to fill: %0").arg(disk->Error())));
    }

    peers_.Connect(path, peers_.OfferSession(), {source_.filePath(QStringLiteral("Docs"))});
    // Both peers run on this thread's event loop, so only a waiting macro that spins the loop lets
    // them make progress.
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    QVERIFY(peers_.sendTransfer);
    QCOMPARE(peers_.recvTransfer->IsRelayed(), path == Path::Relay);
    QCOMPARE(peers_.sendTransfer->IsRelayed(), path == Path::Relay);
    // The receiver knows the total before it accepts: the 123 odd bytes of big.bin and the 10 of
    // small.txt make 133, and folders add nothing.
    QCOMPARE(peers_.recvTransfer->BytesTotal(), 3 * FileTransfer::BlockSize + 133);

    // Refusing is a Cancel() in place of Accept(). The sender must learn of it, and not even an
    // empty folder may appear in the target.
    if (fault == Fault::Refused) {
        peers_.recvTransfer->Cancel();
        QTRY_VERIFY_WITH_TIMEOUT(peers_.sendTransfer->IsCancelled(), kWaitMs);
        QVERIFY(FolderListing(target_.path()).isEmpty());
        return;
    }
    // Attached before Accept(), so the count taken for the full disk covers every message of the
    // running transfer.
    QSignalSpy messages(peers_.recvTransfer, &FileTransfer::sig_Message);
    bool filled = false;
    // The fault strikes when the first block of the big file arrived.
    connect(peers_.recvTransfer, &FileTransfer::sig_Progress, this, [this, fault, big, &disk, &filled](qint64 done) {
        // Progress can be reported again after the fault. Once Vanish has destroyed the sender
        // there is no sendTransfer left to take a socket from.
        if (done == 0 || !peers_.sendTransfer || fault == Fault::None)
            return;
        // Writing to the sender's own socket puts the bad frame into the same stream as the real
        // ones.
        QAbstractSocket* socket = peers_.sendTransfer->Socket();
        QByteArray frame;
        if (fault == Fault::Garbled) {
            // The five digits give the payload length and 32 bytes do follow, so the framing holds
            // and only the content is bad.
            frame = "00032" + QByteArray(32, 'x');
            P2P_PacketCodec::Send(socket, frame);
        } else if (fault == Fault::Truncated) {
            // The header announces 500 bytes and 100 follow. disconnectFromHost() still sends what
            // is buffered, so the receiver gets this part and then the end of the connection.
            P2P_PacketCodec::Send(socket, "00500" + QByteArray(100, 'y'));
            socket->disconnectFromHost();
        } else if (fault == Fault::Vanish) {
            peers_.sender.reset();
        } else if (fault == Fault::Grows) {
            QFile grown(big);
            // The size check makes the file grow once only: after the first append it is four
            // blocks and 123 bytes long, and later progress signals leave it alone.
            if (grown.size() == 3 * FileTransfer::BlockSize + 123 && grown.open(QIODevice::Append))
                grown.write(QByteArray(FileTransfer::BlockSize, 'g'));
        } else if (fault == Fault::DiskFull && !filled) {
            // Tried again at each progress signal until Fill() reports success, then left alone.
            filled = disk->Fill();
        }
    });
    QString error;
    QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    // Either outcome ends the wait, so a wrong one is reported at once by the next check and a
    // timeout means the receiver hangs.
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer->IsDone() || peers_.recvTransfer->IsCancelled(), kWaitMs);
    QCOMPARE(peers_.recvTransfer->IsDone(), completes);
    const QString received = target_.filePath(QStringLiteral("Docs/A/big.bin"));
    if (completes) {
        // The receiver can be done before the sender has heard of it, so the sender's state is
        // waited for.
        QTRY_VERIFY_WITH_TIMEOUT(peers_.sendTransfer->IsDone(), kWaitMs);
        QCOMPARE(FileDigest(received), FileDigest(big));
        // The exact list also proves that no file under a temporary name stays behind after a
        // complete transfer.
        QCOMPARE(FolderListing(target_.path()), QStringList({"Docs", "Docs/A", "Docs/A/big.bin", "Docs/small.txt"}));
        QCOMPARE(peers_.recvTransfer->ProgressPercent(), 100);
        return;
    }
    // Nothing under the final name; what arrived stays under the temporary one.
    QVERIFY(!QFileInfo::exists(received));
    // Only the big file's folder is listed, so the outcome does not depend on whether small.txt
    // had its turn.
    const QStringList left = FolderListing(target_.filePath(QStringLiteral("Docs/A")));
    QCOMPARE(left.size(), 1);
    QVERIFY2(left.first().endsWith(QLatin1String(".norvane")), qPrintable(left.first()));
    // A block that cannot be written is told once, in the words of a failed write.
    if (fault == Fault::DiskFull) {
        // Blocks that still arrive after the failed write must not add further messages.
        QCOMPARE(messages.count(), 1);
        const QString text = messages[0][0].toString();
        QVERIFY2(text.startsWith(QLatin1String("file write error.\nfile:")) && text.contains(left.first()),
                 qPrintable(text));
    }
    // The receiver's cancel reaches a sender that is still there.
    if (fault == Fault::Garbled || fault == Fault::Grows || fault == Fault::DiskFull)
        QTRY_VERIFY_WITH_TIMEOUT(peers_.sendTransfer->IsCancelled(), kWaitMs);
}

void P2pSessionTest::relayRefusalRemovesTheSession()
{
    // The service knows no such session: the relay refuses, the request goes at the next clean-up
    // and the service is asked to forget the session.
    const QString session = QStringLiteral("relay-unknown");
    // The counter belongs to the service and runs on through the whole test program, so only the
    // difference counts.
    const int pairedBefore = peers_.fixture.service.relayPairedSessions();
    // The empty strings stand where ownListenerIsNotThePeer() passes the peer's addresses, which
    // leaves the relay as the way to connect.
    peers_.sender->AddSession(7, QStringLiteral("Mina"), session, P2P_SessionRequest::Sender, QString(), QString(), 1,
                              {source_.path()}, peers_.fixture.service.relayAddress());
    peers_.sender->RequestSession(session);
    // Checked before the event loop runs again, so the clean-up cannot have taken the request yet.
    QCOMPARE(peers_.sender->RequestCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(peers_.sender->RequestCount(), 0, kWaitMs);
    QCOMPARE(peers_.fixture.service.relayPairedSessions(), pairedBefore);
    // The request to forget the session travels on its own, so it may reach the service after
    // RequestCount() has dropped to 0.
    QTRY_VERIFY_WITH_TIMEOUT(!peers_.fixture.requests("/relay/" + session.toUtf8()).isEmpty(), kWaitMs);
    QCOMPARE(peers_.fixture.requests("/relay/" + session.toUtf8()).first().method, QByteArray("DELETE"));
    QVERIFY(peers_.sendTransfer.isNull());
}

void P2pSessionTest::untrustedRelayGetsNoKey()
{
    // The relay's certificate no longer verifies once the extra authorities are taken away.
    Norvaneapi::SetExtraCaCertificates({});
    // An unchanged number of pairing lines at the end shows that the session key never reached the
    // relay.
    const int linesBefore = peers_.fixture.service.relayPairingLines();
    const QString session = peers_.OfferSession();
    peers_.sender->AddSession(7, QStringLiteral("Mina"), session, P2P_SessionRequest::Sender, QString(), QString(), 1,
                              {source_.path()}, peers_.fixture.service.relayAddress());
    peers_.sender->RequestSession(session);
    // The clean-up may delete the request while the event loop spins. The guarded pointer then
    // turns null, which is why the wait tests it first.
    QPointer<P2P_SessionRequest> request = peers_.sender->FindRequest(session);
    QVERIFY(request);
    // The relay's certificate is refused and the connection dropped; the pairing check, which would
    // report it later, is run at once.
    QTRY_VERIFY_WITH_TIMEOUT(request && request->relay && !request->findChild<QSslSocket*>(), kWaitMs);
    request->OnTimerSSLCheck();
    QTRY_COMPARE_WITH_TIMEOUT(peers_.sender->RequestCount(), 0, kWaitMs);
    QCOMPARE(peers_.fixture.service.relayPairingLines(), linesBefore);
    // Comparing the whole list makes sure the user is told exactly once.
    QCOMPARE(peers_.boxes->texts, QStringList({QStringLiteral("relay server pairing error.")}));
    QVERIFY(peers_.sendTransfer.isNull());
}

void P2pSessionTest::bogusHandshakesStayBounded()
{
    // 1,000 connections in batches: garbage, oversized headers, unknown sessions, silence.
    int maxPending = 0;
    int maxRequests = 0;
    const QHostAddress local(QHostAddress::LocalHost);
    // 20 batches of 50 sockets. The vector owns them, so each batch is closed before the next one
    // connects.
    for (int batch = 0; batch < 20; ++batch) {
        std::vector<std::unique_ptr<QTcpSocket>> peers;
        for (int i = 0; i < 50; ++i) {
            auto peer = std::make_unique<QTcpSocket>();
            peer->connectToHost(local, peers_.receiver->ListenPort());
            peers.push_back(std::move(peer));
        }
        for (size_t i = 0; i < peers.size(); ++i) {
            QTcpSocket* peer = peers[i].get();
            if (!peer->waitForConnected(kWaitMs))
                continue;
            QByteArray frame;
            P2P_PacketCodec codec;
            switch (i % 4) {
            case 0:
                // batch + i runs from 0 to 67 here, so the repeated byte also passes through the
                // ASCII digits: batch 0 with i 48 sends forty "0" characters, which read as a
                // numeric header.
                frame = QByteArray(40, char(batch + i));
                break;
            case 1:
                // Announces 99999 bytes and sends 200, so the receiver must not wait for the rest
                // without end.
                frame = "99999" + QByteArray(200, 'z');
                break;
            case 2: {
                QByteArray command;
                // A well-formed frame for a session nobody offered, for example "bogus-2-6". This
                // is the kind that makes the receiver keep a placeholder.
                P2P_PacketCodec::CommandBytes(command, 1);
                codec.Pack(command, QStringLiteral("bogus-%1-%2").arg(batch).arg(i).toUtf8(), frame);
                break;
            }
            default:
                break; // silent
            }
            peer->write(frame);
            peer->flush();
        }
        // Lets the receiver accept and read before the peaks are sampled, while the sockets of
        // this batch are still open.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        maxPending = qMax(maxPending, peers_.receiver->PendingConnectionCount());
        maxRequests = qMax(maxRequests, peers_.receiver->RequestCount());
        // Waits for room below the limit, so the next batch does not merely meet a full receiver.
        QTRY_VERIFY_WITH_TIMEOUT(peers_.receiver->PendingConnectionCount() < P2P_SessionWidget::MaxPendingConnections,
                                 kWaitMs);
    }
    QVERIFY(maxPending <= P2P_SessionWidget::MaxPendingConnections);
    QVERIFY(maxRequests <= P2P_SessionWidget::MaxPlaceholders);
    // Every placeholder expires.
    QTRY_COMPARE_WITH_TIMEOUT(peers_.receiver->RequestCount(), 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(peers_.receiver->PendingConnectionCount(), 0, kWaitMs);
}

void P2pSessionTest::duePlaceholdersGoInOneTick()
{
    // Placeholders due at once, and a clean-up tick the test gives by hand.
    P2P_SessionWidget::SetDelays(3600000, 0);
    // A widget of its own on a free port, so that RequestCount() sees only the five connections
    // made here.
    P2P_SessionWidget manager;
    QVERIFY(manager.Listen(0));
    std::vector<std::unique_ptr<QTcpSocket>> peers;
    for (int i = 0; i < 5; ++i) {
        auto peer = std::make_unique<QTcpSocket>();
        peer->connectToHost(QHostAddress::LocalHost, manager.ListenPort());
        QVERIFY(peer->waitForConnected(kWaitMs));
        QByteArray command;
        QByteArray frame;
        P2P_PacketCodec::CommandBytes(command, 1);
        // Five different names, because each is to get a placeholder of its own.
        P2P_PacketCodec().Pack(command, QStringLiteral("unknown-%1").arg(i).toUtf8(), frame);
        peer->write(frame);
        peers.push_back(std::move(peer));
    }
    QTRY_COMPARE_WITH_TIMEOUT(manager.RequestCount(), 5, kWaitMs);
    // One call must take all five. A loop that steps over the neighbour of each entry it removes
    // would leave some behind.
    manager.OnTimerRequestRemove();
    // The delays are static and so shared with later tests. They are set back before the compare,
    // which leaves the function when it fails.
    P2P_SessionWidget::SetDelays(20, 1000);
    QCOMPARE(manager.RequestCount(), 0);
}

void P2pSessionTest::releaseDuringTransfer()
{
    // Long enough that plenty of blocks are still to come when the receiver goes.
    WriteRandomFile(source_.filePath(QStringLiteral("big.bin")), 64 * FileTransfer::BlockSize);
    peers_.Connect(Path::Direct, peers_.OfferSession(), {source_.filePath(QStringLiteral("big.bin"))});
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    // The receiver is destroyed inside a signal of its own transfer, so the code that emits it
    // must not touch the transfer's members afterwards.
    connect(peers_.recvTransfer, &FileTransfer::sig_Progress, this, [this](qint64 done) {
        if (done > 0)
            peers_.receiver.reset();
    });
    QString error;
    QVERIFY(peers_.recvTransfer->Accept(target_.path(), error));
    QTRY_VERIFY_WITH_TIMEOUT(!peers_.receiver, kWaitMs);
    QVERIFY(peers_.recvTransfer.isNull());
    // The sender hears of it and stops.
    QTRY_VERIFY_WITH_TIMEOUT(peers_.sendTransfer && peers_.sendTransfer->IsCancelled(), kWaitMs);
    QVERIFY(!QFileInfo::exists(target_.filePath(QStringLiteral("big.bin"))));
}

// A pasted picture handed to a direct transfer: a cache clear while the peer has not accepted yet
// leaves it, and once the transfer has it open nothing holds it any more.
void P2pSessionTest::heldFileStaysUntilTheTransferOpensIt()
{
    const QString picture = source_.filePath(QStringLiteral("shot.jpg"));
    WriteRandomFile(picture, 2 * FileTransfer::BlockSize + 5);
    const QByteArray digest = FileDigest(picture);
    {
        // The block limits the life of the chat's holds. HoldAgain() gives the session its own,
        // and from then on those alone protect the picture.
        std::vector<FileHold> chatHolds;
        chatHolds.emplace_back(picture);
        peers_.Connect(Path::Direct, peers_.OfferSession(), {picture}, HoldAgain(chatHolds));
    } // the chat lets go once the session has its own
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    // False says that something held was left in the folder. Unheld files from earlier tests may
    // go in this call.
    QVERIFY(!RemoveUnheldFiles(source_.path()));
    QVERIFY(QFileInfo::exists(picture));
    QString error;
    QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer->IsDone(), kWaitMs);
    QCOMPARE(FileDigest(target_.filePath(QStringLiteral("shot.jpg"))), digest);
    // True now, although the session still exists: opening the file ended its hold.
    QVERIFY(RemoveUnheldFiles(source_.path()));
}

void P2pSessionTest::secondConnectionOpensNothing()
{
    const QString session = peers_.OfferSession();
    peers_.Connect(Path::Direct, session, {source_.path()});
    // Both transfers must exist before the spy is attached, or the rightful one would be counted
    // as well.
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.sendTransfer, kWaitMs);
    QSignalSpy created(peers_.sender.get(), &P2P_SessionWidget::sig_TransferCreated);
    // Someone who learnt the session string connects again to the sender.
    QTcpSocket intruder;
    intruder.connectToHost(QHostAddress::LocalHost, peers_.sender->ListenPort());
    QVERIFY(intruder.waitForConnected(kWaitMs));
    QByteArray command;
    QByteArray frame;
    P2P_PacketCodec::CommandBytes(command, 1);
    P2P_PacketCodec codec;
    // The frame and the session string are both valid, so the sender can turn it down only because
    // the session is already taken.
    codec.Pack(command, session.toUtf8(), frame);
    intruder.write(frame);
    QTRY_VERIFY_WITH_TIMEOUT(intruder.state() == QAbstractSocket::UnconnectedState, kWaitMs);
    QCOMPARE(created.count(), 0);
    QCOMPARE(peers_.sender->RequestCount(), 1);
}

void P2pSessionTest::offerIsAnnouncedToThePeer()
{
    {
        // The service's state is shared, so it is changed under its mutex. The block ends the lock
        // before the API call, whose handling needs that state.
        QMutexLocker lock(&peers_.fixture.service.stateMutex());
        for (const quint64 user : {P2pPeers::SenderUser, P2pPeers::ReceiverUser})
            AppendEntry(
                peers_.fixture.service.state(), QStringLiteral("users"),
                QJsonObject{{QStringLiteral("id"), qint64(user)}, {QStringLiteral("team"), qint64(P2pPeers::Team)}});
    }
    // The sending member's offer, as the chat window asks for it.
    Norvaneapi api;
    QString key;
    QVERIFY(Call<post_relay_Ret>(api, &Norvaneapi::post_relay, With<post_relay_Arg>([](post_relay_Arg& a) {
                                     a.team = P2pPeers::Team;
                                     a.user = P2pPeers::ReceiverUser;
                                 }),
                                 [&key](const post_relay_Ret& r) { key = r.relaykey; }));
    QVERIFY(!key.isEmpty());
    // The receiving member's client hears of it from its next poll, and nobody else's does.
    {
        QMutexLocker lock(&peers_.fixture.service.stateMutex());
        ServiceTokens::insertAccessToken(peers_.fixture.service.state(), QStringLiteral("tok-receiver"),
                                         P2pPeers::ReceiverUser);
    }
    // The token is static, so the same api object polls as the receiving member from here on.
    Norvaneapi::SetAccessToken(QStringLiteral("tok-receiver"));
    get_events_Ret ret;
    QVERIFY(api.get_events(get_events_Arg(), ret));
    QCOMPARE(ret.events.size(), 1);
    // The type is checked first because the static_cast below does not verify it.
    QCOMPARE(ret.events[0]->type, int(et_etc_transfer));
    QCOMPARE(static_cast<const get_events_Ret::Event_Etc*>(ret.events[0])->relaykey, key);
}

void P2pSessionTest::ownListenerIsNotThePeer()
{
    // Two members on one machine: the peer's address names the sender's own listener, which the
    // receiver reaches as well.
    WriteRandomFile(source_.filePath(QStringLiteral("a.bin")), 1000);
    // The session is set up by hand instead of through Connect(), since both sides need the
    // misleading port.
    const QString session = peers_.OfferSession();
    const quint16 own = peers_.sender->ListenPort();
    peers_.receiver->SetPeerPort(own);
    peers_.sender->AddSession(7, QStringLiteral("Mina"), session, P2P_SessionRequest::Sender,
                              QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), own,
                              {source_.filePath(QStringLiteral("a.bin"))}, peers_.fixture.service.relayAddress());
    peers_.sender->RequestSession(session);
    // Stands in for the event a poll would deliver, with the session string as the key, and starts
    // the receiver's side.
    get_events_Ret::Event_Etc event;
    event.relaykey = session;
    peers_.receiver->OnEventInfoP2P(&event);
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer && peers_.recvTransfer->IsAwaitingAcceptance(), kWaitMs);
    QString error;
    QVERIFY2(peers_.recvTransfer->Accept(target_.path(), error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(peers_.recvTransfer->IsDone(), kWaitMs);
    // The peers must find each other directly in spite of the wrong port, not fall back to the
    // relay.
    QVERIFY(!peers_.recvTransfer->IsRelayed());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Created after the application object and destroyed before it, as the widgets it holds
    // require.
    P2pSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_p2psession.moc"
