#pragma once

#include "api/EventRecords.h"

#include <QObject>

class QTcpServer;

// The direct-transfer session manager of a signed-in session: it owns the listening socket that
// colleagues connect to.
class P2P_SessionWidget : public QObject
{
    Q_OBJECT
public:
    static P2P_SessionWidget* GetInstance();
    // Deletes the manager and closes its socket; the next GetInstance makes a new one.
    static void ReleaseInstance();
    static bool HasInstance() { return instance_ != nullptr; }

    // Listens on every address on port; false (logged) when the port cannot be taken. Port 0 takes
    // any free port.
    bool Listen(quint16 port);
    bool IsListening() const;
    quint16 ListenPort() const;

public slots:
    // A colleague's transfer notice, delivered by the event thread while it waits.
    void OnEventInfoP2P(const get_events_Ret::Event_Etc* event);

private:
    P2P_SessionWidget();
    ~P2P_SessionWidget() override;

    static P2P_SessionWidget* instance_;
    QTcpServer* server_;
};
