// Uploads of a 200 MB file through post_files beside a bare QNetworkAccessManager multipart post of
// the same file, to the loopback service in a child process; and the resident memory growth of one
// upload, which streams the file from disk.
#include "LoopbackService.h"
#include "Norvaneapi.h"
#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonObject>
#include <QMutexLocker>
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

bool WriteFile(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(int(kMiB), Qt::Uninitialized);
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char(i * 131 + (i >> 9));
    for (qint64 left = size; left > 0; left -= chunk.size())
        if (file.write(chunk.constData(), qMin<qint64>(left, chunk.size())) < 0)
            return false;
    return true;
}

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

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end())
                rates_[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = it->second;
        }
    }
    void PrintRatio() const
    {
        const char* ours = "UploadWithPostFiles";
        const char* baseline = "PostWithBareManager";
        if (!rates_.count(ours) || !rates_.count(baseline))
            return;
        std::printf("post_files upload / bare manager post     %8.1f MB/s vs %8.1f MB/s  ratio %.2f\n",
                    rates_.at(ours) / 1e6, rates_.at(baseline) / 1e6, rates_.at(ours) / rates_.at(baseline));
    }

private:
    std::map<std::string, double> rates_;
};

qint64 ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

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

// The child: the loopback service with every route, the demo member signed in as "tok".
int Serve()
{
    LoopbackService service;
    if (!service.loadDemoData(LoopbackService::defaultDemoData()))
        return 1;
    {
        QMutexLocker lock(&service.stateMutex());
        ServiceTokens::insertAccessToken(service.state(), QStringLiteral("tok"), 1001);
    }
    RegisterServiceRoutes(service);
    if (!service.start())
        return 1;
    std::cout << service.port() << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

server_info Role(ServiceRole role)
{
    server_info info;
    info.host = LoopbackService::host(role);
    info.scheme = 2;
    return info;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--serve")
        return Serve();

    QCoreApplication app(argc, argv);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    QSslConfiguration::setDefaultConfiguration(ssl);

    Bench bench;
    g_bench = &bench;
    bench.file = bench.dir.filePath(QStringLiteral("big.bin"));
    if (!WriteFile(bench.file, kFileBytes)) {
        std::fprintf(stderr, "cannot write the upload file\n");
        return 1;
    }
    bench.server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bench.server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!bench.server.waitForReadyRead(10000)) {
        std::fprintf(stderr, "loopback service did not start\n");
        return 1;
    }
    bench.port = quint16(bench.server.readLine().trimmed().toUInt());
    Norvaneapi::SetServicePort(bench.port);
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    Norvaneapi::SetServerInfo(Role(ServiceRole::Auth), Role(ServiceRole::Edge), Role(ServiceRole::Event),
                              Role(ServiceRole::File));
    Norvaneapi::SetDispatcherInfo(api_version_1, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));

    benchmark::Initialize(&argc, argv);
    ReportUploadMemory(); // first, before the other runs have grown the heap
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();

    bench.server.closeWriteChannel();
    bench.server.waitForFinished(10000);
    return 0;
}
