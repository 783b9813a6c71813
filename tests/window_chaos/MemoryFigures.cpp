#include "MemoryFigures.h"

#include "LoopbackService.h"
#include "StepChecks.h"
#include "routes/ReadState.h"

#include "app/MainWindow.h"

#include <QApplication>
#include <QJsonDocument>
#include <QMutexLocker>

#ifndef __SANITIZE_ADDRESS__
#include <malloc.h>
#endif

namespace {

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's allocator statistics (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_heap_size();
#endif

// What the heap holds for the program, and what the allocator holds for the heap (free memory kept
// included, and under the sanitizer its quarantine).
void MeasureHeap(MemoryFigures& figures)
{
#ifdef __SANITIZE_ADDRESS__
    figures.liveHeapKiB = qint64(__sanitizer_get_current_allocated_bytes() / 1024);
    figures.allocatorHeapKiB = qint64(__sanitizer_get_heap_size() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    figures.liveHeapKiB = qint64((info.uordblks + info.hblkhd) / 1024);
    figures.allocatorHeapKiB = qint64((info.arena + info.hblkhd) / 1024);
#endif
}

} // namespace

MemoryFigures MemoryFigures::Measure(LoopbackService& service)
{
    MemoryFigures figures;
    figures.residentKiB = ResidentKiB();
    MeasureHeap(figures);
    {
        QMutexLocker lock(&service.stateMutex());
        figures.serviceStateKiB = QJsonDocument(service.state()).toJson(QJsonDocument::Compact).size() / 1024;
        // The uploaded files' bytes, which the stand-in keeps apart from its state.
        qint64 uploaded = 0;
        for (const QJsonObject& file : StateEntries(service.state(), "files"))
            if (file.value(QStringLiteral("id")).toString().startsWith(QLatin1String("upload-")))
                uploaded += qint64(file.value(QStringLiteral("size")).toDouble());
        figures.serviceUploadsKiB = uploaded / 1024;
    }
    figures.widgets = QApplication::allWidgets().size();
    if (MainWindow* main = MainWindow::ExistingInstance())
        figures.mainWindowChildren = main->children().size();
    figures.applicationChildren = qApp->children().size();
    return figures;
}

QString MemoryFigures::Line() const
{
    return QStringLiteral("resident memory %1 MiB, live heap %2 KiB of %7 KiB (stand-in state %3 KiB, uploads %8 KiB), "
                          "%4 widgets, "
                          "%5 children of the main window, %6 of the application")
        .arg(residentKiB / 1024)
        .arg(liveHeapKiB)
        .arg(serviceStateKiB)
        .arg(widgets)
        .arg(mainWindowChildren)
        .arg(applicationChildren)
        .arg(allocatorHeapKiB)
        .arg(serviceUploadsKiB);
}
