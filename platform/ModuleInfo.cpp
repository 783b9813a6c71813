#include "ModuleInfo.h"

#include "PeImage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

namespace {

QString FourPartVersion(const QString& version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    for (const QString& part : parts) {
        bool ok = false;
        part.toUInt(&ok);
        if (!ok)
            return QString();
    }
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.size() == 4 ? parts.join(QLatin1Char('.')) : QString();
}

class SystemModuleInfo final : public ModuleInfo
{
public:
    QString ModulePath() override
    {
        Dl_info info;
        if (dladdr(reinterpret_cast<void*>(&FourPartVersion), &info) && info.dli_fname && *info.dli_fname) {
            const QString path = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
            if (!path.isEmpty())
                return path;
        }
        return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    }

    QString FileVersion(const QString& path) override
    {
        if (path.isEmpty())
            return QString();
        PeImage pe;
        if (pe.Open(path)) {
            quint32 high = 0, low = 0;
            if (!pe.FileVersion(high, low))
                return QString();
            return QStringLiteral("%1.%2.%3.%4").arg(high >> 16).arg(high & 0xFFFF).arg(low >> 16).arg(low & 0xFFFF);
        }
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        if (!canonical.isEmpty() && (canonical == program || canonical == ModulePath()))
            return FourPartVersion(QCoreApplication::applicationVersion());
        return QString();
    }
};

} // namespace

ModuleInfo& ModuleInfo::Current()
{
    static SystemModuleInfo system;
    return Pick(system);
}
