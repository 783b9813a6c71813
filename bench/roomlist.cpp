// The room list at 2,000 rooms of 50 members drawn from 10,000: a full reload, a sort, a paint
// of a 40-row viewport and the room search for each keystroke. Painting and searching are each
// measured twice, with every title (and, painting, every last-message line and team label) made
// afresh and with them kept, the kept run the baseline.

#include "RatioReporter.h"
#include "TeamPoolFill.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListItemDelegate.h"
#include "chat/RoomListModel.h"
#include "chat/RoomListView.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "common/widgets/DpiScale.h"

#include "BenchMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills a team pool, shows one RoomListDlg offscreen and times its model and view through it. The
// first benchmark to run builds the shared panel from the generated rooms, so main has to fill the
// pool and set the session's user before that. The paints are registered ahead of the searches,
// which act on the same dialog. RatioReporter then pairs the runs by their names.
constexpr quint64 kTeam = 9;
constexpr quint64 kMe = 1;
constexpr int kMembers = 10000;
constexpr int kRooms = 2000;
constexpr int kRoomMembers = 50;
constexpr int kVisibleRows = 40;
const char* const kFamilies[] = {"Kim", "Lee", "Park", "Choi", "Jung", "Kang", "Cho", "Yoon"};
// Picked by the benchmark argument, so the length of five has to agree with DenseRange(0, 4) and
// with the loop in main.
const char* const kKeystrokes[] = {"k", "ki", "kim", "kim 4", "kim 42"};

// Names cycle through the eight families with the number appended: 42 gives "Park 42" (42 % 8 = 2)
// and 424 gives "Kim 424".
void FillPool()
{
    FillTeamPool(kTeam, QStringLiteral("Harbour Works"), kMembers,
                 [](int i) { return QStringLiteral("%1 %2").arg(QLatin1String(kFamilies[i % 8])).arg(i); });
}

const QVector<room_info>& Replies()
{
    // Built once, on the first call. That call comes from Panel's constructor, so making the rooms
    // never falls inside a timed loop.
    static const QVector<room_info> replies = [] {
        QVector<room_info> rooms;
        for (int r = 0; r < kRooms; ++r) {
            room_info room;
            room.team = kTeam;
            room.room = quint64(100 + r);
            room.roomtype = 2;
            // Every seventh room gets an unread count, except where r % 30 is 0 as well: room 14
            // has 14, room 35 has 5, room 210 has none.
            room.newcount = r % 7 == 0 ? r % 30 : 0;
            // Scatters the times so that they do not follow the order of adding: r = 1 adds 7919,
            // r = 13 adds 2947. 7919 shares no factor with 100,000, so no two rooms tie.
            room.created = quint64(1766000000 + (r * 7919) % 100000);
            room.content = QStringLiteral("Message %1 about shipment %2").arg(r).arg(r * 3);
            room.users.append(kMe);
            // One place is already taken by kMe, hence 49 more. The step of 211 shares no factor
            // with 10,000, so no member repeats within a room.
            for (int m = 0; m < kRoomMembers - 1; ++m)
                room.users.append(quint64(50000 + (r * 37 + m * 211) % kMembers));
            rooms.append(room);
        }
        return rooms;
    }();
    return replies;
}

struct Panel
{
    Panel()
    {
        dlg.resize(320, ScaleByDpi(80) * kVisibleRows + 50);
        // Has to match the view's object name: findChild gives null otherwise, and the constructor
        // uses the pointer straight away. The dialog owns the view.
        list = dlg.findChild<RoomListView*>(QStringLiteral("roomList_"));
        Reload();
        // Shown and laid out, so that a render paints the rows.
        dlg.show();
        QApplication::processEvents();
        list->doItemsLayout();
    }
    void Reload()
    {
        RoomListModel* model = dlg.GetRoomListModel();
        // Without this each pass would add another 2,000 rooms to those of the last.
        model->Clear();
        for (const room_info& reply : Replies())
            model->AddRoom(RoomInfo(reply));
        model->SortRooms();
    }

    RoomListDlg dlg;
    RoomListView* list = nullptr;
};

// Made on first use, deleted before the application object goes.
std::unique_ptr<Panel> thePanel;

// Called ahead of the timed loops, so building the dialog is not measured.
Panel& ThePanel()
{
    if (!thePanel)
        thePanel = std::make_unique<Panel>();
    return *thePanel;
}

void Reload(benchmark::State& state)
{
    Panel& panel = ThePanel();
    for (auto _ : state)
        panel.Reload();
}
BENCHMARK(Reload)->Unit(benchmark::kMillisecond);

// Reload has already sorted the rooms, so each pass sorts a list that is in order.
void Sort(benchmark::State& state)
{
    RoomListModel* model = ThePanel().dlg.GetRoomListModel();
    for (auto _ : state)
        model->SortRooms();
}
BENCHMARK(Sort)->Unit(benchmark::kMillisecond);

void PaintViewport(benchmark::State& state, bool cached)
{
    Panel& panel = ThePanel();
    QWidget* viewport = panel.list->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    // The row at the bottom edge plus one is the number of rows shown: row 39 gives 40. Where no
    // row lies there the index is invalid, its row is -1 and the count 0, which also skips the
    // run.
    const int rows = panel.list->indexAt(QPoint(1, viewport->height() - 2)).row() + 1;
    if (rows < kVisibleRows)
        state.SkipWithError("the viewport does not show 40 rows");
    panel.list->GetDelegate()->SetKeeping(cached);
    for (auto _ : state) {
        // Inside the timed loop on purpose: each uncached pass has to make its titles again.
        if (!cached)
            panel.dlg.GetRoomListModel()->ForgetTitles();
        viewport->render(&image);
    }
    // The panel outlives this run, so keeping is switched back on for the benchmarks that follow.
    panel.list->GetDelegate()->SetKeeping(true);
}

void Paint40Rows(benchmark::State& state)
{
    PaintViewport(state, false);
}
BENCHMARK(Paint40Rows)->Unit(benchmark::kMillisecond);

void Paint40RowsCached(benchmark::State& state)
{
    PaintViewport(state, true);
}
BENCHMARK(Paint40RowsCached)->Unit(benchmark::kMillisecond);

void SearchKeystroke(benchmark::State& state, bool cached)
{
    Panel& panel = ThePanel();
    const QString text = QLatin1String(kKeystrokes[state.range(0)]);
    for (auto _ : state) {
        if (!cached)
            panel.dlg.GetRoomListModel()->ForgetTitles();
        panel.dlg.SearchRooms(text);
    }
}

void Search(benchmark::State& state)
{
    SearchKeystroke(state, false);
}
BENCHMARK(Search)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void SearchCached(benchmark::State& state)
{
    SearchKeystroke(state, true);
}
BENCHMARK(SearchCached)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin as it is constructed.
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(Norvane);
    CreateEditionConfig();
    SessionStore::GetInstance()->SetMyUserIndex(kMe);
    FillPool();
    benchmark::Initialize(&argc, argv);
    std::vector<RatioReporter::Ratio> ratios{
        {"Reload", "Sort", "reload of 2,000 rooms / their sort alone"},
        {"Paint40Rows", "Paint40RowsCached",
         "40-row paint making every title, line and label / the same with them kept (goal: kept under 4 ms)"}};
    for (int i = 0; i < 5; ++i) {
        // The library names a run with an argument "Search/0", so the pairs are spelt the same
        // way.
        const std::string arg = "/" + std::to_string(i);
        ratios.push_back(
            {"Search" + arg, "SearchCached" + arg,
             std::string("search of \"") + kKeystrokes[i] + "\" making every title / the same with titles cached"});
    }
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    thePanel.reset();
    return 0;
}
