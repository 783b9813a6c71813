#pragma once

#include "NorvaneapiGlobal.h"

#include <QByteArray>
#include <QString>

#include <type_traits>

// Query options (or form fields) in the order added: key=value joined by "&", every value
// percent-encoded except the unreserved characters. The "addIf" forms send a value only when set.
class NORVANEAPI_EXPORT ApiQuery
{
public:
    ApiQuery& add(const char* key, const QString& value);
    template<class Number, class = std::enable_if_t<std::is_integral_v<Number>>>
    ApiQuery& add(const char* key, Number value)
    {
        return addEncoded(key, QByteArray::number(value));
    }
    ApiQuery& addIfNotEmpty(const char* key, const QString& value);
    template<class Number>
    ApiQuery& addIfNonZero(const char* key, Number value)
    {
        return value != 0 ? add(key, value) : *this;
    }
    // -1 means "not set".
    ApiQuery& addIfSet(const char* key, int value);

    bool isEmpty() const { return text_.isEmpty(); }
    const QByteArray& encoded() const { return text_; }

private:
    ApiQuery& addEncoded(const char* key, const QByteArray& encodedValue);

    QByteArray text_;
};
