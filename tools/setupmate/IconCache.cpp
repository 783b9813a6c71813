#include "IconCache.h"

#include <QProcess>
#include <QStandardPaths>

namespace IconCache {

namespace {
constexpr int kRefreshTimeoutMs = 30000;
}

bool NotifyChanged()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-icon-resource"));
    if (tool.isEmpty())
        return false;
    QProcess refresh;
    refresh.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    refresh.setStandardOutputFile(QProcess::nullDevice());
    refresh.start(tool, {QStringLiteral("forceupdate")});
    return refresh.waitForFinished(kRefreshTimeoutMs) && refresh.exitStatus() == QProcess::NormalExit &&
           refresh.exitCode() == 0;
}

} // namespace IconCache
