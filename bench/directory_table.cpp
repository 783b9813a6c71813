// Reading a 10,000-row customer directory into member records, beside a bare QXmlStreamReader pass
// over the same text that only visits every token.

#include "RatioReporter.h"
#include "custom/DirectoryTableReader.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

namespace {

// Also spelled out as "10,000-row" in the label passed to the reporter in main, so a change here
// has to be made there too.
constexpr int kRows = 10000;

// The data set as the directory service sends it: Korean column names, some columns empty.
const QString& Directory()
{
    // Built on the first call and kept. Both benchmarks fetch it before their timing loop, so
    // writing the XML is never measured and both read the same string.
    static const QString text = [] {
        QString out;
        QXmlStreamWriter xml(&out);
        xml.writeStartElement(QStringLiteral("NewDataSet"));
        for (int i = 0; i < kRows; ++i) {
            xml.writeStartElement(QStringLiteral("Table"));
            xml.writeTextElement(QStringLiteral("ID"), QStringLiteral("member%1").arg(i));
            xml.writeTextElement(QStringLiteral("내선"), QString::number(4000 + i % 6000));
            xml.writeTextElement(QStringLiteral("핸드폰"), QStringLiteral("010-%1-%2").arg(1000 + i % 9000).arg(i));
            // Only rows whose number divides by 7 (0, 7, 14 and so on, 1,429 of the 10,000) carry
            // text in this column and the next three. In the others the elements are still
            // written, just without text, so each row has the same eight columns.
            xml.writeTextElement(QStringLiteral("부재"), i % 7 ? QString() : QStringLiteral("휴가"));
            xml.writeTextElement(QStringLiteral("인수인계자"), i % 7 ? QString() : QStringLiteral("박서준"));
            xml.writeTextElement(QStringLiteral("인수인계자직위"), i % 7 ? QString() : QStringLiteral("과장"));
            xml.writeTextElement(QStringLiteral("인수인계자내선"), i % 7 ? QString() : QStringLiteral("4301"));
            xml.writeTextElement(QStringLiteral("근무형태"), QStringLiteral("사무실"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        return out;
    }();
    return text;
}

void BareStreamReader(benchmark::State& state)
{
    const QString& text = Directory();
    for (auto _ : state) {
        // A stream reader is used up by one pass, so each iteration needs its own. atEnd() also
        // turns true on a parse error, so the loop ends even on malformed text.
        QXmlStreamReader reader(text);
        int tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BareStreamReader)->Unit(benchmark::kMillisecond);

void DirectoryTable(benchmark::State& state)
{
    const QString& text = Directory();
    for (auto _ : state) {
        // A fresh reader per iteration keeps rows of an earlier pass out of the count; its
        // construction and destruction are part of the measured time.
        DirectoryTableReader reader;
        reader.ParseAll(text);
        benchmark::DoNotOptimize(reader.Rows().size());
    }
}
BENCHMARK(DirectoryTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The two names are plain strings that must match the function names registered with
    // BENCHMARK.
    RatioReporter reporter({{"DirectoryTable", "BareStreamReader",
                             "10,000-row customer directory into records / bare stream reader over the same text"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
