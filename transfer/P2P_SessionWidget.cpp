/*
 * Keeps the list of transfer sessions and brings the two ways a session becomes known together:
 * the service's details through AddSession, and a peer's handshake through OnSessionRequest.
 * Whichever comes first creates the request under its session string, and the other one finds it
 * there. A handshake that comes first is parked as a placeholder with its socket until AddSession
 * fills in the details. AddSession must come before RequestSession, which starts only sessions it
 * finds. Requests are not deleted on the spot: they are marked with mustRemove, and the clean-up
 * timer deletes them outside the list lock.
 */
#include "P2P_SessionWidget.h"

#include "FileTransfer.h"
#include "P2P_HandshakeConnection.h"
#include "P2P_SessionRequest.h"
#include "SessionTag.h"

#include "api/Norvaneapi.h"
#include "common/foundation/DialogHelpers.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/TeamPool.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

P2P_SessionWidget* P2P_SessionWidget::instance_ = nullptr;
int P2P_SessionWidget::cleanupMs_ = P2P_SessionWidget::DefaultCleanupMs;
int P2P_SessionWidget::placeholderMs_ = P2P_SessionWidget::DefaultPlaceholderMs;

namespace {

QString Tagged(const char* operation)
{
    return LogTag("P2P_SessionWidget", operation);
}

// Without an edition configuration the port is 1416.
quint16 EditionPort()
{
    const EditionConfig* edition = GetEditionConfig();
    return quint16(edition ? edition->p2pPort : 1416);
}

// Passed where the service's reply makes no difference to this client.
void IgnoreResult(void*, common_Ret*) {}

} // namespace

// The clean-up interval is read once, in the constructor, so it must be set before the manager is
// made. The placeholder time is read on every tick and takes effect at once.
void P2P_SessionWidget::SetDelays(int cleanupMs, int placeholderMs)
{
    cleanupMs_ = cleanupMs;
    placeholderMs_ = placeholderMs;
}

P2P_SessionWidget* P2P_SessionWidget::GetInstance()
{
    if (!instance_)
        instance_ = new P2P_SessionWidget;
    return instance_;
}

void P2P_SessionWidget::ReleaseInstance()
{
    delete instance_;
    instance_ = nullptr;
}

// Starts the clean-up timer but does not listen; Listen has to be called for that. The clock must
// run from here on, as the ages of placeholders are measured with it.
P2P_SessionWidget::P2P_SessionWidget(QObject* parent)
    : QObject(parent)
    , server_(new QTcpServer(this))
    , cleanupTimer_(new QTimer(this))
    , api_(std::make_unique<Norvaneapi>())
    , peerPort_(EditionPort())
{
    clock_.start();
    connect(server_, &QTcpServer::newConnection, this, &P2P_SessionWidget::OnNewConnection);
    connect(cleanupTimer_, &QTimer::timeout, this, &P2P_SessionWidget::OnTimerRequestRemove);
    cleanupTimer_->start(cleanupMs_);
}

P2P_SessionWidget::~P2P_SessionWidget()
{
    // The session ends with its transfers: each peer is told, then every socket closes. Nothing of
    // this session is left to reach for the manager later.
    QList<P2P_SessionRequest*> requests;
    {
        // The list is emptied under the lock but the requests are deleted after it is released. A
        // request that calls back into the manager while it is deleted then finds an empty list
        // instead of waiting for the lock.
        QWriteLocker lock(&listLock_);
        requests.swap(requests_);
    }
    // Each request cancels its transfer as it goes.
    qDeleteAll(requests);
    // The handler of sig_Finished changes pending_, so it must not run any more while the manager
    // is being taken down.
    for (P2P_HandshakeConnection* connection : qAsConst(pending_))
        connection->disconnect(this);
    api_->Clear();
}

// Can be called again to change the port: a server that already listens is closed first, as it
// would refuse a second listen.
bool P2P_SessionWidget::Listen(quint16 port)
{
    if (server_->isListening())
        server_->close();
    if (server_->listen(QHostAddress::Any, port))
        return true;
    WriteLog(1, Tagged("Listen"), "[ERROR] port %d: %ls", int(port), server_->errorString().utf16());
    // Only the program's own manager shows a message; any other one just logs the failure.
    if (this == instance_)
        ShowMessageBox(1, tr("Error"),
                       tr("Unable to listen : %0.").replace(QStringLiteral("%0"), server_->errorString()), QString(),
                       QString());
    return false;
}

bool P2P_SessionWidget::IsListening() const
{
    return server_->isListening();
}

// After Listen(0) this is the port the system picked; it is 0 while not listening.
quint16 P2P_SessionWidget::ListenPort() const
{
    return server_->serverPort();
}

// "relay:8443" gives host "relay" and port 8443. With "relay:0", "relay:70000" or more than one
// colon the whole text becomes the host and the port is 443.
void P2P_SessionWidget::ParseRelayAddress(const QString& address, QString& host, int& port)
{
    const QStringList parts = address.split(QLatin1Char(':'));
    bool ok = false;
    const int number = parts.size() == 2 ? parts.at(1).toInt(&ok) : 0;
    if (ok && number > 0 && number < 65536) {
        host = parts.at(0);
        port = number;
    } else {
        host = address;
        port = 443;
    }
}

void P2P_SessionWidget::OnNewConnection()
{
    // One signal can stand for several waiting connections, so all of them are taken.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // The bound is checked before a handshake object is made. A refused socket is deleted
        // explicitly, since it would otherwise stay with the server as its child.
        if (pending_.size() >= MaxPendingConnections) {
            WriteLog(1, Tagged("OnNewConnection"), "[ERROR] %d handshakes pending: connection closed",
                     int(pending_.size()));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* connection = new P2P_HandshakeConnection(socket, this);
        pending_.append(connection);
        connect(connection, &P2P_HandshakeConnection::sig_SessionRequest, this, &P2P_SessionWidget::OnSessionRequest);
        // Taking a finished connection off the list frees its place under MaxPendingConnections.
        connect(connection, &P2P_HandshakeConnection::sig_Finished, this,
                [this](P2P_HandshakeConnection* done) { pending_.removeOne(done); });
        WriteLog(2, Tagged("OnNewConnection"), "");
    }
}

// Decides what becomes of a peer's connection once its handshake has named a session. The checks
// run from the special cases to the general one, and their order matters: own connection, receiver
// already connected, known session, waiting placeholder, unknown session.
void P2P_SessionWidget::OnSessionRequest(P2P_HandshakeConnection* connection, const QString& session)
{
    const QString tag = SessionTag(session);
    P2P_SessionRequest* request = FindRequest(session);
    // Must come before the check of connected: this client's own attempt may have set that flag,
    // and the peer's real connection would then be refused as a duplicate.
    if (request && request->ReleaseOwnAttempt(connection->Socket())) {
        // This client connected to itself: that is no peer.
        connection->Close("own connection");
        return;
    }
    if (request && request->type == P2P_SessionRequest::Receiver && request->connected) {
        // Both sides connected at once: the sender's listener carries the session.
        WriteLog(2, Tagged("OnConnectedRecv"), "cmd_session_request [session:%ls] already connected", tag.utf16());
        connection->Close("already connected");
        return;
    }
    if (request && request->type != P2P_SessionRequest::Placeholder) {
        WriteLog(2, Tagged("OnConnectedRecv"), "cmd_session_request [session:%ls] exist session", tag.utf16());
        // Taken in a statement of its own, before the socket. As two arguments of one call, the
        // order of the two would be unspecified.
        const QByteArray pending = connection->TakePending();
        request->OnAcceptedEstablished(connection->TakeSocket(), pending);
        return;
    }
    // A placeholder keeps the first socket it got. For unknown sessions the count is limited, so
    // strangers' handshakes cannot fill the list.
    if (request || PlaceholderCount() >= MaxPlaceholders) {
        connection->Close(request ? "placeholder already waiting" : "too many unknown sessions");
        return;
    }
    WriteLog(2, Tagged("OnConnectedRecv"), "cmd_session_request [session:%ls] no session", tag.utf16());
    AddSession(0, QString(), session, P2P_SessionRequest::Placeholder, QString(), QString(), peerPort_, QStringList(),
               QString());
    // AddSession returns nothing, so the result is looked up. It is null when the session string
    // was empty or too long.
    request = FindRequest(session);
    if (!request)
        return connection->Close("no placeholder");
    request->acceptedPending = connection->TakePending();
    request->acceptedSocket = connection->TakeSocket();
    // As a child of the request the socket is deleted with it, for example when the placeholder
    // expires.
    request->acceptedSocket->setParent(request);
    request->connected = true;
}

// Creates a session, or turns a placeholder into a real one by filling in its details. For a
// session already known with its details the call is ignored, so a repeated notice does not
// disturb a running transfer.
void P2P_SessionWidget::AddSession(quint64 room, const QString& peerName, const QString& session, int type,
                                   const QString& internalAddress, const QString& externalAddress, int port,
                                   const QStringList& paths, const QString& relayAddress, std::vector<FileHold> holds)
{
    // The limit counts UTF-8 bytes, not characters: a letter such as "é" uses two of the 91.
    if (session.isEmpty() || session.toUtf8().size() > P2P_SessionRequest::MaxSessionBytes) {
        WriteLog(1, Tagged("AddSession"), "[ERROR] a session string of %d bytes cannot be used",
                 int(session.toUtf8().size()));
        return;
    }
    P2P_SessionRequest* request = FindRequest(session);
    if (request) {
        WriteLog(2, Tagged("AddSession"), "connected [p2p_sessionString:%ls]", SessionTag(session).utf16());
        if (request->type != P2P_SessionRequest::Placeholder || type == P2P_SessionRequest::Placeholder)
            return; // a repeated call changes nothing of a session that is already under way
        // The details have arrived, so the session no longer expires and no longer counts towards
        // MaxPlaceholders.
        placeholderSince_.remove(request);
    } else {
        // The request has no parent; requests_ owns it until the clean-up tick or the destructor
        // deletes it.
        request = new P2P_SessionRequest;
        request->sessionString = session;
        request->peerPort = port;
        request->manager = this;
    }
    request->type = type;
    // Room 0 means not known and leaves an earlier value in place.
    if (room != 0)
        request->roomId = room;
    request->peerName = peerName;
    request->internalAddress = internalAddress;
    request->externalAddress = externalAddress;
    request->paths = paths;
    request->holds = std::move(holds);
    ParseRelayAddress(relayAddress, request->relayHost, request->relayPort);
    // The peer is already waiting on the parked socket, so the transfer goes ahead with it. The
    // request is in requests_ since it was a placeholder, and returning here keeps it from being
    // added twice.
    if (request->acceptedSocket) {
        request->OnAcceptedEstablished(request->acceptedSocket, request->acceptedPending);
        return;
    }
    {
        QWriteLocker lock(&listLock_);
        requests_.append(request);
    }
    if (type == P2P_SessionRequest::Placeholder)
        placeholderSince_.insert(request, clock_.elapsed());
    WriteLog(2, Tagged("AddSession"), "added [%ls, %ls]", peerName.utf16(), SessionTag(session).utf16());
}

// Does nothing for a session that AddSession did not accept. The list lock is already released
// when Start runs, so the request may call the manager.
void P2P_SessionWidget::RequestSession(const QString& session)
{
    if (P2P_SessionRequest* request = FindRequest(session)) {
        WriteLog(2, Tagged("RequestSession"), "[%ls]", SessionTag(session).utf16());
        request->Start();
    }
}

// Takes the peer's addresses from the first entry of the reply and uses the relay key as session
// string. True means that the session was handed over, not that a connection exists.
bool P2P_SessionWidget::StartSendSession(quint64 room, const QString& peerName, const post_relay_Ret& relay,
                                         const QStringList& paths, std::vector<FileHold> holds)
{
    if (relay.others.isEmpty() || relay.relaykey.isEmpty())
        return false;
    const relay_info& peer = relay.others.first();
    WriteLog(2, Tagged("StartSendSession"), "[sender] [user:%ls, session:%ls, inip:%ls, exip:%ls]", peerName.utf16(),
             SessionTag(relay.relaykey).utf16(), peer.clientip.utf16(), peer.remoteip.utf16());
    AddSession(room, peerName, relay.relaykey, P2P_SessionRequest::Sender, peer.clientip, peer.remoteip, EditionPort(),
               paths, relay.relayhost, std::move(holds));
    RequestSession(relay.relaykey);
    return true;
}

// Takes the list lock itself, so it must not be called while the lock is held. The pointer is
// valid only until a clean-up tick deletes the request; look it up again rather than keep it.
P2P_SessionRequest* P2P_SessionWidget::FindRequest(const QString& session)
{
    QWriteLocker lock(&listLock_);
    for (P2P_SessionRequest* request : qAsConst(requests_))
        if (request->sessionString == session)
            return request;
    return nullptr;
}

// Only marks the request, so it can be called from within the request's own methods. The deletion
// follows on the next tick, by default within 10 seconds.
void P2P_SessionWidget::SetRequestMustRemove(const QString& session)
{
    QWriteLocker lock(&listLock_);
    for (P2P_SessionRequest* request : qAsConst(requests_)) {
        if (request->sessionString != session)
            continue;
        WriteLog(2, Tagged("SetRequestMustRemove"), "* reserved remove session requset [%ls]",
                 SessionTag(session).utf16());
        request->mustRemove = true;
        return;
    }
}

void P2P_SessionWidget::AnnounceTransfer(P2P_SessionRequest* request, FileTransfer* transfer)
{
    emit sig_TransferCreated(request, transfer);
}

int P2P_SessionWidget::RequestCount()
{
    QWriteLocker lock(&listLock_);
    return requests_.size();
}

int P2P_SessionWidget::PlaceholderCount()
{
    return placeholderSince_.size();
}

// Marks expired placeholders, takes all marked requests off the list under the lock, then deletes
// them without it. With the default times and ticks every 10 s, a placeholder made at 3 s is 57 s
// old at the 60 s tick and stays; it goes at 70 s.
void P2P_SessionWidget::OnTimerRequestRemove()
{
    const qint64 now = clock_.elapsed();
    // Every request that is due goes in this tick: placeholders made in a burst expire together,
    // and their life stays bounded by their time plus one tick.
    QList<P2P_SessionRequest*> removed;
    {
        QWriteLocker lock(&listLock_);
        for (P2P_SessionRequest* request : qAsConst(requests_)) {
            // A placeholder whose session never came from the service.
            if (placeholderSince_.contains(request) && now - placeholderSince_.value(request) >= placeholderMs_)
                request->mustRemove = true;
        }
        // Walking backwards keeps the indexes still to be visited valid after takeAt. Prepending
        // restores the list's order for the deletion below.
        for (int i = requests_.size() - 1; i >= 0; --i) {
            if (requests_.at(i)->mustRemove)
                removed.prepend(requests_.takeAt(i));
        }
    }
    for (P2P_SessionRequest* request : qAsConst(removed)) {
        // A leftover entry would keep using up a place under MaxPlaceholders, and a later request
        // at the same address would inherit its age.
        placeholderSince_.remove(request);
        if (request->type == P2P_SessionRequest::Sender) {
            delete_relay_Arg arg;
            arg.relaykey = request->sessionString;
            // The callback travels as a plain pointer, so the compiler does not check its
            // signature; it has to match what the service call expects.
            api_->delete_relay(arg, this, reinterpret_cast<void*>(&IgnoreResult));
        }
        WriteLog(2, Tagged("OnTimerRequestRemove"), "* remove session request [%ls]",
                 SessionTag(request->sessionString).utf16());
        delete request;
    }
}

// The notice supplies only the relay key here. The sender and the addresses are asked from the
// service, and _get_relay_user_finished_callback then adds and starts the session.
void P2P_SessionWidget::OnEventInfoP2P(const get_events_Ret::Event_Etc* event)
{
    if (!event || event->relaykey.isEmpty()) {
        WriteLog(1, Tagged("OnEventInfoP2P"), "[ERROR]");
        return;
    }
    get_relay_user_Arg arg;
    arg.relaykey = event->relaykey;
    api_->get_relay_user(arg, this, reinterpret_cast<void*>(&P2P_SessionWidget::_get_relay_user_finished_callback));
}

void P2P_SessionWidget::_get_relay_user_finished_callback(void* context, get_relay_user_Ret* ret)
{
    auto* manager = static_cast<P2P_SessionWidget*>(context);
    if (ret->code != 0) {
        WriteLog(1, Tagged("_get_relay_user_finished_callback"), "[ERROR] get_relay_user server result. [%d]",
                 ret->code);
        return;
    }
    // The sender must be a known team member; otherwise no session is made and a parked handshake
    // simply expires.
    const user_info* sender = TeamPool::GetInstance()->FindUser(ret->team, ret->user);
    if (!sender) {
        WriteLog(1, Tagged("_get_relay_user_finished_callback"), "[ERROR] user info.");
        return;
    }
    const QString session = ret->arg.relaykey;
    WriteLog(2, Tagged("_get_relay_user_finished_callback"), "[receiver] [user:%ls, session:%ls, inip:%ls, exip:%ls]",
             sender->name.utf16(), SessionTag(session).utf16(), ret->clientip.utf16(), ret->remoteip.utf16());
    // The room is not known on this side, hence 0, and a receiver has no paths to send. If the
    // sender's handshake came first, this call fills in its placeholder.
    manager->AddSession(0, sender->name, session, P2P_SessionRequest::Receiver, ret->clientip, ret->remoteip,
                        manager->peerPort_, QStringList(), ret->relayhost);
    manager->RequestSession(session);
}
