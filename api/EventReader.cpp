#include "ApiLog.h"
#include "EventRecords.h"
#include "WireRead.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include <vector>

// Turns the "events" of a poll's answer into records. An event's "type" is "group.name"; the group
// picks the record and the key of its data object, the name the code.
namespace {

using Event = get_events_Ret::Event;

const QString kTag = QStringLiteral("Norvaneapi::get_events");

// Event data is read through the value's variant form: ints and flags also come as decimal text
// or as JSON booleans.
int variantInt(const QJsonValue& value)
{
    return value.toVariant().toInt();
}

bool variantFlag(const QJsonValue& value)
{
    return variantInt(value) == 1;
}

void fill(const QJsonObject& o, get_events_Ret::Event_Chat& e)
{
    e.team = wire::id(o["team"]);
    e.room = wire::id(o["room"]);
    e.msg = wire::id(o["msg"]);
    e.user = wire::id(o["user"]);
    e.alert = variantFlag(o["alert"]);
    e.name = wire::text(o["name"]);
}

void fill(const QJsonObject& o, get_events_Ret::Event_Feed& e)
{
    e.team = wire::id(o["team"]);
    e.feedgroup = wire::id(o["feedgroup"]);
    e.feed = wire::id(o["feed"]);
    e.watch = variantFlag(o["watch"]);
    e.push = variantFlag(o["push"]);
    e.reply = wire::id(o["reply"]);
    e.inform = variantInt(o["inform"]);
    e.user = wire::id(o["user"]);
}

void fill(const QJsonObject& o, get_events_Ret::Event_FeedGroup& e)
{
    e.team = wire::id(o["team"]);
    e.feedgroup = wire::id(o["feedgroup"]);
}

void fill(const QJsonObject& o, get_events_Ret::Event_Inform& e)
{
    e.feedgroup = wire::id(o["feedgroup"]);
    e.feed = wire::id(o["feed"]);
    e.noti = wire::id(o["noti"]);
    e.read = variantInt(o["read"]);
    e.watch = variantFlag(o["watch"]);
}

void fill(const QJsonObject& o, get_events_Ret::Event_User& e)
{
    e.user = wire::id(o["user"]);
    e.team = wire::id(o["team"]);
    e.users = wire::ids(o["users"]);
}

void fill(const QJsonObject& o, get_events_Ret::Event_Etc& e)
{
    e.relaykey = wire::text(o["relaykey"]);
}

template<class Record>
Event* make(const QJsonObject& data)
{
    auto* record = new Record;
    fill(data, *record);
    return record;
}

struct EventName
{
    QLatin1String name;
    int code;
};

struct EventGroup
{
    QLatin1String name; // also the key of the event's data object
    Event* (*make)(const QJsonObject& data);
    std::vector<EventName> names; // in the order they are tried
};

const std::vector<EventGroup>& groups()
{
    using L = QLatin1String;
    static const std::vector<EventGroup> table = {
        {L("chat"),
         &make<get_events_Ret::Event_Chat>,
         {{L("message"), et_chat_message},
          {L("read"), et_chat_read},
          {L("detach"), et_chat_detach},
          {L("join"), et_chat_join},
          {L("room"), et_chat_room}}},
        {L("feed"),
         &make<get_events_Ret::Event_Feed>,
         {{L("feed"), et_feed_feed},
          {L("reply"), et_feed_reply},
          {L("like"), et_feed_like},
          {L("tagfeed"), et_feed_tagfeed},
          {L("tagreply"), et_feed_tagreply},
          {L("removefeed"), et_feed_removefeed},
          {L("removereply"), et_feed_removereply},
          {L("removelike"), et_feed_removelike},
          {L("changefeed"), et_feed_changefeed},
          {L("changereply"), et_feed_changereply},
          {L("watch"), et_feed_watch}}},
        {L("feedgroup"),
         &make<get_events_Ret::Event_FeedGroup>,
         {{L("join"), et_feedgroup_join},
          {L("detach"), et_feedgroup_detach},
          {L("admin"), et_feedgroup_admin},
          {L("config"), et_feedgroup_config}}},
        {L("inform"),
         &make<get_events_Ret::Event_Inform>,
         {{L("removefeed"), et_inform_removefeed}, {L("readfeed"), et_inform_readfeed}}},
        {L("user"),
         &make<get_events_Ret::Event_User>,
         {{L("password"), et_user_password},
          {L("drop"), et_user_drop},
          {L("approval"), et_user_approval},
          {L("exit"), et_user_exit},
          {L("block"), et_user_block}}},
        {L("etc"), &make<get_events_Ret::Event_Etc>, {{L("transfer"), et_etc_transfer}}},
    };
    return table;
}

template<class Entry>
const Entry* find(const std::vector<Entry>& entries, QStringView name)
{
    for (const Entry& entry : entries)
        if (name.compare(entry.name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

// The record of one event, or null (logged) when its type names no known group.
Event* readEvent(const QJsonObject& element)
{
    const QString type = element["type"].toString();
    const QVector<QStringRef> parts = type.splitRef(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        WriteLog(1, kTag, "json event type error (type:%s)", qUtf8Printable(type));
        return nullptr;
    }
    const QStringView groupName(parts[0]);
    const QStringView eventName(parts[1]);
    const EventGroup* group = find(groups(), groupName);
    if (!group) {
        WriteLog(1, kTag, "json event type unknown (type:%s)", qUtf8Printable(type));
        return nullptr;
    }
    Event* record = group->make(element[group->name].toObject());
    if (const EventName* name = find(group->names, eventName))
        record->type = name->code;
    else
        WriteLog(1, kTag, "event type unknown (%ls.%ls)", qUtf16Printable(groupName.toString()),
                 qUtf16Printable(eventName.toString()));
    return record;
}

} // namespace

void ReadServerEvents(const QJsonObject& answer, QVector<Event*>& events)
{
    const QJsonArray elements = answer["events"].toArray();
    events.reserve(events.size() + elements.size());
    for (const QJsonValue& element : elements)
        if (Event* record = readEvent(element.toObject()))
            events.append(record);
}
