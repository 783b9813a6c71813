#pragma once

#include "platform/TrayNotify.h"

#include <QString>

class CTraywickDlg;

// Told of every icon of the notification area: the icons of the target program that still have
// the default visibility are set to always show. One per process.
class CNotificationCallback : public TrayNotifyCallback
{
public:
    // The process's callback, registered with the tray; none when the tray cannot be had.
    static CNotificationCallback* Register(const QString& target, CTraywickDlg* dialog);
    // Withdraws the registration and deletes the callback, if there is one.
    static void Delete();
    static CNotificationCallback* Instance() { return instance_; }

    void Notify(quint32 event, NotifyItem& item) override;

private:
    CNotificationCallback(const QString& target, CTraywickDlg* dialog);
    ~CNotificationCallback() override;

    CTraywickDlg* dialog_;
    QString target_;
    static inline CNotificationCallback* instance_ = nullptr;
};
