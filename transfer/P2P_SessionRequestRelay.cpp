// The relay fallback of a session request: a TLS connection to the service's relay, which pairs it
// with the peer's connection of the same session and then forwards frames between them.
#include "P2P_SessionRequest.h"

#include "SessionTag.h"

#include "api/Norvaneapi.h"
#include "common/foundation/DialogHelpers.h"
#include "common/foundation/Log.h"

#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace {

// The relay's answer is one short line; anything longer is not an answer.
constexpr int kMaxAnswerBytes = 16;

QString Tagged(const char* operation)
{
    return LogTag("P2P_SessionRequest", operation);
}

} // namespace

// Opens the TLS connection and returns at once; the rest runs from signals. ssl_socketEncrypted
// sends the pairing line, ssl_socketReadyRead takes the answer and starts the transfer, and
// OnTimerSSLCheck ends a session that was not paired in time.
void P2P_SessionRequest::ssl_secureConnect()
{
    WriteLog(2, Tagged("ssl_secureConnect"), "@ ssl_secureConnect  [session:%ls]", SessionTag(sessionString).utf16());
    // An existing socket is reused with its connections, since connecting the signals twice would
    // run each slot twice. ssl_socketStateChanged resets the pointer after a failed connection,
    // and the next call then makes a new socket.
    if (!relaySocket_) {
        relaySocket_ = new QSslSocket(this);
        connect(relaySocket_, &QSslSocket::stateChanged, this, &P2P_SessionRequest::ssl_socketStateChanged);
        connect(relaySocket_, &QSslSocket::encrypted, this, &P2P_SessionRequest::ssl_socketEncrypted);
        connect(relaySocket_, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), this,
                &P2P_SessionRequest::ssl_sslErrors);
        connect(relaySocket_, &QSslSocket::readyRead, this, &P2P_SessionRequest::ssl_socketReadyRead);
    }
    // The relay is verified like the service: the system's authorities and the configured extra
    // one, and the relay's host name.
    relaySocket_->setSslConfiguration(Norvaneapi::GetTlsConfiguration());
    // Part of an answer left from an earlier connection would otherwise be read as the start of
    // the new one.
    relayAnswer_.clear();
    relaySocket_->connectToHostEncrypted(relayHost, quint16(relayPort));
    ssl_updateEnabledState("P2P_SessionRequest::ssl_secureConnect");
    // An earlier timer must go first, or it would cut this attempt short. The new one covers
    // connecting, the TLS handshake and the wait for the peer together.
    delete pairingCheck_;
    pairingCheck_ = new QTimer(this);
    pairingCheck_->setSingleShot(true);
    connect(pairingCheck_, &QTimer::timeout, this, &P2P_SessionRequest::OnTimerSSLCheck);
    pairingCheck_->start(pairingMs_);
}

void P2P_SessionRequest::ssl_socketEncrypted()
{
    if (!relaySocket_) {
        WriteLog(1, Tagged("ssl_socketEncrypted"),
                 "[ERROR] ssl_socketEncrypted -> might have disconnected already  [session:%ls]",
                 SessionTag(sessionString).utf16());
        return;
    }
    const QSslCipher cipher = relaySocket_->sessionCipher();
    const QString description = QStringLiteral("%1, %2 (%3/%4)")
                                    .arg(cipher.authenticationMethod(), cipher.name())
                                    .arg(cipher.usedBits())
                                    .arg(cipher.supportedBits());
    WriteLog(2, Tagged("ssl_socketEncrypted"), "@ ssl_socketEncrypted [cipher:%ls]", description.utf16());
    // Sent only from here, once the channel is encrypted, because the line holds the key and the
    // token. Both values go into one arg call, so a percent sequence inside the session string is
    // not taken for a placeholder.
    ssl_sendData(QStringLiteral("%1/%2").arg(sessionString, Norvaneapi::GetAccessToken()));
}

// Adds the line end that closes the pairing line. The write only queues the bytes, so the logged
// count says nothing about their arrival; it is -1 on failure.
void P2P_SessionRequest::ssl_sendData(const QString& text)
{
    if (!relaySocket_)
        return;
    // The line holds the relay key and the access token: its text is never logged.
    const qint64 written = relaySocket_->write(text.toUtf8() + "\r\n");
    WriteLog(2, Tagged("ssl_sendData"), "[written:%lld, error:%ls]", written, relaySocket_->errorString().utf16());
}

// Collects bytes until the first line end, as one answer may arrive over several calls and may
// have transfer data behind it. With "1\r\nABC" the answer is "1" and "ABC" goes on to the
// transfer.
void P2P_SessionRequest::ssl_socketReadyRead()
{
    WriteLog(2, Tagged("ssl_socketReadyRead"), "@ ssl_socketReadyRead");
    if (!relaySocket_)
        return;
    relayAnswer_ += relaySocket_->readAll();
    const int end = relayAnswer_.indexOf("\r\n");
    if (end < 0) {
        // Up to 16 bytes without a line end are kept for the next call; the 17th closes the
        // connection, so the buffer cannot keep growing.
        if (relayAnswer_.size() > kMaxAnswerBytes) {
            WriteLog(1, Tagged("ssl_socketReadyRead"), "[ERROR] not a relay answer: connection closed");
            relaySocket_->abort();
        }
        return;
    }
    const QByteArray answer = relayAnswer_.left(end);
    // Frames the peer sent right behind the pairing belong to the transfer.
    const QByteArray pending = relayAnswer_.mid(end + 2);
    relayAnswer_.clear();
    // The relay refused the session. Marking it is enough: the manager's clean-up deletes the
    // request, and OnTimerSSLCheck sees the mark and shows no message.
    if (answer == "0") {
        mustRemove = true;
        return;
    }
    if (answer != "1" && answer != "2") {
        WriteLog(1, Tagged("ssl_socketReadyRead"), "[ERROR] not a relay answer: connection closed");
        // The abort makes ssl_socketStateChanged drop the socket. The pairing timer still runs and
        // later marks the session for removal.
        relaySocket_->abort();
        return;
    }
    // From here the socket's bytes belong to the transfer. If ssl_socketReadyRead stayed
    // connected, it would take frames out of the stream and read them as answers.
    disconnect(relaySocket_, nullptr, this, nullptr);
    // Keeps OnTimerSSLCheck from ending a session that now has its transfer.
    established = true;
    WriteLog(2, Tagged("ssl_socketReadyRead"), "ssl establised [session:%ls, recv:%s]",
             SessionTag(sessionString).utf16(), answer.constData());
    CreateTransDialog(peerName, manager, sessionString, relaySocket_, pending);
}

void P2P_SessionRequest::ssl_socketStateChanged(QAbstractSocket::SocketState state)
{
    WriteLog(2, Tagged("ssl_socketStateChanged"), "@ ssl_socketStateChanged [state:%d]", int(state));
    ssl_updateEnabledState("P2P_SessionRequest::ssl_socketStateChanged");
    // Reached when the connection fails or closes before pairing. A paired socket is left alone,
    // since the transfer uses it.
    if (state == QAbstractSocket::UnconnectedState && relaySocket_ && !established) {
        // This slot runs inside a signal of the socket, so deletion is deferred. Disconnecting
        // first keeps late signals away from this object, and the null pointer is what the other
        // relay methods check for.
        relaySocket_->disconnect(this);
        relaySocket_->deleteLater();
        relaySocket_ = nullptr;
    }
}

// The flag follows the TCP state, which is reached before encryption and pairing are done. Only
// established says that the relay has paired the session.
void P2P_SessionRequest::ssl_updateEnabledState(const char* caller)
{
    connected = relaySocket_ && relaySocket_->state() == QAbstractSocket::ConnectedState;
    if (connected)
        WriteLog(2, Tagged("ssl_updateEnabledState"), "@ %s -> ssl_updateEnabledState Connected!!!", caller);
}

void P2P_SessionRequest::ssl_sslErrors(const QList<QSslError>& errors)
{
    for (const QSslError& error : errors)
        WriteLog(1, Tagged("ssl_sslErrors"), "[ERROR] ssl_sslErrors [ecode:%d, estring:%ls]", int(error.error()),
                 error.errorString().utf16());
    // Logged before the abort, because the abort leads ssl_socketStateChanged to reset
    // relaySocket_ and the certificate chain would be gone.
    ssl_displayCertificateInfo();
    // Never ignored: the pairing line carries the relay key and the access token.
    if (relaySocket_)
        relaySocket_->abort();
}

void P2P_SessionRequest::ssl_displayCertificateInfo()
{
    const QString tag = Tagged("ssl_displayCertificateInfo");
    const QByteArray rule(40, '=');
    WriteLog(2, tag, "%s", rule.constData());
    WriteLog(2, tag, "@ ssl_displayCertificateInfo");
    const QList<QSslCertificate> chain = relaySocket_ ? relaySocket_->peerCertificateChain() : QList<QSslCertificate>();
    const QList<QPair<QSslCertificate::SubjectInfo, const char*>> issuerLines = {
        {QSslCertificate::CommonName, "* Issuer Common Name: "},
        {QSslCertificate::StateOrProvinceName, "* Issuer State/Province: "},
        {QSslCertificate::LocalityName, "* Issuer Locality: "},
        {QSslCertificate::CountryName, "* Issuer Country: "},
        {QSslCertificate::OrganizationalUnitName, "* Issuer Unit Name: "},
        {QSslCertificate::Organization, "* Issuer Organization: "}};
    const QList<QPair<QSslCertificate::SubjectInfo, const char*>> subjectLines = {
        {QSslCertificate::CommonName, "* Common Name: "},
        {QSslCertificate::StateOrProvinceName, "* State/Province: "},
        {QSslCertificate::LocalityName, "* Locality: "},
        {QSslCertificate::CountryName, "* Country: "},
        {QSslCertificate::OrganizationalUnitName, "* Subunit: "},
        {QSslCertificate::Organization, "* Organization: "}};
    // The chain begins with the relay's own certificate, so that is number 1, followed by its
    // issuers.
    for (int i = 0; i < chain.size(); ++i) {
        const QSslCertificate& certificate = chain.at(i);
        WriteLog(2, tag, "* Certificate %d", i + 1);
        for (const auto& [info, label] : issuerLines)
            WriteLog(2, tag, "%s%ls", label, certificate.issuerInfo(info).join(QLatin1Char(' ')).utf16());
        for (const auto& [info, label] : subjectLines)
            WriteLog(2, tag, "%s%ls", label, certificate.subjectInfo(info).join(QLatin1Char(' ')).utf16());
    }
    WriteLog(2, tag, "%s", rule.constData());
}

// Ends a session that the relay has not paired within pairingMs_. A paired session, or one already
// marked for removal, is left as it is.
void P2P_SessionRequest::OnTimerSSLCheck()
{
    delete pairingCheck_;
    pairingCheck_ = nullptr;
    if (mustRemove || (connected && established) || established)
        return;
    // The request is not deleted here; the manager does that on its next clean-up tick.
    mustRemove = true;
    if (relaySocket_)
        relaySocket_->abort();
    // Only the sending member is told; on the receiving side the session ends without a message.
    if (type == Sender)
        ShowMessageBox(0, tr("Error"), tr("relay server pairing error."), QString(), QString());
}
