#include "ConnectionProbe.h"

#include "common/foundation/Log.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

ConnectionProbe::ConnectionProbe(QObject* receiver, Done done)
    : QObject(receiver)
    , socket_(new QTcpSocket(this))
    , timer_(new QTimer(this))
    , done_(std::move(done))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { Finish(false); });
    connect(socket_, &QTcpSocket::connected, this, [this] { Finish(true); });
    connect(socket_, &QAbstractSocket::errorOccurred, this, [this] { Finish(false); });
}

void ConnectionProbe::Start(const QString& host, quint16 port, QObject* receiver, Done done)
{
    // Parented to the receiver: a receiver that goes away takes the test and its report with it.
    auto* probe = new ConnectionProbe(receiver, std::move(done));
    probe->timer_->start(TimeoutMs);
    probe->socket_->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void ConnectionProbe::Finish(bool reachable)
{
    if (finished_)
        return;
    finished_ = true;
    timer_->stop();
    QString local;
    if (reachable)
        local = socket_->localAddress().toString();
    else
        WriteLog(1, QStringLiteral("MainWindow::CheckConnection"), "[ERROR]connectToHost [%d]", int(socket_->error()));
    socket_->abort();
    const Done done = std::move(done_);
    deleteLater();
    done(reachable, local);
}
