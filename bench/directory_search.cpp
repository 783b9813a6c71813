// The directory search for each keystroke over a 10,000-member organisation, and for one keystroke
// over 1,000 to 30,000 members, beside a bare QString::contains loop over the same names; also the
// first search after the rows changed and the whole keystroke of the window with its hit list.

#include "RatioReporter.h"
#include "chat/QuickChatListWidget.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "custom/CustomData.h"
#include "directory/DepartmentTree.h"
#include "directory/DirectorySearch.h"
#include "directory/DirectorySearchBox.h"

#include "BenchMain.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr quint64 kTeam = 9;
constexpr int kMembers = 10000;
constexpr int kGrowthKeystroke = 2; // "kim"
const std::vector<std::string> kSizes = {"1000", "3000", "10000", "30000"};
const char* const kFamilies[] = {"Kim", "Lee", "Park", "Choi", "Jung", "Kang", "Cho", "Yoon"};
const char* const kKeystrokes[] = {"k", "ki", "kim", "kim 4", "kim 42"};

QString MemberName(int i)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(kFamilies[i % 8])).arg(i);
}

// Members with every searched field filled, spread over departments one level deep.
DepartmentTree* BuildTree(int members)
{
    const int departmentCount = members / 50;
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    team_info team;
    team.index = kTeam;
    team.name = QStringLiteral("Search Works");
    pool->SetTeamInfo(team);
    for (int i = 1; i <= departmentCount; ++i) {
        user_team_info department;
        department.team = kTeam;
        department.index = quint64(i);
        department.name = QStringLiteral("Unit %1").arg(i);
        pool->SetDepartmentInfo(department);
    }
    for (int i = 0; i < members; ++i) {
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
        user.department.index = quint64(1 + i % departmentCount);
        pool->SetUserInfo(user);
    }
    auto* tree = new DepartmentTree;
    QVector<team_info> teams;
    pool->GetTeamList(teams);
    tree->SetTeams(teams);
    while (tree->IsRebuilding()) // a large organisation is built over several passes
        QCoreApplication::processEvents();
    return tree;
}

// One tree at a time: the pool holds the organisation of the last size asked for.
DepartmentTree* Tree(int members)
{
    static int built = 0;
    static std::unique_ptr<DepartmentTree> tree;
    if (built != members) {
        tree.reset();
        tree.reset(BuildTree(members));
        built = members;
    }
    return tree.get();
}

QStringList Names(int members)
{
    QStringList list;
    for (int i = 0; i < members; ++i)
        list << MemberName(i);
    return list;
}

// Each keystroke at 10,000 members, and the growth keystroke at every size.
void Cases(benchmark::internal::Benchmark* bench)
{
    for (int keystroke = 0; keystroke < 5; ++keystroke)
        bench->Args({keystroke, kMembers});
    for (const std::string& size : kSizes)
        if (std::stoi(size) != kMembers)
            bench->Args({kGrowthKeystroke, std::stoi(size)});
}

void BareContains(benchmark::State& state)
{
    const QStringList names = Names(int(state.range(1)));
    const QString text = QLatin1String(kKeystrokes[state.range(0)]);
    for (auto _ : state) {
        int hits = 0;
        for (const QString& name : names)
            hits += name.contains(text, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BareContains)->Apply(Cases)->Unit(benchmark::kMillisecond);

// The directory search over the tree of the run's size; freshIndex empties the index first, as a
// change of the rows does.
void RunDirectorySearch(benchmark::State& state, bool freshIndex)
{
    DepartmentTree* tree = Tree(int(state.range(1)));
    const QString text = QLatin1String(kKeystrokes[state.range(0)]);
    for (auto _ : state) {
        if (freshIndex)
            tree->SearchIndex().Clear();
        QVector<TreeItemData*> users;
        QVector<TreeItemData*> departments;
        SearchDepartmentTree(tree, text, users, departments);
        benchmark::DoNotOptimize(users.size());
    }
}

void DirectorySearch(benchmark::State& state)
{
    RunDirectorySearch(state, false);
}
BENCHMARK(DirectorySearch)->Apply(Cases)->Unit(benchmark::kMillisecond);

void MemberSearch(benchmark::State& state)
{
    DepartmentTree* tree = Tree(int(state.range(1)));
    const QString text = QLatin1String(kKeystrokes[state.range(0)]);
    for (auto _ : state) {
        QVector<TreeItemData*> users;
        SearchDepartmentTreeUsers(tree, text, 1, users);
        benchmark::DoNotOptimize(users.size());
    }
}
BENCHMARK(MemberSearch)->Apply(Cases)->Unit(benchmark::kMillisecond);

// The first keystroke after the rows changed, which fills the search index.
void FirstSearch(benchmark::State& state)
{
    RunDirectorySearch(state, true);
}
BENCHMARK(FirstSearch)->Apply(Cases)->Unit(benchmark::kMillisecond);

// What the directory window does per keystroke: the search, then the hit list filled and placed.
void HitList(benchmark::State& state)
{
    DepartmentTree* tree = Tree(int(state.range(1)));
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* list = new QuickChatListWidget(&window);
    DirectorySearchBox box(edit, &window, tree, list, nullptr);
    window.show();
    const QString text = QLatin1String(kKeystrokes[state.range(0)]);
    for (auto _ : state) {
        box.Search(text);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(HitList)->Apply(Cases)->Unit(benchmark::kMillisecond);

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
    const std::string members = "/" + std::to_string(kMembers);
    for (int i = 0; i < 5; ++i) {
        const std::string arg = "/" + std::to_string(i) + members;
        const std::string typed = std::string("\"") + kKeystrokes[i] + "\"";
        ratios.push_back({"DirectorySearch" + arg, "BareContains" + arg,
                          "directory search of " + typed + " on 10,000 members / bare contains over the names"});
        ratios.push_back({"MemberSearch" + arg, "BareContains" + arg,
                          "member search of " + typed + " / bare contains over the names"});
    }
    const std::string growthKey = std::to_string(kGrowthKeystroke);
    std::vector<RatioReporter::Growth> growths;
    for (const char* figure : {"BareContains", "DirectorySearch", "MemberSearch", "FirstSearch", "HitList"})
        growths.push_back({figure + std::string("/") + growthKey, kSizes});
    RatioReporter reporter(std::move(ratios), std::move(growths));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
