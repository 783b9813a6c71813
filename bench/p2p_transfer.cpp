// One 1 GiB file sent from one session manager to another in this process: directly over loopback
// TCP (AES frames, stop-and-wait blocks) and through the loopback service's TLS relay. Beside them,
// in the same run, the two limits of the direct path: raw loopback TCP between two sockets and the
// packet cipher encrypting and decrypting the same blocks. Figure: direct rate over the lower of the
// two (goal: at least 0.7).
#include "P2pPeers.h"
#include "RandomBytes.h"
#include "RateReporter.h"

#include "transfer/PacketCipher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 kFileSize = 1024LL * 1024 * 1024;
constexpr int kBlock = 65536;

P2pPeers* peers = nullptr;
QTemporaryDir* folder = nullptr;

// Runs the event loop until the condition holds, without the pauses of a test's wait; false after
// the bound.
template<class Condition>
bool RunUntil(Condition condition, int boundMs)
{
    QEventLoop loop;
    QTimer check;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || clock.elapsed() > boundMs)
            loop.quit();
    });
    check.start(1);
    if (!condition())
        loop.exec();
    return condition();
}

QString SourceFile()
{
    return QDir(folder->path()).filePath(QStringLiteral("big.bin"));
}

void MakeSource()
{
    QFile file(SourceFile());
    file.open(QIODevice::WriteOnly);
    const QByteArray chunk = RandomBytes(16 * kBlock);
    for (qint64 written = 0; written < kFileSize; written += chunk.size())
        file.write(chunk);
}

void Send(benchmark::State& state, P2pPeers::Path path)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = QDir(folder->path()).filePath(QStringLiteral("target"));
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        peers->Begin();
        state.ResumeTiming();
        peers->Connect(path, peers->OfferSession(), {SourceFile()});
        const bool listed =
            RunUntil([] { return peers->recvTransfer && peers->recvTransfer->IsAwaitingAcceptance(); }, 60000);
        QString error;
        if (!listed || !peers->recvTransfer->Accept(target, error)) {
            state.SkipWithError("no transfer");
            return;
        }
        if (!RunUntil([] { return peers->recvTransfer && peers->recvTransfer->IsDone(); }, 600000)) {
            state.SkipWithError("transfer did not complete");
            return;
        }
        state.PauseTiming();
        peers->End();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void Direct(benchmark::State& state)
{
    Send(state, P2pPeers::Path::Direct);
}

void Relay(benchmark::State& state)
{
    Send(state, P2pPeers::Path::Relay);
}

// The same bytes through two connected loopback sockets, as fast as they go.
void RawTcp(benchmark::State& state)
{
    const QByteArray block = RandomBytes(kBlock);
    for (auto _ : state) {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        server.waitForNewConnection(5000);
        client.waitForConnected(5000);
        QTcpSocket* peer = server.nextPendingConnection();
        qint64 sent = 0;
        qint64 received = 0;
        QObject::connect(&client, &QTcpSocket::bytesWritten, [&] {
            if (sent < kFileSize && client.bytesToWrite() < 4 * kBlock) {
                client.write(block);
                sent += block.size();
            }
        });
        QObject::connect(peer, &QTcpSocket::readyRead, [&] { received += peer->readAll().size(); });
        client.write(block);
        sent += block.size();
        if (!RunUntil([&] { return received >= kFileSize; }, 600000))
            state.SkipWithError("bytes lost");
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// The packet cipher over the same blocks: encrypt on one side, decrypt on the other.
void Aes(benchmark::State& state)
{
    const QByteArray block = RandomBytes(kBlock);
    const QByteArray command("0008");
    for (auto _ : state) {
        for (qint64 done = 0; done < kFileSize; done += kBlock) {
            QByteArray frame;
            PacketCipher::Encrypt(command, block, 5, frame);
            QByteArray payload = frame.mid(5);
            PacketCipher::Decrypt(payload);
            benchmark::DoNotOptimize(payload.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

BENCHMARK(Direct)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Relay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(RawTcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Aes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    P2pPeers fixture;
    peers = &fixture;
    if (!fixture.StartService()) {
        std::fprintf(stderr, "the loopback service did not start\n");
        return 1;
    }
    MakeSource();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.has("Direct", "RawTcp") && reporter.has("Direct", "Aes")) {
        const double limit = std::min(reporter.rate("RawTcp"), reporter.rate("Aes"));
        std::printf("p2p direct transfer of 1 GiB: %.0f MB/s; raw loopback TCP %.0f MB/s, AES %.0f MB/s; ratio %.2f "
                    "(goal >= 0.70)\n",
                    reporter.rate("Direct") / 1e6, reporter.rate("RawTcp") / 1e6, reporter.rate("Aes") / 1e6,
                    reporter.rate("Direct") / limit);
    }
    if (reporter.has("Relay", "Direct"))
        std::printf("p2p relayed transfer of 1 GiB: %.0f MB/s (%.2f of direct)\n", reporter.rate("Relay") / 1e6,
                    reporter.rate("Relay") / reporter.rate("Direct"));
    benchmark::Shutdown();
    return 0;
}
