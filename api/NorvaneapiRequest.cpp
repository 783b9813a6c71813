/*
 * Turns an ApiRequest into a network request, sends it and hands the finished reply to the
 * completion of its call. BuildRequest fills in address, TLS settings and headers, dispatch picks
 * a network manager and issues the verb, and track files a record under the reply pointer in
 * pending_. async_request_finished takes that record out again and runs its completion, so a reply
 * that was dispatched but not tracked ends there with a log line only. Requests go out on the
 * shared manager_ or on a manager of their own, which lives no longer than its one request.
 */
#include "Norvaneapi.h"

#include "ApiLog.h"
#include "ApiReply.h"
#include "ApiRequest.h"
#include "ApiShared.h"
#include "SendOnceBody.h"
#include "TlsSessionBound.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// The request for a URL; the peer is always verified, also against the extra CA.
QNetworkRequest Request(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(ApiShared::tlsConfiguration());
    return request;
}

// The request for a base URL and a path.
QNetworkRequest Request(const QUrl& base, const QString& path)
{
    if (!base.isValid())
        return QNetworkRequest(QUrl());
    return Request(QUrl(base.toString() + path, QUrl::TolerantMode));
}

// Whether the access token may go to an address the caller chose: only encrypted, and only to
// a host of one of the service's roles.
bool IsServiceUrl(const QUrl& url)
{
    if (url.scheme() != QLatin1String("https"))
        return false;
    for (ApiRole role : {ApiRole::Auth, ApiRole::Dispatcher, ApiRole::Edge, ApiRole::Event, ApiRole::File}) {
        const QString host = ApiShared::serverInfo(role).host;
        // A role without a host is skipped, as its empty host would equal that of a URL that has
        // none.
        if (!host.isEmpty() && host.compare(url.host(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void AddUserAgentHeader(QNetworkRequest& request)
{
    request.setHeader(
        QNetworkRequest::UserAgentHeader,
        QStringLiteral("Norvane/%1 (%2)").arg(QCoreApplication::applicationVersion(), ApiShared::userAgent()));
}

void AddSessionHeader(QNetworkRequest& request)
{
    const ApiShared::Session session = ApiShared::session();
    request.setRawHeader("Authorization", QStringLiteral("%1 %2").arg(session.tokenType, session.accessToken).toUtf8());
}

void AddContentTypeHeader(QNetworkRequest& request, const QByteArray& type)
{
    request.setHeader(QNetworkRequest::ContentTypeHeader, type);
}

// Posts a body that the network layer cannot send again (see SendOnceBody).
QNetworkReply* postOnce(QNetworkAccessManager* manager, QNetworkRequest request, const QByteArray& bytes)
{
    request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    // Without this Qt would buffer the body and could replay it on a new connection. The length is
    // set above because Qt cannot work it out for an unbuffered sequential body.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* body = new SendOnceBody(bytes, nullptr);
    QNetworkReply* reply = manager->post(request, body);
    if (!reply)
        delete body;
    else
        body->setParent(reply); // the body goes with its reply
    return reply;
}

QString Tag(const char* name)
{
    return QStringLiteral("Norvaneapi::") + QLatin1String(name);
}

} // namespace

bool Norvaneapi::BuildRequest(const ApiRequest& call, QNetworkRequest& request)
{
    // On false the request is left as it was, and sendRequest passes the refusal on as a null
    // reply.
    if (call.tokenTest && !SessionExist())
        return false;
    bool session = call.session;
    if (!call.url.isEmpty()) {
        const QUrl url(call.url, QUrl::TolerantMode);
        request = Request(url);
        // For any other address the request still goes out, only without the Authorization header.
        // Role, path and query are ignored when a URL is given.
        session = session && IsServiceUrl(url);
    } else {
        const QUrl base = GetRequestUrl(ApiShared::serverInfo(call.role));
        if (!base.isValid())
            return false;
        QString path = call.path;
        if (!call.query.isEmpty())
            path += QLatin1Char('?') + QString::fromLatin1(call.query.encoded());
        request = Request(base, path);
    }
    // Headers come after the branches, since each of them assigns a whole new request.
    AddUserAgentHeader(request);
    if (session)
        AddSessionHeader(request);
    if (!call.contentType.isEmpty())
        AddContentTypeHeader(request, call.contentType);
    return true;
}

QNetworkReply* Norvaneapi::sendRequest(const ApiRequest& call, bool reissue)
{
    QNetworkRequest request;
    if (!BuildRequest(call, request))
        return nullptr;
    return dispatch(call, request, reissue);
}

QNetworkAccessManager* Norvaneapi::managerFor(const ApiRequest& call, QNetworkRequest& request, bool reissue)
{
    // A POST that is not freely repeatable gets its own connection from the start, other calls
    // only when reissued. A GET thus uses manager_ first and a fresh connection the second time.
    const bool creates = call.verb == ApiVerb::Post && call.retry != ApiRetry::OnNetworkFailure;
    if (!creates && !reissue)
        return manager_;
    // Its connection goes with it: nothing is kept alive that a later request could meet closing.
    request.setRawHeader("Connection", "close");
    return ownConnectionManager();
}

QNetworkReply* Norvaneapi::dispatch(const ApiRequest& call, QNetworkRequest request, bool reissue)
{
    QNetworkAccessManager* manager = managerFor(call, request, reissue);
    QNetworkReply* reply = nullptr;
    switch (call.verb) {
    case ApiVerb::Get:
        reply = manager->get(request);
        break;
    case ApiVerb::Post:
        reply = call.retry == ApiRetry::OnlyIfNeverSent ? postOnce(manager, request, call.body)
                                                        : manager->post(request, call.body);
        break;
    case ApiVerb::Put:
        reply = manager->put(request, call.body);
        break;
    case ApiVerb::Delete:
        // deleteResource takes no body, so a DELETE that has one goes out as a custom request.
        reply = call.body.isEmpty() ? manager->deleteResource(request)
                                    : manager->sendCustomRequest(request, "DELETE", call.body);
        break;
    }
    // Without a reply async_request_finished never runs for this manager, so it must be freed
    // here.
    if (!reply && isOwnConnectionManager(manager))
        delete manager;
    return reply;
}

ApiReply* Norvaneapi::track(const ApiRequest& call, QNetworkReply* reply, common_Ret* ret, common_Arg& argCopy,
                            void* context, void* callback, ApiCompletion completion, const char* name)
{
    auto* r = new ApiReply(reply, GetRequestTimeout());
    r->reply = reply;
    r->context = context;
    // Counts the sends: from 0 the first makes it 1, with which NeedReissue can still agree to
    // another; the second makes it 2, which it refuses.
    argCopy.retry += 1;
    // An address the caller chose stays in the caller's own text, which callers key their caches by.
    argCopy.url = call.url.isEmpty() ? reply->url().toString() : call.url;
    r->ret = ret;
    r->completion = completion;
    r->callback = callback;
    r->retry = call.retry;
    if (isOwnConnectionManager(reply->manager()))
        r->watchOwnConnection(reply);
    pending_.insert(reply, r);
    // The message is a format string and must hold exactly one conversion for an unsigned long
    // long, such as %llx.
    if (call.logMessage)
        WriteLog(2, Tag(name), call.logMessage, qulonglong(quintptr(reply)));
    return r;
}

void Norvaneapi::async_request_finished(QNetworkReply* reply)
{
    // Deletion is deferred because the completion below still reads the reply.
    reply->deleteLater();
    if (reply->manager() == manager_)
        sessionBound_->OnRequestFinished();
    else if (isOwnConnectionManager(reply->manager()))
        reply->manager()->deleteLater(); // and with it its connection and TLS context
    // Taken out before the completion runs, so a record is completed at most once and the
    // completion may itself track new requests.
    ApiReply* r = pending_.take(reply);
    if (!r) {
        WriteLog(1, QStringLiteral("Norvaneapi::async_request_finished"), " no reply (reply:%llx) -> %d",
                 qulonglong(quintptr(reply)), int(reply->error()));
        return;
    }
    r->timer->stop();
    // This stays the last statement: no member may be touched after it.
    r->completion(this, reply, r); // may delete this
}
