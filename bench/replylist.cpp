// The post detail's reply list beside a plain Qt baseline of the same run: 1,000 replies filled into
// a shown list (row widgets with their text browsers made for the rows in view and a margin, the
// rest placeholders) and laid out at the detail's width, with what the fill left queued run; beside
// a list of the same row widgets made for every reply, and a list view whose delegate paints the
// same texts, wrapped, from the model. The list's teardown is timed on its own. Memory is reported
// as counters (see TimeFills).

#include "feed/detail/DetailReplyItemWidget.h"
#include "feed/detail/DetailReplyList.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include "BenchMain.h"
#include "RatioReporter.h"
#include "ResidentMemory.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kReplies = 1000;
constexpr int kWidth = 600;
constexpr int kTextLeft = 60;  // the reply row's text column starts here
constexpr int kTextRight = 20; // and ends this far from the right
constexpr int kRowExtra = 42;  // name line above the text and the gap below it

QString ReplyText(int i)
{
    return i % 3 == 0 ? QStringLiteral("Thanks @{1002,Mina Park}, see #{3001} 🎉 and https://example.test/%1").arg(i)
                      : QStringLiteral("Sounds good, reply %1. Let us pick this up again after lunch.").arg(i);
}

QVector<reply_info> Replies()
{
    QVector<reply_info> replies;
    for (int i = 0; i < kReplies; ++i) {
        reply_info reply;
        reply.reply = quint64(90000 + i);
        reply.user = 1000 + quint64(i % 4);
        reply.content = ReplyText(i);
        reply.tagusers = QStringLiteral("1002");
        reply.created = 1766400000;
        replies.append(reply);
    }
    return replies;
}

// The baseline: the same texts painted wrapped by a delegate, each row as tall as its text.
class TextRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->drawText(option.rect.adjusted(kTextLeft, kRowExtra / 2, -kTextRight, 0), Qt::TextWrapAnywhere,
                          index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int width = kWidth - kTextLeft - kTextRight;
        const QRect text =
            option.fontMetrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWrapAnywhere, index.data().toString());
        return QSize(kWidth, text.height() + kRowExtra);
    }
};

// Everything a fill leaves queued (the rows made once the fill is over, layouts, paints) runs
// inside the timing.
void DrainPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A shown view at the detail's width, as tall as a post view.
template<typename View>
std::unique_ptr<View> ShownView()
{
    auto view = std::make_unique<View>();
    view->resize(kWidth, 800);
    view->show();
    return view;
}

// The heights of all rows, as the post view sizes the list.
int RowsHeight(const QAbstractItemView& view, int rows)
{
    int height = 0;
    for (int row = 0; row < rows; ++row)
        height += view.sizeHintForRow(row);
    return height;
}

// Times what fill() does, up to the filled view it returns; the view's teardown is left out of the
// timing. Kept as counters: the heap the filled view holds ("heap_kb") and the most resident memory
// one pass added ("rss_kb", which later passes keep low by reusing what the first one took).
template<typename Fill>
void TimeFills(benchmark::State& state, Fill fill)
{
    qint64 added = 0;
    qint64 held = 0;
    for (auto _ : state) {
        const qint64 before = ResidentBytes();
        const qint64 heapBefore = HeapInUseBytes();
        std::unique_ptr<QWidget> view = fill();
        added = qMax(added, ResidentBytes() - before);
        held = qMax(held, HeapInUseBytes() - heapBefore);
        state.PauseTiming();
        view.reset();
        DrainPostedEvents();
        state.ResumeTiming();
    }
    state.counters["heap_kb"] = double(held) / 1024.0;
    state.counters["rss_kb"] = double(added) / 1024.0;
}

// Fills a shown list of the replies and lays it out, as the post view does.
std::unique_ptr<DetailReplyList> FilledList(QVector<reply_info>& replies)
{
    auto list = ShownView<DetailReplyList>();
    list->setUpdatesEnabled(false);
    for (int i = replies.size() - 1; i >= 0; --i)
        list->AddReply(&replies[i], i == 0);
    list->setUpdatesEnabled(true);
    list->doItemsLayout();
    DrainPostedEvents();
    benchmark::DoNotOptimize(list->ContentHeight());
    return list;
}

void BM_ReplyListFill(benchmark::State& state)
{
    QVector<reply_info> replies = Replies();
    TimeFills(state, [&replies] { return FilledList(replies); });
}

// The same row widget made for every reply, each as tall as its text, in a plain list of widgets.
void BM_EveryRowWidgetFill(benchmark::State& state)
{
    QVector<reply_info> replies = Replies();
    TimeFills(state, [&replies] {
        auto list = ShownView<QListWidget>();
        list->setUpdatesEnabled(false);
        const int width = list->viewport()->width();
        for (int i = replies.size() - 1; i >= 0; --i) {
            auto* entry = new QListWidgetItem(list.get());
            auto* row = new DetailReplyItemWidget(list.get());
            row->resize(width, row->height());
            row->SetReply(0, &replies[i], i == 0, false);
            entry->setSizeHint(QSize(width, row->HeightForWidth(width)));
            list->setItemWidget(entry, row);
        }
        list->setUpdatesEnabled(true);
        list->doItemsLayout();
        DrainPostedEvents();
        benchmark::DoNotOptimize(RowsHeight(*list, list->count()));
        return list;
    });
}

void BM_ReplyListTeardown(benchmark::State& state)
{
    QVector<reply_info> replies = Replies();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<DetailReplyList> list = FilledList(replies);
        state.ResumeTiming();
        list.reset();
        DrainPostedEvents();
    }
}

void BM_PaintedDelegateFill(benchmark::State& state)
{
    QStringList texts;
    for (int i = 0; i < kReplies; ++i)
        texts.append(ReplyText(i));
    TimeFills(state, [&texts] {
        auto view = ShownView<QListView>();
        view->setItemDelegate(new TextRowDelegate(view.get()));
        view->setModel(new QStringListModel(texts, view.get()));
        view->doItemsLayout();
        DrainPostedEvents();
        benchmark::DoNotOptimize(RowsHeight(*view, texts.size()));
        return view;
    });
}

BENCHMARK(BM_ReplyListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryRowWidgetFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyListTeardown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintedDelegateFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        {{"BM_ReplyListFill", "BM_PaintedDelegateFill", "reply list / painted delegate, 1,000 replies filled"},
         {"BM_EveryRowWidgetFill", "BM_PaintedDelegateFill",
          "a widget for every row / painted delegate, 1,000 replies"},
         {"BM_ReplyListTeardown", "BM_PaintedDelegateFill", "reply list teardown / painted delegate fill"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
