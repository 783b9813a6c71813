#include "TlsSessionBound.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

int TlsSessionBound::connectionsPerClear = 64;

TlsSessionBound::TlsSessionBound(QNetworkAccessManager* manager)
    : QObject(manager)
    , manager_(manager)
{
    connect(manager, &QNetworkAccessManager::encrypted, this, [this] { ++connections_; });
}

void TlsSessionBound::OnRequestFinished()
{
    if (connections_ < connectionsPerClear)
        return;
    // The manager's replies are its children, those that no callback waits for too; finished
    // ones wait for their deletion.
    const QList<QNetworkReply*> replies = manager_->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly);
    if (std::any_of(replies.cbegin(), replies.cend(), [](const QNetworkReply* reply) { return reply->isRunning(); }))
        return;
    connections_ = 0;
    manager_->clearConnectionCache();
}
