// Events decoded per second from a 1,000-event poll answer, beside a bare JSON parse of the same
// bytes: the ratio is what turning the events into records costs on top of reading them.

#include "Norvaneapi.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kEvents = 1000;

QByteArray answerBytes()
{
    // Picked by i % 8, so 1,000 events hold 125 of each type.
    const char* types[] = {"chat.message", "feed.reply",   "FeedGroup.config", "inform.readfeed",
                           "user.exit",    "etc.transfer", "chat.read",        "feed.like"};
    QJsonArray events;
    for (int i = 0; i < kEvents; ++i) {
        const QString type = QString::fromLatin1(types[i % 8]);
        // The payload sits under a key made from the part before the dot, in lower case:
        // "FeedGroup.config" keeps its case in "type" but its data goes under "feedgroup".
        const QString group = type.section(QLatin1Char('.'), 0, 0).toLower();
        // Every type gets the same fields, whichever it needs. Ids come both as numbers and as
        // strings ("msg" is text, "users" mixes the two), so decoding has to cope with either
        // form.
        QJsonObject data{{"team", 10},       {"room", 700 + i},  {"msg", QString::number(9000 + i)},
                         {"user", 1001},     {"alert", i % 2},   {"name", "Desktop client"},
                         {"feed", 3000 + i}, {"feedgroup", 501}, {"reply", i},
                         {"inform", 1},      {"watch", true},    {"users", QJsonArray{1001, "1002"}},
                         {"relaykey", "rk"}};
        events.append(QJsonObject{{"type", type}, {group, data}});
    }
    return QJsonDocument(QJsonObject{{"events", events}}).toJson(QJsonDocument::Compact);
}

const QByteArray& answer()
{
    // Kept after the first call, so both benchmarks parse identical bytes.
    static const QByteArray bytes = answerBytes();
    return bytes;
}

void BareParse(benchmark::State& state)
{
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(answer());
        benchmark::DoNotOptimize(doc);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BareParse)->Unit(benchmark::kMicrosecond);

void ParseAndDecode(benchmark::State& state)
{
    for (auto _ : state) {
        // Starts empty in each iteration, so the size check below counts the events of this pass
        // alone.
        get_events_Ret ret;
        ReadServerEvents(QJsonDocument::fromJson(answer()).object(), ret.events);
        // A decoder that dropped events would do less work and look faster; this turns such a run
        // into an error.
        if (ret.events.size() != kEvents)
            state.SkipWithError("not every event was decoded");
        benchmark::DoNotOptimize(ret.events.data());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(ParseAndDecode)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each figure against the bare parse.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The time is per iteration and in the unit the benchmark was registered with, here
        // microseconds. A later run of the same name overwrites the earlier one.
        for (const Run& run : runs)
            perIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Looking up a name that never ran, for instance one left out by a filter, yields 0; the
        // check below then skips the summary instead of dividing by zero.
        const double base = perIteration_["BareParse"];
        const double decode = perIteration_["ParseAndDecode"];
        if (base <= 0 || decode <= 0)
            return;
        // The factor 1e6 relies on both benchmarks reporting microseconds: 500 per iteration would
        // give 1000 / 500 * 1e6 = 2,000,000 events per second. Another Unit() needs another factor
        // here, while the ratio holds as long as both share one unit.
        std::printf("events per second, parse and decode: %.0f\n", kEvents / decode * 1e6);
        std::printf("events per second, bare parse:       %.0f\n", kEvents / base * 1e6);
        std::printf("parse and decode / bare parse (time): %.2f\n", decode / base);
    }

private:
    std::map<std::string, double> perIteration_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
