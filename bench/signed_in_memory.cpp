// The resident memory of the program signed in and idle, with the demo data alone and with the demo
// member in one more team of 1,000 to 30,000 generated members, and what each member adds to it.
// Each sample is a fresh process of this program run as the client: it starts as the program does,
// signs in through its sign-in window, waits until every team's directory is in and then stays idle
// a while before it reports. A 1 ms ticker in the client measures the longest pass of its event
// loop from the arrival of the team list (the directory requests go out) until the report: what a
// person would feel as the window stalling while the directory comes in. The loopback service
// runs in this process, the clients on a private Xvfb server as on a desktop (off screen when Xvfb is not installed).
#include "ClientChild.h"
#include "LoopbackService.h"
#include "PrivateXvfb.h"
#include "ResidentMemory.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "app/ProgramStartup.h"
#include "common/session/TeamPool.h"
#include "routes/DirectoryState.h"
#include "routes/ServiceRoutes.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

const char* const kChildMode = "--child";
// How long the client stays idle once its directory is in: the directory tree is built in slices
// and the parsed replies are handed back to the system after they are applied.
constexpr int kIdleMs = 5000;
constexpr int kChildTimeoutMs = 120000;

// Types the demo account into the sign-in window once it shows, as a person would, closes any box
// that stands in the way (another client holding the direct-transfer port), and reports the
// resident memory after the directory is in and the program has been idle for a while.
class IdleReporter : public QObject
{
public:
    IdleReporter()
    {
        connect(&poll_, &QTimer::timeout, this, [this] { Step(); });
        poll_.start(20);
        ticker_.setTimerType(Qt::PreciseTimer);
        connect(&ticker_, &QTimer::timeout, this, [this] {
            if (sinceTick_.isValid())
                longestPassNs_ = qMax(longestPassNs_, sinceTick_.nsecsElapsed());
            sinceTick_.start();
        });
    }

private:
    void Step()
    {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
        MainWindow* main = MainWindow::GetInstance();
        if (!signIn_.isValid()) {
            LoginDlg* login = main->GetLoginDlg();
            if (!login || !login->isVisible())
                return;
            auto* id = login->findChild<QLineEdit*>(QStringLiteral("emailEdit_"));
            auto* password = login->findChild<QLineEdit*>(QStringLiteral("passwordEdit_"));
            if (!id || !password || !password->isVisible())
                return;
            QTest::keyClicks(id, QStringLiteral("demo"));
            QTest::keyClicks(password, QStringLiteral("demo"));
            QTest::keyClick(password, Qt::Key_Return);
            signIn_.start();
            return;
        }
        TeamPool* pool = TeamPool::GetInstance();
        if (!ticker_.isActive() && main->IsSessionStarted() && pool->HasTeams()) {
            sinceTick_.start();
            ticker_.start(1);
        }
        if (!loaded_.isValid()) {
            if (main->IsSessionStarted() && pool->HasTeams() && pool->IsAllTeamsLoaded()) {
                loaded_.start();
                std::printf("loaded %lld\n", static_cast<long long>(signIn_.elapsed()));
            }
            return;
        }
        if (loaded_.elapsed() < kIdleMs)
            return;
        std::printf("stall %lld\n", static_cast<long long>(longestPassNs_ / 1000));
        std::printf("rss %lld\n", static_cast<long long>(ResidentBytes() / 1024));
        std::fflush(stdout);
        // Tearing the session down is no part of the figure.
        std::_Exit(0);
    }

    QTimer poll_;
    QElapsedTimer signIn_; // from the press of Return
    QElapsedTimer loaded_;
    QTimer ticker_;
    QElapsedTimer sinceTick_;
    qint64 longestPassNs_ = 0;
};

int RunChild(int argc, char** argv)
{
    PrepareClientProcess();
    QApplication app(argc, argv);
    AvailableTray tray;
    SystemTray::Replace(&tray);
    ProgramStartup startup;
    if (startup.Start() != ProgramStartup::kContinue)
        return 1;
    IdleReporter reporter;
    return startup.Finish(QApplication::exec());
}

struct Sample
{
    double loadSeconds = 0; // from signing in to the directory in
    long rssKiB = 0;
    double stallMs = 0; // the longest pass of the client's event loop
};

struct Totals
{
    double rssKiB = 0;
    double stallMs = 0;
    int count = 0;
    double Mean() const { return count ? rssKiB / count : 0; }
    double MeanStall() const { return count ? stallMs / count : 0; }
};
std::map<int, Totals> totals; // by generated members, 0 for the demo data alone

QString selfPath;
PrivateXvfb* xvfb = nullptr;

QProcessEnvironment ChildEnvironment(const LoopbackService& service, const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    xvfb->Apply(env);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    const std::pair<const char*, ServiceRole> hosts[] = {{"NORVANE_AUTH_HOST", ServiceRole::Auth},
                                                         {"NORVANE_DISPATCHER_HOST", ServiceRole::Dispatcher},
                                                         {"NORVANE_EDGE_HOST", ServiceRole::Edge},
                                                         {"NORVANE_EVENT_HOST", ServiceRole::Event},
                                                         {"NORVANE_FILE_HOST", ServiceRole::File}};
    for (const auto& [variable, role] : hosts)
        env.insert(QLatin1String(variable), LoopbackService::host(role));
    env.insert(QStringLiteral("NORVANE_SERVICE_PORT"), QString::number(service.port()));
    env.insert(QStringLiteral("NORVANE_CA_FILE"), LoopbackService::caFile());
    env.insert(QStringLiteral("NORVANE_VERSION_INFO_URL"),
               service.url(ServiceRole::Auth, QStringLiteral("/app/VersionInfo.dat")).toString());
    return env;
}

bool RunOnce(const LoopbackService& service, Sample& sample)
{
    QTemporaryDir home;
    QProcess child;
    child.setProcessEnvironment(ChildEnvironment(service, home));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(selfPath, {QLatin1String(kChildMode)});
    if (!child.waitForStarted())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kChildTimeoutMs && child.state() == QProcess::Running) {
        if (!child.canReadLine() && !child.waitForReadyRead(1000))
            continue;
        const QByteArray line = child.readLine().trimmed();
        if (line.startsWith("loaded "))
            sample.loadSeconds = line.mid(7).toDouble() / 1e3;
        else if (line.startsWith("stall "))
            sample.stallMs = line.mid(6).toDouble() / 1e3;
        else if (line.startsWith("rss "))
            sample.rssKiB = line.mid(4).toLong();
        if (sample.rssKiB > 0)
            break;
    }
    if (child.state() == QProcess::Running) {
        child.kill();
        child.waitForFinished();
    }
    return sample.rssKiB > 0;
}

void BM_SignedInIdle(benchmark::State& state)
{
    const int members = int(state.range(0));
    LoopbackService service;
    if (!service.loadDemoData(LoopbackService::defaultDemoData()) ||
        !service.mergeDemoData(LoopbackService::demoFeedData())) {
        state.SkipWithError("cannot read the demo data");
        return;
    }
    if (members > 0) {
        QMutexLocker lock(&service.stateMutex());
        AddGeneratedTeam(service.state(), kGeneratedTeam, members, kDemoMember);
    }
    RegisterServiceRoutes(service);
    if (!service.start()) {
        state.SkipWithError("the service did not start");
        return;
    }
    for (auto _ : state) {
        Sample sample;
        if (!RunOnce(service, sample)) {
            state.SkipWithError("the client did not report");
            return;
        }
        state.SetIterationTime(sample.loadSeconds);
        totals[members].rssKiB += sample.rssKiB;
        totals[members].stallMs += sample.stallMs;
        ++totals[members].count;
    }
    state.counters["rss_KiB"] = totals[members].Mean();
    state.counters["longest_pass_ms"] = totals[members].MeanStall();
    service.stop();
}
// The time of each sample runs from signing in to the directory in; the figure is the memory.
BENCHMARK(BM_SignedInIdle)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kChildMode) == 0)
            return RunChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    selfPath = QCoreApplication::applicationFilePath();
    PrivateXvfb server;
    xvfb = &server;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("clients shown %s\n",
                server.IsRunning() ? qPrintable(QStringLiteral("on Xvfb ") + server.Display()) : "offscreen");
    const double demo = totals[0].Mean();
    for (const auto& [members, total] : totals) {
        if (members == 0 || demo <= 0)
            continue;
        const double rss = total.Mean();
        std::printf("signed in, idle, %d more members: RSS %.1f MiB (%.2fx the demo data's %.1f MiB), "
                    "%.2f KiB per member\n",
                    members, rss / 1024, rss / demo, demo / 1024, (rss - demo) / members);
    }
    // The goal is no pass over 16 ms: one frame.
    for (const auto& [members, total] : totals) {
        if (members == 0 || demo <= 0)
            continue;
        std::printf("signed in, %d more members: longest GUI-thread pass %.1f ms from the team list to idle "
                    "(the demo data's %.1f ms; goal 16 ms)\n",
                    members, total.MeanStall(), totals[0].MeanStall());
    }
    return 0;
}
