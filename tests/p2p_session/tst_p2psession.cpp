#include "ApiTestSupport.h"
#include "BoxAnswerer.h"

#include "common/session/TeamPool.h"
#include "routes/ContentState.h"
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
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr quint64 kTeam = 1;
constexpr quint64 kSender = 1001;
constexpr quint64 kReceiver = 1002;

// A port nobody listens on: taken and given back.
quint16 ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

void WriteRandomFile(const QString& path, int size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    generator.fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
    file.write(data);
}

// The names below a folder, relative to it.
QStringList Listing(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

enum class Path
{
    Direct,
    Relay
};

enum class Fault
{
    None,
    Garbled,   // a frame whose payload does not decode arrives mid-file
    Truncated, // half a frame, then the connection ends
    Vanish,    // the sender's side goes away mid-file
    Refused,   // the receiving member refuses
    Grows,     // the file grows while it is sent: more bytes come than were listed
};

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(Fault)

class P2pSessionTest : public QObject
{
    Q_OBJECT

private slots:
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
    void releaseDuringTransfer();
    void secondConnectionOpensNothing();

private:
    // The relay record of a session the sender offers to the receiver.
    QString OfferSession();
    // Sender and receiver managers set up for one session; direct or with every direct path closed.
    void Connect(Path path, const QString& session, const QStringList& paths);

    ServiceFixture fixture_;
    std::unique_ptr<P2P_SessionWidget> sender_;
    std::unique_ptr<P2P_SessionWidget> receiver_;
    QPointer<FileSendTransfer> sendTransfer_;
    QPointer<FileRecvTransfer> recvTransfer_;
    QTemporaryDir source_;
    QTemporaryDir target_;
    int sessionCount_ = 0;
};

void P2pSessionTest::initTestCase()
{
    QVERIFY2(fixture_.start(), qPrintable(fixture_.service.errorString()));
    P2P_SessionRequest::SetDelays(300, 3000);
    P2P_SessionWidget::SetDelays(20, 1000);
    P2P_HandshakeConnection::SetHandshakeMs(500);
    user_info sender;
    sender.team = kTeam;
    sender.index = kSender;
    sender.name = QStringLiteral("Demo");
    TeamPool::GetInstance()->SetUserInfo(sender);
}

void P2pSessionTest::init()
{
    fixture_.reset();
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    sender_ = std::make_unique<P2P_SessionWidget>();
    receiver_ = std::make_unique<P2P_SessionWidget>();
    QVERIFY(sender_->Listen(0));
    QVERIFY(receiver_->Listen(0));
    for (P2P_SessionWidget* manager : {sender_.get(), receiver_.get()})
        connect(manager, &P2P_SessionWidget::sig_TransferCreated, this,
                [this](P2P_SessionRequest*, FileTransfer* transfer) {
                    if (auto* send = qobject_cast<FileSendTransfer*>(transfer))
                        sendTransfer_ = send;
                    if (auto* recv = qobject_cast<FileRecvTransfer*>(transfer))
                        recvTransfer_ = recv;
                });
    QVERIFY(source_.isValid() && target_.isValid());
}

void P2pSessionTest::cleanup()
{
    sender_.reset();
    receiver_.reset();
    QTRY_VERIFY_WITH_TIMEOUT(sendTransfer_.isNull() && recvTransfer_.isNull(), kWaitMs);
    QDir(target_.path()).removeRecursively();
    QDir().mkpath(target_.path());
}

QString P2pSessionTest::OfferSession()
{
    const QString key = QStringLiteral("relay-test-%1").arg(++sessionCount_);
    QMutexLocker lock(&fixture_.service.stateMutex());
    AppendEntry(fixture_.service.state(), QStringLiteral("relays"),
                QJsonObject{{QStringLiteral("key"), key},
                            {QStringLiteral("team"), qint64(kTeam)},
                            {QStringLiteral("user"), qint64(kSender)},
                            {QStringLiteral("peer"), qint64(kReceiver)},
                            {QStringLiteral("remoteip"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("clientip"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("relayhost"), fixture_.service.relayAddress()}});
    return key;
}

void P2pSessionTest::Connect(Path path, const QString& session, const QStringList& paths)
{
    // Blocked: both sides try a port where nobody listens, so only the relay is left.
    const quint16 toReceiver = path == Path::Direct ? receiver_->ListenPort() : ClosedPort();
    const quint16 toSender = path == Path::Direct ? sender_->ListenPort() : ClosedPort();
    receiver_->SetPeerPort(toSender);
    sender_->AddSession(7, QStringLiteral("Mina"), session, P2P_SessionRequest::Sender, QStringLiteral("127.0.0.1"),
                        QStringLiteral("127.0.0.1"), toReceiver, paths, fixture_.service.relayAddress());
    sender_->RequestSession(session);
    get_events_Ret::Event_Etc event;
    event.relaykey = session;
    receiver_->OnEventInfoP2P(&event);
}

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
    int port = 0;
    P2P_SessionWidget::ParseRelayAddress(address, host, port);
    QTEST(host, "host");
    QTEST(port, "port");
}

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
    }
}

void P2pSessionTest::transfer()
{
    QFETCH(Path, path);
    QFETCH(Fault, fault);
    QFETCH(bool, completes);
    QDir(source_.path()).mkpath(QStringLiteral("Docs/A"));
    const QString big = source_.filePath(QStringLiteral("Docs/A/big.bin"));
    WriteRandomFile(big, 3 * FileTransfer::BlockSize + 123);
    WriteRandomFile(source_.filePath(QStringLiteral("Docs/small.txt")), 10);

    Connect(path, OfferSession(), {source_.filePath(QStringLiteral("Docs"))});
    QTRY_VERIFY_WITH_TIMEOUT(recvTransfer_ && recvTransfer_->IsAwaitingAcceptance(), kWaitMs);
    QVERIFY(sendTransfer_);
    QCOMPARE(recvTransfer_->IsRelayed(), path == Path::Relay);
    QCOMPARE(sendTransfer_->IsRelayed(), path == Path::Relay);
    QCOMPARE(recvTransfer_->BytesTotal(), 3 * FileTransfer::BlockSize + 133);

    if (fault == Fault::Refused) {
        recvTransfer_->Cancel();
        QTRY_VERIFY_WITH_TIMEOUT(sendTransfer_->IsCancelled(), kWaitMs);
        QVERIFY(Listing(target_.path()).isEmpty());
        return;
    }
    // The fault strikes when the first block of the big file arrived.
    connect(recvTransfer_, &FileTransfer::sig_Progress, this, [this, fault, big](qint64 done) {
        if (done == 0 || !sendTransfer_ || fault == Fault::None)
            return;
        QAbstractSocket* socket = sendTransfer_->Socket();
        QByteArray frame;
        if (fault == Fault::Garbled) {
            frame = "00032" + QByteArray(32, 'x');
            P2P_PacketCodec::Send(socket, frame);
        } else if (fault == Fault::Truncated) {
            P2P_PacketCodec::Send(socket, "00500" + QByteArray(100, 'y'));
            socket->disconnectFromHost();
        } else if (fault == Fault::Vanish) {
            sender_.reset();
        } else if (fault == Fault::Grows) {
            QFile grown(big);
            if (grown.size() == 3 * FileTransfer::BlockSize + 123 && grown.open(QIODevice::Append))
                grown.write(QByteArray(FileTransfer::BlockSize, 'g'));
        }
    });
    QString error;
    QVERIFY2(recvTransfer_->Accept(target_.path(), error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(recvTransfer_->IsDone() || recvTransfer_->IsCancelled(), kWaitMs);
    QCOMPARE(recvTransfer_->IsDone(), completes);
    const QString received = target_.filePath(QStringLiteral("Docs/A/big.bin"));
    if (completes) {
        QTRY_VERIFY_WITH_TIMEOUT(sendTransfer_->IsDone(), kWaitMs);
        QCOMPARE(Digest(received), Digest(big));
        QCOMPARE(Listing(target_.path()), QStringList({"Docs", "Docs/A", "Docs/A/big.bin", "Docs/small.txt"}));
        QCOMPARE(recvTransfer_->ProgressPercent(), 100);
        return;
    }
    // Nothing under the final name; what arrived stays under the temporary one.
    QVERIFY(!QFileInfo::exists(received));
    const QStringList left = Listing(target_.filePath(QStringLiteral("Docs/A")));
    QCOMPARE(left.size(), 1);
    QVERIFY2(left.first().endsWith(QLatin1String(".norvane")), qPrintable(left.first()));
    // The receiver's cancel reaches a sender that is still there.
    if (fault == Fault::Garbled || fault == Fault::Grows)
        QTRY_VERIFY_WITH_TIMEOUT(sendTransfer_->IsCancelled(), kWaitMs);
}

void P2pSessionTest::relayRefusalRemovesTheSession()
{
    // The service knows no such session: the relay refuses, the request goes at the next clean-up
    // and the service is asked to forget the session.
    const QString session = QStringLiteral("relay-unknown");
    const int pairedBefore = fixture_.service.relayPairedSessions();
    sender_->AddSession(7, QStringLiteral("Mina"), session, P2P_SessionRequest::Sender, QString(), QString(), 1,
                        {source_.path()}, fixture_.service.relayAddress());
    sender_->RequestSession(session);
    QCOMPARE(sender_->RequestCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(sender_->RequestCount(), 0, kWaitMs);
    QCOMPARE(fixture_.service.relayPairedSessions(), pairedBefore);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture_.requests("/relay/" + session.toUtf8()).isEmpty(), kWaitMs);
    QCOMPARE(fixture_.requests("/relay/" + session.toUtf8()).first().method, QByteArray("DELETE"));
    QVERIFY(sendTransfer_.isNull());
}

void P2pSessionTest::untrustedRelayGetsNoKey()
{
    Norvaneapi::SetExtraCaCertificates({});
    const int linesBefore = fixture_.service.relayPairingLines();
    BoxAnswerer boxes;
    const QString session = OfferSession();
    sender_->AddSession(7, QStringLiteral("Mina"), session, P2P_SessionRequest::Sender, QString(), QString(), 1,
                        {source_.path()}, fixture_.service.relayAddress());
    sender_->RequestSession(session);
    QTRY_COMPARE_WITH_TIMEOUT(sender_->RequestCount(), 0, kWaitMs);
    QCOMPARE(fixture_.service.relayPairingLines(), linesBefore);
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("relay server pairing error.")}));
    QVERIFY(sendTransfer_.isNull());
}

void P2pSessionTest::bogusHandshakesStayBounded()
{
    // 1,000 connections in batches: garbage, oversized headers, unknown sessions, silence.
    int maxPending = 0;
    int maxRequests = 0;
    const QHostAddress local(QHostAddress::LocalHost);
    for (int batch = 0; batch < 20; ++batch) {
        std::vector<std::unique_ptr<QTcpSocket>> peers;
        for (int i = 0; i < 50; ++i) {
            auto peer = std::make_unique<QTcpSocket>();
            peer->connectToHost(local, receiver_->ListenPort());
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
                frame = QByteArray(40, char(batch + i));
                break;
            case 1:
                frame = "99999" + QByteArray(200, 'z');
                break;
            case 2: {
                QByteArray command;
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
        QTest::qWait(0);
        QCoreApplication::processEvents();
        maxPending = qMax(maxPending, receiver_->PendingConnectionCount());
        maxRequests = qMax(maxRequests, receiver_->RequestCount());
        QTRY_VERIFY_WITH_TIMEOUT(receiver_->PendingConnectionCount() < P2P_SessionWidget::MaxPendingConnections,
                                 kWaitMs);
    }
    QVERIFY(maxPending <= P2P_SessionWidget::MaxPendingConnections);
    QVERIFY(maxRequests <= P2P_SessionWidget::MaxPlaceholders);
    // Every placeholder expires.
    QTRY_COMPARE_WITH_TIMEOUT(receiver_->RequestCount(), 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(receiver_->PendingConnectionCount(), 0, kWaitMs);
}

void P2pSessionTest::releaseDuringTransfer()
{
    WriteRandomFile(source_.filePath(QStringLiteral("big.bin")), 64 * FileTransfer::BlockSize);
    Connect(Path::Direct, OfferSession(), {source_.filePath(QStringLiteral("big.bin"))});
    QTRY_VERIFY_WITH_TIMEOUT(recvTransfer_ && recvTransfer_->IsAwaitingAcceptance(), kWaitMs);
    connect(recvTransfer_, &FileTransfer::sig_Progress, this, [this](qint64 done) {
        if (done > 0)
            receiver_.reset();
    });
    QString error;
    QVERIFY(recvTransfer_->Accept(target_.path(), error));
    QTRY_VERIFY_WITH_TIMEOUT(!receiver_, kWaitMs);
    QVERIFY(recvTransfer_.isNull());
    // The sender hears of it and stops.
    QTRY_VERIFY_WITH_TIMEOUT(sendTransfer_ && sendTransfer_->IsCancelled(), kWaitMs);
    QVERIFY(!QFileInfo::exists(target_.filePath(QStringLiteral("big.bin"))));
}

void P2pSessionTest::secondConnectionOpensNothing()
{
    const QString session = OfferSession();
    Connect(Path::Direct, session, {source_.path()});
    QTRY_VERIFY_WITH_TIMEOUT(recvTransfer_ && sendTransfer_, kWaitMs);
    QSignalSpy created(sender_.get(), &P2P_SessionWidget::sig_TransferCreated);
    // Someone who learnt the session string connects again to the sender.
    QTcpSocket intruder;
    intruder.connectToHost(QHostAddress::LocalHost, sender_->ListenPort());
    QVERIFY(intruder.waitForConnected(kWaitMs));
    QByteArray command;
    QByteArray frame;
    P2P_PacketCodec::CommandBytes(command, 1);
    P2P_PacketCodec codec;
    codec.Pack(command, session.toUtf8(), frame);
    intruder.write(frame);
    QTRY_VERIFY_WITH_TIMEOUT(intruder.state() == QAbstractSocket::UnconnectedState, kWaitMs);
    QCOMPARE(created.count(), 0);
    QCOMPARE(sender_->RequestCount(), 1);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    P2pSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_p2psession.moc"
