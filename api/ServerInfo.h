#pragma once

#include "NorvaneapiGlobal.h"

#include <QString>
#include <QVector>

// One server role of the service.
struct NORVANEAPI_EXPORT server_info
{
    QString host;    // without scheme; for scheme 1 it may carry ":port"
    QString version; // as the server list reports it; not used for paths
    QString type;    // "auth", "edge", "event", "file" or "dispatcher"
    int scheme = 2;  // 1 http, 2 https; anything else gives no URL
};

// First argument of Norvaneapi::SetDispatcherInfo: 1 selects the "v1" paths, any other value "v3".
enum api_version
{
    api_version_1 = 1,
    api_version_3 = 2
};

// The statuses 200 to 208 and 226: every success status of HTTP.
struct NORVANEAPI_EXPORT tag_default_success_values
{
    QVector<int> values{200, 201, 202, 203, 204, 205, 206, 207, 208, 226};
};
