#include "TlsStandIn.h"

#include "LoopbackService.h"

#include <QFileInfo>
#include <QTcpServer>
#include <QtTest>

namespace {

quint16 FreePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

} // namespace

TlsStandIn::~TlsStandIn()
{
    Stop();
}

bool TlsStandIn::Start(const QStringList& protocolArguments)
{
    const QString folder = QFileInfo(LoopbackService::caFile()).absolutePath();
    port_ = FreePort();
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(QStringLiteral("openssl"),
                  QStringList{QStringLiteral("s_server"), QStringLiteral("-accept"),
                              QStringLiteral("127.0.0.1:%1").arg(port_), QStringLiteral("-cert"),
                              folder + QStringLiteral("/server.pem"), QStringLiteral("-key"),
                              folder + QStringLiteral("/server.key")} +
                      protocolArguments);
    QObject::connect(&server_, &QProcess::readyRead, [this] { seen_ += server_.readAll(); });
    // It says "ACCEPT" once it listens.
    if (!server_.waitForStarted(10000) || !QTest::qWaitFor([this] { return seen_.contains("ACCEPT"); }, 10000)) {
        error_ = QStringLiteral("openssl s_server did not start: %1 %2")
                     .arg(server_.errorString(), QString::fromLocal8Bit(seen_));
        return false;
    }
    return true;
}

bool TlsStandIn::WaitForRequest(int ms)
{
    return QTest::qWaitFor([this] { return seen_.contains("POST "); }, ms);
}

void TlsStandIn::Dribble(int everyMs)
{
    QObject::connect(&dribble_, &QTimer::timeout, [this] { server_.write("H"); });
    dribble_.start(everyMs);
}

void TlsStandIn::Stop()
{
    dribble_.stop();
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}
