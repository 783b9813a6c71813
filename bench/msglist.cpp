// The chat message list at 2,000 rows (short and long texts of two members, emoji, links, post tags,
// a date line between days): a paint of the viewport at the end of the list, and the re-layout of
// every row while the window is dragged narrower and wider. Each is measured with the text layouts
// kept and with every text laid out afresh, the kept run the baseline; the drag also with every
// row's text measured at each step, the baseline of measuring only the rows in view.

#include "RatioReporter.h"
#include "chat/MsgListItemDelegate.h"
#include "chat/MsgListModel.h"
#include "chat/MsgListView.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"

#include "BenchMain.h"
#include "TeamPoolFill.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

constexpr quint64 kTeam = 9;
constexpr quint64 kMe = 50000; // the team pool's first two members
constexpr quint64 kPartner = 50001;
constexpr int kRows = 2000;
constexpr int kRowsPerDay = 40;
const int kDragWidths[] = {520, 500, 480, 460, 440, 420, 440, 460, 480, 500, 520, 540, 560, 580, 560, 540};

const char* const kTexts[] = {
    "ok",
    "Did the shipment leave?",
    "Yes, this morning \xF0\x9F\x98\x80",
    "Can you check https://example.test/orders/4821 before noon?",
    "See #{1234} for the pallet plan",
    "The driver called: the ferry is late again, so the trucks wait at the harbour until the evening "
    "crossing and arrive on Friday morning instead of Thursday night. I told the warehouse.",
    "thanks \xF0\x9F\x91\x8D",
    "Meeting moved to three",
    "Here is the list of what is missing from the last delivery: two boxes of cables, the spare "
    "brackets, the manuals in Korean and English, and the invoice for the second pallet. Could you "
    "ask them to send the rest with the next truck and let me know the tracking number when you have it?",
    "fine",
};

msg_info Message(int i)
{
    msg_info m;
    m.team = kTeam;
    m.room = 77;
    m.msg = quint64(10000 + i);
    m.type = MsgText;
    m.user = (i * 7) % 3 == 0 ? kMe : kPartner;
    m.content = QString::fromUtf8(kTexts[(i * 13) % 10]);
    m.created = quint64(1766000000 + i * 600);
    return m;
}

struct List
{
    List()
    {
        window.resize(kDragWidths[0], 700);
        view = new MsgListView(&window);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->resize(window.size());
        MsgListModel* model = view->GetModel();
        for (int i = 0; i < kRows; ++i) {
            if (i % kRowsPerDay == 0) {
                msg_info date;
                date.type = RowDate;
                date.content = QStringLiteral("2025 Dec %1").arg(1 + i / kRowsPerDay % 28);
                model->AddMessage(-1, date);
            }
            model->AddMessage(-1, Message(i));
        }
        window.show();
        QApplication::processEvents();
        view->doItemsLayout();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    }

    QWidget window;
    MsgListView* view = nullptr;
};

// The list of the run, made in main once the application object exists.
List* theList = nullptr;

void PaintViewport(benchmark::State& state, bool kept)
{
    List& list = *theList;
    list.view->resize(kDragWidths[0], 700);
    list.view->GetDelegate()->SetLayoutCaching(kept);
    QWidget* viewport = list.view->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        viewport->render(&image);
    list.view->GetDelegate()->SetLayoutCaching(true);
}

BENCHMARK_CAPTURE(PaintViewport, fresh, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintViewport, kept, true)->Unit(benchmark::kMillisecond);

// One step of a drag: the view takes the next width and lays all its rows out again, measuring
// the texts of the rows in view (or, eager, of every row).
void DragResize(benchmark::State& state, bool kept, bool eager)
{
    List& list = *theList;
    list.view->GetDelegate()->SetLayoutCaching(kept);
    list.view->SetLazyRowHeights(!eager);
    size_t step = 0;
    for (auto _ : state) {
        step = (step + 1) % (sizeof(kDragWidths) / sizeof(kDragWidths[0]));
        list.view->resize(kDragWidths[step], 700);
    }
    if (list.view->width() != kDragWidths[step])
        state.SkipWithError("the view was not resized");
    list.view->GetDelegate()->SetLayoutCaching(true);
    list.view->SetLazyRowHeights(true);
}

BENCHMARK_CAPTURE(DragResize, fresh, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DragResize, kept, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DragResize, eager, true, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(Norvane);
    CreateEditionConfig();
    SessionStore::GetInstance()->SetMyUserIndex(kMe);
    FillTeamPool(kTeam, QStringLiteral("Harbour Works"), 2,
                 [](int i) { return i == 0 ? QStringLiteral("Mina Park") : QStringLiteral("Joon Lee"); });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        {{"PaintViewport/fresh", "PaintViewport/kept", "viewport paint laying every text out / with kept layouts"},
         {"DragResize/fresh", "DragResize/kept", "re-layout of 2,000 rows on a resize / with kept layouts"},
         {"DragResize/kept", "DragResize/eager",
          "re-layout of 2,000 rows on a resize measuring the rows in view / measuring every row (goal: under "
          "16 ms a step)"}});
    List list;
    theList = &list;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
