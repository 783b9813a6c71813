#include "Norvaneapi.h"

#include "ApiErrorNames.h"
#include "ApiLog.h"
#include "ApiReply.h"
#include "WireRead.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QWidget>

#include <iterator>

namespace {

// The result codes of the service's error identifiers, in the order of ApiErrorNames.
constexpr int ErrorNameCodes[] = {9, 10, 12, 401, 403};
static_assert(std::size(ErrorNameCodes) == std::size(ApiErrorNames), "one code per error name");

constexpr int NoStatusCode = 520;

// The failures after which a call may be issued again: the network's time-out, a closed
// connection, the library's own time-out.
bool IsNetworkFailure(int code)
{
    return code == 2 || code == 7 || code == 11;
}

int NetworkCode(const QNetworkReply* reply, bool timedOut)
{
    if (timedOut)
        return 11;
    switch (reply->error()) {
    case QNetworkReply::OperationCanceledError:
        return 6;
    case QNetworkReply::HostNotFoundError:
        return 8;
    case QNetworkReply::RemoteHostClosedError:
    // A connection that closed after a request that must not be sent twice had gone out on it.
    case QNetworkReply::ContentReSendError:
        return 7;
    case QNetworkReply::TimeoutError:
        return 2;
    default: {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() ? status.toInt() : NoStatusCode;
    }
    }
}

} // namespace

ApiReplyStatus ApiReplyStatus::of(const QNetworkReply* reply, bool timedOut)
{
    return {NetworkCode(reply, timedOut), int(reply->error()), quintptr(reply)};
}

bool Norvaneapi::CheckError(const QString& tag, const QJsonObject& object, const QNetworkReply* reply, bool timedOut,
                            const QVector<int>& success, int& code)
{
    return CheckError(tag, object, ApiReplyStatus::of(reply, timedOut), success, code);
}

bool Norvaneapi::CheckError(const QString& tag, const QJsonObject& object, const ApiReplyStatus& status,
                            const QVector<int>& success, int& code)
{
    code = status.code;
    const auto error = object.constFind(QLatin1String("error"));
    if (error != object.constEnd()) {
        const QString name = error->toString();
        for (size_t i = 0; i < std::size(ApiErrorNames); ++i) {
            if (name == QLatin1String(ApiErrorNames[i])) {
                code = ErrorNameCodes[i];
                return true;
            }
        }
        if (code == NoStatusCode)
            code = 1;
        return true;
    }
    if (success.contains(code)) {
        if (status.netError == 0) {
            code = 0;
            return false;
        }
        WriteLog(1, tag, "net error (reply:%llx) -> (net err:%d, http err:%d)", qulonglong(status.reply),
                 status.netError, code);
        code = 5;
        return true;
    }
    WriteLog(1, tag, "api error (reply:%llx) -> (net err:%d, http err:%d)", qulonglong(status.reply), status.netError,
             code);
    return true;
}

bool Norvaneapi::NeedRetryCall(const QString& tag, int code, int retry)
{
    if (!IsNetworkFailure(code))
        return false;
    if (retry <= 1) {
        WriteLog(1, tag, "api retry (retry:%d)", retry);
        return true;
    }
    if (QWidget* window = mainWidget_.data()) {
        auto* notice = new CustomEventNotify;
        notice->reason = nr_network_failed;
        QCoreApplication::postEvent(window, notice, Qt::NormalEventPriority);
    }
    return false;
}

bool Norvaneapi::NeedReissue(const QString& tag, const ApiReply* r, int code, int retry)
{
    switch (r->retry) {
    case ApiRetry::OnNetworkFailure:
        return NeedRetryCall(tag, code, retry);
    case ApiRetry::OnlyIfNeverSent:
        // The service cannot have acted on a request of which nothing left: it is sent once more.
        // One that may have left is never sent again; its caller keeps what the user wrote.
        if (!IsNetworkFailure(code) || r->mayHaveLeft() || retry > 1)
            return false;
        WriteLog(1, tag, "api resend, never sent (retry:%d)", retry);
        return true;
    case ApiRetry::Never:
        break;
    }
    return false;
}

void Norvaneapi::GetErrorInvalidUsers(const QJsonObject& object, QVector<quint64>& ids)
{
    const QLatin1String invalidUsers("invalid_users");
    if (object.value(QLatin1String("error")).toString() != invalidUsers)
        return;
    for (const QJsonValue& id : object.value(invalidUsers).toArray())
        ids.append(wire::id(id));
}
