// A post with a 500 MB attachment written in the composer: the file is uploaded through the
// composer's queue with its progress overlay, then the post is sent, against the loopback service
// in a child process. The figure is the resident memory growth while it runs, beside the file's
// size: the upload streams the file from disk, so memory stays flat (goal: under 5% of the file).
#include "BenchMain.h"
#include "ResidentMemory.h"
#include "UploadService.h"

#include "common/widgets/ContentsEdit.h"
#include "common/widgets/QSkinButton.h"
#include "feed/composer/AddNewFeedDlg.h"
#include "feed/composer/ImageAttachList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kFileBytes = 500 * 1000 * 1000;
constexpr int kWaitMs = 900000;
constexpr int kRssSampleMs = 20;

int Measure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("attachment.bin"));
    if (!WritePatternFile(path, kFileBytes)) {
        std::fprintf(stderr, "cannot write the attachment\n");
        return 1;
    }
    QProcess server;
    const QByteArray port = StartServingChild(server, 10000);
    if (port.isEmpty())
        return 1;
    PointLibraryAtChild(quint16(port.toUInt()));
    Norvaneapi::SetRequestTimeouts(kWaitMs, kWaitMs);

    feedgroups_info group;
    group.team = 10;
    group.feedgroup = 501;
    group.groupname = QStringLiteral("Desktop client");
    group.writable = true;
    QPointer<AddNewFeedDlg> composer = new AddNewFeedDlg(nullptr);
    composer->setAttribute(Qt::WA_DeleteOnClose);
    composer->InitFeedMode(AddNewFeedDlg::NewFeedMode);
    composer->SetFeedGroupList({group}, group.feedgroup);
    composer->GetEditor()->SetContents(QStringLiteral("The build of the week"), {});
    composer->GetAttachList()->AddFile(path, nullptr);
    composer->show();
    QSignalSpy posted(composer.data(), &AddNewFeedDlg::sig_PostFeed);

    const qint64 before = ResidentBytes();
    qint64 peak = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = qMax(peak, ResidentBytes()); });
    sampler.start(kRssSampleMs);
    QElapsedTimer clock;
    clock.start();
    composer->GetWriteButton()->click();
    QEventLoop loop;
    while (posted.isEmpty() && composer && clock.elapsed() < kWaitMs)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    sampler.stop();
    const double seconds = clock.elapsed() / 1000.0;
    const bool ok = !posted.isEmpty();
    std::printf("500 MB attachment posted: %s in %.1f s (%.1f MB/s); resident memory %.1f MiB before, grew %.1f "
                "MiB at most = %.2f%% of the file\n",
                ok ? "yes" : "NO", seconds, kFileBytes / 1e6 / seconds, before / double(kMiB),
                (peak - before) / double(kMiB), 100.0 * double(peak - before) / double(kFileBytes));
    if (composer)
        composer->Close();
    StopServingChild(server);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--serve") {
        QCoreApplication app(argc, argv);
        return ServeSignedInDemo();
    }
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return Measure();
}
