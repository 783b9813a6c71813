#include "ContentFixture.h"
#include "ContentTests.h"

#include <QJsonDocument>
#include <QUrl>
#include <QtTest>

#include <limits>

namespace {

// One call as a caller fills it in, and what the service must receive.
struct RequestCase
{
    const char* name;
    std::function<bool(Norvaneapi&, Outcome&)> issue;
    QByteArray method;
    QByteArray path;
    QByteArray query;
    QByteArray body;        // JSON object text; empty: no body at all
    QByteArray contentType; // empty: none
    int success;            // a status the call takes as success
    int other;              // a status it reports as its code
};

template<class Ret, class Arg, class Fill>
std::function<bool(Norvaneapi&, Outcome&)> Make(bool (Norvaneapi::*method)(const Arg&, void*, void*), Fill fill)
{
    return [method, fill](Norvaneapi& api, Outcome& outcome) {
        Arg arg;
        fill(arg);
        return Issue<Ret>(api, method, arg, outcome);
    };
}

const QByteArray kJson = "application/json";

const QVector<RequestCase>& Cases()
{
    static const QVector<RequestCase> cases = {
        {"post_feed bare",
         Make<post_feed_Ret>(&Norvaneapi::post_feed,
                             [](post_feed_Arg& a) {
                                 a.feedgroup = 500;
                                 a.content = "Hello";
                             }),
         "POST", "/v1/feed/500/1", "", R"({"content":"Hello","push":0})", kJson, 200, 201},
        {"post_feed full",
         Make<post_feed_Ret>(&Norvaneapi::post_feed,
                             [](post_feed_Arg& a) {
                                 a.team = 10; // not sent
                                 a.feedgroup = 500;
                                 a.type = 2;
                                 a.content = "<b>Hi</b>";
                                 a.tagusers = {1002};
                                 a.tagfeeds = {3001};
                                 a.ids = QStringList{"f1"};
                                 a.push = true;
                             }),
         "POST", "/v1/feed/500/2", "",
         R"({"content":"<b>Hi</b>","tagusers":[1002],"tagfeeds":[3001],"ids":["f1"],"push":1})", kJson, 200, 201},
        {"put_feed",
         Make<put_feed_Ret>(&Norvaneapi::put_feed,
                            [](put_feed_Arg& a) {
                                a.feed = 3001;
                                a.type = 2;
                                a.content = "Edited";
                                a.ids = QStringList{"f2"};
                                a.feedgroup = 500; // not sent
                            }),
         "PUT", "/v1/feed/3001/2", "", R"({"content":"Edited","ids":["f2"]})", "", 204, 200},
        {"post_feed_reply",
         Make<post_feed_reply_Ret>(&Norvaneapi::post_feed_reply,
                                   [](post_feed_reply_Arg& a) {
                                       a.feed = 3001;
                                       a.content = "Re";
                                   }),
         "POST", "/v1/feed/reply/3001", "", R"({"content":"Re","tagusers":[],"tagfeeds":[]})", kJson, 200, 201},
        {"put_feed_reply",
         Make<put_feed_reply_Ret>(&Norvaneapi::put_feed_reply,
                                  [](put_feed_reply_Arg& a) {
                                      a.reply = 44;
                                      a.content = "x";
                                      a.tagusers = {7};
                                  }),
         "PUT", "/v1/feed/reply/44", "", R"({"content":"x","tagusers":[7],"tagfeeds":[]})", "", 204, 200},
        {"post_feed_like",
         Make<post_feed_like_Ret>(&Norvaneapi::post_feed_like, [](post_feed_like_Arg& a) { a.feed = 3001; }), "POST",
         "/v1/feed/like/3001", "", "", kJson, 201, 200},
        {"put_feed_watch off",
         Make<put_feed_watch_Ret>(&Norvaneapi::put_feed_watch, [](put_feed_watch_Arg& a) { a.feed = 3001; }), "PUT",
         "/v1/feed/watch/3001/0", "", "", "", 204, 200},
        {"put_feed_watch on",
         Make<put_feed_watch_Ret>(&Norvaneapi::put_feed_watch,
                                  [](put_feed_watch_Arg& a) {
                                      a.feed = 3001;
                                      a.watch = true;
                                  }),
         "PUT", "/v1/feed/watch/3001/1", "", "", "", 204, 200},
        {"post_feedgroup bare",
         Make<post_feedgroup_Ret>(&Norvaneapi::post_feedgroup,
                                  [](post_feedgroup_Arg& a) {
                                      a.team = 10;
                                      a.name = "G";
                                  }),
         "POST", "/v1/feedgroup/10", "", R"({"name":"G"})", kJson, 200, 201},
        {"post_feedgroup full",
         Make<post_feedgroup_Ret>(&Norvaneapi::post_feedgroup,
                                  [](post_feedgroup_Arg& a) {
                                      a.team = 10;
                                      a.name = "G";
                                      a.users = {1002, std::numeric_limits<quint64>::max()};
                                      a.coverimage = "QUJD";
                                  }),
         "POST", "/v1/feedgroup/10", "", R"({"name":"G","users":["1002","18446744073709551615"],"coverimage":"QUJD"})",
         kJson, 200, 201},
        {"post_feedgroup_join",
         Make<post_feedgroup_join_Ret>(&Norvaneapi::post_feedgroup_join,
                                       [](post_feedgroup_join_Arg& a) {
                                           a.feedgroup = 500;
                                           a.users = {1003};
                                       }),
         "POST", "/v1/feedgroup/join/500", "", R"({"users":["1003"]})", kJson, 201, 200},
        {"put_feedgroup star",
         Make<put_feedgroup_Ret>(&Norvaneapi::put_feedgroup,
                                 [](put_feedgroup_Arg& a) {
                                     a.feedgroup = 500;
                                     a.star = 1;
                                 }),
         "PUT", "/v1/feedgroup/500", "", R"({"star":1})", "", 204, 200},
        {"put_feedgroup as given",
         Make<put_feedgroup_Ret>(&Norvaneapi::put_feedgroup,
                                 [](put_feedgroup_Arg& a) {
                                     a.feedgroup = 500;
                                     a.watchfeed = 2;
                                     a.alertreply = 0;
                                 }),
         "PUT", "/v1/feedgroup/500", "", R"({"watchfeed":2,"alertreply":0})", "", 204, 200},
        {"put_feedgroup_admins",
         Make<put_feedgroup_admins_Ret>(&Norvaneapi::put_feedgroup_admins,
                                        [](put_feedgroup_admins_Arg& a) {
                                            a.feedgroup = 500;
                                            a.users = {1001, 1002};
                                        }),
         "PUT", "/v1/feedgroup/admins/500", "", R"({"users":["1001","1002"]})", "", 204, 200},
        {"put_feedgroup_base defaults",
         Make<put_feedgroup_base_Ret>(&Norvaneapi::put_feedgroup_base,
                                      [](put_feedgroup_base_Arg& a) { a.feedgroup = 500; }),
         "PUT", "/v1/feedgroup/base/500", "", "{}", "", 200, 202},
        {"put_feedgroup_base full",
         Make<put_feedgroup_base_Ret>(&Norvaneapi::put_feedgroup_base,
                                      [](put_feedgroup_base_Arg& a) {
                                          a.feedgroup = 500;
                                          a.name = "N";
                                          a.watchfeed = 2;
                                          a.alerttype = 3;
                                          a.alertfeed = 1;
                                          a.alertreply = 0;
                                          a.write = 2;
                                          a.remove = 1;
                                          a.replywrite = 1;
                                          a.replyremove = 2;
                                          a.coverimage = "delete_image";
                                      }),
         "PUT", "/v1/feedgroup/base/500", "",
         R"({"name":"N","watchfeed":0,"alerttype":3,"alertfeed":1,"alertreply":0,"write":2,"remove":1,
             "replywrite":1,"replyremove":2,"coverimage":""})",
         "", 201, 202},
        {"put_feedgroup_base picture",
         Make<put_feedgroup_base_Ret>(&Norvaneapi::put_feedgroup_base,
                                      [](put_feedgroup_base_Arg& a) {
                                          a.feedgroup = 500;
                                          a.coverimage = "QUJD";
                                      }),
         "PUT", "/v1/feedgroup/base/500", "", R"({"coverimage":"QUJD"})", "", 204, 202},
        {"put_feedgroups_star empty",
         Make<put_feedgroups_star_Ret>(&Norvaneapi::put_feedgroups_star, [](put_feedgroups_star_Arg&) {}), "PUT",
         "/v1/feedgroups/star", "", R"({"feedgroups":[]})", "", 204, 200},
        {"put_feedgroups_star order",
         Make<put_feedgroups_star_Ret>(&Norvaneapi::put_feedgroups_star,
                                       [](put_feedgroups_star_Arg& a) {
                                           a.feedgroups = {501, 500};
                                       }),
         "PUT", "/v1/feedgroups/star", "", R"({"feedgroups":[501,500]})", "", 204, 200},
        {"put_inform_feed_reset",
         Make<put_inform_feed_reset_Ret>(&Norvaneapi::put_inform_feed_reset,
                                         [](put_inform_feed_reset_Arg& a) { a.noti = 8001; }),
         "PUT", "/v1/inform/feed/reset/8001", "", "", "", 204, 200},
        {"get_tag_feeds",
         Make<get_tag_feeds_Ret>(&Norvaneapi::get_tag_feeds,
                                 [](get_tag_feeds_Arg& a) {
                                     a.team = 10;
                                     a.count = 20;
                                     a.tag = 300;
                                     a.rect = QRect(1, 2, 3, 4); // not sent
                                 }),
         "GET", "/v1/tag/feeds/10/20/0/300", "", "", "", 200, 204},
        {"get_tag_users keyword",
         Make<get_tag_users_Ret>(&Norvaneapi::get_tag_users,
                                 [](get_tag_users_Arg& a) {
                                     a.team = 10;
                                     a.count = 20;
                                     a.keyword = QString::fromUtf8("a b/\xc3\xbc?#%");
                                 }),
         "GET", "/v1/tag/users/10/20/0/a%20b%2F%C3%BC%3F%23%25", "", "", "", 200, 204},
        {"post_message kind 0",
         Make<post_message_Ret>(&Norvaneapi::post_message, [](post_message_Arg& a) { a.room = 700; }), "POST",
         "/v1/message/700", "", R"({"content":"","tagfeeds":[]})", kJson, 200, 201},
        {"post_message kind 1",
         Make<post_message_Ret>(&Norvaneapi::post_message,
                                [](post_message_Arg& a) {
                                    a.room = 700;
                                    a.type = 1;
                                    a.content = "Hi #3001";
                                    a.tagfeeds = {3001};
                                    a.spare1 = 99; // not sent
                                }),
         "POST", "/v1/message/700/1", "", R"({"content":"Hi #3001","tagfeeds":[3001]})", kJson, 200, 201},
        {"post_room",
         Make<post_room_Ret>(&Norvaneapi::post_room,
                             [](post_room_Arg& a) {
                                 a.team = 10;
                                 a.users = {1002, 1003};
                             }),
         "POST", "/v1/room/10", "", R"({"users":["1002","1003"]})", kJson, 200, 201},
        {"post_room_join room 0",
         Make<post_room_join_Ret>(&Norvaneapi::post_room_join, [](post_room_join_Arg& a) { a.users = {1002}; }), "POST",
         "/v1/room/join/0", "", R"({"users":["1002"]})", kJson, 200, 201},
        {"put_room nothing", Make<put_room_Ret>(&Norvaneapi::put_room, [](put_room_Arg& a) { a.room = 700; }), "PUT",
         "/v1/room/700", "", "", "", 204, 200},
        {"put_room empty name",
         Make<put_room_Ret>(&Norvaneapi::put_room,
                            [](put_room_Arg& a) {
                                a.room = 700;
                                a.name = QLatin1String("");
                                a.alert = 1;
                            }),
         "PUT", "/v1/room/700", "", R"({"name":"","alert":1})", "", 204, 200},
        {"post_relay",
         Make<post_relay_Ret>(&Norvaneapi::post_relay,
                              [](post_relay_Arg& a) {
                                  a.team = 10;
                                  a.user = 1002;
                                  a.spare = QStringList{"/tmp/x"}; // not sent
                              }),
         "POST", "/v1/relay/10/1002", "", "", "application/x-www-form-urlencoded", 200, 201},
        {"post_storage_files room",
         Make<post_storage_files_Ret>(&Norvaneapi::post_storage_files,
                                      [](post_storage_files_Arg& a) {
                                          a.team = 10;
                                          a.room = 700;
                                          a.msgs = {9004};
                                      }),
         "POST", "/v1/storage/files/10", "room=700", R"({"msgs":["9004"]})", kJson, 201, 200},
        {"post_storage_files group",
         Make<post_storage_files_Ret>(&Norvaneapi::post_storage_files,
                                      [](post_storage_files_Arg& a) {
                                          a.team = 10;
                                          a.group = 500;
                                          feed_info withFiles;
                                          withFiles.feed = 3001;
                                          withFiles.files.resize(2);
                                          withFiles.files[0].id = "f1";
                                          withFiles.files[1].id = "f2";
                                          feed_info bare;
                                          bare.feed = 3002;
                                          a.feeds = {withFiles, bare};
                                      }),
         "POST", "/v1/storage/files/10", "group=500",
         R"({"feeds":[{"feed":3001,"ids":["f1","f2"]},{"feed":3002,"ids":[]}]})", kJson, 201, 200},
        {"post_storage_files folder",
         Make<post_storage_files_Ret>(&Norvaneapi::post_storage_files,
                                      [](post_storage_files_Arg& a) {
                                          a.team = 10;
                                          a.folder = "a/b";
                                          a.ids = QStringList{"x"};
                                      }),
         "POST", "/v1/storage/files/10/a%2Fb", "", R"({"ids":["x"]})", kJson, 201, 200},
        {"post_storage_files nothing",
         Make<post_storage_files_Ret>(&Norvaneapi::post_storage_files, [](post_storage_files_Arg& a) { a.team = 10; }),
         "POST", "/v1/storage/files/10", "", "{}", kJson, 201, 200},
        {"post_storage_folder",
         Make<post_storage_folder_Ret>(&Norvaneapi::post_storage_folder,
                                       [](post_storage_folder_Arg& a) {
                                           a.team = 10;
                                           a.name = "New";
                                       }),
         "POST", "/v1/storage/folder/10", "", R"({"name":"New"})", kJson, 200, 201},
    };
    return cases;
}

// Calls that must be refused before anything is sent.
const QVector<std::pair<const char*, std::function<bool(Norvaneapi&, Outcome&)>>>& Refusals()
{
    static const QVector<std::pair<const char*, std::function<bool(Norvaneapi&, Outcome&)>>> refusals = {
        {"post_feed white space", Make<post_feed_Ret>(&Norvaneapi::post_feed,
                                                      [](post_feed_Arg& a) {
                                                          a.feedgroup = 500;
                                                          a.content = " \n\t";
                                                      })},
        {"post_feed group 0", Make<post_feed_Ret>(&Norvaneapi::post_feed, [](post_feed_Arg& a) { a.content = "x"; })},
        {"put_feed post 0", Make<put_feed_Ret>(&Norvaneapi::put_feed, [](put_feed_Arg& a) { a.content = "x"; })},
        {"put_feed white space", Make<put_feed_Ret>(&Norvaneapi::put_feed,
                                                    [](put_feed_Arg& a) {
                                                        a.feed = 3001;
                                                        a.content = "  ";
                                                    })},
        {"post_feedgroup_join nobody",
         Make<post_feedgroup_join_Ret>(&Norvaneapi::post_feedgroup_join,
                                       [](post_feedgroup_join_Arg& a) { a.feedgroup = 500; })},
        {"put_feedgroup nothing set",
         Make<put_feedgroup_Ret>(&Norvaneapi::put_feedgroup, [](put_feedgroup_Arg& a) { a.feedgroup = 500; })},
        {"put_feedgroup group 0",
         Make<put_feedgroup_Ret>(&Norvaneapi::put_feedgroup, [](put_feedgroup_Arg& a) { a.star = 1; })},
        {"put_feedgroup_admins nobody",
         Make<put_feedgroup_admins_Ret>(&Norvaneapi::put_feedgroup_admins,
                                        [](put_feedgroup_admins_Arg& a) { a.feedgroup = 500; })},
        {"post_room nobody", Make<post_room_Ret>(&Norvaneapi::post_room, [](post_room_Arg& a) { a.team = 10; })},
        {"post_room team 0", Make<post_room_Ret>(&Norvaneapi::post_room, [](post_room_Arg& a) { a.users = {1}; })},
        {"post_room_join nobody",
         Make<post_room_join_Ret>(&Norvaneapi::post_room_join, [](post_room_join_Arg& a) { a.room = 700; })},
        {"put_room room 0", Make<put_room_Ret>(&Norvaneapi::put_room, [](put_room_Arg& a) { a.alert = 1; })},
        {"post_relay team 0", Make<post_relay_Ret>(&Norvaneapi::post_relay, [](post_relay_Arg& a) { a.user = 1; })},
        {"post_relay user 0", Make<post_relay_Ret>(&Norvaneapi::post_relay, [](post_relay_Arg& a) { a.team = 10; })},
        {"post_storage_files team 0",
         Make<post_storage_files_Ret>(&Norvaneapi::post_storage_files,
                                      [](post_storage_files_Arg& a) { a.ids = QStringList{"x"}; })},
        {"post_storage_folder no name", Make<post_storage_folder_Ret>(&Norvaneapi::post_storage_folder,
                                                                      [](post_storage_folder_Arg& a) { a.team = 10; })},
        {"post_storage_folder team 0", Make<post_storage_folder_Ret>(&Norvaneapi::post_storage_folder,
                                                                     [](post_storage_folder_Arg& a) { a.name = "x"; })},
    };
    return refusals;
}

} // namespace

class ContentRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture_.reset(); }

    void requestAndSuccess_data();
    void requestAndSuccess();
    void refusedCallsSendNothing_data();
    void refusedCallsSendNothing();
    void nothingSentWithoutToken();
    void creatingPostSentOnceAfterTimeout_data();
    void creatingPostSentOnceAfterTimeout();
    void changeReissuedOnceAfterTimeout();

private:
    ContentFixture fixture_;
    Norvaneapi api_;
};

void ContentRequestsTest::requestAndSuccess_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < Cases().size(); ++i)
        QTest::newRow(Cases()[i].name) << i;
}

// Each call sends what its caller filled in, takes its own success statuses as success and
// reports any other status as its code.
void ContentRequestsTest::requestAndSuccess()
{
    QFETCH(int, index);
    const RequestCase& c = Cases()[index];
    for (const int status : {c.success, c.other}) {
        fixture_.service.clearRequests();
        fixture_.answer(ServiceRole::Edge, c.method, QString::fromLatin1(c.path), status, QByteArray());
        Outcome outcome;
        QVERIFY(c.issue(api_, outcome));
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(outcome.code, status == c.success ? 0 : status);
        QCOMPARE(outcome.retry, 1);

        const QList<RecordedRequest> requests = fixture_.service.requests();
        QCOMPARE(requests.size(), 1);
        const RecordedRequest& request = requests.first();
        QCOMPARE(request.role, ServiceRole::Edge);
        QCOMPARE(request.method, c.method);
        QCOMPARE(request.path, c.path);
        QCOMPARE(request.query, c.query);
        QCOMPARE(request.headers.value("content-type"), c.contentType);
        QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer tok"));
        if (c.body.isEmpty())
            QCOMPARE(request.body, QByteArray());
        else
            QCOMPARE(BodyObject(request), QJsonDocument::fromJson(c.body).object());
        const QByteArray sent = QUrl(outcome.url).toEncoded();
        QVERIFY2(sent.endsWith(c.path + (c.query.isEmpty() ? "" : "?" + c.query)), sent.constData());
    }
}

void ContentRequestsTest::refusedCallsSendNothing_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < Refusals().size(); ++i)
        QTest::newRow(Refusals()[i].first) << i;
}

void ContentRequestsTest::refusedCallsSendNothing()
{
    QFETCH(int, index);
    Outcome outcome;
    QVERIFY(!Refusals()[index].second(api_, outcome));
    QCoreApplication::processEvents();
    QCOMPARE(outcome.calls, 0);
    QCOMPARE(api_.GetRequestCount(), 0);
    QVERIFY(fixture_.service.requests().isEmpty());
}

void ContentRequestsTest::nothingSentWithoutToken()
{
    Norvaneapi::SetAccessToken(QString());
    for (const RequestCase& c : Cases()) {
        Outcome outcome;
        QVERIFY2(!c.issue(api_, outcome), c.name);
    }
    QVERIFY(fixture_.service.requests().isEmpty());
}

void ContentRequestsTest::creatingPostSentOnceAfterTimeout_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < Cases().size(); ++i)
        if (Cases()[i].method == "POST")
            QTest::newRow(Cases()[i].name) << i;
}

// What the member wrote may have reached the service: it is not sent again on its own.
void ContentRequestsTest::creatingPostSentOnceAfterTimeout()
{
    QFETCH(int, index);
    const RequestCase& c = Cases()[index];
    Norvaneapi::SetRequestTimeouts(200, 200);
    ServiceFault hold;
    hold.hold = true;
    fixture_.service.setFault(ServiceRole::Edge, "POST", QStringLiteral(".*"), hold);
    Outcome outcome;
    QVERIFY(c.issue(api_, outcome));
    QVERIFY(outcome.wait());
    fixture_.service.releaseHeld();
    QCOMPARE(outcome.code, 11);
    QCOMPARE(outcome.retry, 1);
    QCOMPARE(fixture_.service.requests().size(), 1);
}

// A change is safe to repeat: one re-issue after the time-out, whose outcome alone is reported.
void ContentRequestsTest::changeReissuedOnceAfterTimeout()
{
    Norvaneapi::SetRequestTimeouts(200, 200);
    ServiceFault hold;
    hold.hold = true;
    fixture_.service.setFault(ServiceRole::Edge, "PUT", QStringLiteral("/v1/room/700"), hold);
    put_room_Arg arg;
    arg.room = 700;
    arg.name = "Renamed";
    Outcome outcome;
    QVERIFY(Issue<put_room_Ret>(api_, &Norvaneapi::put_room, arg, outcome));
    QVERIFY(outcome.wait());
    fixture_.service.releaseHeld();
    QCOMPARE(outcome.calls, 1);
    QCOMPARE(outcome.code, 11);
    QCOMPARE(outcome.retry, 2);
    QTRY_COMPARE_WITH_TIMEOUT(fixture_.service.requests().size(), 2, ContentFixture::kWaitMs);
}

QObject* NewContentRequestsTest()
{
    return new ContentRequestsTest;
}

#include "tst_contentrequests.moc"
