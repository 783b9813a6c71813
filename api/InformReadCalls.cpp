#include "ApiCall.h"
#include "EdgeRequest.h"
#include "ItemReaders.h"

namespace {
const ApiCall<get_inform_feeds_Ret> GetInformFeeds{"get_inform_feeds", &Norvaneapi::get_inform_feeds,
                                                   &Norvaneapi::get_inform_feeds_finished};
} // namespace

bool Norvaneapi::get_inform_feeds(const get_inform_feeds_Arg& arg, void* context, void* callback)
{
    return send(GetInformFeeds,
                EdgeRequest(ApiVerb::Get,
                            ApiPath("/%0/inform/feeds/%1/%2/%3/%4", int(arg.watch), arg.count, arg.mode, arg.anchor)),
                arg, context, callback);
}

void Norvaneapi::get_inform_feeds_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetInformFeeds, api, reply, r, {200}, [](const QJsonObject& o, get_inform_feeds_Ret& ret) {
        ret.notis = wire::array<noti_info>(o["notis"]);
        if (ret.arg.mode == 2)
            wire::sortAscending(ret.notis, &noti_info::noti);
    });
}
