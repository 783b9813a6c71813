// The feed list's costs beside plain Qt baselines of the same run:
// - row documents (emoji, runs, links) for 1,000 posts beside setPlainText of the same texts;
// - the layout of 2,000 rows at two alternating widths beside a list of uniform sizes;
// - painting a viewport of 40 cards (goal: under 4 ms) beside 40 plain text rows.

#include "common/session/TeamPool.h"
#include "feed/list/FeedListView.h"
#include "feed/list/FeedRowDocument.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringListModel>
#include <QTextDocument>

#include "BenchMain.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPosts = 1000;
constexpr int kRows = 2000;
constexpr int kVisibleRows = 40;
constexpr int kCardHeight = 140; // about a one-line card

Feed SamplePost(int i)
{
    feed_info entry;
    entry.feed = quint64(10000 + i);
    entry.team = 10;
    entry.user = 1000 + quint64(i % 4);
    entry.feedgroup = 500;
    entry.groupname = QStringLiteral("Announcements");
    entry.content = i % 3 == 0
                        ? QStringLiteral("Ask @{1002,Mina Park} about #{3001} 🎉 at https://example.test/%1").arg(i)
                        : QStringLiteral("Lunch order closes at 11, post %1.").arg(i);
    entry.tagusers = QStringLiteral("1002");
    entry.likecount = i % 5;
    return Feed(entry);
}

QStringList TextRows(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QStringLiteral("Lunch order closes at 11."));
    return rows;
}

QVector<Feed> SamplePosts(int count)
{
    QVector<Feed> posts;
    for (int i = 0; i < count; ++i)
        posts.append(SamplePost(i));
    return posts;
}

void BM_RowDocuments(benchmark::State& state)
{
    const QVector<Feed> posts = SamplePosts(kPosts);
    for (auto _ : state) {
        for (const Feed& post : posts) {
            QTextDocument document;
            QVector<TagRange> tags;
            benchmark::DoNotOptimize(BuildFeedRowDocument(&document, post, tags));
        }
    }
}

void BM_PlainDocuments(benchmark::State& state)
{
    const QVector<Feed> posts = SamplePosts(kPosts);
    for (auto _ : state) {
        for (const Feed& post : posts) {
            QTextDocument document;
            document.setPlainText(post.content);
            benchmark::DoNotOptimize(document.characterCount());
        }
    }
}

// Each pass lays the whole list out at one width, then at the other. Both widths are seen once
// first: a width the list had already is what a member's resizing goes back and forth between.
template<class View>
void LayOutAtTwoWidths(benchmark::State& state, View& view)
{
    view.setLayoutMode(QListView::SinglePass);
    for (int width : {600, 900, 600}) {
        view.resize(width, 800);
        view.doItemsLayout();
    }
    for (auto _ : state) {
        for (int width : {900, 600}) {
            view.resize(width, 800);
            view.doItemsLayout();
        }
    }
}

void BM_CardLayout(benchmark::State& state)
{
    FeedListView view;
    view.GetModel()->InsertFeeds(SamplePosts(kRows), true);
    LayOutAtTwoWidths(state, view);
}

void BM_UniformLayout(benchmark::State& state)
{
    QListView view;
    QStringListModel model(TextRows(kRows));
    view.setModel(&model);
    view.setUniformItemSizes(true);
    LayOutAtTwoWidths(state, view);
}

template<class View>
void PaintViewport(benchmark::State& state, View& view)
{
    view.resize(700, kVisibleRows * kCardHeight);
    view.doItemsLayout();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view.viewport()->render(&painter);
    }
}

void BM_CardViewportPaint(benchmark::State& state)
{
    FeedListView view;
    QVector<Feed> posts;
    for (int i = 0; i < kVisibleRows; ++i)
        posts.append(SamplePost(3 * i + 1)); // one-line cards, so all 40 are in view
    view.GetModel()->InsertFeeds(posts, false);
    PaintViewport(state, view);
}

void BM_PlainViewportPaint(benchmark::State& state)
{
    QListView view;
    QStringListModel model(TextRows(kVisibleRows));
    view.setModel(&model);
    PaintViewport(state, view);
}

BENCHMARK(BM_RowDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniformLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardViewportPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainViewportPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    team_info team;
    team.index = 10;
    team.name = QStringLiteral("Norvane Demo");
    TeamPool::GetInstance()->SetTeamInfo(team);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"BM_RowDocuments", "BM_PlainDocuments", "row documents / setPlainText, 1,000 posts"},
                            {"BM_CardLayout", "BM_UniformLayout", "2,000 cards / uniform rows, two widths"},
                            {"BM_CardViewportPaint", "BM_PlainViewportPaint", "40 cards / 40 text rows, one paint"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
