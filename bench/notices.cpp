// The notification panel's list at 1,000 notices: laying out every row, which measures each
// sentence, and painting the viewport, each beside the same list whose row heights were measured
// once and kept (the baseline).

#include "RatioReporter.h"
#include "TeamPoolFill.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "settings/FeedInformList.h"
#include "settings/FeedInformListItem.h"
#include "settings/FeedInformListItemDelegate.h"

#include "BenchMain.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr quint64 kTeam = 9;
// Outside the range 50000 to 50199 that Notice gives to other members, so a notice is about this
// user's own post only where Notice says so.
constexpr quint64 kMe = 1;
constexpr int kRows = 1000;
constexpr int kMembers = 200;

void FillPool()
{
    FillTeamPool(kTeam, QStringLiteral("Harbour Works"), kMembers,
                 [](int i) { return QStringLiteral("Member %1").arg(i); });
}

// Fields follow from i alone, so both lists get equal rows. For i = 21: type 1, status 2, user
// 50021, feeduser 50000 + 147 = 50147, joincount 1, push false, created 12,600 seconds before the
// first notice.
noti_info Notice(int i)
{
    noti_info info;
    info.noti = quint64(100000 - i);
    info.type = i % 10;
    info.status = i % 3 == 0 ? 2 : 0;
    info.team = kTeam;
    info.user = quint64(50000 + i % kMembers);
    info.feeduser = i % 4 == 0 ? kMe : quint64(50000 + (i * 7) % kMembers);
    info.joincount = i % 5;
    info.push = i % 11 == 0;
    // Reads info.type, so the type must be set first. One row in ten gets the short text, the
    // others a long sentence.
    info.content = info.type == 7 ? QStringLiteral("join")
                                  : QStringLiteral("Shipment %1 leaves the harbour on Thursday, please check the "
                                                   "manifest before noon")
                                        .arg(i);
    // Taken after the content is set, since it must match it.
    info.len = info.content.size();
    info.groupname = QStringLiteral("Logistics %1").arg(i % 12);
    info.created = quint64(1766000000 - i * 600);
    return info;
}

// Answers the height each row had when it was first measured.
class CachedHeightDelegate : public FeedInformListItemDelegate
{
public:
    using FeedInformListItemDelegate::FeedInformListItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // operator[] inserts a default QSize for a new row, which is invalid, and that marks the
        // row as not yet measured. The key is the row number alone: a kept height holds only while
        // the width and the order of rows stay as they were, as they do here after the set-up.
        QSize& size = heights_[index.row()];
        if (!size.isValid())
            size = FeedInformListItemDelegate::sizeHint(option, index);
        return size;
    }

private:
    // Mutable because sizeHint is const yet fills it.
    mutable QHash<int, QSize> heights_;
};

struct Lists
{
    Lists()
    {
        // Set before any row is added, so the first layout already goes through the cache. The
        // view does not own its delegate; the parent deletes it.
        cached.setItemDelegate(new CachedHeightDelegate(&cached));
        for (FeedInformList* list : {&measured, &cached}) {
            list->resize(300, 400);
            list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            for (int i = 0; i < kRows; ++i)
                list->addItem(new FeedInformListItem(Notice(i)));
            list->show();
            QApplication::processEvents();
            // Finishes a layout during set-up, so the cached list has its heights before timing
            // starts.
            list->doItemsLayout();
        }
    }
    FeedInformList measured;
    FeedInformList cached;
};

// Made on first use, deleted before the application object goes.
std::unique_ptr<Lists> theLists;

Lists& TheLists()
{
    // Widgets need the application object, so the lists cannot be plain globals. The benchmarks
    // call this while passing the argument, which keeps the building of 2,000 items out of the
    // timed loop, and later runs reuse the same lists.
    if (!theLists)
        theLists = std::make_unique<Lists>();
    return *theLists;
}

void Layout(benchmark::State& state, FeedInformList& list)
{
    for (auto _ : state)
        list.doItemsLayout();
}

void Paint(benchmark::State& state, FeedInformList& list)
{
    // Rendering into an image runs the row painting directly, without waiting for paint events.
    QWidget* viewport = list.viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        viewport->render(&image);
}

void Layout1000Rows(benchmark::State& state)
{
    Layout(state, TheLists().measured);
}
BENCHMARK(Layout1000Rows)->Unit(benchmark::kMillisecond);

void Layout1000RowsCachedHeights(benchmark::State& state)
{
    Layout(state, TheLists().cached);
}
BENCHMARK(Layout1000RowsCachedHeights)->Unit(benchmark::kMillisecond);

void PaintViewport(benchmark::State& state)
{
    Paint(state, TheLists().measured);
}
BENCHMARK(PaintViewport)->Unit(benchmark::kMillisecond);

void PaintViewportCachedHeights(benchmark::State& state)
{
    Paint(state, TheLists().cached);
}
BENCHMARK(PaintViewportCachedHeights)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed.
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(Norvane);
    CreateEditionConfig();
    SessionStore::GetInstance()->SetMyUserIndex(kMe);
    FillPool();
    benchmark::Initialize(&argc, argv);
    // The names must equal the registered function names; each pair gives the measured list first
    // and its baseline second.
    RatioReporter reporter({{"Layout1000Rows", "Layout1000RowsCachedHeights",
                             "layout of 1,000 notices measuring each / the same with heights kept"},
                            {"PaintViewport", "PaintViewportCachedHeights",
                             "viewport paint of the notices / the same with heights kept"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A global would otherwise be destroyed after main returns, when app, a local, is already
    // gone. Does nothing if a filter kept the lists from being built.
    theLists.reset();
    return 0;
}
