#include "P2P_SessionWidget.h"

#include "common/foundation/Log.h"

#include <QTcpServer>

P2P_SessionWidget* P2P_SessionWidget::instance_ = nullptr;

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

P2P_SessionWidget::P2P_SessionWidget()
    : server_(new QTcpServer(this))
{}

P2P_SessionWidget::~P2P_SessionWidget() = default;

bool P2P_SessionWidget::Listen(quint16 port)
{
    if (server_->isListening())
        server_->close();
    if (server_->listen(QHostAddress::Any, port))
        return true;
    WriteLog(1, QStringLiteral("P2P_SessionWidget::Listen"), "[ERROR] port %d: %ls", int(port),
             server_->errorString().utf16());
    return false;
}

bool P2P_SessionWidget::IsListening() const
{
    return server_->isListening();
}

quint16 P2P_SessionWidget::ListenPort() const
{
    return server_->serverPort();
}

void P2P_SessionWidget::OnEventInfoP2P(const get_events_Ret::Event_Etc*)
{
    // The relay key is a secret: only the arrival is logged.
    WriteLog(2, QStringLiteral("P2P_SessionWidget::OnEventInfoP2P"), "start");
}
