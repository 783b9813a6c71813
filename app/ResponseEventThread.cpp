#include "ResponseEventThread.h"

#include "MainWindow.h"

#include "api/Norvaneapi.h"
#include "common/Log.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {
constexpr int ExitCheckStepMs = 50;
}

void ResponseEventThread::exit(int returnCode)
{
    WriteLog(1, QStringLiteral("ResponseEventThread::exit"), "[returnCode:%d]", returnCode);
    exit_ = true;
}

void ResponseEventThread::run()
{
    Norvaneapi api;
    while (!exit_) {
        get_events_Arg arg;
        arg.ip = MainWindow::GetLocalIp();
        get_events_Ret ret;
        // A failed poll is not repeated at once: the service is given the idle time to recover.
        if (!api.get_events(arg, ret))
            PauseUnlessExiting(std::max(1, Norvaneapi::GetEventIdleTime()));
    }
}

void ResponseEventThread::PauseUnlessExiting(int seconds)
{
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    while (!exit_ && !deadline.hasExpired())
        msleep(ExitCheckStepMs);
}
