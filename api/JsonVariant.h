#pragma once

#include "NorvaneapiGlobal.h"

#include <QJsonObject>
#include <QVariantMap>

namespace wire {

// The reply object as a variant map, as QJsonObject::toVariantMap gives it (whole numbers as qint64,
// others as double, null as a null pointer, arrays as variant lists, objects as variant maps), but
// with one string for each key however many objects repeat it: a directory reply repeats the same
// dozen keys in every one of thousands of member objects.
NORVANEAPI_EXPORT QVariantMap toVariantMap(const QJsonObject& object);

} // namespace wire
