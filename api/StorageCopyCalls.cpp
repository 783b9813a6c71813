/*
 * Sends the two requests that add to a team's storage: one puts in files named by ids, messages
 * and posts, the other makes a folder. Each request method checks its argument, builds an edge
 * request and passes it to send() with the constant that ties it to its finished method. That
 * method gives the same constant to complete(), with the one status it accepts.
 */
#include "ApiCall.h"
#include "ContentWire.h"
#include "WireRead.h"

namespace {

const ApiCall<post_storage_files_Ret> PostStorageFiles{"post_storage_files", &Norvaneapi::post_storage_files,
                                                       &Norvaneapi::post_storage_files_finished};
const ApiCall<post_storage_folder_Ret> PostStorageFolder{"post_storage_folder", &Norvaneapi::post_storage_folder,
                                                         &Norvaneapi::post_storage_folder_finished};

// Each post with the ids of its files, in their order.
QJsonArray FeedFiles(const QVector<feed_info>& feeds)
{
    QJsonArray out;
    for (const feed_info& feed : feeds) {
        QJsonArray ids;
        for (const file_info& file : feed.files)
            ids.append(file.id);
        // Feed 7 with the files "a" and "b" becomes {"feed": 7, "ids": ["a", "b"]}. The cast is
        // needed because QJsonValue takes no unsigned 64-bit number. A post without files still
        // gets its entry, with an empty ids array.
        out.append(QJsonObject{{QStringLiteral("feed"), qint64(feed.feed)}, {QStringLiteral("ids"), ids}});
    }
    return out;
}

} // namespace

bool Norvaneapi::post_storage_files(const post_storage_files_Arg& arg, void* context, void* callback)
{
    // With team 0 nothing is sent, and the false return is all the caller gets.
    if (arg.team == 0)
        return false;
    QJsonObject body;
    wire::insertIfAny(body, QStringLiteral("ids"), wire::texts(arg.ids));
    wire::insertIfAny(body, QStringLiteral("msgs"), wire::decimals(arg.msgs));
    wire::insertIfAny(body, QStringLiteral("feeds"), FeedFiles(arg.feeds));
    return send(PostStorageFiles,
                EdgeJson(ApiVerb::Post, WithFolder(ApiPath("/%0/storage/files/%1", arg.team), arg.folder), body,
                         ApiQuery().addIfNonZero("room", arg.room).addIfNonZero("group", arg.group)),
                arg, context, callback);
}

void Norvaneapi::post_storage_files_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    // This call expects 201, while the folder call below expects 200.
    complete(PostStorageFiles, api, reply, r, {201});
}

bool Norvaneapi::post_storage_folder(const post_storage_folder_Arg& arg, void* context, void* callback)
{
    if (arg.team == 0 || arg.name.isEmpty())
        return false;
    return send(PostStorageFolder,
                EdgeJson(ApiVerb::Post, WithFolder(ApiPath("/%0/storage/folder/%1", arg.team), arg.parent),
                         QJsonObject{{QStringLiteral("name"), arg.name}}),
                arg, context, callback);
}

void Norvaneapi::post_storage_folder_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(PostStorageFolder, api, reply, r, {200},
             [](const QJsonObject& o, post_storage_folder_Ret& ret) { ret.id = wire::text(o["id"]); });
}
