// One 1 GiB file sent from one session manager to another, directly over loopback TCP (AES frames,
// stop-and-wait blocks) and through the loopback service's TLS relay. Colleagues' clients are two
// processes on two machines, so the receiver runs in a child process ("Apart"); the same transfer
// between two managers of this one thread is measured too, since there each side waits for the
// other's work. Beside them, in the same run, the two limits of the direct path: raw loopback TCP
// between two sockets and the packet cipher encrypting and decrypting the same blocks, and the
// rate at which this file system takes a new file. Figure: direct rate over the lower of TCP and
// AES (goal: at least 0.7), and what waiting for one acknowledgement per block allows at most.
#include "BenchMain.h"
#include "LeanStopAndWait.h"
#include "P2pPeers.h"
#include "P2pReceivingChild.h"
#include "RandomBytes.h"
#include "RateReporter.h"

#include "transfer/FileTransfer.h"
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
#include <string>
#include <utility>

namespace {

constexpr qint64 kFileSize = 1024LL * 1024 * 1024;
constexpr int kBlock = 65536;

P2pPeers* peers = nullptr;
QTemporaryDir* folder = nullptr;
QProcess* receivingChild = nullptr;
quint16 receivingPort = 0;
QByteArray childAnswers;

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

// Runs the event loop until the receiving child has answered a whole line; false after the bound.
// The line is looked for whenever the child writes, never on a timer, so that nothing wakes this
// process while a transfer to the child runs, as nothing wakes the lean sender.
bool RunUntilChildAnswers(int boundMs)
{
    const auto answered = [] { return childAnswers.contains('\n'); };
    QEventLoop loop;
    const QMetaObject::Connection check =
        QObject::connect(receivingChild, &QProcess::readyReadStandardOutput, &loop, [&] {
            if (answered())
                loop.quit();
        });
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    if (!answered())
        loop.exec();
    QObject::disconnect(check);
    return answered();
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

// Each round gets an empty save folder and two fresh managers, untimed; transfer(target) moves the
// file and answers null, or what went wrong.
template<class Transfer>
void Rounds(benchmark::State& state, Transfer transfer)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = QDir(folder->path()).filePath(QStringLiteral("target"));
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        peers->Begin();
        childAnswers.clear();
        state.ResumeTiming();
        if (const char* error = transfer(target)) {
            state.SkipWithError(error);
            return;
        }
        state.PauseTiming();
        peers->End();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void Send(benchmark::State& state, P2pPeers::Path path)
{
    Rounds(state, [path](const QString& target) -> const char* {
        peers->Connect(path, peers->OfferSession(), {SourceFile()});
        const bool listed =
            RunUntil([] { return peers->recvTransfer && peers->recvTransfer->IsAwaitingAcceptance(); }, 60000);
        QString error;
        if (!listed || !peers->recvTransfer->Accept(target, error))
            return "no transfer";
        if (!RunUntil([] { return peers->recvTransfer && peers->recvTransfer->IsDone(); }, 600000))
            return "transfer did not complete";
        return nullptr;
    });
}

// The same transfer to the receiving child process; the sending manager is this thread's.
void SendApart(benchmark::State& state, P2pPeers::Path path)
{
    Rounds(state, [path](const QString& target) -> const char* {
        const QString session = peers->OfferSession();
        const QString relay = peers->fixture.service.relayAddress();
        const quint16 toReceiver = path == P2pPeers::Path::Direct ? receivingPort : ClosedPort();
        const quint16 toSender = path == P2pPeers::Path::Direct ? peers->sender->ListenPort() : ClosedPort();
        receivingChild->write(
            QStringLiteral("receive %1 %2 %3 %4\n").arg(session).arg(toSender).arg(relay, target).toUtf8());
        peers->sender->AddSession(7, QStringLiteral("Mina"), session, P2P_SessionRequest::Sender,
                                  QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), toReceiver, {SourceFile()},
                                  relay);
        peers->sender->RequestSession(session);
        if (!RunUntilChildAnswers(600000) || !childAnswers.startsWith("done"))
            return "transfer did not complete";
        return nullptr;
    });
}

void DirectApart(benchmark::State& state)
{
    SendApart(state, P2pPeers::Path::Direct);
}

void RelayApart(benchmark::State& state)
{
    SendApart(state, P2pPeers::Path::Relay);
}

void Direct(benchmark::State& state)
{
    Send(state, P2pPeers::Path::Direct);
}

void Relay(benchmark::State& state)
{
    Send(state, P2pPeers::Path::Relay);
}

// A new file of the same size written in blocks, as the receiver writes it.
void FileWrite(benchmark::State& state)
{
    const QByteArray block = RandomBytes(kBlock);
    for (auto _ : state) {
        QFile file(QDir(folder->path()).filePath(QStringLiteral("written.bin")));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no file");
            return;
        }
        for (qint64 done = 0; done < kFileSize; done += kBlock)
            file.write(block);
        file.close();
        state.PauseTiming();
        file.remove();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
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

// What the wire allows at most: the transfer waits for one acknowledgement per block, so the frames
// of the blocks and of their acknowledgements are sent the same way between this process and the
// receiving child, over loopback TCP, without cipher or files.
void StopAndWait(benchmark::State& state)
{
    const QByteArray frame = RandomBytes(P2pReceivingChild::BlockFrameSize);
    constexpr qint64 kBlocks = kFileSize / kBlock;
    for (auto _ : state) {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        childAnswers.clear();
        receivingChild->write(QStringLiteral("echo %1\n").arg(server.serverPort()).toUtf8());
        if (!RunUntil([&] { return server.hasPendingConnections(); }, 5000)) {
            state.SkipWithError("the child did not connect");
            return;
        }
        QTcpSocket* peer = server.nextPendingConnection();
        // The socket options of a transfer's socket.
        peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        peer->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, FileTransfer::SendBufferSize);
        qint64 acknowledged = 0;
        qint64 pending = 0;
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            for (pending += peer->readAll().size(); pending >= P2pReceivingChild::AckFrameSize;
                 pending -= P2pReceivingChild::AckFrameSize) {
                if (++acknowledged < kBlocks)
                    peer->write(frame);
            }
            peer->flush();
        });
        peer->write(frame);
        peer->flush();
        const bool all = RunUntil([&] { return acknowledged >= kBlocks; }, 600000);
        peer->close();
        if (!all || !RunUntilChildAnswers(10000))
            state.SkipWithError("blocks lost");
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// The same exchange with the cipher and without Qt's event loop on either end: the lean form of
// one acknowledged block at a time, and the baseline of the direct transfer's per-round handling.
// With a file, the receiver also writes every block to a new file after acknowledging it, as the
// transfer does.
void LeanExchange(benchmark::State& state, const QString& file)
{
    const QByteArray block = RandomBytes(kBlock);
    constexpr qint64 kBlocks = kFileSize / kBlock;
    for (auto _ : state) {
        quint16 port = 0;
        const int server = LeanStopAndWait::Listen(port);
        childAnswers.clear();
        const QString line =
            file.isEmpty() ? QStringLiteral("lean %1\n").arg(port) : QStringLiteral("lean %1 %2\n").arg(port).arg(file);
        receivingChild->write(line.toUtf8());
        receivingChild->waitForBytesWritten(5000);
        const int fd = server < 0 ? -1 : ::accept(server, nullptr, nullptr);
        const bool all = fd >= 0 && LeanStopAndWait::Send(fd, block, kBlocks);
        if (fd >= 0)
            ::close(fd);
        if (server >= 0)
            ::close(server);
        if (!all || !RunUntilChildAnswers(10000) || !childAnswers.startsWith("done"))
            state.SkipWithError("blocks lost");
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void LeanStopAndWaitRounds(benchmark::State& state)
{
    LeanExchange(state, QString());
}

void LeanStopAndWaitWriting(benchmark::State& state)
{
    LeanExchange(state, QDir(folder->path()).filePath(QStringLiteral("lean.bin")));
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

// The figures with a goal against a baseline repeat in random order with their baselines; each
// rate is the median of its repetitions.
constexpr int kRepetitions = 5;
BENCHMARK(DirectApart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(Direct)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(RelayApart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Relay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(RawTcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(StopAndWait)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(LeanStopAndWaitWriting)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(LeanStopAndWaitRounds)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(Aes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(FileWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--receive")
        return P2pReceivingChild().Run();
    InitializeInterleaved(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    P2pPeers fixture;
    peers = &fixture;
    if (!fixture.StartService()) {
        std::fprintf(stderr, "the loopback service did not start\n");
        return 1;
    }
    QProcess child;
    receivingChild = &child;
    receivingPort = P2pReceivingChild::Start(child, 30000);
    if (receivingPort == 0) {
        std::fprintf(stderr, "the receiving child did not start\n");
        return 1;
    }
    QObject::connect(&child, &QProcess::readyReadStandardOutput,
                     [&] { childAnswers += child.readAllStandardOutput(); });
    MakeSource();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    child.closeWriteChannel();
    child.waitForFinished(10000);
    if (reporter.has("RawTcp", "Aes")) {
        const double limit = std::min(reporter.rate("RawTcp"), reporter.rate("Aes"));
        std::printf("limits: raw loopback TCP %.0f MB/s, AES %.0f MB/s", reporter.rate("RawTcp") / 1e6,
                    reporter.rate("Aes") / 1e6);
        if (reporter.has("FileWrite", "Aes"))
            std::printf("; a new file written at %.0f MB/s", reporter.rate("FileWrite") / 1e6);
        std::printf("\n");
        for (const char* name : {"DirectApart", "Direct"}) {
            if (reporter.has(name, "Aes"))
                std::printf("p2p direct transfer of 1 GiB (%s): %.0f MB/s; ratio %.2f (goal >= 0.70)\n",
                            std::string(name) == "Direct" ? "one thread" : "receiver apart", reporter.rate(name) / 1e6,
                            reporter.rate(name) / limit);
        }
        if (reporter.has("DirectApart", "StopAndWait"))
            std::printf("one acknowledged block at a time between two processes: at most %.0f MB/s (%.2f of the "
                        "limits); the direct transfer (receiver apart) reaches %.0f %% of it\n",
                        reporter.rate("StopAndWait") / 1e6, reporter.rate("StopAndWait") / limit,
                        reporter.rate("DirectApart") / reporter.rate("StopAndWait") * 100);
    }
    if (reporter.has("DirectApart", "LeanStopAndWaitRounds"))
        std::printf("the same exchange without an event loop on either end (blocking sockets, same cipher): %.0f "
                    "MB/s; the direct transfer (receiver apart) reaches %.2f of it (goal >= 0.80)\n",
                    reporter.rate("LeanStopAndWaitRounds") / 1e6,
                    reporter.rate("DirectApart") / reporter.rate("LeanStopAndWaitRounds"));
    if (reporter.has("DirectApart", "LeanStopAndWaitWriting"))
        std::printf("the same lean exchange with the receiver writing the file, as the transfer does: %.0f MB/s; the "
                    "direct transfer (receiver apart) reaches %.2f of it\n",
                    reporter.rate("LeanStopAndWaitWriting") / 1e6,
                    reporter.rate("DirectApart") / reporter.rate("LeanStopAndWaitWriting"));
    for (const auto& [relay, direct] : {std::pair{"RelayApart", "DirectApart"}, std::pair{"Relay", "Direct"}}) {
        if (reporter.has(relay, direct))
            std::printf("p2p relayed transfer of 1 GiB (%s): %.0f MB/s (%.2f of direct)\n",
                        std::string(relay) == "Relay" ? "one thread" : "receiver apart", reporter.rate(relay) / 1e6,
                        reporter.rate(relay) / reporter.rate(direct));
    }
    benchmark::Shutdown();
    return 0;
}
