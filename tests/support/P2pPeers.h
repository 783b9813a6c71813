#pragma once

#include "ApiTestSupport.h"
#include "BoxAnswerer.h"

#include "transfer/FileRecvDlg.h"
#include "transfer/FileRecvTransfer.h"
#include "transfer/FileSendDlg.h"
#include "transfer/FileSendTransfer.h"
#include "transfer/P2P_SessionWidget.h"

#include <QPointer>
#include <QStringList>

#include <memory>

// Two session managers of one test process, a sending and a receiving member, on loopback against
// the stand-in service and its relay; what their sessions open is kept for the test to look at.
class P2pPeers : public QObject
{
    Q_OBJECT
public:
    enum class Path
    {
        Direct,
        Relay // every direct path closed: only the relay is left
    };

    static constexpr quint64 Team = 1;
    static constexpr quint64 SenderUser = 1001;
    static constexpr quint64 ReceiverUser = 1002;

    // Once per test program: the service, short delays, the sender in the team pool.
    bool StartService();
    // Before each test: two listening managers; boxes are answered.
    void Begin();
    // After each test: both managers released; true when every window and transfer went with them.
    bool End();

    // The relay record of a session the sender offers to the receiver.
    QString OfferSession();
    // Starts the session on both sides as the chat and the event thread would.
    // holds: what the sending chat still holds of the paths, handed to the session.
    void Connect(Path path, const QString& session, const QStringList& paths, std::vector<FileHold> holds = {});

    ServiceFixture fixture;
    std::unique_ptr<BoxAnswerer> boxes;
    std::unique_ptr<P2P_SessionWidget> sender;
    std::unique_ptr<P2P_SessionWidget> receiver;
    QPointer<FileSendTransfer> sendTransfer;
    QPointer<FileRecvTransfer> recvTransfer;
    QPointer<FileSendDlg> sendDlg;
    QPointer<FileRecvDlg> recvDlg;

private:
    int sessionCount_ = 0;
};

// A port nobody listens on.
quint16 ClosedPort();
QByteArray FileDigest(const QString& path);
void WriteRandomFile(const QString& path, int size);
// The entries below a folder (hidden ones too), relative to it, sorted.
QStringList FolderListing(const QString& folder);
