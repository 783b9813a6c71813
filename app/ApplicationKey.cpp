#include "ApplicationKey.h"

#include "platform/Registry.h"

#include <QCoreApplication>

QString ApplicationKeyPath()
{
    return QStringLiteral("%1\\%2").arg(QStringLiteral("HKEY_CURRENT_USER\\Software\\Larkspin"),
                                        QCoreApplication::applicationName());
}

std::unique_ptr<QSettings> OpenApplicationKey()
{
    return OpenRegistryKey(ApplicationKeyPath());
}
