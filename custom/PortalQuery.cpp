/*
 * Sends GET requests through one network manager and gives each body to its callback when the
 * reply finishes. The replies are children of manager_, which is how Cancel finds them.
 */
#include "PortalQuery.h"

#include "common/foundation/Log.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

PortalQuery::PortalQuery(QObject* parent)
    : QObject(parent)
{}

PortalQuery::~PortalQuery()
{
    Cancel();
}

void PortalQuery::Get(const QString& url, int timeoutMs, Answer answer)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager_.get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, answer = std::move(answer)] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            WriteLog(1, QStringLiteral("PortalQuery::Get"), "[ERROR] get (%d) %ls", int(reply->error()),
                     qUtf16Printable(reply->errorString()));
            answer(QByteArray());
            return;
        }
        answer(reply->readAll());
    });
}

void PortalQuery::Cancel()
{
    const QList<QNetworkReply*> replies = manager_.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        // abort emits finished, so the callback is disconnected first. That also removes the
        // handler's deleteLater, hence the one below.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
