// Uploads of a 200 MB file through post_files beside a bare QNetworkAccessManager multipart post of
// the same file, to the loopback service in a child process; and the resident memory growth of one
// upload, which streams the file from disk.
#include "ApiTestSupport.h"
#include "LoopbackService.h"
#include "Norvaneapi.h"
#include "RateReporter.h"
#include "ResidentMemory.h"
#include "ServingChild.h"
#include "UploadService.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kFileBytes = 200 * 1000 * 1000;
constexpr int kWaitMs = 600000;
constexpr int kRssSampleMs = 20;

struct Bench
{
    QTemporaryDir dir;
    QString file;
    QProcess server;
    quint16 port = 0;
};
Bench* g_bench = nullptr;

struct Done
{
    bool finished = false;
    int code = -1;
};

void OnProgress(void*, QString, qint64, qint64, bool*) {}

void OnUploaded(void* context, post_files_Ret* ret)
{
    auto* done = static_cast<Done*>(context);
    done->code = ret->code;
    done->finished = true;
}

bool UploadOnce(Norvaneapi& api)
{
    post_files_Arg arg;
    arg.team = 10;
    arg.stash = 1;
    arg.path = g_bench->file;
    Done done;
    if (!api.post_files(arg, nullptr, reinterpret_cast<void*>(&OnProgress), &done,
                        reinterpret_cast<void*>(&OnUploaded)))
        return false;
    return WaitUntil([&done] { return done.finished; }, kWaitMs) && done.code == 0;
}

void UploadWithPostFiles(benchmark::State& state)
{
    Norvaneapi api;
    for (auto _ : state)
        if (!UploadOnce(api))
            state.SkipWithError("upload failed");
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

// The same form, headers and file through a bare manager.
void PostWithBareManager(benchmark::State& state)
{
    QNetworkAccessManager manager;
    for (auto _ : state)
        if (!PostFormWithBareManager(manager, QStringLiteral("/v1/files/10?stash=1"), g_bench->file, kWaitMs))
            state.SkipWithError("post failed");
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

BENCHMARK(PostWithBareManager)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UploadWithPostFiles)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Sampled while one upload runs; the goal is well under 20 MB for a 200 MB file.
void ReportUploadMemory()
{
    Norvaneapi api;
    ResidentGrowth memory(kRssSampleMs);
    const bool ok = UploadOnce(api);
    memory.stop();
    std::printf("200 MB upload: %s; resident memory %.1f MiB before, grew %.1f MiB at most\n",
                ok ? "complete" : "FAILED", memory.before() / double(kMiB), memory.growth() / double(kMiB));
}

// The parent: measures against the child's service.
int Measure(int& argc, char** argv)
{
    Bench bench;
    g_bench = &bench;
    bench.file = bench.dir.filePath(QStringLiteral("big.bin"));
    if (!WritePatternFile(bench.file, kFileBytes)) {
        std::fprintf(stderr, "cannot write the upload file\n");
        return 1;
    }
    const QByteArray port = StartServingChild(bench.server, 10000);
    if (port.isEmpty())
        return 1;
    bench.port = quint16(port.toUInt());
    PointLibraryAtChild(bench.port);

    benchmark::Initialize(&argc, argv);
    ReportUploadMemory(); // first, before the other runs have grown the heap
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("post_files upload / bare manager post", "UploadWithPostFiles", "PostWithBareManager");

    StopServingChild(bench.server);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithServingChild(argc, argv, ServeSignedInDemo, Measure);
}
