// Applying a large team's directory reply to the team pool, and member look-ups while painting,
// each beside a baseline of the same work done by Qt alone.

#include "common/session/TeamPool.h"
#include "RatioReporter.h"
#include "routes/DirectoryState.h"

#include "BenchMain.h"

#include <QApplication>
#include <QHash>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

constexpr quint64 kTeam = 7;
constexpr int kMembers = 10000;
constexpr int kDepartments = 1000;
constexpr int kLookups = 1000000;

const QByteArray& ReplyBytes()
{
    static const QByteArray bytes =
        QJsonDocument(TeamDirectoryReply(GenerateOrganisation(kTeam, kDepartments, kMembers), kTeam))
            .toJson(QJsonDocument::Compact);
    return bytes;
}

team_info Team()
{
    team_info team;
    team.index = kTeam;
    return team;
}

void FillPool()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    pool->SetTeamInfo(Team());
    pool->UpdateTeamWithInfoMap(QJsonDocument::fromJson(ReplyBytes()).object().toVariantMap());
}

// The member keys in a scattered order, as rows of several lists would ask.
QVector<quint64> LookupUsers()
{
    QVector<quint64> users;
    users.reserve(kLookups);
    quint64 x = 12345;
    for (int i = 0; i < kLookups; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        users.append(kTeam * 1000000 + (x >> 33) % kMembers);
    }
    return users;
}

void ParseReply(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(ReplyBytes()));
}
BENCHMARK(ParseReply)->Unit(benchmark::kMillisecond);

// What the shell does with the reply bytes: parse, turn into a variant map, apply.
void ApplyReply(benchmark::State& state)
{
    TeamPool* pool = TeamPool::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        pool->Clear();
        pool->SetTeamInfo(Team());
        state.ResumeTiming();
        pool->UpdateTeamWithInfoMap(QJsonDocument::fromJson(ReplyBytes()).object().toVariantMap());
    }
}
BENCHMARK(ApplyReply)->Unit(benchmark::kMillisecond);

void BareHashLookups(benchmark::State& state)
{
    QHash<QPair<quint64, quint64>, QString> hash;
    for (int i = 0; i < kMembers; ++i)
        hash.insert({kTeam, kTeam * 1000000 + i}, QStringLiteral("on_line"));
    const QVector<quint64> users = LookupUsers();
    for (auto _ : state)
        for (quint64 user : users)
            benchmark::DoNotOptimize(hash.constFind({kTeam, user}));
}
BENCHMARK(BareHashLookups)->Unit(benchmark::kMillisecond);

void FindUserLookups(benchmark::State& state)
{
    FillPool();
    TeamPool* pool = TeamPool::GetInstance();
    const QVector<quint64> users = LookupUsers();
    for (auto _ : state)
        for (quint64 user : users)
            benchmark::DoNotOptimize(pool->FindUser(kTeam, user));
}
BENCHMARK(FindUserLookups)->Unit(benchmark::kMillisecond);

void PresenceLookups(benchmark::State& state)
{
    FillPool();
    TeamPool* pool = TeamPool::GetInstance();
    const QVector<quint64> users = LookupUsers();
    for (auto _ : state)
        for (quint64 user : users)
            benchmark::DoNotOptimize(pool->GetUserPresence(kTeam, user));
}
BENCHMARK(PresenceLookups)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv); // the pool asks the head bar for the signed-in member
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({
        {"ApplyReply", "ParseReply", "apply a 10,000-member reply / QJsonDocument::fromJson"},
        {"FindUserLookups", "BareHashLookups", "1M FindUser / bare QHash"},
        {"PresenceLookups", "BareHashLookups", "1M GetUserPresence / bare QHash"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
