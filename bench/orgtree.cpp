// Building the organisation tree of a large team (1,000 to 30,000 members, one department for every
// ten), again when nothing changed, and painting one viewport of member rows, each beside a
// baseline of the same shape done by a plain QTreeWidget.

#include "RatioReporter.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "custom/CustomData.h"
#include "directory/DepartmentTree.h"

#include "BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPixmap>

#include <cstdio>
#include <malloc.h>

#include <string>
#include <vector>

namespace {

constexpr quint64 kTeam = 7;
constexpr int kPaintedMembers = 10000;
constexpr int kViewportRows = 40;
const std::vector<std::string> kSizes = {"1000", "3000", "10000", "30000"};

void Sizes(benchmark::internal::Benchmark* bench)
{
    for (const std::string& size : kSizes)
        bench->Arg(std::stoi(size));
}

// Departments in a tree ten wide; members spread evenly, the first department holding the most.
void FillPool(int members)
{
    const int departmentCount = members / 10;
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    team_info team;
    team.index = kTeam;
    team.name = QStringLiteral("Harbour Works");
    pool->SetTeamInfo(team);
    for (int i = 1; i <= departmentCount; ++i) {
        user_team_info department;
        department.team = kTeam;
        department.index = quint64(i);
        department.parent = i <= 10 ? 0 : quint64(i / 10);
        department.name = QStringLiteral("Department %1").arg(i);
        pool->SetDepartmentInfo(department);
    }
    for (int i = 0; i < members; ++i) {
        user_info user;
        user.team = kTeam;
        user.index = quint64(100000 + i);
        user.name = QStringLiteral("Member %1").arg(i);
        user.status = QStringLiteral("approval");
        user.job_title = QStringLiteral("Engineer");
        user.position = QStringLiteral("Staff");
        user.message = QStringLiteral("Working from the harbour office today");
        user.department.index = i < kViewportRows ? 1 : quint64(1 + i % departmentCount);
        pool->SetUserInfo(user);
        pool->SetPresence(kTeam, user.index, i % 3 ? QStringLiteral("on_line") : QStringLiteral("left_seat"),
                          QStringLiteral("bench"));
    }
}

QVector<team_info> Teams()
{
    QVector<team_info> teams;
    teams << *TeamPool::GetInstance()->FindTeam(kTeam);
    return teams;
}

// The same shape as plain rows: one team row, its departments, their members.
void FillPlainTree(QTreeWidget& tree, int members)
{
    const int departmentCount = members / 10;
    tree.clear();
    auto* team = new QTreeWidgetItem(QStringList(QStringLiteral("Harbour Works")));
    tree.addTopLevelItem(team);
    QVector<QTreeWidgetItem*> departments(departmentCount + 1, nullptr);
    for (int i = 1; i <= departmentCount; ++i) {
        departments[i] = new QTreeWidgetItem(QStringList(QStringLiteral("Department %1").arg(i)));
        (i <= 10 ? team : departments[i / 10])->addChild(departments[i]);
    }
    for (int i = 0; i < members; ++i) {
        const int department = i < kViewportRows ? 1 : 1 + i % departmentCount;
        departments[department]->insertChild(0, new QTreeWidgetItem(QStringList(QStringLiteral("Member %1").arg(i))));
    }
}

// A rebuild to its end, with the tree shown and a department open: the whole of its GUI-thread time,
// and as a counter the longest single event-loop pass of a rebuild, on average (the goal is under 16 ms).
void SetTeams(benchmark::State& state)
{
    FillPool(int(state.range(0)));
    const QVector<team_info> teams = Teams();
    DepartmentTree tree;
    tree.resize(420, 600);
    tree.show();
    tree.SetTeams(teams);
    while (tree.IsRebuilding())
        QCoreApplication::processEvents();
    tree.FindTeamItem(kTeam)->setExpanded(true);
    tree.FindDepartmentItem(kTeam, 1)->setExpanded(true);
    double longestPasses = 0; // the longest pass of each rebuild, summed
    QElapsedTimer pass;
    for (auto _ : state) {
        TeamPool::GetInstance()->SetTeamInfo(teams.first()); // a change, so that every pass rebuilds
        pass.start();
        tree.SetTeams(teams);
        qint64 longest = pass.nsecsElapsed();
        while (tree.IsRebuilding() || tree.IsDeletingRows()) {
            pass.start();
            QCoreApplication::processEvents();
            longest = qMax(longest, pass.nsecsElapsed());
        }
        longestPasses += double(longest) / 1e6;
    }
    state.counters["longest_pass_ms"] = benchmark::Counter(longestPasses, benchmark::Counter::kAvgIterations);
}
BENCHMARK(SetTeams)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// What a team-change reply that changed nothing costs the tree.
void SetTeamsUnchanged(benchmark::State& state)
{
    FillPool(int(state.range(0)));
    const QVector<team_info> teams = Teams();
    DepartmentTree tree;
    tree.SetTeams(teams);
    for (auto _ : state)
        tree.SetTeams(teams);
}
BENCHMARK(SetTeamsUnchanged)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void PlainItems(benchmark::State& state)
{
    QTreeWidget tree;
    for (auto _ : state)
        FillPlainTree(tree, int(state.range(0)));
}
BENCHMARK(PlainItems)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Renders the viewport while it shows kViewportRows member rows of the first department.
template<class Tree>
void PaintRows(benchmark::State& state, Tree& tree, QTreeWidgetItem* department, int rowHeight)
{
    tree.header()->hide();
    tree.resize(420, rowHeight * kViewportRows + 2);
    tree.show();
    department->setExpanded(true);
    tree.scrollToItem(department->child(0), QAbstractItemView::PositionAtTop);
    QPixmap target(tree.viewport()->size());
    tree.viewport()->render(&target); // warms the caches
    for (auto _ : state)
        tree.viewport()->render(&target);
}

void PaintViewport(benchmark::State& state)
{
    FillPool(kPaintedMembers);
    DepartmentTree tree;
    tree.SetTeams(Teams());
    while (tree.IsRebuilding())
        QCoreApplication::processEvents();
    tree.FindTeamItem(kTeam)->setExpanded(true);
    PaintRows(state, tree, tree.FindDepartmentItem(kTeam, 1), 23);
}
BENCHMARK(PaintViewport)->Unit(benchmark::kMillisecond);

void PaintPlainViewport(benchmark::State& state)
{
    QTreeWidget tree;
    FillPlainTree(tree, kPaintedMembers);
    tree.topLevelItem(0)->setExpanded(true);
    PaintRows(state, tree, tree.topLevelItem(0)->child(0), tree.sizeHintForRow(0));
}
BENCHMARK(PaintPlainViewport)->Unit(benchmark::kMillisecond);

// The heap each member costs the team pool and the tree's rows, at the painted size.
void ReportMemoryPerMember()
{
    const auto heap = [] { return double(mallinfo2().uordblks); };
    TeamPool::GetInstance()->Clear();
    const double empty = heap();
    FillPool(kPaintedMembers);
    const double filled = heap();
    {
        DepartmentTree tree;
        const double bare = heap();
        tree.SetTeams(Teams());
        while (tree.IsRebuilding())
            QCoreApplication::processEvents();
        std::printf("heap per member at %d members: team pool %.2f KiB, tree rows %.2f KiB\n", kPaintedMembers,
                    (filled - empty) / 1024 / kPaintedMembers, (heap() - bare) / 1024 / kPaintedMembers);
    }
    TeamPool::GetInstance()->Clear();
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(Norvane);
    CreateEditionConfig();
    CustomData::RegisterMaker();
    SessionStore::GetInstance()->SetMyUserIndex(1);
    benchmark::Initialize(&argc, argv);
    ReportMemoryPerMember();
    std::vector<RatioReporter::Ratio> ratios;
    for (const std::string& size : kSizes) {
        ratios.push_back(
            {"SetTeams/" + size, "PlainItems/" + size, "SetTeams of " + size + " members / plain QTreeWidgetItems"});
        ratios.push_back({"SetTeamsUnchanged/" + size, "PlainItems/" + size,
                          "SetTeams of " + size + " members, nothing changed / plain QTreeWidgetItems"});
    }
    ratios.push_back({"PaintViewport", "PaintPlainViewport", "one viewport of 40 member rows / plain text rows"});
    RatioReporter reporter(std::move(ratios), {{"SetTeams", kSizes}, {"PlainItems", kSizes}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
