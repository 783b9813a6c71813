#pragma once

#include "LoopbackService.h"
#include "SessionGuard.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>
#include <QVector>

// What the read routes share: lists of the demo state, pages of them, and the post, file and
// message objects in the shape the service sends. Demo entries carry "id" and "time" and texts in
// "text"; ids grow with time, so the newest entry has the highest id.

// A route of a signed-in member under the API version: "/v<n>" followed by `path`.
void VersionedRoute(LoopbackService& service, const QByteArray& method, const char* path, SessionHandler handler,
                    ServiceRole role = ServiceRole::Edge);

QVector<QJsonObject> StateEntries(const QJsonObject& state, const char* key);
QJsonObject StateEntry(const QJsonObject& state, const char* key, quint64 id);
// The entries whose value under `key` is `value`.
QVector<QJsonObject> EntriesWhere(const QVector<QJsonObject>& entries, const char* key, quint64 value);

// A page of entries, newest first: mode 0 the newest `count`, 1 the `count` just older than the
// anchor, 2 the `count` just newer than the anchor.
QVector<QJsonObject> Page(QVector<QJsonObject> entries, int count, int mode, quint64 anchor);
// The `count` entries after the first `skip`, in list order.
QVector<QJsonObject> Slice(const QVector<QJsonObject>& entries, int count, int skip);

QUrlQuery RequestQuery(const RecordedRequest& request);
QString PathText(const QString& capture); // a percent-encoded path segment as text
int CodePoints(const QString& text);
void JsonReply(ServiceReply& reply, const QJsonObject& body);

// A stored file as the file lists send it.
QJsonObject FileObject(const QJsonObject& file);
// The files of a post or a message; "media" keeps only images and videos.
QVector<QJsonObject> AttachedFiles(const QJsonObject& state, const char* key, quint64 id, const QString& type);
// A place's shared files (file objects) as a listing asks for them: "type" media or normal, "own" 1 for
// the member's files only, "order" name or created with "reverse" 1 for descending.
QVector<QJsonObject> SharedFileListing(QVector<QJsonObject> files, const QUrlQuery& query, quint64 user);
// A post as the feed pages send it, seen by `viewer`, with up to `filecount` of its files.
QJsonObject PostObject(const QJsonObject& state, const QJsonObject& post, quint64 viewer, int filecount,
                       const QString& filetype);
QJsonObject ReplyObject(const QJsonObject& reply, quint64 viewer);
// A message as lists give it: a text beyond MessageShownLength code points is cut there, its "len"
// telling the whole length; the message read alone has the whole text.
constexpr int MessageShownLength = 256;
QString ShownText(const QString& text);
QJsonObject MessageObject(const QJsonObject& state, const QJsonObject& message);
