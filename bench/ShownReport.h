#pragma once

#include "ResidentMemory.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>

// Spins the event loop until the widget is on the screen, then prints the memory in use as
// "rss <KiB>" for the start-up benchmark that started this process.
inline void ReportWhenShown(QWidget* widget)
{
    while (!widget->windowHandle() || !widget->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    std::printf("rss %lld\n", static_cast<long long>(ResidentBytes() / 1024));
    std::fflush(stdout);
}
