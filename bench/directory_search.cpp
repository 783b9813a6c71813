// The directory search for each keystroke over a 10,000-member organisation, beside a bare
// QString::contains loop over the same names.

#include "RatioReporter.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "custom/CustomData.h"
#include "directory/DepartmentTree.h"
#include "directory/DirectorySearch.h"

#include "BenchMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr quint64 kTeam = 9;
constexpr int kMembers = 10000;
constexpr int kDepartments = 200;
const char* const kFamilies[] = {"Kim", "Lee", "Park", "Choi", "Jung", "Kang", "Cho", "Yoon"};
const char* const kKeystrokes[] = {"k", "ki", "kim", "kim 4", "kim 42"};

QString MemberName(int i)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(kFamilies[i % 8])).arg(i);
}

// Members with every searched field filled, spread over departments one level deep.
DepartmentTree* BuildTree()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    team_info team;
    team.index = kTeam;
    team.name = QStringLiteral("Search Works");
    pool->SetTeamInfo(team);
    for (int i = 1; i <= kDepartments; ++i) {
        user_team_info department;
        department.team = kTeam;
        department.index = quint64(i);
        department.name = QStringLiteral("Unit %1").arg(i);
        pool->SetDepartmentInfo(department);
    }
    for (int i = 0; i < kMembers; ++i) {
        user_info user;
        user.team = kTeam;
        user.index = quint64(50000 + i);
        user.name = MemberName(i);
        user.status = QStringLiteral("approval");
        user.email = QStringLiteral("member%1@example.test").arg(i);
        user.mobile = QStringLiteral("(010)%1-%2").arg(1000 + i % 9000).arg(2000 + i);
        user.message = QStringLiteral("At the desk");
        user.job_title = QStringLiteral("Engineer");
        user.position = QStringLiteral("Staff");
        user.department.index = quint64(1 + i % kDepartments);
        pool->SetUserInfo(user);
    }
    auto* tree = new DepartmentTree;
    QVector<team_info> teams;
    pool->GetTeamList(teams);
    tree->SetTeams(teams);
    return tree;
}

DepartmentTree* Tree()
{
    static DepartmentTree* tree = BuildTree();
    return tree;
}

const QStringList& Names()
{
    static const QStringList names = [] {
        QStringList list;
        for (int i = 0; i < kMembers; ++i)
            list << MemberName(i);
        return list;
    }();
    return names;
}

void BareContains(benchmark::State& state)
{
    const QStringList& names = Names();
    const QString text = QLatin1String(kKeystrokes[state.range(0)]);
    for (auto _ : state) {
        int hits = 0;
        for (const QString& name : names)
            hits += name.contains(text, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BareContains)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void DirectorySearch(benchmark::State& state)
{
    DepartmentTree* tree = Tree();
    const QString text = QLatin1String(kKeystrokes[state.range(0)]);
    for (auto _ : state) {
        QVector<TreeItemData*> users;
        QVector<TreeItemData*> departments;
        SearchDepartmentTree(tree, text, users, departments);
        benchmark::DoNotOptimize(users.size());
    }
}
BENCHMARK(DirectorySearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void MemberSearch(benchmark::State& state)
{
    DepartmentTree* tree = Tree();
    const QString text = QLatin1String(kKeystrokes[state.range(0)]);
    for (auto _ : state) {
        QVector<TreeItemData*> users;
        SearchDepartmentTreeUsers(tree, text, 1, users);
        benchmark::DoNotOptimize(users.size());
    }
}
BENCHMARK(MemberSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    CreateEditionConfig();
    CustomData::RegisterMaker();
    SessionStore::GetInstance()->SetMyUserIndex(1);
    benchmark::Initialize(&argc, argv);
    std::vector<RatioReporter::Ratio> ratios;
    for (int i = 0; i < 5; ++i) {
        const std::string arg = "/" + std::to_string(i);
        const std::string typed = std::string("\"") + kKeystrokes[i] + "\"";
        ratios.push_back({"DirectorySearch" + arg, "BareContains" + arg,
                          "directory search of " + typed + " on 10,000 members / bare contains over the names"});
        ratios.push_back({"MemberSearch" + arg, "BareContains" + arg,
                          "member search of " + typed + " / bare contains over the names"});
    }
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
