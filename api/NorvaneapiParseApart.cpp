#include "Norvaneapi.h"

#include "ApiReply.h"

#include <QFutureInterface>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

void Norvaneapi::parseApart(ApiReply* r, const QByteArray& body,
                            std::function<void(ApiReply*, const QJsonObject&)> done)
{
    auto* watcher = new QFutureWatcher<QJsonObject>(this);
    // The network reply goes at the next turn of the event loop; its record stays with the watcher.
    r->reply = nullptr;
    r->setParent(watcher);
    parsing_.insert(watcher);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, r, done = std::move(done)] {
        parsing_.remove(watcher);
        watcher->deleteLater(); // and the record with it, once the callback has run
        done(r, watcher->result());
    });
    QFutureInterface<QJsonObject> promise;
    promise.reportStarted();
    watcher->setFuture(promise.future());
    QThreadPool::globalInstance()->start([promise, body]() mutable {
        promise.reportResult(QJsonDocument::fromJson(body).object());
        promise.reportFinished();
    });
}
