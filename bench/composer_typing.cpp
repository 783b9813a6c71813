// One keystroke in the composer's editor with 1k, 10k and 50k characters in one paragraph (a
// mention run among them), beside the same keystroke in a bare QTextEdit holding the same text.
// The editor's own work per keystroke should not grow with the text: the 50k/1k ratio of the
// editor stays near the bare editor's, and the goal is under 3.
#include "common/widgets/ContentsEdit.h"

#include "BenchMain.h"
#include "SizeRatioReporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

QString Paragraph(int length)
{
    QString text = QStringLiteral("Hello @{42,Kim} ");
    for (int i = 0; text.length() < length; ++i)
        text += QStringLiteral("word%1 ").arg(i % 10);
    text.truncate(length);
    return text;
}

// Types one character at the end and lets the editor react as it would on screen.
void TypeOne(QTextEdit* edit)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &release);
}

template<class Edit>
void Keystroke(benchmark::State& state)
{
    auto edit = std::make_unique<Edit>();
    edit->resize(600, 400);
    edit->show();
    const QString text = Paragraph(int(state.range(0)));
    if constexpr (std::is_same_v<Edit, ContentsEdit>) {
        edit->richMode_ = true;
        edit->SetContents(text, {42});
    } else {
        edit->setPlainText(text);
    }
    edit->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    int typed = 0;
    for (auto _ : state) {
        TypeOne(edit.get());
        if (++typed == 200) {
            // Keep the text near its size: take the typed characters back, untimed.
            state.PauseTiming();
            QTextCursor cursor = edit->textCursor();
            cursor.movePosition(QTextCursor::End);
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, typed);
            cursor.removeSelectedText();
            typed = 0;
            state.ResumeTiming();
        }
    }
}

void BM_ContentsEditKeystroke(benchmark::State& state)
{
    Keystroke<ContentsEdit>(state);
}

void BM_BareTextEditKeystroke(benchmark::State& state)
{
    Keystroke<QTextEdit>(state);
}

BENCHMARK(BM_ContentsEditKeystroke)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTextEditKeystroke)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The ratio of each editor at 50k against 1k, and the editor against the bare editor at each size.
class KeystrokeReporter : public SizeRatioReporter
{
public:
    KeystrokeReporter()
        : SizeRatioReporter(1000, 50000, false, "keystroke")
    {}

    void Finalize() override
    {
        SizeRatioReporter::Finalize();
        const auto& mine = times_["BM_ContentsEditKeystroke"];
        const auto& bare = times_["BM_BareTextEditKeystroke"];
        for (const auto& [size, time] : mine) {
            if (bare.count(size))
                std::printf("editor / bare editor at %ld characters = %.2f\n", size, time / bare.at(size));
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    KeystrokeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
