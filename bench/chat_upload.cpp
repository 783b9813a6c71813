// A 100 MiB file sent from a chat window: the window's own upload run (the storage check, the
// upload row with its progress, the stored file) beside a bare QNetworkAccessManager multipart post
// of the same file to the same route of the loopback service in a child process (goal: at least
// 0.8 of its rate); and the client's resident memory before and after the window's uploads, which
// stream the file from disk (goal: flat).
#include "BenchMain.h"
#include "RateReporter.h"
#include "ResidentMemory.h"
#include "UploadService.h"

#include "chat/ChattingDlg.h"
#include "chat/MsgListModel.h"
#include "chat/MsgListView.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kFileBytes = 100 * kMiB;
constexpr int kWaitMs = 600000;
constexpr int kRssSampleMs = 20;
// A demo room of team 10 that the demo member belongs to.
constexpr quint64 kRoom = 700;

QString g_file;
ChattingDlg* g_chat = nullptr;

bool HasRow(ChattingDlg* chat, int kind)
{
    MsgListModel* model = chat->GetMsgListView()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->GetMsg(model->index(row))->type == kind)
            return true;
    return false;
}

// One upload run of the file; true once it is stored. The run ends with the stored file, before
// its message is posted.
bool UploadFromWindow()
{
    return g_chat->UploadFiles({g_file}) && WaitUntil([] { return !g_chat->IsUploading(); }, kWaitMs) &&
           !HasRow(g_chat, RowUploadFailed);
}

// The file message replaces the upload row; the next run starts after it, off the clock.
bool AwaitFileMessage()
{
    return WaitUntil([] { return !HasRow(g_chat, RowUploadFile); }, kWaitMs);
}

void UploadFromChatWindow(benchmark::State& state)
{
    for (auto _ : state) {
        if (!UploadFromWindow())
            state.SkipWithError("upload failed");
        state.PauseTiming();
        if (!AwaitFileMessage())
            state.SkipWithError("no file message");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void PostWithBareManager(benchmark::State& state)
{
    QNetworkAccessManager manager;
    for (auto _ : state)
        if (!PostFormWithBareManager(manager, QStringLiteral("/v1/files/premium/10?stash=1"), g_file, kWaitMs))
            state.SkipWithError("post failed");
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

BENCHMARK(PostWithBareManager)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UploadFromChatWindow)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The window of the room with its first page of messages, or null.
ChattingDlg* OpenRoomWindow()
{
    RoomInfo room;
    room.room = kRoom;
    room.team = 10;
    room.users = {1002, 1003};
    auto* chat = new ChattingDlg(room.team);
    chat->SetRoomInfo(room);
    chat->show();
    if (!WaitUntil([chat] { return !HasRow(chat, RowLoading) && chat->GetMsgListView()->GetModel()->rowCount() > 0; },
                   kWaitMs)) {
        delete chat;
        return nullptr;
    }
    return chat;
}

int Measure(int& argc, char** argv)
{
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("big.bin"));
    QProcess server;
    if (!StartUploadBench(g_file, kFileBytes, server, kWaitMs))
        return 1;
    g_chat = OpenRoomWindow();
    if (!g_chat) {
        std::fprintf(stderr, "the chat window did not load its room\n");
        StopServingChild(server);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    // First, before the other runs have grown the heap.
    ResidentGrowth firstRun(kRssSampleMs);
    const bool ok = UploadFromWindow() && AwaitFileMessage();
    firstRun.stop();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("chat window upload / bare manager post", "UploadFromChatWindow", "PostWithBareManager");
    std::printf("100 MiB from a chat window: %s; resident memory %.1f MiB before, grew %.1f MiB at most during the "
                "first upload, %.1f MiB after every upload\n",
                ok ? "stored" : "FAILED", firstRun.before() / double(kMiB), firstRun.growth() / double(kMiB),
                ResidentBytes() / double(kMiB));

    delete g_chat;
    StopServingChild(server);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(Norvane);
    UseOffscreenPlatformUnlessSet();
    return RunWithServingChild<QApplication>(argc, argv, ServeSignedInDemo, Measure);
}
