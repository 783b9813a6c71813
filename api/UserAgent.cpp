/*
 * Only the kernel type "linux" is rewritten, to "X11; Linux"; others appear as QSysInfo reports
 * them.
 */
#include "UserAgent.h"

#include <QSysInfo>

QString BuildUserAgent()
{
    const QString kernel = QSysInfo::kernelType();
    const QString system = kernel == QLatin1String("linux") ? QStringLiteral("X11; Linux") : kernel;
    return QStringLiteral("%1 %2").arg(system, QSysInfo::currentCpuArchitecture());
}
