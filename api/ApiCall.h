#pragma once

// The machinery a call is declared on. A call names itself once:
//
//   const ApiCall<get_news_Ret> GetNews{"get_news", &Norvaneapi::get_news, &Norvaneapi::get_news_finished};
//
// its request method says what it sends:
//
//   return send(GetNews, ApiRequest(ApiRole::Edge, ApiVerb::Get, ApiPath("/%0/news/%1", arg.selector)),
//               arg, context, callback);
//
// and its completion how the reply is read:
//
//   complete(GetNews, api, reply, r, {200}, [](const QJsonObject& o, get_news_Ret& ret) { ... });
//
// Token test, URL, headers, tracking, time-out, result code, re-issue and callback live here once.
// A download into a local file is sent with download() and ended with completeDownload().
// An upload sends its file with upload() instead of send(); it is never re-issued, so its ApiCall
// names no request method.

#include "ApiReply.h"
#include "ApiRequest.h"
#include "Norvaneapi.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QString>

#include <memory>
#include <type_traits>

namespace apicall {
// Result records that list the members a creating call was refused for.
template<class Ret, class = void>
struct ListsInvalidUsers : std::false_type
{
};
template<class Ret>
struct ListsInvalidUsers<Ret, std::void_t<decltype(Ret::invalid_users)>> : std::true_type
{
};
} // namespace apicall

template<class Ret>
struct ApiCall
{
    using Arg = std::remove_cv_t<decltype(Ret::arg)>;
    using RequestMethod = bool (Norvaneapi::*)(const Arg&, void*, void*);

    const char* name; // the call's name, which its log tags carry
    RequestMethod request;
    ApiCompletion completion;
};

template<class Ret>
bool Norvaneapi::send(const ApiCall<Ret>& call, const ApiRequest& request, const typename ApiCall<Ret>::Arg& arg,
                      void* context, void* callback)
{
    QNetworkReply* reply = sendRequest(request, arg.retry > 0);
    if (!reply)
        return false;
    if (!context || !callback)
        return true; // runs untracked: nobody waits for its end
    auto* ret = new Ret;
    ret->arg = arg;
    track(request, reply, ret, ret->arg, context, callback, call.completion, call.name)->gatherBody(reply);
    return true;
}

template<class Ret>
bool Norvaneapi::upload(const ApiCall<Ret>& call, const ApiRequest& request, const QString& filePath,
                        const typename ApiCall<Ret>::Arg& arg, void* progressContext, void* progressCallback,
                        void* context, void* callback)
{
    // Progress and outcome are reported without further tests, so both callbacks must be there.
    if (!progressCallback || !callback)
        return false;
    QNetworkReply* reply = sendUpload(request, filePath);
    if (!reply)
        return false;
    auto* ret = new Ret;
    ret->arg = arg;
    ApiReply* r = track(request, reply, ret, ret->arg, context, callback, call.completion, call.name);
    r->gatherBody(reply);
    r->progressContext = progressContext;
    r->progressCallback = progressCallback;
    QObject::connect(reply, &QNetworkReply::uploadProgress, r, &ApiReply::up_progress);
    return true;
}

template<class Ret, class Reader>
void Norvaneapi::complete(const ApiCall<Ret>& call, void* api, QNetworkReply* reply, ApiReply* r,
                          const QVector<int>& success, Reader read)
{
    const QByteArray body = r->takeBody(reply);
    finish(call, api, ApiReplyStatus::of(reply, r->ret->timedOut), r, QJsonDocument::fromJson(body).object(), body,
           success, read);
}

// As complete(), with the body parsed on a worker thread, for replies so large that parsing them
// would hold up the windows; the reader and the callback run on the GUI thread once it is parsed.
// Clear() drops it like any pending request.
template<class Ret, class Reader>
void Norvaneapi::completeParsedApart(const ApiCall<Ret>& call, void* api, QNetworkReply* reply, ApiReply* r,
                                     const QVector<int>& success, Reader read)
{
    const ApiReplyStatus status = ApiReplyStatus::of(reply, r->ret->timedOut);
    static_cast<Norvaneapi*>(api)->parseApart(
        r, r->takeBody(reply), [&call, api, status, success, read](ApiReply* parsed, const QJsonObject& object) {
            finish(call, api, status, parsed, object, QByteArray(), success, read);
        });
}

template<class Ret, class Reader>
void Norvaneapi::finish(const ApiCall<Ret>& call, void* api, const ApiReplyStatus& status, ApiReply* r,
                        const QJsonObject& object, const QByteArray& body, const QVector<int>& success, Reader read)
{
    auto* ret = static_cast<Ret*>(r->ret);
    const QString tag = QStringLiteral("Norvaneapi::%1_finished").arg(QLatin1String(call.name));
    if (CheckError(tag, object, status, success, ret->code)) {
        // A re-issue that cannot be sent ends the call here, with the first failure.
        if (NeedReissue(tag, r, ret->code, ret->arg.retry) &&
            (static_cast<Norvaneapi*>(api)->*call.request)(ret->arg, r->context, r->callback))
            return;
        if constexpr (apicall::ListsInvalidUsers<Ret>::value) {
            if (ret->code == 403)
                GetErrorInvalidUsers(object, ret->invalid_users);
        }
    } else if constexpr (std::is_invocable_v<Reader, const QJsonObject&, Ret&>) {
        read(object, *ret);
    } else {
        read(body, *ret);
    }
    reinterpret_cast<ApiCallback<Ret>>(r->callback)(r->context, ret);
}

template<class Ret>
void Norvaneapi::complete(const ApiCall<Ret>& call, void* api, QNetworkReply* reply, ApiReply* r,
                          const QVector<int>& success)
{
    complete(call, api, reply, r, success, [](const QJsonObject&, Ret&) {});
}

// The target is opened before anything is sent; when it cannot be, the callback hears code 3 at
// once and nothing is sent. A download is tracked even without context or callback.
template<class Ret>
bool Norvaneapi::download(const ApiCall<Ret>& call, const ApiRequest& request, const typename ApiCall<Ret>::Arg& arg,
                          const ApiDownload& target, void* context, void* callback)
{
    auto ret = std::make_unique<Ret>();
    ret->arg = arg;
    if (startDownload(request, target, ret.get(), ret->arg, context, callback, call.completion, call.name)) {
        ret.release(); // the ApiReply owns it now
        return true;
    }
    if (ret->code != 0 && callback)
        reinterpret_cast<ApiCallback<Ret>>(callback)(context, ret.get());
    return false;
}

// Never re-issued: the file is in place after a complete 200, and nothing is left otherwise.
template<class Ret>
void Norvaneapi::completeDownload(const ApiCall<Ret>& call, QNetworkReply* reply, ApiReply* r)
{
    finishDownload(call.name, reply, r);
    if (r->callback)
        reinterpret_cast<ApiCallback<Ret>>(r->callback)(r->context, static_cast<Ret*>(r->ret));
}
