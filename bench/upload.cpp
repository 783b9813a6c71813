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
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>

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

// Runs the event loop until done holds or the wait ends. QTest::qWaitFor sleeps 10 ms between its
// passes, which held a streamed upload to about 1.5 MB/s.
bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    QTimer deadline;
    deadline.start(kWaitMs);
    QEventLoop loop;
    while (!done() && clock.elapsed() < kWaitMs)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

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
    return WaitUntil([&done] { return done.finished; }) && done.code == 0;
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
    QNetworkRequest request(QUrl(QStringLiteral("https://%1:%2/v1/files/10?stash=1")
                                     .arg(LoopbackService::host(ServiceRole::File))
                                     .arg(g_bench->port)));
    request.setRawHeader("Authorization", "Bearer tok");
    for (auto _ : state) {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        auto* file = new QFile(g_bench->file, form);
        file->open(QIODevice::ReadOnly);
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"files[]\"; filename=\"big.bin\"");
        part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        part.setBodyDevice(file);
        form->append(part);
        QNetworkReply* reply = manager.post(request, form);
        form->setParent(reply);
        if (!WaitUntil([reply] { return reply->isFinished(); }) || reply->error())
            state.SkipWithError("post failed");
        delete reply;
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

BENCHMARK(PostWithBareManager)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UploadWithPostFiles)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

class RatioReporter : public RateReporter
{
public:
    void PrintRatio() const
    {
        const char* ours = "UploadWithPostFiles";
        const char* baseline = "PostWithBareManager";
        if (!has(ours, baseline))
            return;
        std::printf("post_files upload / bare manager post     %8.1f MB/s vs %8.1f MB/s  ratio %.2f\n",
                    rate(ours) / 1e6, rate(baseline) / 1e6, rate(ours) / rate(baseline));
    }
};

// Sampled while one upload runs; the goal is well under 20 MB for a 200 MB file.
void ReportUploadMemory()
{
    Norvaneapi api;
    const qint64 before = ResidentBytes();
    qint64 peak = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = qMax(peak, ResidentBytes()); });
    sampler.start(kRssSampleMs);
    const bool ok = UploadOnce(api);
    sampler.stop();
    std::printf("200 MB upload: %s; resident memory %.1f MiB before, grew %.1f MiB at most\n",
                ok ? "complete" : "FAILED", before / double(kMiB), (peak - before) / double(kMiB));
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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();

    StopServingChild(bench.server);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithServingChild(argc, argv, ServeSignedInDemo, Measure);
}
