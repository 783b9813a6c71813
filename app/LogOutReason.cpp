#include "LogOutReason.h"

#include <QCoreApplication>

QString LogOutMessage(int reason)
{
    switch (reason) {
    case lr_disconnected:
        return QCoreApplication::translate("MainWindow", "You are disconnected.\nCheck internet connection.");
    case lr_password_changed:
    case lr_token_failed:
        return QCoreApplication::translate("MainWindow", "Session is expired. Retry login.");
    case lr_dropped:
        return QCoreApplication::translate("MainWindow", "Session is dropped. logout.");
    default:
        return QString();
    }
}
