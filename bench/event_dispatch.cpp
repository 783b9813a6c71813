// Events per second through the event thread's blocking delivery to the GUI thread, for a batch of
// 1,000 transfer records, beside a plain queued signal of the same records (which does not wait
// for the receiver and so cannot lend the records by pointer).
#include "app/MainWindow.h"
#include "app/ResponseEventThread.h"
#include "common/foundation/EditionConfig.h"
#include "custom/CustomData.h"
#include "transfer/P2P_SessionWidget.h"

#include <QApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kBatch = 1000;

using Record = get_events_Ret::Event_Etc;

std::vector<Record> MakeBatch()
{
    std::vector<Record> batch(kBatch);
    for (Record& record : batch) {
        record.type = et_etc_transfer;
        record.relaykey = QStringLiteral("relay-key");
    }
    return batch;
}

// The baseline's sender: one signal, queued to a receiver on the GUI thread.
class PlainSender : public QObject
{
    Q_OBJECT
signals:
    void sig_Record(const get_events_Ret::Event_Etc* record);
};

// Runs emitAll on a worker while the GUI thread serves the deliveries until the worker is done and
// delivered says all arrived.
template<class EmitAll, class Arrived>
void RunBatch(EmitAll emitAll, Arrived arrived)
{
    std::atomic<bool> sent{false};
    std::thread worker([&] {
        emitAll();
        sent = true;
    });
    while (!sent || !arrived())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    worker.join();
}

void BM_BlockingDelivery(benchmark::State& state)
{
    const std::vector<Record> batch = MakeBatch();
    ResponseEventThread thread; // not started: its signals are emitted from the worker below
    for (auto _ : state) {
        RunBatch(
            [&] {
                for (const Record& record : batch)
                    emit thread.sig_InfoP2PEvent(&record);
            },
            [] { return true; });
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PlainQueuedSignal(benchmark::State& state)
{
    const std::vector<Record> batch = MakeBatch();
    PlainSender sender;
    QObject receiver;
    int received = 0;
    QObject::connect(
        &sender, &PlainSender::sig_Record, &receiver, [&received](const Record*) { ++received; }, Qt::QueuedConnection);
    for (auto _ : state) {
        received = 0;
        RunBatch(
            [&] {
                for (const Record& record : batch)
                    emit sender.sig_Record(&record);
            },
            [&received] { return received == kBatch; });
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

BENCHMARK(BM_PlainQueuedSignal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlockingDelivery)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the blocking delivery's rate as a ratio of the baseline's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double seconds = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("PlainQueued") != std::string::npos)
                baseline_ = seconds;
            else if (baseline_ > 0)
                std::printf("blocking delivery / plain queued signal, time per batch: %.2fx\n", seconds / baseline_);
        }
    }

private:
    double baseline_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PALVEX"));
    CreateEditionConfig();
    CustomData::RegisterMaker();
    qRegisterMetaType<const Record*>("const get_events_Ret::Event_Etc*");
    MainWindow::GetInstance();
    P2P_SessionWidget::GetInstance();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    P2P_SessionWidget::ReleaseInstance();
    delete MainWindow::ExistingInstance();
    return 0;
}

#include "event_dispatch.moc"
