// Reading reply bodies into records beside QJsonDocument::fromJson of the same bytes (a feed page
// and a 1,000-message page), and get_file downloads of a 1 GiB file from the loopback service
// (in a child process) beside a bare QNetworkAccessManager read that writes the same file the same
// way (and one that drops the bytes), with the growth of the peak resident memory over one download.
#include "BenchMain.h"
#include "LoopbackService.h"
#include "Norvaneapi.h"
#include "RateReporter.h"
#include "ServingChild.h"
#include "fuzz/ReplyDriver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <sys/resource.h>

namespace {
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kFileBytes = 1024 * kMiB;

Norvaneapi* g_api = nullptr;
QTemporaryDir* g_dir = nullptr;
QUrl g_fileUrl; // the child's 1 GiB file

QJsonObject File(int i)
{
    return {{"id", QStringLiteral("file-%1").arg(i)},
            {"owner", 1000 + i},
            {"type", "image"},
            {"name", QStringLiteral("picture-%1.png").arg(i)},
            {"size", 123456 + i},
            {"created", 1766200000 + i},
            {"thumbnail", QJsonObject{{"host", "files.test"}, {"path", "/t/1"}, {"width", 320}, {"height", 200}}}};
}

// A page of 10 posts with their text and 20 files each, as the feed lists ask for.
QByteArray FeedPage()
{
    QJsonArray feeds;
    for (int i = 0; i < 10; ++i) {
        QJsonArray files;
        for (int f = 0; f < 20; ++f)
            files.append(File(f));
        const QString text =
            QStringLiteral("Post %1: release notes, meeting times and a few words more. ").arg(i).repeated(8);
        feeds.append(QJsonObject{{"feed", 3000 + i},
                                 {"type", 1},
                                 {"user", "1001"},
                                 {"push", 1},
                                 {"len", text.size()},
                                 {"content", text},
                                 {"removable", 1},
                                 {"watch", 0},
                                 {"liked", 1},
                                 {"tagfeeds", "#12,#13"},
                                 {"tagusers", "@1002"},
                                 {"replycount", 4},
                                 {"likecount", 9},
                                 {"filecount", 2},
                                 {"mediacount", 18},
                                 {"feedgroup", 500},
                                 {"groupname", "Announcements"},
                                 {"team", 10},
                                 {"created", 1766200000 + i},
                                 {"files", files}});
    }
    return QJsonDocument(QJsonObject{{"feeds", feeds}}).toJson(QJsonDocument::Compact);
}

QByteArray MessagePage()
{
    QJsonArray msgs;
    for (int i = 0; i < 1000; ++i) {
        const QString text = QStringLiteral("Message %1 with a line of chat text \U0001F600").arg(i);
        QJsonObject m{{"msg", 90000 - i},
                      {"user", 1001 + i % 7},
                      {"type", 0},
                      {"len", text.toUcs4().size()},
                      {"content", text},
                      {"tagfeeds", ""},
                      {"created", 1766300000 + i},
                      {"users", QJsonArray{1001, 1002, 1003}}};
        if (i % 10 == 0)
            m.insert("file", File(i));
        msgs.append(m);
    }
    return QJsonDocument(QJsonObject{{"msgs", msgs}}).toJson(QJsonDocument::Compact);
}

template<class Ret>
void Drop(void*, Ret* ret)
{
    benchmark::DoNotOptimize(ret);
}

void ParseOnly(benchmark::State& state, const QByteArray& body)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body).object());
    state.SetBytesProcessed(state.iterations() * body.size());
}

template<class Ret>
void ReadRecords(benchmark::State& state, const QByteArray& body, ApiCompletion finished)
{
    const auto prepare = [](ApiReply&, Ret& ret) { ret.arg.mode = 2; }; // a recent page: sorted too
    for (auto _ : state)
        RunCompletion<Ret>(*g_api, finished, body, 200, prepare, &Drop<Ret>, g_api);
    state.SetBytesProcessed(state.iterations() * body.size());
}

void FeedPageParse(benchmark::State& state)
{
    ParseOnly(state, FeedPage());
}
void FeedPageRecords(benchmark::State& state)
{
    ReadRecords<get_feeds_Ret>(state, FeedPage(), &Norvaneapi::get_feeds_finished);
}
void MessagePageParse(benchmark::State& state)
{
    ParseOnly(state, MessagePage());
}
void MessagePageRecords(benchmark::State& state)
{
    ReadRecords<get_messages_Ret>(state, MessagePage(), &Norvaneapi::get_messages_finished);
}

void BareManagerRead(benchmark::State& state)
{
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QEventLoop loop;
        QNetworkReply* reply = manager.get(QNetworkRequest(g_fileUrl));
        QObject::connect(reply, &QNetworkReply::readyRead, [reply] { benchmark::DoNotOptimize(reply->readAll()); });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() != QNetworkReply::NoError)
            state.SkipWithError("download failed");
        delete reply;
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

QString DownloadPath();

// The same file written the same way by Qt alone: through a QSaveFile beside the target, the
// network held to the same read buffer, the body taken in the same 1 MiB pieces into one buffer.
void BareManagerWrite(benchmark::State& state)
{
    constexpr qint64 kReadBufferBytes = 4 * kMiB;
    constexpr int kChunkBytes = int(kMiB);
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QSaveFile file(DownloadPath());
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the file");
            return;
        }
        QByteArray chunk(kChunkBytes, Qt::Uninitialized);
        QEventLoop loop;
        QNetworkReply* reply = manager.get(QNetworkRequest(g_fileUrl));
        reply->setReadBufferSize(kReadBufferBytes);
        auto drain = [reply, &file, &chunk] {
            qint64 n = 0;
            while ((n = reply->read(chunk.data(), chunk.size())) > 0)
                file.write(chunk.constData(), n);
        };
        QObject::connect(reply, &QNetworkReply::readyRead, drain);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        drain();
        if (reply->error() != QNetworkReply::NoError || !file.commit())
            state.SkipWithError("download failed");
        delete reply;
        state.PauseTiming();
        QFile::remove(DownloadPath());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void Downloaded(void* context, get_file_Ret* ret)
{
    *static_cast<int*>(context) = ret->code;
}

QString DownloadPath()
{
    return g_dir->filePath(QStringLiteral("big.bin"));
}

// One get_file of the big file into the scratch folder; its result code. The file stays.
int DownloadOnce()
{
    get_file_Arg arg;
    arg.team = 10;
    arg.id = QStringLiteral("big");
    arg.feed = 1;
    arg.path = DownloadPath();
    int code = -100;
    QEventLoop loop;
    if (!g_api->get_file(arg, nullptr, nullptr, &code, reinterpret_cast<void*>(&Downloaded)))
        return -99;
    while (code == -100)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return code;
}

void GetFile(benchmark::State& state)
{
    for (auto _ : state) {
        if (DownloadOnce() != 0)
            state.SkipWithError("download failed");
        // Freeing a 1 GiB file takes a third of a second, which the baseline has no part of.
        state.PauseTiming();
        QFile::remove(DownloadPath());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

BENCHMARK(FeedPageParse);
BENCHMARK(FeedPageRecords);
BENCHMARK(MessagePageParse);
BENCHMARK(MessagePageRecords);
// One 1 GiB write moves with the disk's state by a fifth between runs: the downloads repeat in
// random order with their baselines, and each rate is the median of its repetitions.
constexpr int kDownloadRepetitions = 5;
BENCHMARK(BareManagerRead)->Iterations(1)->Repetitions(kDownloadRepetitions)->UseRealTime();
BENCHMARK(BareManagerWrite)->Iterations(1)->Repetitions(kDownloadRepetitions)->UseRealTime();
BENCHMARK(GetFile)->Iterations(1)->Repetitions(kDownloadRepetitions)->UseRealTime();

class RatioReporter : public RateReporter
{
public:
    // How many times longer ours takes than the baseline for the same bytes (lower is better).
    void PrintCost(const char* what, const std::string& ours, const std::string& baseline, const char* goal) const
    {
        if (has(ours, baseline))
            std::printf("%-40s %.2fx the time of %s (goal %s)\n", what, rate(baseline) / rate(ours), baseline.c_str(),
                        goal);
    }
    void PrintSpeed(const char* what, const std::string& ours, const std::string& baseline, const char* goal) const
    {
        if (has(ours, baseline))
            std::printf("%-40s %.1f MiB/s vs %.1f MiB/s, ratio %.2f (goal %s)\n", what, rate(ours) / kMiB,
                        rate(baseline) / kMiB, rate(ours) / rate(baseline), goal);
    }
};

qint64 PeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// The child: serves the big file on the file role until its input closes.
int Serve()
{
    LoopbackService service;
    QByteArray body(int(kFileBytes), Qt::Uninitialized);
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i * 131 + (i >> 13));
    service.route(ServiceRole::File, "GET", "/v3/file/10/big",
                  [&body](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
                      reply.body = body;
                      reply.contentType = "application/octet-stream";
                  });
    return ServeUntilParentCloses(service, [](const LoopbackService& s) { return s.port(); });
}

// The parent: measures against the child's service.
int Measure(int& argc, char** argv)
{
    QProcess server;
    const QByteArray served = StartServingChild(server, 120000);
    if (served.isEmpty())
        return 1;
    const int port = served.toInt();
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(LoopbackService::caFile());
    g_fileUrl =
        QUrl(QStringLiteral("https://%1:%2/v3/file/10/big").arg(LoopbackService::host(ServiceRole::File)).arg(port));

    Norvaneapi::SetServicePort(port);
    Norvaneapi::SetExtraCaCertificates(ca);
    server_info file;
    file.host = LoopbackService::host(ServiceRole::File);
    file.scheme = 2;
    Norvaneapi::SetServerInfo(file, file, file, file);
    Norvaneapi::SetDispatcherInfo(api_version_3, file.host);
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("bench"));
    Norvaneapi api;
    QTemporaryDir dir;
    g_api = &api;
    g_dir = &dir;

    // First, while the peak is still the start-up's.
    const qint64 before = PeakResidentBytes();
    const int code = DownloadOnce();
    QFile::remove(DownloadPath());
    std::printf("1 GiB get_file: result %d; peak resident memory %.1f MiB before, grew %.1f MiB (%.3f of the file)\n",
                code, before / double(kMiB), (PeakResidentBytes() - before) / double(kMiB),
                double(PeakResidentBytes() - before) / double(kFileBytes));

    InitializeInterleaved(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintCost("get_feeds page into records", "FeedPageRecords", "FeedPageParse", "at most 1.5x");
    reporter.PrintCost("1,000-message page into records", "MessagePageRecords", "MessagePageParse", "at most 1.5x");
    reporter.PrintSpeed("get_file of 1 GiB", "GetFile", "BareManagerWrite", "at least 0.9");
    reporter.PrintSpeed("get_file of 1 GiB, bytes thrown away", "GetFile", "BareManagerRead", "none: no file");

    StopServingChild(server);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithServingChild(argc, argv, Serve, Measure);
}
