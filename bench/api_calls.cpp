// Latency of a creating POST with a JSON body beside a read, through Norvaneapi against the
// loopback service in a child process; and the client's heap over 10,000 calls of which every
// second one meets a dropped connection (so every other call opens a new TLS connection), after
// a warm-up of the same calls.
#include "ApiTestSupport.h"
#include "LoopbackService.h"
#include "Norvaneapi.h"
#include "RatioReporter.h"
#include "ServingChild.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslCertificate>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {
constexpr int kWaitMs = 10000;
constexpr int kWarmUpCalls = 2000;
constexpr int kWarmUpLatencyCalls = 50;
constexpr int kMeasuredCalls = 10000;
constexpr quint32 kDroppedSelector = 99; // the news selector whose connection the service drops

Norvaneapi* g_api = nullptr;

struct Done
{
    bool finished = false;
    int code = -1;
};

template<class Ret>
void OnDone(void* context, Ret* ret)
{
    auto* done = static_cast<Done*>(context);
    done->code = ret->code;
    done->finished = true;
}

bool Wait(const Done& done)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    while (!done.finished && clock.elapsed() < kWaitMs)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return done.finished;
}

bool Read(quint32 selector)
{
    get_news_Arg arg;
    arg.selector = selector;
    Done done;
    return g_api->get_news(arg, &done, reinterpret_cast<void*>(&OnDone<get_news_Ret>)) && Wait(done) &&
           (done.code == 0 || selector == kDroppedSelector);
}

bool Post()
{
    post_message_Arg arg;
    arg.room = 7;
    arg.content = QStringLiteral("A line of chat text, as a member sends it.");
    Done done;
    return g_api->post_message(arg, &done, reinterpret_cast<void*>(&OnDone<post_message_Ret>)) && Wait(done) &&
           done.code == 0;
}

// Runs one call per iteration and adds the median, 90th percentile and slowest call as counters:
// a delay that only some calls meet (a held segment waiting for a delayed ACK) shows there, not
// in the mean.
template<class Call>
void Latency(benchmark::State& state, Call call, const char* failure)
{
    std::vector<double> ms;
    ms.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!call())
            state.SkipWithError(failure);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.back();
}

// A change with a JSON body, on the kept-alive connection that reads use.
bool Put()
{
    put_feedgroups_star_Arg arg;
    arg.feedgroups = {500, 501, 502};
    Done done;
    return g_api->put_feedgroups_star(arg, &done, reinterpret_cast<void*>(&OnDone<put_feedgroups_star_Ret>)) &&
           Wait(done) && done.code == 0;
}

void ReadLatency(benchmark::State& state)
{
    Latency(
        state, [] { return Read(1); }, "read failed");
}

void PostLatency(benchmark::State& state)
{
    Latency(state, Post, "post failed");
}

void PutLatency(benchmark::State& state)
{
    Latency(state, Put, "put failed");
}

BENCHMARK(ReadLatency)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PostLatency)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PutLatency)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

// Bytes of the heap in use.
double HeapMiB()
{
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

// calls alternating reads and reads whose connection the service drops; false if one failed.
bool CallsWithFaults(int calls)
{
    for (int i = 0; i < calls; ++i)
        if (!Read(i % 2 == 0 ? 1 : kDroppedSelector))
            return false;
    return true;
}

void ReportHeapOverCalls()
{
    if (!CallsWithFaults(kWarmUpCalls)) {
        std::fprintf(stderr, "the warm-up calls failed\n");
        return;
    }
    const double before = HeapMiB();
    const bool ok = CallsWithFaults(kMeasuredCalls);
    const double after = HeapMiB();
    std::printf("heap over %d calls with faults, after %d to warm up: %.1f MiB -> %.1f MiB, %+.2f KiB per call%s "
                "(goal flat)\n",
                kMeasuredCalls, kWarmUpCalls, before, after, (after - before) * 1024 / kMeasuredCalls,
                ok ? "" : " (some calls failed)");
}

ServiceHandler Answer(const char* body)
{
    return [body](const RecordedRequest&, const QStringList&, ServiceReply& reply) { reply.body = body; };
}

// The child: a read, a creating post and a read whose connection is dropped.
int Serve()
{
    LoopbackService service;
    service.route(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/news/\\d+"), Answer(R"({"newsgroup":1})"));
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/message/\\d+"), Answer(R"({"msg":1})"));
    service.route(ServiceRole::Edge, "PUT", QStringLiteral("/v\\d+/feedgroups/star"),
                  [](const RecordedRequest&, const QStringList&, ServiceReply& reply) { reply.status = 204; });
    ServiceFault drop;
    drop.close = true;
    service.setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/news/%1").arg(kDroppedSelector), drop);
    return ServeUntilParentCloses(service, [](const LoopbackService& s) { return s.port(); });
}

// The parent: measures against the child's service.
int Measure(int& argc, char** argv)
{
    QProcess server;
    const QByteArray port = StartServingChild(server, 10000);
    if (port.isEmpty())
        return 1;
    Norvaneapi::SetServicePort(port.toInt());
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    ServiceFixture::configureRoles();
    Norvaneapi::SetDispatcherInfo(api_version_3, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("bench"));
    Norvaneapi api;
    g_api = &api;

    // The first calls open the connection and bring the code in: no part of any figure.
    for (int i = 0; i < kWarmUpLatencyCalls; ++i)
        Read(1);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"PostLatency/iterations:300/real_time", "ReadLatency/iterations:300/real_time",
                             "creating POST over a read (goal at most 2)"},
                            {"PutLatency/iterations:300/real_time", "ReadLatency/iterations:300/real_time",
                             "PUT with a body over a read (goal at most 2)"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ReportHeapOverCalls();

    StopServingChild(server);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithServingChild(argc, argv, Serve, Measure);
}
