#include "RefusedNetworkReply.h"

#include <QMetaObject>

RefusedNetworkReply::RefusedNetworkReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
                                         QObject* parent)
    : QNetworkReply(parent)
{
    setOperation(operation);
    setRequest(request);
    setUrl(request.url());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setError(QNetworkReply::ContentAccessDenied, QStringLiteral("Network access is disabled here"));
    setFinished(true);
    // Callers connect after the reply is made, so the signals go out from the event loop.
    QMetaObject::invokeMethod(this, &RefusedNetworkReply::OnRefuse, Qt::QueuedConnection);
}

void RefusedNetworkReply::OnRefuse()
{
    emit errorOccurred(error());
    emit finished();
}
