#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <utility>

// Holds the global pool's work back, as a disk that does not answer would: one thread, kept busy
// until Release or the end of the scope.
class BusyPool
{
public:
    BusyPool()
        : threads_(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] { free_.acquire(); });
    }
    ~BusyPool()
    {
        Release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(threads_);
    }
    BusyPool(const BusyPool&) = delete;
    BusyPool& operator=(const BusyPool&) = delete;

    void Release()
    {
        if (!std::exchange(released_, true))
            free_.release();
    }

private:
    const int threads_;
    QSemaphore free_;
    bool released_ = false;
};
