// AES-256-ECB throughput of AesCrypto beside OpenSSL's EVP on the same 64 MiB buffer; the figure is
// the ratio of the two (goal: at least 0.8).
#include "OpenSslEcb.h"
#include "RandomBytes.h"

#include "common/foundation/AesCrypto.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QMap>

#include <cstdio>

namespace {

// 67,108,864 bytes, which fits an int and is a multiple of 4, as RandomBytes needs.
constexpr int kBufferSize = 64 * 1024 * 1024;

// Built on the first call and then shared, so both ciphers read the same bytes.
const QByteArray& Plain()
{
    static const QByteArray plain = RandomBytes(kBufferSize);
    return plain;
}

const QByteArray& Key()
{
    static const QByteArray key = AesCrypto::MakeKey(AesCrypto::PeerPacketKey);
    return key;
}

// Made by the OpenSSL side for both decrypt benchmarks, so OursDecrypt works on ciphertext that
// AesCrypto did not write.
const QByteArray& Cipher()
{
    static const QByteArray cipher = OpenSslEcbEncrypt(Key(), Plain());
    return cipher;
}

// Each pass takes a new output buffer from run() and frees it, so both sides' times include that.
// Only an empty result counts as failure; the bytes are not compared.
template<typename Run>
void Measure(benchmark::State& state, Run run)
{
    for (auto _ : state) {
        QByteArray out = run();
        if (out.isEmpty())
            state.SkipWithError("cipher failed");
        benchmark::DoNotOptimize(out.data());
    }
    // The product needs 64 bits: 32 iterations already make 2,147,483,648, one more than an int
    // holds.
    state.SetBytesProcessed(state.iterations() * qint64(kBufferSize));
}

void OursEncrypt(benchmark::State& state)
{
    Measure(state, [] { return AesCrypto::Encrypt(Plain(), Key()); });
}

void OpenSslEncrypt(benchmark::State& state)
{
    Measure(state, [] { return OpenSslEcbEncrypt(Key(), Plain()); });
}

void OursDecrypt(benchmark::State& state)
{
    Measure(state, [] { return AesCrypto::Decrypt(Cipher(), Key()); });
}

void OpenSslDecrypt(benchmark::State& state)
{
    Measure(state, [] { return OpenSslEcbDecrypt(Key(), Cipher()); });
}

// UseRealTime adds "/real_time" to the reported name, and main() looks the rates up under that
// longer name.
BENCHMARK(OursEncrypt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenSslEncrypt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OursDecrypt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenSslDecrypt)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the MB/s of every run for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Keyed by the full reported name; a later run of the same name replaces the earlier rate.
    QMap<QString, double> megabytesPerSecond;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The time comes in the run's own unit, so it is divided by units per second: 20 ms /
            // 1000 = 0.02 s, which gives about 3355 MB/s.
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (seconds > 0)
                megabytesPerSecond[QString::fromStdString(run.benchmark_name())] = kBufferSize / seconds / 1e6;
        }
    }
};

void PrintRatio(const RatioReporter& reporter, const char* what, const QString& ours, const QString& baseline)
{
    // A benchmark that did not run, for instance one filtered out, reads as 0 here, and no line is
    // printed.
    const double a = reporter.megabytesPerSecond.value(ours);
    const double b = reporter.megabytesPerSecond.value(baseline);
    if (a > 0 && b > 0)
        std::printf("%s: AesCrypto %.0f MB/s, OpenSSL EVP %.0f MB/s, ratio %.2f (goal >= 0.80)\n", what, a, b, a / b);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Filled before the run so that no timed pass pays for it; Cipher() also builds the key.
    Plain();
    Cipher();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "aes-256-ecb encrypt", QStringLiteral("OursEncrypt/real_time"),
               QStringLiteral("OpenSslEncrypt/real_time"));
    PrintRatio(reporter, "aes-256-ecb decrypt", QStringLiteral("OursDecrypt/real_time"),
               QStringLiteral("OpenSslDecrypt/real_time"));
    benchmark::Shutdown();
    return 0;
}
