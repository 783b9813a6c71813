/*
 * Uploads a file to a team's storage on the file server, by the plain or the premium path. Both
 * calls build their request with UploadRequest() and hand it to upload() with two context and
 * callback pairs, one for progress and one for the end. Their finished methods share one reader,
 * which appends an entry for each stored file in the reply.
 */
#include "ApiCall.h"
#include "ContentWire.h"
#include "WireRead.h"

namespace {

// Uploads are never re-issued, so they name no request method to re-issue with.
const ApiCall<post_files_Ret> PostFiles{"post_files", nullptr, &Norvaneapi::post_files_finished};
const ApiCall<post_files_premium_Ret> PostFilesPremium{"post_files_premium", nullptr,
                                                       &Norvaneapi::post_files_premium_finished};

// No request log line: an upload is followed by its progress instead.
ApiRequest UploadRequest(const char* format, const post_files_Arg& arg)
{
    // The premium argument is passed here too, so it must stay convertible to post_files_Arg.
    return ApiRequest(ApiRole::File, ApiVerb::Post, WithFolder(ApiPath(format, arg.team), arg.folder),
                      ApiQuery().addIfSet("stash", arg.stash))
        .withRetry(ApiRetry::Never)
        .loggedAs(nullptr);
}

// A stored file as the upload reply gives it: its id, kind, name, size and thumbnail only.
file_info UploadedFile(const QJsonObject& o)
{
    // The full reader fills a scratch entry and five fields are copied from it. The rest of the
    // result, such as owner and created, keeps the defaults of file_info whatever the reply says.
    file_info all;
    wire::read(o, all);
    file_info file;
    file.id = all.id;
    file.type = all.type;
    file.name = all.name;
    file.size = all.size;
    file.thumbnail = all.thumbnail;
    return file;
}

// A template because the two result types are distinct and share just the files member that it
// uses.
template<class Ret>
void ReadUploaded(const QJsonObject& o, Ret& ret)
{
    for (const QJsonValue& item : o["files"].toArray())
        ret.files.append(UploadedFile(item.toObject()));
}

} // namespace

bool Norvaneapi::post_files(const post_files_Arg& arg, void* progressContext, void* progressCallback, void* context,
                            void* callback)
{
    // Returning here means that neither the progress callback nor the final one is handed on.
    if (arg.team == 0)
        return false;
    return upload(PostFiles, UploadRequest("/%0/files/%1", arg), arg.path, arg, progressContext, progressCallback,
                  context, callback);
}

void Norvaneapi::post_files_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostFiles, api, reply, r, {200}, ReadUploaded<post_files_Ret>);
}

bool Norvaneapi::post_files_premium(const post_files_premium_Arg& arg, void* progressContext, void* progressCallback,
                                    void* context, void* callback)
{
    if (arg.team == 0)
        return false;
    return upload(PostFilesPremium, UploadRequest("/%0/files/premium/%1", arg), arg.path, arg, progressContext,
                  progressCallback, context, callback);
}

void Norvaneapi::post_files_premium_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostFilesPremium, api, reply, r, {200}, ReadUploaded<post_files_premium_Ret>);
}
