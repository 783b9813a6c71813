// The direct-transfer codec over a 16 MiB buffer in 64 KiB data blocks, each packed into an
// encrypted frame, cut out of the stream again and unpacked, beside raw Crypto++ AES-256-ECB
// encrypting and decrypting the same blocks under the same key; the figure is the ratio of the two
// rates (goal: at least 0.8).
#include "BenchMain.h"
#include "RandomBytes.h"
#include "RateReporter.h"

#include "common/foundation/AesCrypto.h"
#include "transfer/P2P_PacketCodec.h"

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>

#include <cstdio>

namespace {

constexpr int kBlockSize = 64 * 1024;
constexpr int kBufferSize = 16 * 1024 * 1024;

const QByteArray& Plain()
{
    static const QByteArray plain = RandomBytes(kBufferSize);
    return plain;
}

void Codec(benchmark::State& state)
{
    const P2P_PacketCodec sender;
    P2P_PacketCodec receiver;
    QByteArray command;
    P2P_PacketCodec::CommandBytes(command, 8);
    for (auto _ : state) {
        for (int at = 0; at < kBufferSize; at += kBlockSize) {
            QByteArray data;
            if (!sender.Pack(command, QByteArray::fromRawData(Plain().constData() + at, kBlockSize), data) ||
                receiver.Extract(data, false) != P2P_PacketCodec::Cut::Frame) {
                state.SkipWithError("frame lost");
                return;
            }
            QByteArray got, body;
            receiver.Unpack(std::move(data), got, body);
            if (body.size() != kBlockSize) {
                state.SkipWithError("block lost");
                return;
            }
            benchmark::DoNotOptimize(body.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(kBufferSize));
}

void RawAes(benchmark::State& state)
{
    const QByteArray key = AesCrypto::MakeKey(AesCrypto::PeerPacketKey);
    const auto* keyBytes = reinterpret_cast<const CryptoPP::byte*>(key.constData());
    CryptoPP::ECB_Mode<CryptoPP::AES>::Encryption encryption(keyBytes, size_t(key.size()));
    CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption decryption(keyBytes, size_t(key.size()));
    const auto* plain = reinterpret_cast<const CryptoPP::byte*>(Plain().constData());
    QByteArray cipher(kBlockSize, Qt::Uninitialized);
    QByteArray back(kBlockSize, Qt::Uninitialized);
    auto* cipherBytes = reinterpret_cast<CryptoPP::byte*>(cipher.data());
    auto* backBytes = reinterpret_cast<CryptoPP::byte*>(back.data());
    for (auto _ : state) {
        for (int at = 0; at < kBufferSize; at += kBlockSize) {
            encryption.ProcessData(cipherBytes, plain + at, kBlockSize);
            decryption.ProcessData(backBytes, cipherBytes, kBlockSize);
            benchmark::DoNotOptimize(back.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(kBufferSize));
}

// Repetitions of the two in random order, so that a machine busy with other work slows both alike;
// each rate is the median of its repetitions.
constexpr int kRepetitions = 7;
BENCHMARK(Codec)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(RawAes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    InitializeInterleaved(argc, argv);
    Plain();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.has("Codec", "RawAes"))
        std::printf("p2p codec (encode + decode, 64 KiB blocks): %.0f MB/s, raw Crypto++ AES %.0f MB/s, ratio %.2f "
                    "(goal >= 0.80)\n",
                    reporter.rate("Codec") / 1e6, reporter.rate("RawAes") / 1e6,
                    reporter.rate("Codec") / reporter.rate("RawAes"));
    benchmark::Shutdown();
    return 0;
}
