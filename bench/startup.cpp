// Time from starting the program to its sign-in window on the screen, and its resident memory at that
// point, beside a program of Qt Widgets alone showing an empty QWidget (startup_plain_widget), run as
// Qt starts it and again without the OpenGL driver, as the client runs. Each
// sample is a fresh process (the baseline, or this program run again as the client) against the loopback service's demo
// data, on a private Xvfb server as on a desktop (offscreen when Xvfb is not installed). The summary
// lines give each mode's median start.
#include "ClientChild.h"
#include "LoopbackService.h"
#include "PrivateXvfb.h"
#include "ShownReport.h"
#include "app/LKSUpdater.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/ProgramStartup.h"
#include "platform/FontCatalogueWarmUp.h"
#include "routes/ServiceRoutes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

const char* const kChildMode = "--child=";

int RunChild(const char* mode, int argc, char** argv)
{
    const FontCatalogueWarmUp fonts;
    PrepareClientProcess();
    QApplication app(argc, argv);
    AvailableTray tray;
    SystemTray::Replace(&tray);
    // "work": without the updater's fixed wait before its check, to see the cost of the steps alone.
    if (std::strcmp(mode, "work") == 0)
        LKSUpdater::delays.firstCheckMs = 0;
    ProgramStartup startup;
    if (startup.Start() != ProgramStartup::kContinue)
        return 1;
    ReportWhenShown(MainWindow::GetInstance()->GetLoginDlg());
    return startup.Finish(0);
}

struct Sample
{
    double seconds = 0;
    long rssKiB = 0;
};

// Every sample of each mode: a loaded machine makes some starts several times slower, so the
// figures are medians, which such a start does not move.
std::map<std::string, std::vector<Sample>> samples;

template<class T>
T MedianOf(std::vector<T> values)
{
    if (values.empty())
        return T();
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

Sample Median(const char* mode)
{
    std::vector<double> seconds;
    std::vector<long> rss;
    for (const Sample& sample : samples[mode]) {
        seconds.push_back(sample.seconds);
        rss.push_back(sample.rssKiB);
    }
    return {MedianOf(seconds), MedianOf(rss)};
}
QString selfPath;
QProcessEnvironment childEnvironment;

bool RunOnce(const char* mode, Sample& sample)
{
    QProcess child;
    QProcessEnvironment environment = childEnvironment;
    // The client keeps Qt from loading the OpenGL driver; the same plain program without it shows
    // what is left of the client's own cost.
    if (std::strcmp(mode, "bare_no_gl") == 0)
        environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    child.setProcessEnvironment(environment);
    // What a child has to say on its way to the window shows with the figures.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    if (std::strncmp(mode, "bare", 4) == 0)
        child.start(QStringLiteral(NORVANE_PLAIN_WIDGET_PROGRAM), QStringList());
    else
        child.start(selfPath, {QLatin1String(kChildMode) + QLatin1String(mode)});
    if (!child.waitForStarted() || !child.waitForReadyRead(30000))
        return false;
    sample.seconds = clock.nsecsElapsed() / 1e9;
    const QByteArray line = child.readLine().trimmed();
    sample.rssKiB = line.startsWith("rss ") ? line.mid(4).toLong() : -1;
    child.waitForFinished(10000);
    return sample.rssKiB > 0;
}

void BM_Start(benchmark::State& state, const char* mode)
{
    for (auto _ : state) {
        Sample sample;
        if (!RunOnce(mode, sample)) {
            state.SkipWithError("the child did not report");
            return;
        }
        state.SetIterationTime(sample.seconds);
        samples[mode].push_back(sample);
    }
    state.counters["rss_KiB"] = double(Median(mode).rssKiB);
}

} // namespace

BENCHMARK_CAPTURE(BM_Start, bare_qwidget, "bare")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_Start, bare_qwidget_without_gl, "bare_no_gl")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_Start, norvane_sign_in, "program")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_Start, norvane_sign_in_without_wait, "work")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kChildMode, std::strlen(kChildMode)) == 0)
            return RunChild(argv[i] + std::strlen(kChildMode), argc, argv);
    }
    QCoreApplication app(argc, argv);
    selfPath = QCoreApplication::applicationFilePath();
    LoopbackService service;
    if (!service.loadDemoData(LoopbackService::defaultDemoData()))
        return 2;
    RegisterServiceRoutes(service);
    if (!service.start())
        return 2;
    QTemporaryDir home;
    childEnvironment = QProcessEnvironment::systemEnvironment();
    PrivateXvfb xvfb;
    xvfb.Apply(childEnvironment);
    childEnvironment.insert(QStringLiteral("HOME"), home.path());
    childEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    childEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    // A desktop session's runtime folder (the single-instance lock and socket) is in memory, while
    // the temporary folder may be on a disk that takes a sync of the lock file ten times as long.
    const QString memoryFolder = QStringLiteral("/dev/shm");
    QTemporaryDir runtime(QDir(memoryFolder).exists() ? memoryFolder + QStringLiteral("/bench_startup-XXXXXX")
                                                      : home.filePath(QStringLiteral("runtime-XXXXXX")));
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    childEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    childEnvironment.insert(QStringLiteral("NORVANE_CA_FILE"), LoopbackService::caFile());
    childEnvironment.insert(QStringLiteral("NORVANE_VERSION_INFO_URL"),
                            service.url(ServiceRole::Auth, QStringLiteral("/app/VersionInfo.dat")).toString());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    service.stop();

    std::printf("children shown %s\n",
                xvfb.IsRunning() ? qPrintable(QStringLiteral("on Xvfb ") + xvfb.Display()) : "offscreen");
    // The client keeps Qt from loading the OpenGL driver: the bare program without it is the
    // headline baseline, the one with it follows.
    for (const char* baseline : {"bare_no_gl", "bare"}) {
        const Sample bare = Median(baseline);
        for (const char* mode : {"program", "work"}) {
            const Sample s = Median(mode);
            std::printf("%-8s median start %.1f ms (%.2fx the %s QWidget's %.1f ms), RSS %ld KiB (%.2fx its %ld KiB)\n",
                        mode, s.seconds * 1e3, s.seconds / bare.seconds, baseline, bare.seconds * 1e3, s.rssKiB,
                        double(s.rssKiB) / bare.rssKiB, bare.rssKiB);
        }
    }
    return 0;
}
