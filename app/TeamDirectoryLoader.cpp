#include "TeamDirectoryLoader.h"

#include "common/session/TeamPool.h"
#include "platform/FreeHeap.h"

#include <QFutureInterface>
#include <QFutureWatcher>
#include <QThreadPool>

#include <algorithm>

namespace {

// Records applied between two looks at the clock: a few hundred microseconds of work.
constexpr int kRecordsPerStep = 128;

// What is left of an applied reply (the vectors' blocks, the texts the pool did not take) is freed
// on a worker and the heap handed back to the system there: for a team of tens of thousands of
// members either takes tens of milliseconds, which the windows would feel.
void FreeApart(std::shared_ptr<DirectoryReply> reply)
{
    QThreadPool::globalInstance()->start([reply = std::move(reply)]() mutable {
        reply.reset();
        ReleaseFreeHeap();
    });
}

} // namespace

TeamDirectoryLoader::TeamDirectoryLoader(QObject* parent)
    : QObject(parent)
{
    sliceTimer_.setSingleShot(true);
    sliceTimer_.setInterval(0);
    connect(&sliceTimer_, &QTimer::timeout, this, &TeamDirectoryLoader::ApplySlice);
}

TeamDirectoryLoader::~TeamDirectoryLoader()
{
    Clear();
}

void TeamDirectoryLoader::Load(quint64 team, const QJsonObject& reply)
{
    Forget(team);
    auto* watcher = new ReadWatcher(this);
    reading_.insert(team, watcher);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, team] { OnRead(team); });
    QFutureInterface<std::shared_ptr<DirectoryReply>> promise;
    promise.reportStarted();
    watcher->setFuture(promise.future());
    // The worker holds its own reference to the parsed reply, so it is freed there too.
    QThreadPool::globalInstance()->start([promise, team, object = reply]() mutable {
        // Filed under the team that was asked for, whatever index the reply names, if any.
        object.insert(QLatin1String("index"), QString::number(team));
        promise.reportResult(std::make_shared<DirectoryReply>(ReadDirectoryReply(object)));
        object = QJsonObject();
        promise.reportFinished();
    });
}

bool TeamDirectoryLoader::IsLoading(quint64 team) const
{
    if (reading_.contains(team))
        return true;
    if (applied_ && applied_->team == team)
        return true;
    return std::any_of(applying_.cbegin(), applying_.cend(),
                       [team](const std::shared_ptr<DirectoryReply>& reply) { return reply->team == team; });
}

void TeamDirectoryLoader::Clear()
{
    for (ReadWatcher* watcher : qAsConst(reading_))
        delete watcher; // the worker finishes on its own; its result goes with its last reference
    reading_.clear();
    applying_.clear();
    applied_.reset();
    sliceTimer_.stop();
}

void TeamDirectoryLoader::Forget(quint64 team)
{
    delete reading_.take(team);
    if (applied_ && applied_->team == team)
        applied_.reset();
    applying_.erase(
        std::remove_if(applying_.begin(), applying_.end(),
                       [team](const std::shared_ptr<DirectoryReply>& reply) { return reply->team == team; }),
        applying_.end());
}

void TeamDirectoryLoader::OnRead(quint64 team)
{
    ReadWatcher* watcher = reading_.take(team);
    if (!watcher)
        return;
    std::shared_ptr<DirectoryReply> reply = watcher->result();
    watcher->deleteLater();
    applying_.append(std::move(reply));
    sliceTimer_.start();
}

void TeamDirectoryLoader::ApplySlice()
{
    if (applied_) {
        // What the signal sets off gets a turn of its own, not the end of a full slice.
        std::shared_ptr<DirectoryReply> reply = std::move(applied_);
        if (!applying_.isEmpty())
            sliceTimer_.start();
        emit sig_TeamApplied(reply->team);
        FreeApart(std::move(reply));
        return;
    }
    if (applying_.isEmpty())
        return;
    TeamPool* pool = TeamPool::GetInstance();
    QElapsedTimer clock;
    clock.start();
    std::shared_ptr<DirectoryReply> reply = applying_.first();
    bool done = false;
    do
        done = pool->ApplyDirectoryReply(*reply, kRecordsPerStep);
    while (!done && clock.elapsed() < sliceMs_);
    if (done) {
        applying_.removeFirst();
        applied_ = std::move(reply);
    }
    sliceTimer_.start();
}
