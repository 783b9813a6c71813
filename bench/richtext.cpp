// Time per character of the emoji and measuring walks at 1k, 10k and 100k characters.
// The walks should be linear: the 100k/1k ratio of the time per character stays near 1.

#include "common/widgets/EmojiText.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/TextMeasure.h"

#include "BenchMain.h"
#include "SizeRatioReporter.h"

#include <QApplication>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const quint32 InSetBmp = 0x263A;
const quint32 InSetPair = 0x1F600;
const quint32 NotInSetPair = 0x1F601;

// Words with an emoji now and then, some in the set, some not.
QString sampleText(int length)
{
    const quint32 codes[] = {InSetBmp, InSetPair, NotInSetPair};
    QString text;
    text.reserve(length + 8);
    for (int i = 0; text.length() < length; ++i) {
        text += QStringLiteral("word%1 ").arg(i % 10);
        if (i % 3 == 0)
            text += QString::fromUcs4(&codes[i % 3], 1);
    }
    text.truncate(length);
    return text;
}

void fillDocument(QTextDocument& document, const QString& text)
{
    document.setTextWidth(400);
    QTextCursor(&document).insertText(text);
}

void BM_ReplaceEmojiWithImages(benchmark::State& state)
{
    const QString text = sampleText(static_cast<int>(state.range(0)));
    std::unique_ptr<QTextDocument> document;
    for (auto _ : state) {
        // A fresh document each time; making it and tearing down the last one is not the walk's cost.
        state.PauseTiming();
        document = std::make_unique<QTextDocument>();
        fillDocument(*document, text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReplaceEmojiWithImages(document.get(), 16, 16));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MeasureDocumentChars(benchmark::State& state)
{
    QTextDocument document;
    fillDocument(document, sampleText(static_cast<int>(state.range(0))));
    document.size(); // lay out once, as a view would have done before measuring
    const int end = document.characterCount() - 1;
    for (auto _ : state) {
        QVector<QRect> rects;
        MeasureDocumentChars(&document, 0, end, &rects);
        benchmark::DoNotOptimize(rects.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ReplaceEmojiWithImages)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeasureDocumentChars)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    PixPool::GetInstance()->SetEmoji(InSetBmp, picture);
    PixPool::GetInstance()->SetEmoji(InSetPair, picture);

    benchmark::Initialize(&argc, argv);
    SizeRatioReporter reporter(1000, 100000, true, "time per character");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
