/*
 * Answers two Edge POST routes that add entries to a team's storage listing: one copies stored
 * files into it, the other creates a folder. Each request passes WithSession and then InOwnTeam,
 * so the inner handlers run for a member of the team named in the path. They read the body through
 * RequestObject, build an entry and hand it to AddStorageEntry, which writes it into the shared
 * JSON state. The copy route first turns its body into file ids with CopiedIds and looks each one
 * up with StoredFile.
 */
#include "ContentState.h"
#include "DirectoryState.h"
#include "ServiceRoutes.h"
#include "SessionGuard.h"

#include <QJsonDocument>

namespace {

const QString kFiles = QStringLiteral("files");

// A stored file by id; a file message (kind 2) carries its file's id as its text.
QJsonObject StoredFile(const QJsonObject& state, const QString& id)
{
    // The scan follows the order of the list, so the first file with the id wins.
    for (const QJsonValue& file : state.value(kFiles).toArray())
        if (file[QStringLiteral("id")].toString() == id)
            return file.toObject();
    // An empty object stands for "no such file"; the copy route tests isEmpty() and answers 404.
    return {};
}

// Gives a null string for a message of another type, which CopiedIds drops again.
QString MessageFile(const QJsonObject& state, quint64 msg)
{
    const QJsonObject m = Entry(state, QStringLiteral("messages"), msg);
    return m.value(QStringLiteral("type")).toInt() == 2 ? m.value(QStringLiteral("text")).toString() : QString();
}

// Appends an entry to the team's storage listing ("storage" by team, its "entries").
void AddStorageEntry(QJsonObject& state, quint64 team, const QJsonObject& entry)
{
    // Qt's JSON containers are values: what is read out here is a copy, and appending to it does
    // not reach the state. So the three levels are taken out from the outside in and put back from
    // the inside out; leaving out one insert would lose the entry.
    QJsonObject storage = state.value(QStringLiteral("storage")).toObject();
    // A team without a listing gives an empty object and then an empty array, so its first entry
    // creates both.
    QJsonObject own = storage.value(QString::number(team)).toObject();
    QJsonArray entries = own.value(QStringLiteral("entries")).toArray();
    entries.append(entry);
    own.insert(QStringLiteral("entries"), entries);
    storage.insert(QString::number(team), own);
    state.insert(QStringLiteral("storage"), storage);
}

// The body's files to copy: "ids", the files of "msgs" and of each post in "feeds".
QStringList CopiedIds(const QJsonObject& state, const QJsonObject& body)
{
    // The order is ids, messages, feeds. An id named twice stays twice and gives two entries.
    QStringList ids;
    for (const QJsonValue& id : body.value(QStringLiteral("ids")).toArray())
        ids.append(id.toString());
    for (quint64 msg : ValueIds(body.value(QStringLiteral("msgs")), true))
        ids.append(MessageFile(state, msg));
    // A feed that is no object or has no "ids" reads as an empty array and adds nothing.
    for (const QJsonValue& feed : body.value(QStringLiteral("feeds")).toArray())
        for (const QJsonValue& id : feed[QStringLiteral("ids")].toArray())
            ids.append(id.toString());
    // Messages without a file and ids that are not JSON strings came out as empty strings above.
    // They are dropped so that they are not looked up as files: "ids" of ["f1", 7] copies f1
    // alone.
    ids.removeAll(QString());
    return ids;
}

// Puts the membership test in front of a handler. A pattern used with it must capture the team id
// first, since captures[0] is read as the team. The handler is kept by value because the returned
// lambda outlives this call.
SessionHandler InOwnTeam(SessionHandler handler)
{
    return [handler](QJsonObject& state, quint64 user, const RecordedRequest& request, const QStringList& captures,
                     ServiceReply& reply) {
        if (!InTeam(state, captures[0].toULongLong(), user))
            return ErrorReply(reply, 403, "not_team_member");
        handler(state, user, request, captures, reply);
    };
}

} // namespace

// Copies into the member's cloud storage and new folders there; the folder capture is the parent.
void RegisterStorageRoutes(LoopbackService& service)
{
    // The folder part is optional: ".../files/10/d-5" puts the copies under d-5, while
    // ".../files/10" leaves the parent empty, as captures.value(1) gives an empty string where
    // there is no capture.
    service.route(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/storage/files/(\\d+)(?:/([^/]+))?"),
                  WithSession(service, InOwnTeam([](QJsonObject& state, quint64, const RecordedRequest& request,
                                                    const QStringList& captures, ServiceReply& reply) {
                                  QJsonObject body;
                                  if (!RequestObject(request, reply, body))
                                      return;
                                  for (const QString& id : CopiedIds(state, body)) {
                                      const QJsonObject file = StoredFile(state, id);
                                      if (file.isEmpty())
                                          return ErrorReply(reply, 404, "file_not_found");
                                      // The copy gets an id of its own with the prefix "s-"; name,
                                      // type and size are taken over from the stored file.
                                      AddStorageEntry(
                                          state, captures[0].toULongLong(),
                                          QJsonObject{{QStringLiteral("id"), QStringLiteral("s-%1").arg(NewId(state))},
                                                      {QStringLiteral("parent"), captures.value(1)},
                                                      {QStringLiteral("name"), file.value("name")},
                                                      {QStringLiteral("type"), file.value("type")},
                                                      {QStringLiteral("size"), file.value("size")},
                                                      {QStringLiteral("time"), Now()},
                                                      {QStringLiteral("modified"), Now()}});
                                  }
                                  // Also reached when the body names no file: nothing is added and
                                  // the status is still 201.
                                  reply.status = 201;
                              })));
    service.route(
        ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/storage/folder/(\\d+)(?:/([^/]+))?"),
        WithSession(
            service, InOwnTeam([](QJsonObject& state, quint64, const RecordedRequest& request,
                                  const QStringList& captures, ServiceReply& reply) {
                QJsonObject body;
                if (!RequestObject(request, reply, body))
                    return;
                const QString name = body.value(QStringLiteral("name")).toString();
                // A name that is missing or no string reads as empty too, and is refused before an
                // id is drawn.
                if (name.isEmpty())
                    return ErrorReply(reply, 400, "invalid_name");
                // Kept in a variable because both the entry and the reply need it.
                const QString id = QStringLiteral("d-%1").arg(NewId(state));
                AddStorageEntry(state, captures[0].toULongLong(),
                                QJsonObject{{QStringLiteral("id"), id},
                                            {QStringLiteral("parent"), captures.value(1)},
                                            {QStringLiteral("name"), name},
                                            {QStringLiteral("type"), QStringLiteral("folder")},
                                            {QStringLiteral("time"), Now()},
                                            {QStringLiteral("modified"), Now()}});
                // The returned id fits the optional folder part of both routes, so later copies
                // and folders can be put inside.
                reply.body = QJsonDocument(QJsonObject{{QStringLiteral("id"), id}}).toJson(QJsonDocument::Compact);
            })));
}
