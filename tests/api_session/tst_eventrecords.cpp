/*
 * Passes hand-built JSON straight to ReadServerEvents and checks the records it appends, with no
 * service, token or request involved. An event's type is split at the dot: the group picks the
 * record class and the key its data is read from, and the group and name together give the numeric
 * code. The tests cover the known types, the types and entries that are rejected, and how each
 * record's values are converted. Rejections are also looked up in the library's log, which is why
 * logging is switched on before the first test.
 */
#include "SessionFixture.h"
#include "SessionTests.h"

#include <QJsonArray>
#include <QtTest>

#include <typeinfo>

namespace {

using Ret = get_events_Ret;

// Every type the service sends, with its code; the group picks the record.
struct KnownType
{
    // Serves twice: as the part of the type before the dot and as the key of the object that holds
    // the event's data.
    const char* group;
    const char* name;
    int code;
};

// The codes run from 1 to 28 without a gap; 0 is left for a name that is unknown within a known
// group.
const KnownType kKnownTypes[] = {
    {"chat", "message", 1},     {"chat", "read", 2},          {"chat", "detach", 3},       {"chat", "join", 4},
    {"chat", "room", 5},        {"feed", "feed", 6},          {"feed", "reply", 7},        {"feed", "like", 8},
    {"feed", "tagfeed", 9},     {"feed", "tagreply", 10},     {"feed", "removefeed", 11},  {"feed", "removereply", 12},
    {"feed", "removelike", 13}, {"feed", "changefeed", 14},   {"feed", "changereply", 15}, {"feed", "watch", 16},
    {"feedgroup", "join", 17},  {"feedgroup", "detach", 18},  {"feedgroup", "admin", 19},  {"feedgroup", "config", 20},
    {"inform", "readfeed", 21}, {"inform", "removefeed", 22}, {"user", "password", 23},    {"user", "approval", 24},
    {"user", "exit", 25},       {"user", "block", 26},        {"user", "drop", 27},        {"etc", "transfer", 28},
};

// A group not named here falls through to Event_Etc, so a new group in kKnownTypes needs its own
// branch unless it shares that record.
const std::type_info& recordOf(const QString& group)
{
    if (group == QLatin1String("chat"))
        return typeid(Ret::Event_Chat);
    if (group == QLatin1String("feed"))
        return typeid(Ret::Event_Feed);
    if (group == QLatin1String("feedgroup"))
        return typeid(Ret::Event_FeedGroup);
    if (group == QLatin1String("inform"))
        return typeid(Ret::Event_Inform);
    if (group == QLatin1String("user"))
        return typeid(Ret::Event_User);
    return typeid(Ret::Event_Etc);
}

// Raises every second character, starting with the first: "chat.read" becomes "ChAt.rEaD". The dot
// is unaffected by toUpper().
QString mixedCase(const QString& text)
{
    QString out = text;
    for (int i = 0; i < out.size(); i += 2)
        out[i] = out[i].toUpper();
    return out;
}

// The records of an answer holding these events, owned by the result.
void read(const QJsonArray& events, Ret& ret)
{
    ReadServerEvents(QJsonObject{{"events", events}}, ret.events);
}

class EventRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { EnableLibraryLog(); }

    void knownTypes_data();
    void knownTypes();
    void unknownNameInAKnownGroup();
    void malformedTypes_data();
    void malformedTypes();
    void malformedEventsLeaveTheOthers();
    void chatValues();
    void feedValues();
    void informAndGroupValues();
    void userValues();
    void etcWithoutRelayKey();
    void answersWithoutEvents_data();
    void answersWithoutEvents();
};

// Each known type gives three rows, as listed, in upper case and in mixed case, so 28 types make
// 84 rows. The group column stays in lower case because it is also the key of the data.
void EventRecordsTest::knownTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("code");
    for (const KnownType& t : kKnownTypes) {
        const QString group = QString::fromLatin1(t.group);
        const QString type = group + QLatin1Char('.') + QString::fromLatin1(t.name);
        QTest::addRow("%s", qPrintable(type)) << type << group << t.code;
        QTest::addRow("%s upper", qPrintable(type)) << type.toUpper() << group << t.code;
        QTest::addRow("%s mixed", qPrintable(type)) << mixedCase(type) << group << t.code;
    }
}

void EventRecordsTest::knownTypes()
{
    QFETCH(QString, type);
    QFETCH(QString, group);
    QFETCH(int, code);
    Ret ret;
    // The data object is left empty, so the code and the class can only come from the type.
    read({QJsonObject{{"type", type}, {group, QJsonObject()}}}, ret);
    QCOMPARE(ret.events.size(), 1);
    QCOMPARE(ret.events[0]->type, code);
    // typeid on the dereferenced pointer gives the class the record was created as. A static_cast
    // would accept a record of the wrong class without notice.
    QCOMPARE(typeid(*ret.events[0]).name(), recordOf(group).name());
}

// An unknown name does not cost the event: it arrives as its group's record with type 0 and its
// values filled in, and the log notes the type. Only an unknown group or a wrong number of parts
// drops it, as malformedTypes shows.
void EventRecordsTest::unknownNameInAKnownGroup()
{
    Ret ret;
    read({QJsonObject{{"type", "chat.wave"}, {"chat", QJsonObject{{"room", 700}, {"name", "Lobby"}}}}}, ret);
    QCOMPARE(ret.events.size(), 1);
    const auto* chat = dynamic_cast<const Ret::Event_Chat*>(ret.events[0]);
    QVERIFY(chat);
    QCOMPARE(chat->type, 0);
    QCOMPARE(chat->room, quint64(700));
    QCOMPARE(chat->name, QStringLiteral("Lobby"));
    QVERIFY(ReadLibraryLog().contains("Norvaneapi::get_events : event type unknown (chat.wave)"));
}

// Two different log lines are expected: "type error" when the type does not have exactly two
// parts, and "type unknown" when it has two but the group is not known.
void EventRecordsTest::malformedTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("no dot") << QStringLiteral("chatmessage") << QByteArray("json event type error (type:chatmessage)");
    QTest::newRow("three parts") << QStringLiteral("chat.message.new")
                                 << QByteArray("json event type error (type:chat.message.new)");
    QTest::newRow("empty") << QString() << QByteArray("json event type error (type:)");
    QTest::newRow("unknown group") << QStringLiteral("room.message")
                                   << QByteArray("json event type unknown (type:room.message)");
}

void EventRecordsTest::malformedTypes()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, line);
    Ret ret;
    // Proper chat data comes along, so it is the type alone that makes the reader drop the event.
    read({QJsonObject{{"type", type}, {"chat", QJsonObject{{"room", 1}}}}}, ret);
    QVERIFY(ret.events.isEmpty());
    QVERIFY(ReadLibraryLog().contains("Norvaneapi::get_events : " + line));
}

// Five entries go in and two records come out. "bogus" has one part, 42 is not an object and the
// type 7 is not text, so those three are skipped. "feed..like" and ".etc.transfer." lose their
// empty parts and are read as feed.like and etc.transfer, giving codes 8 and 28.
void EventRecordsTest::malformedEventsLeaveTheOthers()
{
    Ret ret;
    read({QJsonObject{{"type", "bogus"}}, QJsonObject{{"type", "feed..like"}, {"feed", QJsonObject{{"feed", 5}}}},
          QJsonValue(42), QJsonObject{{"type", 7}}, QJsonObject{{"type", ".etc.transfer."}}},
         ret);
    QCOMPARE(ret.events.size(), 2);
    QCOMPARE(ret.events[0]->type, 8); // empty parts are dropped
    QCOMPARE(static_cast<const Ret::Event_Feed*>(ret.events[0])->feed, quint64(5));
    QCOMPARE(ret.events[1]->type, 28);
}

void EventRecordsTest::chatValues()
{
    // Ids may come as numbers or as text, so "700" and 700 give the same room. A flag is set by
    // true, 1 or "1", while 2 leaves it off.
    const QJsonArray events{
        QJsonObject{{"type", "chat.message"},
                    {"chat", QJsonObject{{"team", 10},
                                         {"room", "700"},
                                         {"msg", 9001},
                                         {"user", 1003},
                                         {"alert", true},
                                         {"name", "Desktop client"}}}},
        QJsonObject{{"type", "chat.read"}, {"chat", QJsonObject{{"alert", 1}}}},
        QJsonObject{{"type", "chat.read"}, {"chat", QJsonObject{{"alert", "1"}}}},
        QJsonObject{{"type", "chat.read"}, {"chat", QJsonObject{{"alert", 2}, {"room", true}, {"name", 5}}}},
        // The data sits under the group's own key, not under the case the type was written in.
        QJsonObject{{"type", "CHAT.join"}, {"CHAT", QJsonObject{{"room", 1}}}}};
    Ret ret;
    read(events, ret);
    QCOMPARE(ret.events.size(), 5);
    // The cast is unchecked; it holds because all five events belong to the chat group and the
    // count was compared just before.
    const auto chat = [&](int i) { return static_cast<const Ret::Event_Chat*>(ret.events[i]); };
    QCOMPARE(chat(0)->team, quint64(10));
    QCOMPARE(chat(0)->room, quint64(700));
    QCOMPARE(chat(0)->msg, quint64(9001));
    QCOMPARE(chat(0)->user, quint64(1003));
    QVERIFY(chat(0)->alert);
    QCOMPARE(chat(0)->name, QStringLiteral("Desktop client"));
    QVERIFY(chat(1)->alert);
    QVERIFY(chat(2)->alert);
    QVERIFY(!chat(3)->alert);
    // A name that is not text is not converted: 5 gives an empty name, not "5".
    QCOMPARE(chat(3)->name, QString());
    QCOMPARE(chat(4)->type, 4);
    QCOMPARE(chat(4)->room, quint64(0));
}

void EventRecordsTest::feedValues()
{
    Ret ret;
    read({QJsonObject{{"type", "feed.reply"},
                      {"feed", QJsonObject{{"team", 10},
                                           {"feedgroup", 501},
                                           {"feed", "18446744073709551615"},
                                           {"watch", "1"},
                                           {"push", false},
                                           {"reply", 77},
                                           {"inform", "3"},
                                           {"user", 1002}}}},
          QJsonObject{{"type", "feed.like"}, {"feed", QJsonObject{{"inform", true}, {"watch", 1}, {"push", 1}}}}},
         ret);
    QCOMPARE(ret.events.size(), 2);
    const auto* reply = static_cast<const Ret::Event_Feed*>(ret.events[0]);
    QCOMPARE(reply->team, quint64(10));
    QCOMPARE(reply->feedgroup, quint64(501));
    // The text 18446744073709551615 is the largest 64-bit value. It is sent as text because a JSON
    // number held as a double could not carry all its digits.
    QCOMPARE(reply->feed, ~quint64(0));
    QVERIFY(reply->watch);
    QVERIFY(!reply->push);
    QCOMPARE(reply->reply, quint64(77));
    QCOMPARE(reply->inform, 3);
    QCOMPARE(reply->user, quint64(1002));
    const auto* like = static_cast<const Ret::Event_Feed*>(ret.events[1]);
    // Here true counts as 1, unlike the state in the answer to put_events, where it reads 0.
    QCOMPARE(like->inform, 1);
    QVERIFY(like->watch && like->push);
}

void EventRecordsTest::informAndGroupValues()
{
    Ret ret;
    read({QJsonObject{
              {"type", "inform.removefeed"},
              {"inform", QJsonObject{{"feedgroup", 500}, {"feed", 3001}, {"noti", "42"}, {"read", 2}, {"watch", 1}}}},
          QJsonObject{{"type", "feedgroup.admin"}, {"feedgroup", QJsonObject{{"team", 10}, {"feedgroup", "501"}}}}},
         ret);
    QCOMPARE(ret.events.size(), 2);
    const auto* inform = static_cast<const Ret::Event_Inform*>(ret.events[0]);
    QCOMPARE(inform->type, 22);
    QCOMPARE(inform->feedgroup, quint64(500));
    QCOMPARE(inform->feed, quint64(3001));
    QCOMPARE(inform->noti, quint64(42));
    // read is kept as a number, so 2 survives, whereas watch in the same object is reduced to a
    // flag.
    QCOMPARE(inform->read, 2);
    QVERIFY(inform->watch);
    const auto* group = static_cast<const Ret::Event_FeedGroup*>(ret.events[1]);
    QCOMPARE(group->team, quint64(10));
    QCOMPARE(group->feedgroup, quint64(501));
}

void EventRecordsTest::userValues()
{
    Ret ret;
    read({QJsonObject{{"type", "user.exit"},
                      {"user", QJsonObject{{"user", 1004}, {"team", 10}, {"users", QJsonArray{1, "2", "x"}}}}},
          QJsonObject{{"type", "user.drop"}, {"user", QJsonObject{{"user", 1004}}}}},
         ret);
    QCOMPARE(ret.events.size(), 2);
    const auto* exit = static_cast<const Ret::Event_User*>(ret.events[0]);
    QCOMPARE(exit->user, quint64(1004));
    QCOMPARE(exit->team, quint64(10));
    // An entry that is not a number becomes 0 and keeps its place, so the list stays as long as
    // the one sent: 1, "2", "x" gives 1, 2, 0.
    QCOMPARE(exit->users, (QVector<quint64>{1, 2, 0}));
    const auto* drop = static_cast<const Ret::Event_User*>(ret.events[1]);
    QCOMPARE(drop->type, 27);
    QVERIFY(drop->users.isEmpty());
}

// The data object is optional: without it the event still yields its record, with an empty
// relaykey.
void EventRecordsTest::etcWithoutRelayKey()
{
    Ret ret;
    read({QJsonObject{{"type", "etc.transfer"}},
          QJsonObject{{"type", "etc.transfer"}, {"etc", QJsonObject{{"relaykey", "rk-1"}}}}},
         ret);
    QCOMPARE(ret.events.size(), 2);
    QCOMPARE(static_cast<const Ret::Event_Etc*>(ret.events[0])->relaykey, QString());
    QCOMPARE(static_cast<const Ret::Event_Etc*>(ret.events[1])->relaykey, QStringLiteral("rk-1"));
}

void EventRecordsTest::answersWithoutEvents_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("empty list") << QJsonObject{{"events", QJsonArray()}};
    QTest::newRow("no list") << QJsonObject();
    // A single event object in place of the list is ignored and not treated as a list of one.
    QTest::newRow("not a list") << QJsonObject{{"events", QJsonObject{{"type", "chat.message"}}}};
}

void EventRecordsTest::answersWithoutEvents()
{
    QFETCH(QJsonObject, answer);
    Ret ret;
    // Calls the reader directly, since read() wraps its argument in an events list and could not
    // produce the last two rows.
    ReadServerEvents(answer, ret.events);
    QVERIFY(ret.events.isEmpty());
}

} // namespace

QObject* NewEventRecordsTest()
{
    return new EventRecordsTest;
}

#include "tst_eventrecords.moc"
