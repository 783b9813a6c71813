#include "CNotificationCallback.h"

#include "CTraywickDlg.h"
#include "DebugOutput.h"

#include <cerrno>

CNotificationCallback::CNotificationCallback(const QString& target, CTraywickDlg* dialog)
    : dialog_(dialog)
    , target_(target)
{
    // The tray is reached in one form, the one of current shells (with a registration handle).
    DebugOutput("[Traywick] CNotificationCallback isWind8_ : %d", 1);
}

CNotificationCallback::~CNotificationCallback()
{
    quint32 result = 0;
    if (!TrayNotify::Current().UnregisterCallback(result))
        DebugOutput("[Traywick] [Error] Registered callback RegisterCallback 0x%08X. [last error : %d]", result, errno);
}

CNotificationCallback* CNotificationCallback::Register(const QString& target, CTraywickDlg* dialog)
{
    if (instance_)
        return instance_;
    instance_ = new CNotificationCallback(target, dialog);
    quint32 result = 0;
    if (!TrayNotify::Current().RegisterCallback(instance_, result)) {
        DebugOutput("[Traywick] [Error] Registered callback RegisterCallback 0x%08X. [last error : %d]", result, errno);
        CNotificationCallback* failed = instance_;
        instance_ = nullptr;
        delete failed;
        return nullptr;
    }
    return instance_;
}

void CNotificationCallback::Delete()
{
    delete instance_;
    instance_ = nullptr;
}

void CNotificationCallback::Notify(quint32 event, NotifyItem& item)
{
    if (event == kEndOfList) {
        DebugOutput("[Traywick]  Notify Finish\r\n");
        if (dialog_)
            dialog_->PostCancel();
    }
    const QByteArray name = item.exePath.toUtf8();
    DebugOutput("[Traywick]  Notify [Event:%u, name:%s, icon:%llx, wnd:%llx, preference:%d, id:%u]\r\n", event,
                name.constData(), static_cast<unsigned long long>(item.icon),
                static_cast<unsigned long long>(item.window), item.preference, item.id);
    if (!target_.isEmpty() && item.exePath.contains(target_, Qt::CaseSensitive)) {
        if (item.preference == 0) {
            item.preference = 2;
            TrayNotify::Current().SetPreference(item);
        }
        DebugOutput("[Traywick] Set 2 [name:%s]\r\n", name.constData());
    }
}
