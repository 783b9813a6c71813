#include "TlsSessionBound.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

int TlsSessionBound::connectionsPerClear = 64;

TlsSessionBound::TlsSessionBound(QNetworkAccessManager* manager)
    : QObject(manager)
    , manager_(manager)
{
    connect(manager, &QNetworkAccessManager::encrypted, this, [this] { ++connections_; });
}

void TlsSessionBound::OnRequestFinished(bool idle)
{
    if (!idle || connections_ < connectionsPerClear)
        return;
    connections_ = 0;
    manager_->clearConnectionCache();
}
