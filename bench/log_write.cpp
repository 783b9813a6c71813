// Lines per second of WriteLog (which opens, appends and closes the file for every line) beside a
// buffered fwrite of the same lines, with 1 and 4 threads.
#include "common/foundation/Log.h"
#include "common/foundation/Logger.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Both benchmarks format this text behind a counter, so they write the same messages and differ
// only in how a line reaches the file.
const char Payload[] = "member 1234567 opened room 89 with 12 unread messages";

void BM_WriteLog(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        WriteLog(1, QStringLiteral("Bench::WriteLog"), "%d %s", ++i, Payload);
    state.SetItemsProcessed(state.iterations());
}

// Shared by all threads of a run. Thread 0 opens it before the timed loop and closes it after; the
// library holds threads at the loop's start and end until all have arrived, so none writes too
// early or too late.
FILE* baselineFile = nullptr;

void BM_BufferedFwrite(benchmark::State& state)
{
    if (state.thread_index() == 0)
        baselineFile =
            std::fopen(QFile::encodeName(Logger::FilePath() + QStringLiteral(".baseline")).constData(), "wb");
    int i = 0;
    for (auto _ : state) {
        const QString message = QString::asprintf("%d %s", ++i, Payload);
        // The message is joined with + after arg() has run, so a percent sign in it is not taken
        // for a place marker.
        const QByteArray line = (QStringLiteral("%1 %2 :").arg(LogLinePrefix(), QStringLiteral("Bench::WriteLog")) +
                                 QLatin1Char(' ') + message)
                                    .toUtf8() +
                                "\r\n";
        std::fwrite(line.constData(), 1, size_t(line.size()), baselineFile);
    }
    // Counted per thread; the library sums the threads' items before it works out the rate.
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        std::fclose(baselineFile);
        baselineFile = nullptr;
    }
}

// Wall time counts the waiting on locks and files, which CPU time would miss. These calls also
// shape the run names, such as BM_WriteLog/real_time/threads:4, which main looks up.
BENCHMARK(BM_WriteLog)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_BufferedFwrite)->Threads(1)->Threads(4)->UseRealTime();

// Keeps each run's lines per second so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> linesPerSecond;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // The library adds this counter for runs that called SetItemsProcessed; a run without
            // it leaves no entry.
            const auto it = run.counters.find("items_per_second");
            if (it != run.counters.end())
                linesPerSecond[run.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    // Set before the application object and the first log line, so that paths taken from these
    // variables fall in the temporary folder, which goes when main returns.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(runtime.path()));
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("PALVEX"));
    SetLogTraceLevel(1);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* threads : {"threads:1", "threads:4"}) {
        const std::string suffix = std::string("/real_time/") + threads;
        // A run left out by a filter reads as 0 here, and a baseline of 0 skips the ratio. With
        // 50,000 against 1,000,000 lines/s it prints 0.050.
        const double log = reporter.linesPerSecond["BM_WriteLog" + suffix];
        const double baseline = reporter.linesPerSecond["BM_BufferedFwrite" + suffix];
        if (baseline > 0)
            std::printf("WriteLog %s: %.0f lines/s, buffered fwrite %.0f lines/s, ratio %.3f\n", threads, log, baseline,
                        log / baseline);
    }
    benchmark::Shutdown();
    return 0;
}
