#include "LocalSocketPath.h"

#include <QStandardPaths>

namespace {
// sun_path holds 108 bytes including the terminating NUL.
constexpr int kMaxSocketPathBytes = 107;
} // namespace

QString LocalSocketPath(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
        return QString();
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    if (path.toLocal8Bit().size() > kMaxSocketPathBytes)
        return QString();
    return path;
}
