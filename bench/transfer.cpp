// MD5 of files beside QCryptographicHash over the same bytes in memory, and HttpTransfer downloads
// beside a bare QNetworkAccessManager read of the same body, served by the loopback service in a
// child process; and the peak memory growth of one 512 MiB download.
#include "LoopbackService.h"
#include "RateReporter.h"
#include "ResidentMemory.h"
#include "ServingChild.h"
#include "common/foundation/FileHashMaker.h"
#include "common/foundation/HttpTransfer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>

namespace {
// Runs as two processes: a child serves generated bodies over loopback while the parent hashes,
// downloads and reports. Serving from the child keeps the server's copies of the bodies out of the
// parent's memory. Measure starts the child, publishes its address through g_bench, measures the
// 512 MiB download, runs the benchmarks and stops the child. The benchmarks reach the server and
// the temporary folder only through g_bench, so it has to be set before they run.
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kHugeBytes = 512 * kMiB;
constexpr int kRssSampleMs = 20;

QByteArray Pattern(qint64 size)
{
    // Left uninitialised because the loop below writes every byte.
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 131 + (i >> 13));
    return bytes;
}

struct Bench
{
    QTemporaryDir dir;
    QUrl serverUrl; // base of the child's /blob/<bytes> route
    QProcess server;
};
// Points at the local in Measure, so it is valid only while that function runs; the serving child
// leaves it null.
Bench* g_bench = nullptr;

// The number in the path is the size of the body: 64 MiB is asked for as /blob/67108864.
QString BlobUrl(qint64 bytes)
{
    return g_bench->serverUrl.toString() + QStringLiteral("/blob/%1").arg(bytes);
}

void Md5InMemory(benchmark::State& state)
{
    const QByteArray bytes = Pattern(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Md5OfFile(benchmark::State& state)
{
    const QString path = g_bench->dir.filePath(QStringLiteral("hash.bin"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(Pattern(state.range(0)));
    // Closing flushes what QFile still buffers, so the hash reads the whole file. It is written
    // once, before the timed loop.
    file.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(FileHashMaker::GetFileMd5(path));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void ReadWithBareManager(benchmark::State& state)
{
    // One manager for all passes, so that a connection kept alive can be used again.
    QNetworkAccessManager manager;
    const QUrl url(BlobUrl(state.range(0)));
    for (auto _ : state) {
        QEventLoop loop;
        QNetworkReply* reply = manager.get(QNetworkRequest(url));
        // Drains the body as it arrives, so that it does not pile up in the reply.
        QObject::connect(reply, &QNetworkReply::readyRead, [reply] { benchmark::DoNotOptimize(reply->readAll()); });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() != QNetworkReply::NoError)
            state.SkipWithError("download failed");
        // Carried out by the event loop of the next pass. The last reply is a child of the manager
        // and goes with it.
        reply->deleteLater();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void DownloadWithHttpTransfer(benchmark::State& state)
{
    HttpTransfer transfer;
    const QString url = BlobUrl(state.range(0));
    for (auto _ : state) {
        if (!transfer.Download(url, g_bench->dir.path(), QStringLiteral("download.bin"), nullptr))
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Wall-clock time, since a download mostly waits: processor time would leave the waiting out and
// overstate the rate.
BENCHMARK(Md5InMemory)->Arg(64 * kMiB)->UseRealTime();
BENCHMARK(Md5OfFile)->Arg(64 * kMiB)->UseRealTime();
BENCHMARK(ReadWithBareManager)->Arg(64 * kMiB)->UseRealTime();
BENCHMARK(DownloadWithHttpTransfer)->Arg(64 * kMiB)->UseRealTime();

class RatioReporter : public RateReporter
{
public:
    void PrintRatio(const char* what, const std::string& ours, const std::string& baseline) const
    {
        // A run left out by a benchmark filter has no rate, so its line is dropped.
        if (!has(ours, baseline))
            return;
        // These are rates, not times, so above 1 means ours is the faster: 400 against 500 MiB/s
        // gives 0.80.
        std::printf("%-44s %8.1f MiB/s vs %8.1f MiB/s  ratio %.2f\n", what, rate(ours) / kMiB, rate(baseline) / kMiB,
                    rate(ours) / rate(baseline));
    }
};

void ReportHugeDownloadMemory()
{
    HttpTransfer transfer;
    const qint64 before = ResidentBytes();
    // Starting from the first figure keeps the growth from going below zero, even when no sample
    // is taken.
    qint64 peak = before;
    int samples = 0;
    QTimer sampler;
    // The timer fires only while an event loop runs in this thread during the download. The sample
    // count is printed so that a reader can tell how closely the peak was followed.
    QObject::connect(&sampler, &QTimer::timeout, [&peak, &samples] {
        peak = qMax(peak, ResidentBytes());
        ++samples;
    });
    sampler.start(kRssSampleMs);
    const bool ok = transfer.Download(BlobUrl(kHugeBytes), g_bench->dir.path(), QStringLiteral("huge.bin"), nullptr);
    sampler.stop();
    // Read back from the disk, so the line shows what was really written beside what Download
    // returned. A growth of 16 MiB would print as 0.031 of the body.
    const qint64 written = QFile(g_bench->dir.filePath(QStringLiteral("huge.bin"))).size();
    std::printf("512 MiB download: %s, %lld bytes written; resident memory %.1f MiB before, grew %.1f MiB at most "
                "over %d samples (%.3f of the body)\n",
                ok ? "complete" : "FAILED", written, before / double(kMiB), (peak - before) / double(kMiB), samples,
                double(peak - before) / double(kHugeBytes));
    // Frees half a gibibyte of the temporary folder before the benchmarks write to it.
    QFile::remove(g_bench->dir.filePath(QStringLiteral("huge.bin")));
}

// The child: serves /blob/<bytes> on the file role until its input closes.
int Serve()
{
    LoopbackService service;
    QMap<qint64, QByteArray> blobs;
    QMutex blobsMutex;
    service.route(ServiceRole::File, "GET", "^/blob/(\\d+)$",
                  [&](const RecordedRequest&, const QStringList& captures, ServiceReply& reply) {
                      const qint64 size = captures.value(0).toLongLong();
                      // Held over the check, the making and the reading, so that requests for the
                      // same size at once make it only once. The first request for a size waits
                      // while its body is generated.
                      QMutexLocker lock(&blobsMutex);
                      if (!blobs.contains(size))
                          blobs.insert(size, Pattern(size));
                      // QByteArray shares its data, so the reply does not copy the body.
                      reply.body = blobs.value(size);
                      reply.contentType = "application/octet-stream";
                  });
    // The callback supplies the base address that the parent receives from StartServingChild and
    // puts before /blob/.
    return ServeUntilParentCloses(
        service, [](const LoopbackService& s) { return s.url(ServiceRole::File, QString()).toString().toStdString(); });
}
// The parent: measures against the child's service.
int Measure(int& argc, char** argv)
{
    Bench bench;
    g_bench = &bench;
    const QByteArray url = StartServingChild(bench.server, 10000);
    // With no address there is nothing to measure against, so the run ends before any figure is
    // printed.
    if (url.isEmpty())
        return 1;
    bench.serverUrl = QUrl(QString::fromUtf8(url));

    benchmark::Initialize(&argc, argv);
    ReportHugeDownloadMemory(); // first, before the other runs have grown the heap
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("MD5 of a file / in-memory QCryptographicHash", "Md5OfFile", "Md5InMemory");
    reporter.PrintRatio("HttpTransfer download / bare manager read", "DownloadWithHttpTransfer", "ReadWithBareManager");

    StopServingChild(bench.server);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // One program plays both parts: Serve is the child's body and Measure the parent's.
    return RunWithServingChild(argc, argv, Serve, Measure);
}
