#include "ApiLog.h"
#include "ApiRequest.h"
#include "EventWait.h"
#include "Norvaneapi.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

// The long poll of the server-event thread: one synchronous GET on the object's own event manager,
// waited for in a nested loop that blocks only the calling thread. Nothing is tracked or re-issued;
// the caller decides how to go on.
bool Norvaneapi::get_events(const get_events_Arg& arg, get_events_Ret& ret)
{
    const QString tag = QStringLiteral("Norvaneapi::get_events");
    if (!SessionExist()) {
        ret.code = 4;
        return false;
    }
    QNetworkRequest request;
    if (!BuildRequest(
            ApiRequest(ApiRole::Event, ApiVerb::Get, ApiPath("/%0/events"), ApiQuery().addIfNotEmpty("ip", arg.ip)),
            request))
        return false;

    QEventLoop loop;
    QTimer wait;
    wait.setSingleShot(true);
    connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
    QNetworkReply* reply = eventManager()->get(request);
    if (!reply)
        return false;
    const QMetaObject::Connection finished = connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    wait.start(EventWait::milliseconds(eventWaitTimeout_));
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!reply->isFinished()) {
        disconnect(finished);
        ret.code = reply->error() == QNetworkReply::HostNotFoundError ? 8 : 11;
        WriteLog(1, tag, "api timeout error (reply:%llx) -> (neterr:%d, httperr:%d)", qulonglong(quintptr(reply)),
                 int(reply->error()), ret.code);
        reply->abort();
        reply->deleteLater();
        return false;
    }
    wait.stop();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    if (CheckError(tag, answer, reply, false, {200, 204}, ret.code))
        return false;
    ReadServerEvents(answer, ret.events);
    WriteLog(2, tag, "request (reply:%llx)", qulonglong(quintptr(reply)));
    return true;
}
