#pragma once

#include "api/EventRecords.h"
#include "common/foundation/FileHold.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QStringList>

#include <memory>

class FileTransfer;
class Norvaneapi;
class P2P_HandshakeConnection;
class P2P_SessionRequest;
class QTcpServer;
class QTimer;
struct get_relay_user_Ret;
struct post_relay_Ret;

// The direct-transfer session manager of a signed-in session: it listens for colleagues'
// connections and answers their handshakes, keeps the session requests, turns the service's transfer
// notice into a receiving session, starts the sessions the chat asks for, and deletes finished ones
// on a clean-up timer, removing the relay record of the sessions this member started.
class P2P_SessionWidget : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultCleanupMs = 10000;
    // A placeholder (a peer's handshake before the session's details arrived) lives this long.
    static constexpr int DefaultPlaceholderMs = 60000;
    // Bounds on what peers that are not yet known can make this client hold.
    static constexpr int MaxPendingConnections = 32;
    static constexpr int MaxPlaceholders = 16;
    static void SetDelays(int cleanupMs, int placeholderMs);

    static P2P_SessionWidget* GetInstance();
    // Cancels every transfer, closes every session and deletes the manager; the next GetInstance
    // makes a new one.
    static void ReleaseInstance();
    static bool HasInstance() { return instance_ != nullptr; }

    // The program has one, GetInstance's; tests make more.
    explicit P2P_SessionWidget(QObject* parent = nullptr);
    ~P2P_SessionWidget() override;

    // Listens on every address on port; false (logged, and said to the member) when the port cannot
    // be taken. Port 0 takes any free port.
    bool Listen(quint16 port);
    bool IsListening() const;
    quint16 ListenPort() const;
    // The port a receiving session connects to at the sender; the edition's port unless set.
    void SetPeerPort(quint16 port) { peerPort_ = port; }

    // holds: files among the paths that must stay until the transfer has them open.
    void AddSession(quint64 room, const QString& peerName, const QString& session, int type,
                    const QString& internalAddress, const QString& externalAddress, int port, const QStringList& paths,
                    const QString& relayAddress, std::vector<FileHold> holds = {});
    void RequestSession(const QString& session);
    // The chat's hand-over once the service made a relayed session to a member (post_relay): the
    // session is added as this member's sending one and started. False, nothing started, when the
    // reply names no address of the member.
    bool StartSendSession(quint64 room, const QString& peerName, const post_relay_Ret& relay, const QStringList& paths,
                          std::vector<FileHold> holds = {});
    P2P_SessionRequest* FindRequest(const QString& session);
    void SetRequestMustRemove(const QString& session);
    // A session's transfer started on its socket.
    void AnnounceTransfer(P2P_SessionRequest* request, FileTransfer* transfer);

    int RequestCount();
    int PendingConnectionCount() const { return pending_.size(); }

    // "host:port" gives both; anything else is the host, on port 443.
    static void ParseRelayAddress(const QString& address, QString& host, int& port);

    static void _get_relay_user_finished_callback(void* context, get_relay_user_Ret* ret);

signals:
    void sig_TransferCreated(P2P_SessionRequest* request, FileTransfer* transfer);

public slots:
    // A colleague's transfer notice, delivered by the event thread while it waits.
    void OnEventInfoP2P(const get_events_Ret::Event_Etc* event);
    void OnNewConnection();
    void OnTimerRequestRemove();

private:
    void OnSessionRequest(P2P_HandshakeConnection* connection, const QString& session);
    int PlaceholderCount();

    static P2P_SessionWidget* instance_;
    static int cleanupMs_;
    static int placeholderMs_;

    QReadWriteLock listLock_;
    QTcpServer* server_;
    QList<P2P_HandshakeConnection*> pending_;
    QList<P2P_SessionRequest*> requests_;
    QHash<P2P_SessionRequest*, qint64> placeholderSince_;
    QElapsedTimer clock_;
    QTimer* cleanupTimer_;
    std::unique_ptr<Norvaneapi> api_;
    quint16 peerPort_;
};
