#pragma once

#include <QString>

class LoopbackService;

// What a long run watches for memory kept step after step: the heap in use, the stand-in's share of
// it (its state grows with every pushed message, post and session), and the objects of the program.
struct MemoryFigures
{
    qint64 residentKiB = 0;
    qint64 liveHeapKiB = 0;       // allocated and not yet freed, as the allocator (or the sanitizer's) counts it
    qint64 allocatorHeapKiB = 0;  // what the allocator has taken from the system for the heap
    qint64 serviceStateKiB = 0;   // the stand-in's state as compact JSON
    qint64 serviceUploadsKiB = 0; // the files uploaded to it, which it keeps apart from its state
    int widgets = 0;
    int mainWindowChildren = 0;
    int applicationChildren = 0;

    static MemoryFigures Measure(LoopbackService& service);
    QString Line() const;
};
