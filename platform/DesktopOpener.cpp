#include "DesktopOpener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> watchMs{DesktopOpener::DefaultWatchMs};

// The shell between the program and the opener: the opener's status is its own, yet ending the
// shell once the watch is over leaves the opener (and the browser it may have become) running. The
// status is taken explicitly so that the shell never replaces itself with the opener.
const QString WatchScript = QStringLiteral("\"$@\" </dev/null; exit $?");

class CommandOpener final : public DesktopOpener
{
public:
    bool Open(const QUrl& url, QObject* context, Failed failed) override
    {
        QStringList command = Command();
        if (command.isEmpty() || QStandardPaths::findExecutable(command.first()).isEmpty())
            return false;
        // A session of its own, so that a signal to the program's terminal does not reach it.
        const QString setsid = QStandardPaths::findExecutable(QStringLiteral("setsid"));
        if (!setsid.isEmpty())
            command = QStringList{setsid, QStringLiteral("--wait")} + command;
        command.append(url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath()
                                         : url.toString(QUrl::FullyEncoded));

        // Owned by the application object: a watch still running at exit ends with the program.
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setProgram(QStringLiteral("/bin/sh"));
        process->setArguments(QStringList{QStringLiteral("-c"), WatchScript, QStringLiteral("sh")} + command);
        const QPointer<QObject> watcher(context);
        const bool watched = context != nullptr;
        auto report = std::make_shared<Failed>(std::move(failed));
        const auto fail = [report, watcher, watched] {
            Failed call;
            std::swap(call, *report); // once at most
            // Told from the event loop: the caller may open a box, which must not run inside the
            // process's own signal.
            if (call)
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [call, watcher, watched] {
                        if (!watched || watcher)
                            call();
                    },
                    Qt::QueuedConnection);
        };
        auto* deadline = new QTimer(process);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, process, [process, report] {
            *report = nullptr;
            process->kill(); // the shell only
        });
        QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                         [process, fail](int code, QProcess::ExitStatus status) {
                             if (status == QProcess::NormalExit && code != 0)
                                 fail();
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            fail();
            process->deleteLater();
        });
        process->start();
        deadline->start(watchMs.load());
        return true;
    }
};

} // namespace

DesktopOpener& DesktopOpener::Current()
{
    static CommandOpener system;
    return Pick(system);
}

QStringList DesktopOpener::Command()
{
    const QString configured = qEnvironmentVariable("NORVANE_DESKTOP_OPENER").trimmed();
    return configured.isEmpty() ? QStringList{QStringLiteral("xdg-open")} : QProcess::splitCommand(configured);
}

void DesktopOpener::SetWatchTime(int ms)
{
    watchMs = ms;
}
