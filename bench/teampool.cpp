// Applying a large team's directory reply to the team pool, and member look-ups while painting,
// each beside a baseline of the same work done by Qt alone, at 1,000 to 30,000 members (one
// department for every ten members).

#include "common/session/TeamPool.h"
#include "RatioReporter.h"
#include "routes/DirectoryState.h"

#include "BenchMain.h"

#include <QApplication>
#include <QHash>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Compares TeamPool with plain Qt on generated directory replies: applying a reply against only
// parsing it, and a million look-ups against the same number in a bare QHash. The benchmarks share
// the TeamPool singleton, so each one that uses it clears and refills it first. main measures the
// heap per member before any benchmark runs, then has RatioReporter pair the figures by name and
// follow each over the sizes.
constexpr quint64 kTeam = 7;
constexpr int kLookups = 1000000;
// Kept as text because the sizes also form the run names, such as "ApplyReply/1000", that main
// hands to the reporter.
const std::vector<std::string> kSizes = {"1000", "3000", "10000", "30000"};

void Sizes(benchmark::internal::Benchmark* bench)
{
    for (const std::string& size : kSizes)
        bench->Arg(std::stoi(size));
}

// Each size is generated once and kept. Callers may hold the reference while other sizes are
// added, since a std::map does not move its elements.
const QByteArray& ReplyBytes(int members)
{
    static std::map<int, QByteArray> replies;
    QByteArray& bytes = replies[members];
    if (bytes.isEmpty())
        bytes = QJsonDocument(TeamDirectoryReply(GenerateOrganisation(kTeam, members / 10, members), kTeam))
                    .toJson(QJsonDocument::Compact);
    return bytes;
}

team_info Team()
{
    team_info team;
    team.index = kTeam;
    return team;
}

void FillPool(int members)
{
    TeamPool* pool = TeamPool::GetInstance();
    // Drops the members of the previous size, so that look-ups meet only the team of this one.
    pool->Clear();
    pool->SetTeamInfo(Team());
    pool->UpdateTeamWithInfoMap(QJsonDocument::fromJson(ReplyBytes(members)).object());
}

// The member keys in a scattered order, as rows of several lists would ask.
QVector<quint64> LookupUsers(int members)
{
    QVector<quint64> users;
    users.reserve(kLookups);
    // The fixed seed gives every benchmark of a size the same sequence of keys, so the pool and
    // the bare hash answer the same questions.
    quint64 x = 12345;
    for (int i = 0; i < kLookups; ++i) {
        // A linear congruential step that relies on unsigned wrap-around. The low bits of such a
        // generator repeat quickly, so the key is taken from the high ones; at 1,000 members the
        // keys run from 7000000 to 7000999.
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        users.append(kTeam * 1000000 + (x >> 33) % quint64(members));
    }
    return users;
}

void ParseReply(benchmark::State& state)
{
    const QByteArray& bytes = ReplyBytes(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
}
BENCHMARK(ParseReply)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// What the call and the shell do with the reply bytes: parse, apply.
void ApplyReply(benchmark::State& state)
{
    TeamPool* pool = TeamPool::GetInstance();
    const QByteArray& bytes = ReplyBytes(int(state.range(0)));
    for (auto _ : state) {
        // Emptying the pool frees the last pass's members, which is no part of applying a reply.
        // The parse below is timed, so a ratio of 1 to ParseReply would mean that applying costs
        // nothing.
        state.PauseTiming();
        pool->Clear();
        pool->SetTeamInfo(Team());
        state.ResumeTiming();
        pool->UpdateTeamWithInfoMap(QJsonDocument::fromJson(bytes).object());
    }
}
BENCHMARK(ApplyReply)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BareHashLookups(benchmark::State& state)
{
    const int members = int(state.range(0));
    QHash<QPair<quint64, quint64>, QString> hash;
    // Covers exactly the range LookupUsers draws from, so every look-up in the baseline is a hit.
    for (int i = 0; i < members; ++i)
        hash.insert({kTeam, kTeam * 1000000 + i}, QStringLiteral("on_line"));
    const QVector<quint64> users = LookupUsers(members);
    // One pass makes a million look-ups, so a figure in milliseconds reads as nanoseconds for one:
    // 12 ms is 12 ns each.
    for (auto _ : state)
        for (quint64 user : users)
            benchmark::DoNotOptimize(hash.constFind({kTeam, user}));
}
BENCHMARK(BareHashLookups)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void FindUserLookups(benchmark::State& state)
{
    // Filled ahead of the loop, so only the look-ups are timed.
    FillPool(int(state.range(0)));
    TeamPool* pool = TeamPool::GetInstance();
    const QVector<quint64> users = LookupUsers(int(state.range(0)));
    for (auto _ : state)
        for (quint64 user : users)
            benchmark::DoNotOptimize(pool->FindUser(kTeam, user));
}
BENCHMARK(FindUserLookups)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The same keys and loop as FindUserLookups, so the two can be compared directly as well as with
// the bare hash.
void PresenceLookups(benchmark::State& state)
{
    FillPool(int(state.range(0)));
    TeamPool* pool = TeamPool::GetInstance();
    const QVector<quint64> users = LookupUsers(int(state.range(0)));
    for (auto _ : state)
        for (quint64 user : users)
            benchmark::DoNotOptimize(pool->GetUserPresence(kTeam, user));
}
BENCHMARK(PresenceLookups)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The heap each member costs the team pool once a 10,000-member reply is applied.
void ReportMemoryPerMember()
{
    constexpr int members = 10000;
    ReplyBytes(members); // made before the first figure
    // Starts the count from an empty pool, after the reply bytes exist, so neither old members nor
    // the reply text count as growth.
    TeamPool::GetInstance()->Clear();
    const double before = double(mallinfo2().uordblks);
    // The parsed document is a temporary that is gone when this returns, so the difference is what
    // stays allocated: 20,480,000 bytes more would print as 2.00 KiB per member.
    FillPool(members);
    std::printf("heap per member of an applied %d-member reply: %.2f KiB\n", members,
                (double(mallinfo2().uordblks) - before) / 1024 / members);
    TeamPool::GetInstance()->Clear();
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv); // the pool asks the head bar for the signed-in member
    benchmark::Initialize(&argc, argv);
    ReportMemoryPerMember();
    std::vector<RatioReporter::Ratio> ratios;
    std::vector<RatioReporter::Growth> growths;
    for (const std::string& size : kSizes) {
        const std::string arg = "/" + size;
        ratios.push_back({"ApplyReply" + arg, "ParseReply" + arg,
                          "apply a " + size + "-member reply / QJsonDocument::fromJson (goal at most 3)"});
        ratios.push_back(
            {"FindUserLookups" + arg, "BareHashLookups" + arg, "1M FindUser at " + size + " / bare QHash"});
        ratios.push_back({"PresenceLookups" + arg, "BareHashLookups" + arg,
                          "1M GetUserPresence at " + size + " / bare QHash (goal at most 2)"});
    }
    // Follows each benchmark over all four sizes, beside the ratios that compare two benchmarks at
    // one size.
    for (const char* figure : {"ParseReply", "ApplyReply", "BareHashLookups", "FindUserLookups", "PresenceLookups"})
        growths.push_back({figure, kSizes});
    RatioReporter reporter(std::move(ratios), std::move(growths));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
