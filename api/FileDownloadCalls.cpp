#include "ApiCall.h"

namespace {
// Never re-issued, so it names no request method.
const ApiCall<get_file_Ret> GetFile{"get_file", nullptr, &Norvaneapi::get_file_finished};
} // namespace

// Needs the file's team and id and the message or post it belongs to; "msg" wins over "feed".
bool Norvaneapi::get_file(const get_file_Arg& arg, void* progressContext, void* progressCallback, void* context,
                          void* callback)
{
    if (arg.team == 0 || arg.id.isEmpty() || (arg.msg == 0 && arg.feed == 0))
        return false;
    ApiQuery q;
    if (arg.msg != 0)
        q.add("msg", arg.msg);
    else
        q.add("feed", arg.feed);
    const ApiRequest request = ApiRequest(ApiRole::File, ApiVerb::Get, ApiPath("/%0/file/%1/%2", arg.team, arg.id), q)
                                   .withRetry(ApiRetry::Never);
    return download(GetFile, request, arg, {arg.path, qint64(arg.file.size), progressContext, progressCallback},
                    context, callback);
}

void Norvaneapi::get_file_finished(void*, QNetworkReply* reply, ApiReply* r)
{
    completeDownload(GetFile, reply, r);
}
