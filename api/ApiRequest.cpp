#include "ApiRequest.h"

#include "ApiShared.h"

#include <QJsonDocument>
#include <QJsonObject>

ApiRequest::ApiRequest(ApiRole role, ApiVerb verb, QString path, ApiQuery query)
    : role(role)
    , verb(verb)
    , path(std::move(path))
    , query(std::move(query))
    // A POST creates something: once it may have reached the service it is not sent again.
    , retry(verb == ApiVerb::Post ? ApiRetry::OnlyIfNeverSent : ApiRetry::OnNetworkFailure)
{}

ApiRequest ApiRequest::ForUrl(ApiVerb verb, QString url)
{
    ApiRequest request(ApiRole::File, verb, QString());
    request.url = std::move(url);
    return request;
}

ApiRequest& ApiRequest::json(const QJsonObject& object)
{
    body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return withContentType("application/json");
}

ApiRequest& ApiRequest::form(const ApiQuery& fields)
{
    body = fields.encoded();
    return withContentType("application/x-www-form-urlencoded");
}

ApiRequest& ApiRequest::withContentType(const QByteArray& type)
{
    contentType = type;
    return *this;
}

ApiRequest& ApiRequest::withoutSession()
{
    session = false;
    return *this;
}

ApiRequest& ApiRequest::withoutTokenTest()
{
    tokenTest = false;
    return *this;
}

ApiRequest& ApiRequest::withRetry(ApiRetry policy)
{
    retry = policy;
    return *this;
}

ApiRequest& ApiRequest::loggedAs(const char* message)
{
    logMessage = message;
    return *this;
}

QString ApiPathFormat(const char* format, std::initializer_list<QString> values)
{
    const QString version = ApiShared::version();
    const QString text = QString::fromLatin1(format);
    QString out;
    out.reserve(text.size() + 32);
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('%') || i + 1 == text.size() || !text[i + 1].isDigit()) {
            out += text[i];
            continue;
        }
        const int n = text[++i].digitValue();
        if (n == 0)
            out += version;
        else if (n <= int(values.size()))
            out += values.begin()[n - 1];
    }
    return out;
}
