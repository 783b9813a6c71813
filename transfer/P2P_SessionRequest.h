#pragma once

#include "FileTransDlg.h"
#include "FileTransfer.h"
#include "P2P_PacketCodec.h"

#include "common/foundation/FileHold.h"

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QStringList>

class P2P_SessionWidget;
class QSslSocket;
class QTcpSocket;
class QTimer;

// One peer-to-peer session of one transfer, on the sending or the receiving member's side, keyed by
// the session string the service handed out. It tries direct connections to the peer's internal
// and external address while the manager accepts the peer's own attempts; the first connection
// whose handshake completes carries the transfer. When none does within the checks, it pairs with
// the peer through the service's TLS relay. Owned and deleted by the session manager.
class P2P_SessionRequest : public QObject
{
    Q_OBJECT
public:
    enum Type
    {
        Placeholder = 0, // made for a peer's handshake before the session's details arrived
        Sender = 1,
        Receiver = 2,
    };

    // How long a direct attempt may take to complete its handshake, and the relay its pairing.
    static constexpr int DefaultCheckMs = 5000;
    static constexpr int DefaultPairingMs = 15000;
    static void SetDelays(int checkMs, int pairingMs);
    // Sessions strings longer than this do not fit a handshake frame.
    static constexpr int MaxSessionBytes = 91;

    explicit P2P_SessionRequest(QObject* parent = nullptr);
    // Closes the transfer and every socket of the request.
    ~P2P_SessionRequest() override;

    void Start();
    void ConnectInternal(const QString& host, quint16 port);
    void ConnectExternal(const QString& host, quint16 port);
    // True when the accepted socket is the far end of one of this request's own attempts (the peer's
    // address named this client's listener); that attempt is then closed and no longer counts as
    // connected, so that the peer's own connection can still carry the session.
    bool ReleaseOwnAttempt(const QAbstractSocket* accepted);
    // A peer's connection to this client's listener named this session.
    void OnAcceptedEstablished(QTcpSocket* socket, const QByteArray& pending = QByteArray());
    void CreateTransDialog(const QString& peerName, P2P_SessionWidget* manager, const QString& session,
                           QAbstractSocket* socket, const QByteArray& pending);
    // The transfer that runs on the established socket, and its window; null before.
    FileTransfer* Transfer() const { return transfer_; }
    FileTransDlg* Dialog() const { return dialog_; }

    void ssl_secureConnect();
    void ssl_sendData(const QString& text);
    void ssl_updateEnabledState(const char* caller);
    void ssl_displayCertificateInfo();

    int type = Placeholder;
    quint64 roomId = 0;
    QString peerName;
    QString sessionString;
    QString internalAddress;
    QString externalAddress;
    int peerPort = 0;
    QStringList paths;
    // Kept until the sending transfer takes them over.
    std::vector<FileHold> holds;
    QPointer<P2P_SessionWidget> manager;
    QString relayHost;
    int relayPort = 0;
    bool mustRemove = false;
    bool connected = false;
    bool established = false;
    bool relay = false;
    QTcpSocket* acceptedSocket = nullptr;
    QByteArray acceptedPending; // what followed the peer's handshake on the accepted socket

public slots:
    void OnInternalConnected();
    void OnInternalRecv();
    void OnInternalError(QAbstractSocket::SocketError socketError);
    void OnExternalConnected();
    void OnExternalRecv();
    void OnExternalError(QAbstractSocket::SocketError socketError);
    void OnTimerInternalCheck();
    void OnTimerExternalCheck();
    void OnTimerSSLCheck();
    void ssl_socketStateChanged(QAbstractSocket::SocketState state);
    void ssl_socketEncrypted();
    void ssl_socketReadyRead();
    void ssl_sslErrors(const QList<QSslError>& errors);

private:
    // One outgoing direct attempt with its handshake state.
    struct Attempt
    {
        explicit Attempt(const char* attemptName)
            : name(attemptName)
        {}
        const char* name; // "Internal" or "External", for the log
        QTcpSocket* socket = nullptr;
        QTimer* check = nullptr;
        P2P_PacketCodec codec;
        bool finished = false;
    };

    void Connect(Attempt& attempt, const QString& host, quint16 port, void (P2P_SessionRequest::*connected)(),
                 void (P2P_SessionRequest::*recv)(), void (P2P_SessionRequest::*error)(QAbstractSocket::SocketError),
                 void (P2P_SessionRequest::*check)());
    void AttemptConnected(Attempt& attempt);
    void AttemptRecv(Attempt& attempt);
    void AttemptError(Attempt& attempt);
    void AttemptCheck(Attempt& attempt, Attempt& other);
    // With neither address to try, the relay is still tried after one check.
    void StartIdleCheck();
    void CloseAttempt(Attempt& attempt);
    // A handshake frame (a new codec's type) with the session string.
    void SendHandshake(QAbstractSocket* socket, int command) const;
    void FallBackToRelay();
    QString Tag() const;

    static int checkMs_;
    static int pairingMs_;

    Attempt internal_ = Attempt("Internal");
    Attempt external_ = Attempt("External");
    QTimer* pairingCheck_ = nullptr;
    QSslSocket* relaySocket_ = nullptr;
    QByteArray relayAnswer_;
    QPointer<FileTransfer> transfer_;
    QPointer<FileTransDlg> dialog_;
};
