#include "IpcTestSupport.h"

#include "common/foundation/IpcClient.h"
#include "common/foundation/IpcMemory.h"
#include "common/foundation/IpcServer.h"
#include "common/foundation/ProcessManager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QUuid>

#include <cstdio>

namespace {
constexpr int kChildLifetimeMs = 20000;

void Say(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// Listens under the name, says "listening", then prints the first command and ends.
int ListenOnce(const QString& name)
{
    IpcServer server;
    if (!server.Listen(name))
        return 1;
    QObject::connect(&server, &IpcServer::sig_OnCommand, [](int command) {
        Say(QByteArray::number(command));
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(kChildLifetimeMs, [] { QCoreApplication::exit(2); });
    Say("listening");
    return QCoreApplication::exec();
}

int Register(const QStringList& args)
{
    ProcessManager manager;
    manager.Start();
    ProcessRecord record;
    record.key = args.value(1);
    record.status = args.value(2).toInt();
    record.profile = args.value(3);
    record.news = args.value(4).toUInt();
    return manager.Register(record) ? 0 : 1;
}
} // namespace

int RunChildVerb(const QStringList& args)
{
    const QString verb = args.value(0);
    if (verb == QLatin1String("child-send"))
        return IpcClient().SendCommandNumber(args.value(1), args.value(2).toInt()) ? 0 : 1;
    if (verb == QLatin1String("child-listen"))
        return ListenOnce(args.value(1));
    if (verb == QLatin1String("child-register"))
        return Register(args);
    IpcMemory memory;
    memory.SetKey(args.value(1));
    if (verb == QLatin1String("child-mem-write"))
        return memory.Write(QByteArray::fromHex(args.value(2).toLatin1())) ? 0 : 1;
    if (verb == QLatin1String("child-mem-read")) {
        QByteArray data;
        const bool ok = memory.Read(data);
        Say(data.toHex());
        return ok ? 0 : 1;
    }
    return 3;
}

QByteArray RunChild(const QStringList& args, int* code)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(kChildLifetimeMs)) {
        child.kill();
        child.waitForFinished();
        *code = -1;
        return QByteArray();
    }
    *code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return child.readAllStandardOutput().trimmed();
}

QString UniqueName(const QString& stem)
{
    return stem + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
}
