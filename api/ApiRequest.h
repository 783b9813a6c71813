#pragma once

#include "ApiQuery.h"
#include "NorvaneapiGlobal.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <type_traits>

class QJsonObject;

enum class ApiRole
{
    Auth,
    Dispatcher,
    Edge,
    Event,
    File
};
enum class ApiVerb
{
    Get,
    Post,
    Put,
    Delete
};
// OnNetworkFailure: a time-out or closed connection re-issues the call once. OnlyIfNeverSent: a
// POST that creates something is sent once more only when no byte of it can have left, since the
// service may have acted on any other. Never: the failure goes to the callback at once (file
// transfers).
enum class ApiRetry
{
    OnNetworkFailure,
    OnlyIfNeverSent,
    Never
};

// What a call sends: its role, method, path, query, body and the few switches in which calls
// differ. Everything else (base URL, headers, tracking, time-out) is the machinery's.
struct NORVANEAPI_EXPORT ApiRequest
{
    ApiRequest(ApiRole role, ApiVerb verb, QString path, ApiQuery query = {});
    // A complete address chosen by the caller instead of a role's base URL and a path. The access
    // token goes with it only over https to one of the service's own hosts.
    static ApiRequest ForUrl(ApiVerb verb, QString url);

    ApiRequest& json(const QJsonObject& object); // body, as application/json
    ApiRequest& form(const ApiQuery& fields);    // body, as application/x-www-form-urlencoded
    ApiRequest& withContentType(const QByteArray& type);
    ApiRequest& withoutSession();   // no Authorization header
    ApiRequest& withoutTokenTest(); // the call tests its own precondition instead
    ApiRequest& withRetry(ApiRetry policy);
    ApiRequest& loggedAs(const char* message); // "%llx" takes the reply's address; null: no line

    ApiRole role;
    ApiVerb verb;
    QString path;
    QString url; // set by ForUrl; then role and path are unused
    ApiQuery query;
    QByteArray body;
    QByteArray contentType;
    bool session = true;
    bool tokenTest = true;
    ApiRetry retry;
    const char* logMessage = "request (reply:%llx)";
};

// Where a download goes and whom it tells of its progress (an ApiProgressCallback).
struct ApiDownload
{
    QString path;
    qint64 expectedSize = -1; // the progress total when the service sends none
    void* progressContext = nullptr;
    void* progressCallback = nullptr;
};

// The path of a call: "%0" is the API version, "%1".. the values; numbers in decimal, texts
// percent-encoded so that they stay one segment.
NORVANEAPI_EXPORT QString ApiPathFormat(const char* format, std::initializer_list<QString> values);

namespace apipath {
inline QString segment(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}
template<class Number, class = std::enable_if_t<std::is_integral_v<Number>>>
QString segment(Number value)
{
    return QString::number(value);
}
} // namespace apipath

template<class... Values>
QString ApiPath(const char* format, const Values&... values)
{
    return ApiPathFormat(format, {apipath::segment(values)...});
}

// An optional last path segment: "/<value>" when the value is set (not 0), else nothing.
template<class Number>
QString ApiPathTail(Number value)
{
    return value != 0 ? QLatin1Char('/') + apipath::segment(value) : QString();
}
