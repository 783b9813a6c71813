#pragma once

#include "NorvaneapiGlobal.h"

#include <QEvent>

// Why a notice was posted to the main window.
enum NotifyReason
{
    nr_event_failed = 1,     // the server-event poll failed more than 10 times in a row
    nr_network_failed = 2,   // a call failed for good on the network after its one re-issue
    nr_password_changed = 3, // the member's password was changed elsewhere
    nr_user_dropped = 4,     // the member was dropped from the service
};

// The notice posted to the main window; Qt's event queue owns and deletes it.
class NORVANEAPI_EXPORT CustomEventNotify : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 1); // 1001

    CustomEventNotify();
    ~CustomEventNotify() override;

    int reason = 0;
};
