#include "ApiCall.h"

// The two picture calls fetch an address their caller built, hand back the raw bytes and never
// re-issue: a missing picture is the caller's to replace with its default.

namespace {

const ApiCall<get_thumb_file_Ret> GetThumbFile{"get_thumb_file", &Norvaneapi::get_thumb_file,
                                               &Norvaneapi::get_thumb_file_finished};
const ApiCall<get_thumb_profile_Ret> GetThumbProfile{"get_thumb_profile", &Norvaneapi::get_thumb_profile,
                                                     &Norvaneapi::get_thumb_profile_finished};

ApiRequest ThumbRequest(const QString& url)
{
    return ApiRequest::ForUrl(ApiVerb::Get, url).withRetry(ApiRetry::Never);
}

// An empty success body still ends in the callback, so that a caller waiting for it stops waiting.
template<class Ret>
void ReadPicture(const QByteArray& body, Ret& ret)
{
    ret.image = body;
}

} // namespace

bool Norvaneapi::get_thumb_file(const get_thumb_file_Arg& arg, void* context, void* callback)
{
    if (arg.url.isEmpty())
        return false;
    return send(GetThumbFile, ThumbRequest(arg.url).withoutSession(), arg, context, callback);
}

void Norvaneapi::get_thumb_file_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetThumbFile, api, reply, r, {200, 304}, ReadPicture<get_thumb_file_Ret>);
}

bool Norvaneapi::get_thumb_profile(const get_thumb_profile_Arg& arg, void* context, void* callback)
{
    if (arg.url.isEmpty())
        return false;
    return send(GetThumbProfile, ThumbRequest(arg.url), arg, context, callback);
}

void Norvaneapi::get_thumb_profile_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetThumbProfile, api, reply, r, {200, 304}, ReadPicture<get_thumb_profile_Ret>);
}
