// The post detail's reply list beside a plain Qt baseline of the same run: 1,000 replies filled into
// the list (one row widget with its text browser each) and laid out at the detail's width, beside a
// list view whose delegate paints the same texts, wrapped, from the model. The most resident memory
// one pass added is reported as a counter ("rss_kb"); later passes reuse what the first one took.

#include "feed/detail/DetailReplyList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include "BenchMain.h"
#include "RatioReporter.h"
#include "ResidentMemory.h"

#include <benchmark/benchmark.h>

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

void BM_ReplyListFill(benchmark::State& state)
{
    QVector<reply_info> replies = Replies();
    qint64 added = 0;
    for (auto _ : state) {
        const qint64 before = ResidentBytes();
        DetailReplyList list(nullptr);
        list.resize(kWidth, 800);
        list.setUpdatesEnabled(false);
        for (int i = replies.size() - 1; i >= 0; --i)
            list.AddReply(&replies[i], i == 0);
        list.setUpdatesEnabled(true);
        list.doItemsLayout();
        benchmark::DoNotOptimize(list.ContentHeight());
        added = qMax(added, ResidentBytes() - before);
    }
    state.counters["rss_kb"] = double(added) / 1024.0;
}

void BM_PaintedDelegateFill(benchmark::State& state)
{
    QStringList texts;
    for (int i = 0; i < kReplies; ++i)
        texts.append(ReplyText(i));
    qint64 added = 0;
    for (auto _ : state) {
        const qint64 before = ResidentBytes();
        QListView view;
        QStringListModel model(texts);
        TextRowDelegate delegate;
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.resize(kWidth, 800);
        view.doItemsLayout();
        int height = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            height += view.sizeHintForRow(row);
        benchmark::DoNotOptimize(height);
        added = qMax(added, ResidentBytes() - before);
    }
    state.counters["rss_kb"] = double(added) / 1024.0;
}

BENCHMARK(BM_ReplyListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintedDelegateFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        {{"BM_ReplyListFill", "BM_PaintedDelegateFill", "reply list / painted delegate, 1,000 replies filled"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
