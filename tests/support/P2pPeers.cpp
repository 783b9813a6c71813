#include "P2pPeers.h"

#include "common/session/TeamPool.h"
#include "routes/ContentState.h"
#include "transfer/FileTransDlg.h"
#include "transfer/P2P_HandshakeConnection.h"
#include "transfer/P2P_SessionRequest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QTcpServer>

bool P2pPeers::StartService()
{
    if (!fixture.start())
        return false;
    P2P_SessionRequest::SetDelays(300, 3000);
    P2P_SessionWidget::SetDelays(20, 1000);
    P2P_HandshakeConnection::SetHandshakeMs(500);
    FileTransDlg::SetCloseDelayMs(50);
    user_info user;
    user.team = Team;
    user.index = SenderUser;
    user.name = QStringLiteral("Demo");
    TeamPool::GetInstance()->SetUserInfo(user);
    return true;
}

void P2pPeers::Begin()
{
    fixture.reset();
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    boxes = std::make_unique<BoxAnswerer>();
    sender = std::make_unique<P2P_SessionWidget>();
    receiver = std::make_unique<P2P_SessionWidget>();
    sender->Listen(0);
    receiver->Listen(0);
    for (P2P_SessionWidget* manager : {sender.get(), receiver.get()})
        connect(manager, &P2P_SessionWidget::sig_TransferCreated, this,
                [this](P2P_SessionRequest* request, FileTransfer* transfer) {
                    if (auto* send = qobject_cast<FileSendTransfer*>(transfer)) {
                        sendTransfer = send;
                        sendDlg = qobject_cast<FileSendDlg*>(request->Dialog());
                    }
                    if (auto* recv = qobject_cast<FileRecvTransfer*>(transfer)) {
                        recvTransfer = recv;
                        recvDlg = qobject_cast<FileRecvDlg*>(request->Dialog());
                    }
                });
}

bool P2pPeers::End()
{
    sender.reset();
    receiver.reset();
    const bool gone = QTest::qWaitFor(
        [this] { return sendTransfer.isNull() && recvTransfer.isNull() && sendDlg.isNull() && recvDlg.isNull(); },
        kWaitMs);
    boxes.reset();
    return gone;
}

QString P2pPeers::OfferSession()
{
    const QString key = QStringLiteral("relay-test-%1").arg(++sessionCount_);
    QMutexLocker lock(&fixture.service.stateMutex());
    AppendEntry(fixture.service.state(), QStringLiteral("relays"),
                QJsonObject{{QStringLiteral("key"), key},
                            {QStringLiteral("team"), qint64(Team)},
                            {QStringLiteral("user"), qint64(SenderUser)},
                            {QStringLiteral("peer"), qint64(ReceiverUser)},
                            {QStringLiteral("remoteip"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("clientip"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("relayhost"), fixture.service.relayAddress()}});
    return key;
}

void P2pPeers::Connect(Path path, const QString& session, const QStringList& paths, std::vector<FileHold> holds)
{
    const quint16 toReceiver = path == Path::Direct ? receiver->ListenPort() : ClosedPort();
    const quint16 toSender = path == Path::Direct ? sender->ListenPort() : ClosedPort();
    receiver->SetPeerPort(toSender);
    sender->AddSession(7, QStringLiteral("Mina"), session, P2P_SessionRequest::Sender, QStringLiteral("127.0.0.1"),
                       QStringLiteral("127.0.0.1"), toReceiver, paths, fixture.service.relayAddress(),
                       std::move(holds));
    sender->RequestSession(session);
    get_events_Ret::Event_Etc event;
    event.relaykey = session;
    receiver->OnEventInfoP2P(&event);
}

quint16 ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

QByteArray FileDigest(const QString& path)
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
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator{quint32(size)};
    generator.fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
    file.write(data);
}

QStringList FolderListing(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}
