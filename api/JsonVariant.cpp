#include "JsonVariant.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QSet>

namespace {

class Converter
{
public:
    QVariantMap Map(const QCborMap& map)
    {
        QVariantMap out;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            // The keys come sorted, so each goes in at the end without a search.
            out.insert(out.cend(), Key(it.key().toString()), Value(it.value()));
        return out;
    }

private:
    QVariant Value(const QCborValue& value)
    {
        if (value.isMap())
            return Map(value.toMap());
        if (value.isArray()) {
            const QCborArray array = value.toArray();
            QVariantList out;
            out.reserve(int(array.size()));
            for (const QCborValue& element : array)
                out.append(Value(element));
            return out;
        }
        return value.toVariant();
    }

    QString Key(const QString& key) { return *keys_.insert(key); }

    QSet<QString> keys_;
};

} // namespace

QVariantMap wire::toVariantMap(const QJsonObject& object)
{
    return Converter().Map(QCborMap::fromJsonObject(object));
}
