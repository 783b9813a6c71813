#include "ContentFixture.h"
#include "ContentTests.h"

#include <QJsonArray>
#include <QMutexLocker>
#include <QtTest>

class ContentRepliesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture_.reset(); }

    void newIds_data();
    void newIds();
    void invalidUsers_data();
    void invalidUsers();
    void relayReply();
    void tagFeedsReply();
    void tagUsersReply();
    void storageFolderId_data();
    void storageFolderId();
    void roundTripOnDemoData();

private:
    void answer(const char* method, const QString& path, int status, const QByteArray& body)
    {
        fixture_.answer(ServiceRole::Edge, method, path, status, body);
    }

    ContentFixture fixture_;
    Norvaneapi api_;
};

void ContentRepliesTest::newIds_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<quint64>("id");
    QTest::newRow("post_feed number") << "post_feed" << QByteArray(R"({"feed":77})") << quint64(77);
    QTest::newRow("post_feed text") << "post_feed" << QByteArray(R"({"feed":"18446744073709551615"})")
                                    << quint64(18446744073709551615ULL);
    QTest::newRow("post_feed not JSON") << "post_feed" << QByteArray("oops") << quint64(0);
    QTest::newRow("post_feed_reply") << "post_feed_reply" << QByteArray(R"({"reply":"5"})") << quint64(5);
    QTest::newRow("post_feedgroup") << "post_feedgroup" << QByteArray(R"({"feedgroup":"12"})") << quint64(12);
    QTest::newRow("post_message text") << "post_message" << QByteArray(R"({"msg":"123"})") << quint64(123);
    QTest::newRow("post_message missing") << "post_message" << QByteArray("{}") << quint64(0);
    QTest::newRow("post_message boolean") << "post_message" << QByteArray(R"({"msg":true})") << quint64(0);
    QTest::newRow("post_room") << "post_room" << QByteArray(R"({"room":9})") << quint64(9);
    QTest::newRow("post_room_join") << "post_room_join" << QByteArray(R"({"room":"700"})") << quint64(700);
}

// The id of what a call created, read as a number or a decimal text; 0 when missing.
void ContentRepliesTest::newIds()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, body);
    QFETCH(quint64, id);
    quint64 got = ~quint64(0);
    int code = -1;
    if (call == "post_feed") {
        answer("POST", "/v1/feed/500/1", 200, body);
        post_feed_Arg a;
        a.feedgroup = 500;
        a.content = "x";
        code = Call<post_feed_Ret>(api_, &Norvaneapi::post_feed, a, [&](post_feed_Ret& r) { got = r.feed; });
    } else if (call == "post_feed_reply") {
        answer("POST", "/v1/feed/reply/3001", 200, body);
        post_feed_reply_Arg a;
        a.feed = 3001;
        code = Call<post_feed_reply_Ret>(api_, &Norvaneapi::post_feed_reply, a,
                                         [&](post_feed_reply_Ret& r) { got = r.reply; });
    } else if (call == "post_feedgroup") {
        answer("POST", "/v1/feedgroup/10", 200, body);
        post_feedgroup_Arg a;
        a.team = 10;
        code = Call<post_feedgroup_Ret>(api_, &Norvaneapi::post_feedgroup, a,
                                        [&](post_feedgroup_Ret& r) { got = r.feedgroup; });
    } else if (call == "post_message") {
        answer("POST", "/v1/message/700", 200, body);
        post_message_Arg a;
        a.room = 700;
        code = Call<post_message_Ret>(api_, &Norvaneapi::post_message, a, [&](post_message_Ret& r) { got = r.msg; });
    } else if (call == "post_room") {
        answer("POST", "/v1/room/10", 200, body);
        post_room_Arg a;
        a.team = 10;
        a.users = {1002};
        code = Call<post_room_Ret>(api_, &Norvaneapi::post_room, a, [&](post_room_Ret& r) { got = r.room; });
    } else {
        answer("POST", "/v1/room/join/700", 200, body);
        post_room_join_Arg a;
        a.room = 700;
        a.users = {1002};
        code = Call<post_room_join_Ret>(api_, &Norvaneapi::post_room_join, a,
                                        [&](post_room_join_Ret& r) { got = r.room; });
    }
    QCOMPARE(code, 0);
    QCOMPARE(got, id);
}

void ContentRepliesTest::invalidUsers_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QVector<quint64>>("invalid");
    const QByteArray listed = R"({"error":"invalid_users","invalid_users":[5,"6"]})";
    const QByteArray other = R"({"error":"forbidden","invalid_users":[5]})";
    for (const char* call : {"post_feedgroup", "post_feedgroup_join", "post_room", "post_room_join"}) {
        QTest::addRow("%s listed", call) << call << listed << QVector<quint64>{5, 6};
        QTest::addRow("%s other error", call) << call << other << QVector<quint64>();
    }
}

// A 403 of a creating call names the refused members when its error says so, and is not re-sent.
void ContentRepliesTest::invalidUsers()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, body);
    QFETCH(QVector<quint64>, invalid);
    QVector<quint64> got{42};
    int code = -1;
    if (call == "post_feedgroup") {
        answer("POST", "/v1/feedgroup/10", 403, body);
        post_feedgroup_Arg a;
        a.team = 10;
        a.users = {5, 6};
        code = Call<post_feedgroup_Ret>(api_, &Norvaneapi::post_feedgroup, a,
                                        [&](post_feedgroup_Ret& r) { got = r.invalid_users; });
    } else if (call == "post_feedgroup_join") {
        answer("POST", "/v1/feedgroup/join/500", 403, body);
        post_feedgroup_join_Arg a;
        a.feedgroup = 500;
        a.users = {5, 6};
        code = Call<post_feedgroup_join_Ret>(api_, &Norvaneapi::post_feedgroup_join, a,
                                             [&](post_feedgroup_join_Ret& r) { got = r.invalid_users; });
    } else if (call == "post_room") {
        answer("POST", "/v1/room/10", 403, body);
        post_room_Arg a;
        a.team = 10;
        a.users = {5, 6};
        code = Call<post_room_Ret>(api_, &Norvaneapi::post_room, a, [&](post_room_Ret& r) { got = r.invalid_users; });
    } else {
        answer("POST", "/v1/room/join/700", 403, body);
        post_room_join_Arg a;
        a.room = 700;
        a.users = {5, 6};
        code = Call<post_room_join_Ret>(api_, &Norvaneapi::post_room_join, a,
                                        [&](post_room_join_Ret& r) { got = r.invalid_users; });
    }
    QCOMPARE(code, 403);
    QCOMPARE(got, invalid);
    QCOMPARE(fixture_.service.requests().size(), 1);
}

void ContentRepliesTest::relayReply()
{
    answer("POST", "/v1/relay/10/1002", 200,
           R"({"relaykey":"k1","relayhost":"relay.test","remoteip":"10.0.0.2","clientip":"10.0.0.1",
               "others":[{"remoteip":"10.1.0.2","clientip":"10.1.0.1"},{"remoteip":"10.2.0.2"}]})");
    post_relay_Arg a;
    a.team = 10;
    a.user = 1002;
    const int code = Call<post_relay_Ret>(api_, &Norvaneapi::post_relay, a, [](post_relay_Ret& r) {
        QCOMPARE(r.relaykey, QStringLiteral("k1"));
        QCOMPARE(r.relayhost, QStringLiteral("relay.test"));
        QCOMPARE(r.remoteip, QStringLiteral("10.0.0.2"));
        QCOMPARE(r.clientip, QStringLiteral("10.0.0.1"));
        QCOMPARE(r.others.size(), 2);
        QCOMPARE(r.others[0].clientip, QStringLiteral("10.1.0.1"));
        QCOMPARE(r.others[1].remoteip, QStringLiteral("10.2.0.2"));
        QCOMPARE(r.others[1].clientip, QString());
    });
    QCOMPARE(code, 0);
}

void ContentRepliesTest::tagFeedsReply()
{
    // "len" counts code points: two emoji are two, although four UTF-16 units.
    answer("GET", "/v1/tag/feeds/10/20/0/3", 200,
           QString::fromUtf8(R"({"feeds":[
        {"feedgroup":5,"groupname":"G","feed":"3001","user":1004,"len":40,"content":"twelve chars"},
        {"feed":3002,"len":2,"content":"😀😀"}]})")
               .toUtf8());
    get_tag_feeds_Arg a;
    a.team = 10;
    a.count = 20;
    a.tag = 3;
    a.rect = QRect(5, 6, 7, 8);
    const int code = Call<get_tag_feeds_Ret>(api_, &Norvaneapi::get_tag_feeds, a, [](get_tag_feeds_Ret& r) {
        QCOMPARE(r.arg.rect, QRect(5, 6, 7, 8));
        QCOMPARE(r.feeds.size(), 2);
        QCOMPARE(r.feeds[0].feedgroup, quint64(5));
        QCOMPARE(r.feeds[0].groupname, QStringLiteral("G"));
        QCOMPARE(r.feeds[0].feed, quint64(3001));
        QCOMPARE(r.feeds[0].user, quint64(1004));
        QVERIFY(r.feeds[0].shortened);
        QCOMPARE(r.feeds[1].feedgroup, quint64(0)); // missing: 0, not "no group"
        QVERIFY(!r.feeds[1].shortened);
    });
    QCOMPARE(code, 0);

    answer("GET", "/v1/tag/feeds/10/20/0/3", 200, "{}");
    QCOMPARE(Call<get_tag_feeds_Ret>(api_, &Norvaneapi::get_tag_feeds, a,
                                     [](get_tag_feeds_Ret& r) { QVERIFY(r.feeds.isEmpty()); }),
             0);
}

void ContentRepliesTest::tagUsersReply()
{
    answer("GET", "/v1/tag/users/10/20/0/a", 200,
           R"({"users":[{"joined":true,"user":1,"name":"A"},{"joined":1,"user":"2","name":"B"},{"user":3}]})");
    get_tag_users_Arg a;
    a.team = 10;
    a.count = 20;
    a.keyword = "a";
    const int code = Call<get_tag_users_Ret>(api_, &Norvaneapi::get_tag_users, a, [](get_tag_users_Ret& r) {
        QCOMPARE(r.users.size(), 3);
        QVERIFY(!r.users[0].joined); // only the number 1 means joined
        QVERIFY(r.users[1].joined);
        QCOMPARE(r.users[1].user, quint64(2));
        QCOMPARE(r.users[1].name, QStringLiteral("B"));
        QCOMPARE(r.users[2].name, QString());
    });
    QCOMPARE(code, 0);
}

void ContentRepliesTest::storageFolderId_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("id");
    QTest::newRow("text") << QByteArray(R"({"id":"fo1"})") << "fo1";
    QTest::newRow("number") << QByteArray(R"({"id":5})") << QString();
    QTest::newRow("missing") << QByteArray("{}") << QString();
}

void ContentRepliesTest::storageFolderId()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, id);
    answer("POST", "/v1/storage/folder/10", 200, body);
    post_storage_folder_Arg a;
    a.team = 10;
    a.name = "New";
    QString got = "unset";
    QCOMPARE(Call<post_storage_folder_Ret>(api_, &Norvaneapi::post_storage_folder, a,
                                           [&](post_storage_folder_Ret& r) { got = r.id; }),
             0);
    QCOMPARE(got, id);
}

// The calls against the service's own routes: what one call writes, the next one finds.
void ContentRepliesTest::roundTripOnDemoData()
{
    post_feed_Arg post;
    post.feedgroup = 500;
    post.content = QString(60, QLatin1Char('x'));
    quint64 feed = 0;
    QCOMPARE(Call<post_feed_Ret>(api_, &Norvaneapi::post_feed, post, [&](post_feed_Ret& r) { feed = r.feed; }), 0);
    QVERIFY(feed != 0);

    get_tag_feeds_Arg tag;
    tag.team = 10;
    tag.count = 20;
    tag.tag = feed;
    QCOMPARE(Call<get_tag_feeds_Ret>(api_, &Norvaneapi::get_tag_feeds, tag,
                                     [&](get_tag_feeds_Ret& r) {
                                         QCOMPARE(r.feeds.size(), 1);
                                         QCOMPARE(r.feeds[0].feed, feed);
                                         QCOMPARE(r.feeds[0].groupname, QStringLiteral("Announcements"));
                                         QVERIFY(r.feeds[0].shortened); // the picker's excerpt
                                     }),
             0);

    get_tag_users_Arg who;
    who.team = 500; // the mention picker asks within a feed group; Mina Park is in this one
    who.count = 20;
    who.keyword = "mina";
    QCOMPARE(Call<get_tag_users_Ret>(api_, &Norvaneapi::get_tag_users, who,
                                     [](get_tag_users_Ret& r) {
                                         QCOMPARE(r.users.size(), 1);
                                         QCOMPARE(r.users[0].user, quint64(1002));
                                         QVERIFY(r.users[0].joined);
                                     }),
             0);

    post_room_Arg room;
    room.team = 10;
    room.users = {1002, 424242};
    QCOMPARE(Call<post_room_Ret>(api_, &Norvaneapi::post_room, room,
                                 [](post_room_Ret& r) { QCOMPARE(r.invalid_users, QVector<quint64>{424242}); }),
             403);
    room.users = {1002};
    quint64 roomId = 0;
    QCOMPARE(Call<post_room_Ret>(api_, &Norvaneapi::post_room, room, [&](post_room_Ret& r) { roomId = r.room; }), 0);
    QVERIFY(roomId != 0);

    post_message_Arg message;
    message.room = roomId;
    message.type = 1;
    message.content = "hello";
    quint64 msg = 0;
    QCOMPARE(
        Call<post_message_Ret>(api_, &Norvaneapi::post_message, message, [&](post_message_Ret& r) { msg = r.msg; }), 0);
    QVERIFY(msg != 0);

    put_room_Arg rename;
    rename.room = roomId;
    rename.name = "Pair";
    QCOMPARE(Call<put_room_Ret>(api_, &Norvaneapi::put_room, rename, [](put_room_Ret&) {}), 0);
    QMutexLocker lock(&fixture_.service.stateMutex());
    bool renamed = false;
    for (const QJsonValue& value : fixture_.service.state().value("rooms").toArray())
        renamed |= value.toObject().value("id").toDouble() == double(roomId) &&
                   value.toObject().value("name").toString() == QLatin1String("Pair");
    QVERIFY(renamed);
}

QObject* NewContentRepliesTest()
{
    return new ContentRepliesTest;
}

#include "tst_contentreplies.moc"
