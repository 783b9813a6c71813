/*
 * Reads a team's storage: its sizes and folder tree, a page of files, or a page of the stash. The
 * request methods turn their argument into a path and a query and hand them to send(); the
 * finished methods give complete() a reader that fills the result. The two file listings share
 * ReadEntries() and differ in the owner they start each entry with and in the flag they pass on to
 * the entry reader.
 */
#include "ApiCall.h"
#include "EdgeRequest.h"
#include "ItemReaders.h"

namespace {

const ApiCall<get_storage_Ret> GetStorage{"get_storage", &Norvaneapi::get_storage, &Norvaneapi::get_storage_finished};
const ApiCall<get_storage_files_Ret> GetStorageFiles{"get_storage_files", &Norvaneapi::get_storage_files,
                                                     &Norvaneapi::get_storage_files_finished};
const ApiCall<get_storage_stash_Ret> GetStorageStash{"get_storage_stash", &Norvaneapi::get_storage_stash,
                                                     &Norvaneapi::get_storage_stash_finished};

// The entries of a listing in the service's order; the stash names their owner once, in the request.
QVector<file_info> ReadEntries(const QJsonValue& value, bool modified, quint64 owner)
{
    QVector<file_info> files;
    // A value that is no array iterates as an empty one, so a reply without "files" gives an empty
    // list.
    for (const QJsonValue& item : value.toArray()) {
        file_info file;
        // The owner goes in before the entry is read, so that the reader works on a file that
        // already has one.
        file.owner = owner;
        wire::readStorageEntry(item.toObject(), modified, file);
        files.append(std::move(file));
    }
    return files;
}

} // namespace

bool Norvaneapi::get_storage(const get_storage_Arg& arg, void* context, void* callback)
{
    return send(
        GetStorage,
        EdgeRequest(ApiVerb::Get, ApiPath("/%0/storage/%1", arg.team), ApiQuery().addIfSet("folders", arg.folders)),
        arg, context, callback);
}

void Norvaneapi::get_storage_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetStorage, api, reply, r, {200}, [](const QJsonObject& o, get_storage_Ret& ret) {
        // Sizes go through wire::id() because it yields an unsigned 64-bit value and takes both
        // forms: 1048576 and "1048576" read the same. A missing size reads 0.
        ret.usesize = wire::id(o["usesize"]);
        ret.trashsize = wire::id(o["trashsize"]);
        ret.chatsize = wire::id(o["chatsize"]);
        ret.feedsize = wire::id(o["feedsize"]);
        ret.imagesize = wire::id(o["imagesize"]);
        ret.videosize = wire::id(o["videosize"]);
        // The whole object is passed, not its "folders" array, because the loader looks that key
        // up itself at every level of the tree.
        LoadStorageFolders(ret.folders, o);
    });
}

bool Norvaneapi::get_storage_files(const get_storage_files_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    q.addIfNotEmpty("parent", arg.parent).addIfNotEmpty("type", arg.type).addIfNotEmpty("order", arg.order);
    q.addIfSet("reverse", arg.reverse);
    return send(
        GetStorageFiles,
        EdgeRequest(ApiVerb::Get, ApiPath("/%0/storage/files/%1/%2", arg.team, arg.count) + ApiPathTail(arg.offset), q),
        arg, context, callback);
}

void Norvaneapi::get_storage_files_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetStorageFiles, api, reply, r, {200}, [](const QJsonObject& o, get_storage_files_Ret& ret) {
        ret.cnt = wire::integer(o["cnt"]);
        // This listing's request names no owner, so entries start with all ones, the value that
        // the wire readers also use for an absent "owner".
        ret.files = ReadEntries(o["files"], true, kAllOnesId);
    });
}

bool Norvaneapi::get_storage_stash(const get_storage_stash_Arg& arg, void* context, void* callback)
{
    ApiQuery q;
    q.addIfNotEmpty("order", arg.order).addIfSet("reverse", arg.reverse);
    return send(
        GetStorageStash,
        EdgeRequest(ApiVerb::Get, ApiPath("/%0/storage/stash/%1/%2", arg.team, arg.count) + ApiPathTail(arg.offset), q),
        arg, context, callback);
}

void Norvaneapi::get_storage_stash_finished(void* api, QNetworkReply* reply, ApiReply* r)
{
    complete(GetStorageStash, api, reply, r, {200}, [](const QJsonObject& o, get_storage_stash_Ret& ret) {
        ret.cnt = wire::integer(o["cnt"]);
        // The owner comes from the request's argument, which ret carries; it must be in place
        // before this reader runs.
        ret.files = ReadEntries(o["files"], false, ret.arg.owner);
    });
}
