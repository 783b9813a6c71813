#include "ApiQuery.h"

ApiQuery& ApiQuery::add(const char* key, const QString& value)
{
    return addEncoded(key, value.toUtf8().toPercentEncoding());
}

ApiQuery& ApiQuery::addIfNotEmpty(const char* key, const QString& value)
{
    return value.isEmpty() ? *this : add(key, value);
}

ApiQuery& ApiQuery::addIfSet(const char* key, int value)
{
    return value != -1 ? add(key, value) : *this;
}

ApiQuery& ApiQuery::addEncoded(const char* key, const QByteArray& encodedValue)
{
    if (!text_.isEmpty())
        text_ += '&';
    text_ += key;
    text_ += '=';
    text_ += encodedValue;
    return *this;
}
