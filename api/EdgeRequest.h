#pragma once

#include "ApiRequest.h"

// A request of the edge server, where the feed, chat and storage calls go.
inline ApiRequest EdgeRequest(ApiVerb verb, const QString& path, ApiQuery query = {})
{
    return ApiRequest(ApiRole::Edge, verb, path, std::move(query));
}
