#include "RefusingNetworkManager.h"

#include "RefusedNetworkReply.h"

RefusingNetworkManager::RefusingNetworkManager(QObject* parent)
    : QNetworkAccessManager(parent)
{}

QNetworkReply* RefusingNetworkManager::createRequest(Operation operation, const QNetworkRequest& request, QIODevice*)
{
    ++refused_;
    emit sig_Refused(request.url());
    return new RefusedNetworkReply(operation, request, this);
}
