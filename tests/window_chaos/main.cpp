#include "ChaosOptions.h"
#include "ChaosRun.h"
#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramTestSetup.h"
#include "ServiceActions.h"
#include "SessionFixture.h"

#include "api/Norvaneapi.h"
#include "common/foundation/GlobalConfig.h"
#include "platform/DesktopOpener.h"

#include <QApplication>
#include <QUrl>

#include <cstdio>

namespace {

// Links the run opens go nowhere: no browser or file manager starts on the machine.
class LinkSink : public DesktopOpener
{
public:
    LinkSink() { DesktopOpener::Replace(this); }
    ~LinkSink() override { DesktopOpener::Replace(nullptr); }
    bool Open(const QUrl& url, QObject*, Failed) override
    {
        std::fprintf(stdout, "opened %s\n", qPrintable(url.toString()));
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    PointProgramAtLoopbackService();
    QApplication app(argc, argv);
    const ChaosOptions options = ChaosOptions::Read(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(
            stderr,
            "window_chaos: %s\nusage: tst_window_chaos [--steps N] [--seed S|clock] [--minutes M] [--stall-ms MS]\n",
            qPrintable(options.error));
        return 2;
    }
    ConfigureProgramForTests();
    // The installation's settings, which the program reads before its first sign-in window shows.
    CreateGlobalConfig();
    LinkSink links;
    Norvaneapi::SetRequestTimeouts(ChaosRequestTimeoutMs, ChaosRequestTimeoutMs * 4);
    int faults = 0;
    {
        ProgramRun program(Service(), Idle());
        if (!program.Start())
            return 1;
        program.LeaveBoxesToTests();
        ChaosRun run(options, Service());
        faults = run.Exec();
    }
    // A late answer the run planted may still hold one of the service's threads: it ends here, not
    // in the middle of the program's exit.
    Service().service().clearFaults();
    Service().service().stop();
    return faults == 0 ? 0 : 1;
}
