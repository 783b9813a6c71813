/*
 * Checks calls of the API one by one, mostly as rows of data tables. Each _data function fills the
 * column c with ReadCase values built by Read() or Remove(); run() then takes a row, gives the
 * service its canned answer, sends the call and compares the code, the record and the request that
 * went out. The order matters: the answer and the check have to be in place before the call is
 * sent. Four further tests work without rows and cover a missing token, refused arguments, a
 * timeout with a second issue, and an error inside a 200 reply.
 */
#include "ApiTestSupport.h"
#include "ReadTests.h"

#include <QtTest>

// One row per call and case: the request the call must send, the reply it gets and what its
// record must hold afterwards.
namespace {

// Holds one row in a form that is the same for every call. The record and argument types differ
// from call to call, so both are hidden behind send and check, and a single column type serves all
// tables. The defaults describe a plain successful read: GET on the Edge role, answered 200, code
// 0. A row names only what differs from that.
struct ReadCase
{
    // Gives back what the API method returns: whether it took the call, not whether the call
    // succeeded.
    std::function<bool(Norvaneapi&, Outcome&)> send;
    std::function<void(const void*)> check;
    // Compared byte for byte with the request, so path and query are written in percent-encoded
    // form, the query without its question mark.
    QByteArray path;
    QByteArray query;
    QString fixture; // reply body from fixtures/, none when empty
    ServiceRole role = ServiceRole::Edge;
    QByteArray method = "GET";
    // This is what the service answers, while code below is what the caller must get. The two are
    // kept apart because they need not agree: 200 normally gives 0, an unexpected 201 gives 201,
    // and an empty body on 200 can give -1.
    int status = 200;
    int code = 0;

    // These setters return the object itself, so they can be chained onto the temporary that
    // Read() yields; the row copies the value before that temporary ends with the statement.
    ReadCase& on(ServiceRole r) { return role = r, *this; }
    ReadCase& as(const QByteArray& m) { return method = m, *this; }
    ReadCase& answered(int s) { return status = s, *this; }
    ReadCase& fails(int c) { return code = c, *this; }
};

// Ret has to be named by the caller, because it cannot be deduced from a lambda passed as check;
// Arg follows from the method and the argument.
template<class Ret, class Arg>
ReadCase Read(bool (Norvaneapi::*method)(const Arg&, void*, void*), const Arg& arg, const char* path, const char* query,
              const char* fixture, std::function<void(const Ret&)> check = {})
{
    ReadCase c;
    // The argument is captured by value: the call is sent later, from run(), when the _data
    // function and its temporaries are gone. The Outcome goes along as the context of the
    // callback.
    c.send = [method, arg](Norvaneapi& api, Outcome& o) { return (api.*method)(arg, &o, CallbackOf<Ret>()); };
    // Turns the untyped record pointer back into Ret. This holds only because send uses CallbackOf
    // with the same Ret, so the two have to be changed together.
    c.check = [check](const void* ret) {
        // Rows without a check leave the function empty, and calling an empty std::function
        // throws.
        if (check)
            check(*static_cast<const Ret*>(ret));
    };
    c.path = path;
    c.query = query;
    c.fixture = QString::fromLatin1(fixture);
    return c;
}

// A removal: DELETE, answered 204 without a body.
template<class Ret, class Arg>
ReadCase Remove(bool (Norvaneapi::*method)(const Arg&, void*, void*), const Arg& arg, const char* path,
                const char* query = "")
{
    // The empty fixture name means no reply body, and no check is passed, so run() compares just
    // the code and the request for these rows. Removals that do answer with a body, such as
    // delete_feedgroup_user_prepare, are built with Read() instead.
    return Read<Ret>(method, arg, path, query, "").as("DELETE").answered(204);
}

// Keeps the order of the records, which is what the paging rows compare.
QVector<quint64> FeedIds(const get_feeds_Ret& r)
{
    QVector<quint64> ids;
    for (const feed_info& f : r.feeds)
        ids << f.feed;
    return ids;
}

// The count is fixed at 10, so Page(2, 9) has to produce the path /v3/feeds/10/2/9.
get_feeds_Arg Page(int mode, quint64 anchor = 0)
{
    return With<get_feeds_Arg>([=](get_feeds_Arg& a) {
        a.count = 10;
        a.mode = mode;
        a.anchor = anchor;
    });
}

} // namespace

// addColumn and QFETCH need ReadCase as a metatype. The macro has to stand outside any namespace
// and after the complete type.
Q_DECLARE_METATYPE(ReadCase)

class ReadCallsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(fixture_.start()); }
    void init() { fixture_.reset(); }
    void cleanupTestCase() { fixture_.service.stop(); }

    void feedCalls_data();
    // Qt Test pairs a slot with the _data slot of the same name, so each table needs its own slot
    // even though all of them just call run().
    void feedCalls() { run(); }
    void feedGroupCalls_data();
    void feedGroupCalls() { run(); }
    void deleteCalls_data();
    void deleteCalls() { run(); }
    void chatCalls_data();
    void chatCalls() { run(); }
    void storageCalls_data();
    void storageCalls() { run(); }

    void nothingSentWithoutToken();
    void preconditions();
    void timeOutReissuesOnce();
    void errorKeyFails();

private:
    void run();

    ServiceFixture fixture_;
    Norvaneapi api_;
};

// Runs once for each row of whichever table is current. QFETCH finds the value through the column
// name c, which all the _data functions therefore share.
void ReadCallsTest::run()
{
    QFETCH(ReadCase, c);
    // Set before sending, so that the canned answer is there when the request arrives.
    fixture_.answer(c.role, c.method, c.status, Fixture(c.fixture));
    Outcome outcome;
    // Handed over before the call is sent, so that it is in place when the callback comes.
    outcome.check = c.check;
    QVERIFY(c.send(api_, outcome));
    // Runs the event loop until one callback is counted, and fails if that has not happened within
    // kWaitMs.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.callbacks, 1, kWaitMs);
    QCOMPARE(outcome.code, c.code);
    const RecordedRequest request = fixture_.lastRequest();
    QCOMPARE(int(request.role), int(c.role));
    QCOMPARE(request.method, c.method);
    QCOMPARE(request.path, c.path);
    QCOMPARE(request.query, c.query);
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer tok"));
    // Neither reads nor removals may send a body; what they ask for is in the path and the query.
    QCOMPARE(request.body, QByteArray());
}

void ReadCallsTest::feedCalls_data()
{
    QTest::addColumn<ReadCase>("c");
    QTest::newRow("get_feeds current page") << Read<get_feeds_Ret>(
        &Norvaneapi::get_feeds, Page(0), "/v3/feeds/10/0/0", "", "get_feeds.json", [](const get_feeds_Ret& r) {
            // The ids come in the order of the reply: 30, 10, 20. Two paging rows further down use
            // the same reply: mode 2 must sort it to 10, 20, 30 and mode 1 must leave it alone.
            QCOMPARE(FeedIds(r), (QVector<quint64>{30, 10, 20}));
            const feed_info& f = r.feeds[0];
            QCOMPARE(f.type, 1);
            QCOMPARE(f.user, quint64(1001)); // an id given as text
            QVERIFY(f.push && f.removable && f.liked && !f.watch);
            // A text counts as shortened when "len" is greater than its number of characters, with
            // a surrogate pair counted as one. For a single emoji, 1 > 1 is false here, and 2 > 1
            // is true for the second post.
            QVERIFY(!f.shortened); // one emoji, "len" 1
            QCOMPARE(f.tagfeeds, QStringLiteral("#7"));
            QCOMPARE(f.tagusers, QStringLiteral("@1002"));
            QCOMPARE(f.replycount + f.likecount + f.filecount + f.mediacount, 8);
            QCOMPARE(f.feedgroup, quint64(500));
            QCOMPARE(f.groupname, QStringLiteral("Announcements"));
            QCOMPARE(f.team, quint64(10));
            QCOMPARE(f.created, quint64(1766200000));
            QCOMPARE(f.readcount, 0);
            QCOMPARE(f.files.size(), 2);
            QCOMPARE(f.files[0].owner, kAllOnesId); // null owner
            QCOMPARE(f.files[0].type, 0);           // "audio"
            QCOMPARE(f.files[0].thumbnail.host, QString());
            // A file carries the id of the post it belongs to, here post 30.
            QCOMPARE(f.files[0].feed, quint64(30));
            QCOMPARE(f.files[1].owner, quint64(1004));
            QCOMPARE(f.files[1].type, 2);
            // Above 4294967295, so a 32-bit size would lose the upper part.
            QCOMPARE(f.files[1].size, quint64(5000000000));
            QCOMPARE(f.files[1].thumbnail.path, QStringLiteral("/t"));
            QCOMPARE(f.files[1].thumbnail.height, 48);
            QVERIFY(!r.feeds[1].push);     // the literal true
            QVERIFY(r.feeds[1].shortened); // one emoji, "len" 2
            QVERIFY(!r.feeds[2].watch && !r.feeds[2].removable);
        });
    QTest::newRow("get_feeds filters in order")
        << Read<get_feeds_Ret>(&Norvaneapi::get_feeds, With<get_feeds_Arg>([](get_feeds_Arg& a) {
               a.count = 10;
               a.mode = 0;
               // The members are set in another order than the query lists them. The expected
               // string fixes the order team, group, user, filecount, filetype, because run()
               // compares the query as one text.
               a.user = 1001;
               a.group = 500;
               a.team = 10;
               a.filecount = 20;
               a.filetype = QStringLiteral("media");
           }),
                               "/v3/feeds/10/0/0", "team=10&group=500&user=1001&filecount=20&filetype=media",
                               "empty.json", [](const get_feeds_Ret& r) { QVERIFY(r.feeds.isEmpty()); });
    QTest::newRow("get_feeds recent page sorted") << Read<get_feeds_Ret>(
        &Norvaneapi::get_feeds, Page(2, 9), "/v3/feeds/10/2/9", "", "get_feeds.json", [](const get_feeds_Ret& r) {
            QCOMPARE(FeedIds(r), (QVector<quint64>{10, 20, 30}));
        });
    QTest::newRow("get_feeds past page as sent") << Read<get_feeds_Ret>(
        &Norvaneapi::get_feeds, Page(1, 40), "/v3/feeds/10/1/40", "", "get_feeds.json", [](const get_feeds_Ret& r) {
            QCOMPARE(FeedIds(r), (QVector<quint64>{30, 10, 20}));
        });
    // An untouched argument is still sent: count and anchor go out as 0 and the mode as -1.
    QTest::newRow("get_feeds default mode")
        << Read<get_feeds_Ret>(&Norvaneapi::get_feeds, get_feeds_Arg(), "/v3/feeds/0/-1/0", "", "empty.json");
    // A 201 is no success for this read. The body is the same valid page as above, yet the record
    // must stay empty and the status becomes the code.
    QTest::newRow("get_feeds 201 fails") << Read<get_feeds_Ret>(
                                                &Norvaneapi::get_feeds, Page(0), "/v3/feeds/10/0/0", "",
                                                "get_feeds.json",
                                                [](const get_feeds_Ret& r) { QVERIFY(r.feeds.isEmpty()); })
                                                .answered(201)
                                                .fails(201);
    QTest::newRow("get_feed without options")
        << Read<get_feed_Ret>(&Norvaneapi::get_feed, With<get_feed_Arg>([](get_feed_Arg& a) { a.feed = 3001; }),
                              "/v3/feed/3001", "", "get_feed.json", [](const get_feed_Ret& r) {
                                  QCOMPARE(r.feed.feed, quint64(3001)); // not the reply's 999
                                  QCOMPARE(r.feed.readcount, 4);
                                  QCOMPARE(r.feed.content, QStringLiteral("Hello"));
                                  QCOMPARE(r.feed.files.value(0).feed, quint64(3001));
                                  QCOMPARE(r.feed.files.value(0).type, 3);
                                  QCOMPARE(r.replies.size(), 2);
                                  QCOMPARE(r.replies[0].reply, quint64(41));
                                  QVERIFY(r.replies[0].removable && !r.replies[0].shortened);
                                  QCOMPARE(r.replies[0].tagusers, QStringLiteral("@1"));
                                  QVERIFY(r.replies[1].shortened);
                                  QCOMPARE(r.likes.size(), 2);
                                  QCOMPARE(r.likes[1].user, quint64(1003));
                                  QCOMPARE(r.likes[1].created, quint64(21));
                              });
    QTest::newRow("get_feed with options")
        << Read<get_feed_Ret>(&Norvaneapi::get_feed, With<get_feed_Arg>([](get_feed_Arg& a) {
               a.feed = 5;
               // 0 is a value to send and not the mark of an unset option: it appears as
               // filetype=0, while the row above, which leaves the options alone, sends no query.
               a.filetype = 0;
               a.fileall = a.replyall = a.likeall = 1;
           }),
                              "/v3/feed/5", "filetype=0&fileall=1&replyall=1&likeall=1", "empty.json",
                              [](const get_feed_Ret& r) { QVERIFY(r.replies.isEmpty() && r.likes.isEmpty()); });
    QTest::newRow("get_feed_files") << Read<get_feed_files_Ret>(
        &Norvaneapi::get_feed_files, With<get_feed_files_Arg>([](get_feed_files_Arg& a) {
            a.feed = 8;
            a.count = 20;
            a.anchor = 3;
        }),
        "/v3/feed/files/8/20/3", "", "get_feed_files.json", [](const get_feed_files_Ret& r) {
            QCOMPARE(r.files.size(), 1);
            QCOMPARE(r.files[0].feed, quint64(8));
            QCOMPARE(r.files[0].name, QStringLiteral("n.txt"));
        });
    QTest::newRow("get_feed_likes") << Read<get_feed_likes_Ret>(
        &Norvaneapi::get_feed_likes, With<get_feed_likes_Arg>([](get_feed_likes_Arg& a) {
            a.feed = 8;
            a.count = 1;
        }),
        "/v3/feed/likes/8/1/0", "", "get_feed_likes.json", [](const get_feed_likes_Ret& r) {
            QCOMPARE(r.cnt, 2);
            QVERIFY(r.liked);
            // The canned reply is not cut to the count asked for: one user is requested, and the
            // record still holds the second one.
            QCOMPARE(r.users.value(1).user, quint64(7));
        });
    // The reply is HTML and not JSON, and its body becomes the markup as it stands.
    QTest::newRow("get_feed_markup text") << Read<get_feed_markup_Ret>(
        &Norvaneapi::get_feed_markup, With<get_feed_markup_Arg>([](get_feed_markup_Arg& a) { a.feed = 3; }),
        "/v3/feed/markup/3", "", "get_feed_markup.html",
        [](const get_feed_markup_Ret& r) { QCOMPARE(r.markup, QStringLiteral("<p>Rich <b>text</b></p>")); });
    // An empty body is an error here even with status 200: the code is -1 and the markup stays
    // empty.
    QTest::newRow("get_feed_markup empty body")
        << Read<get_feed_markup_Ret>(
               &Norvaneapi::get_feed_markup, With<get_feed_markup_Arg>([](get_feed_markup_Arg& a) { a.feed = 3; }),
               "/v3/feed/markup/3", "", "", [](const get_feed_markup_Ret& r) { QVERIFY(r.markup.isEmpty()); })
               .fails(-1);
    // Mode 2 makes get_feeds and get_inform_feeds sort their page, but replies keep the order of
    // the body, so 52 stays first.
    QTest::newRow("get_feed_replies not sorted") << Read<get_feed_replies_Ret>(
        &Norvaneapi::get_feed_replies, With<get_feed_replies_Arg>([](get_feed_replies_Arg& a) {
            a.feed = 3001;
            a.count = 100;
            a.mode = 2;
            a.anchor = 50;
        }),
        "/v3/feed/replies/3001/100/2/50", "", "get_feed_replies.json", [](const get_feed_replies_Ret& r) {
            QCOMPARE(r.replies.size(), 2);
            QCOMPARE(r.replies[0].reply, quint64(52));
        });
    // The path ends in a 0 although only feed is set, so the unset last part is sent and not
    // dropped.
    QTest::newRow("get_feed_replies_count") << Read<get_feed_replies_count_Ret>(
        &Norvaneapi::get_feed_replies_count,
        With<get_feed_replies_count_Arg>([](get_feed_replies_count_Arg& a) { a.feed = 3001; }),
        "/v3/feed/replies/count/3001/0", "", "get_feed_replies_count.json",
        [](const get_feed_replies_count_Ret& r) { QCOMPARE(r.cnt, 7); });
    QTest::newRow("get_feed_reply_summary") << Read<get_feed_reply_summary_Ret>(
        &Norvaneapi::get_feed_reply_summary, With<get_feed_reply_summary_Arg>([](get_feed_reply_summary_Arg& a) {
            a.feed = 3001;
            a.reply = 4001;
            // spare2 appears neither in the path nor in the query; it is set to see that r.arg
            // still holds it afterwards.
            a.spare2 = 17;
        }),
        "/v3/feed/reply/summary/3001/4001", "", "get_feed_reply_summary.json", [](const get_feed_reply_summary_Ret& r) {
            QCOMPARE(r.len, quint32(12)); // digits in a text
            QVERIFY(!r.shortened && r.joined);
            QCOMPARE(r.feeduser, quint64(1003));
            QCOMPARE(r.groupname, QStringLiteral("Desktop client"));
            QCOMPARE(r.created, quint64(99));
            QCOMPARE(r.arg.spare2, 17); // unsent members come back
        });
    // The team goes into the path, so unlike in get_feeds it is not a filter of the query; user
    // is. The keyword is one path segment with its space written as %20.
    QTest::newRow("get_feed_search keyword and filters") << Read<get_feed_search_Ret>(
        &Norvaneapi::get_feed_search, With<get_feed_search_Arg>([](get_feed_search_Arg& a) {
            a.team = 10;
            a.count = 20;
            a.keyword = QStringLiteral("a b");
            a.user = 4;
        }),
        "/v3/feed/search/10/20/0/a%20b", "user=4", "get_feed_search.json", [](const get_feed_search_Ret& r) {
            QCOMPARE(r.feeds.size(), 1);
            QCOMPARE(r.feeds[0].team, quint64(10));
            QVERIFY(r.feeds[0].shortened);
        });
    // The keyword is encoded as UTF-8, three bytes for each of its two syllables: EA B3 B5 and EC
    // A7 80.
    QTest::newRow("get_feed_search Korean keyword") << Read<get_feed_search_Ret>(
        &Norvaneapi::get_feed_search, With<get_feed_search_Arg>([](get_feed_search_Arg& a) {
            a.team = 10;
            a.count = 20;
            a.anchor = 3001;
            a.keyword = QStringLiteral("공지");
            a.group = 500;
        }),
        "/v3/feed/search/10/20/3001/%EA%B3%B5%EC%A7%80", "group=500", "empty.json");
    QTest::newRow("get_feed_summary") << Read<get_feed_summary_Ret>(
        &Norvaneapi::get_feed_summary, With<get_feed_summary_Arg>([](get_feed_summary_Arg& a) {
            a.feed = 3002;
            // A true flag is written as 1 in the path.
            a.flag = true;
        }),
        "/v3/feed/summary/3002/1", "", "get_feed_summary.json", [](const get_feed_summary_Ret& r) {
            QVERIFY(r.push && r.watch && !r.shortened);
            QCOMPARE(r.type, 1);
            QCOMPARE(r.content, QStringLiteral("Note"));
            QCOMPARE(r.team, quint64(10));
        });
    // The path holds watch, count, mode and anchor in that order: 1, 20, 0, 0.
    QTest::newRow("get_inform_feeds watch list") << Read<get_inform_feeds_Ret>(
        &Norvaneapi::get_inform_feeds, With<get_inform_feeds_Arg>([](get_inform_feeds_Arg& a) {
            a.watch = true;
            a.count = 20;
            a.mode = 0;
        }),
        "/v3/inform/feeds/1/20/0/0", "", "get_inform_feeds.json", [](const get_inform_feeds_Ret& r) {
            QCOMPARE(r.notis.size(), 3);
            const noti_info& n = r.notis[0];
            QCOMPARE(n.noti, quint64(9));
            QCOMPARE(n.type, 1);
            QVERIFY(!n.shortened && n.push); // feedcontent does not count
            QCOMPARE(n.feedcontent, QStringLiteral("longer than three"));
            QCOMPARE(n.feeduser, quint64(1004));
            QCOMPARE(r.notis[1].type, -1); // unknown kind
            QCOMPARE(r.notis[2].type, 9);
        });
    // The same reply as in the row above, where 9 came first; mode 2 sorts it so that the lowest
    // id, 7, leads and 9 ends the list.
    QTest::newRow("get_inform_feeds recent page sorted") << Read<get_inform_feeds_Ret>(
        &Norvaneapi::get_inform_feeds, With<get_inform_feeds_Arg>([](get_inform_feeds_Arg& a) {
            a.count = 20;
            a.mode = 2;
            a.anchor = 6;
        }),
        "/v3/inform/feeds/0/20/2/6", "", "get_inform_feeds.json", [](const get_inform_feeds_Ret& r) {
            QCOMPARE(r.notis.size(), 3);
            QCOMPARE(r.notis[0].noti, quint64(7));
            QCOMPARE(r.notis[2].noti, quint64(9));
        });
}

void ReadCallsTest::feedGroupCalls_data()
{
    QTest::addColumn<ReadCase>("c");
    // Without a team the path has no id segment at all, rather than a 0; the next row adds /5 for
    // team 5.
    QTest::newRow("get_feedgroups of all teams")
        << Read<get_feedgroups_Ret>(&Norvaneapi::get_feedgroups, get_feedgroups_Arg(), "/v3/feedgroups", "",
                                    "get_feedgroups.json", [](const get_feedgroups_Ret& r) {
                                        QCOMPARE(r.feedgroups.size(), 1);
                                        const feedgroups_info& g = r.feedgroups[0];
                                        QCOMPARE(g.feedgroup, quint64(42));
                                        // The list call gives feedgroup2 the same id as feedgroup,
                                        // while the get_feedgroup row below expects 0 there.
                                        QCOMPARE(g.feedgroup2, quint64(42));
                                        QVERIFY(g.watchfeed && g.writable && g.alertfeed && !g.alertreply && g.star);
                                        QCOMPARE(g.alerttype, 2);
                                        QCOMPARE(g.thumbnail.height, 2);
                                    });
    QTest::newRow("get_feedgroups of one team") << Read<get_feedgroups_Ret>(
        &Norvaneapi::get_feedgroups, With<get_feedgroups_Arg>([](get_feedgroups_Arg& a) { a.team = 5; }),
        "/v3/feedgroups/5", "", "empty.json");
    QTest::newRow("get_feedgroups_star") << Read<get_feedgroups_star_Ret>(
        &Norvaneapi::get_feedgroups_star, get_feedgroups_star_Arg(), "/v3/feedgroups/star", "",
        "get_feedgroups_star.json", [](const get_feedgroups_star_Ret& r) {
            // The starred ids keep the order of the reply; sorting them would turn 3, 1, 2 into 1,
            // 2, 3 and fail here.
            QCOMPARE(r.feedgroups, (QVector<quint64>{3, 1, 2}));
        });
    QTest::newRow("get_feedgroups_star of one team") << Read<get_feedgroups_star_Ret>(
        &Norvaneapi::get_feedgroups_star, With<get_feedgroups_star_Arg>([](get_feedgroups_star_Arg& a) { a.team = 5; }),
        "/v3/feedgroups/star/5", "", "empty.json");
    QTest::newRow("get_feedgroup rights") << Read<get_feedgroup_Ret>(
        &Norvaneapi::get_feedgroup, With<get_feedgroup_Arg>([](get_feedgroup_Arg& a) { a.feedgroup = 500; }),
        "/v3/feedgroup/500", "", "get_feedgroup.json", [](const get_feedgroup_Ret& r) {
            QCOMPARE(r.info.feedgroup, quint64(500));
            QCOMPARE(r.info.feedgroup2, quint64(0));
            QVERIFY(r.info.writable && r.replywrite && r.replyremove && r.info.star);
            QVERIFY(!r.remove); // 2 is no flag
            QCOMPARE(r.membertype, 2);
            QCOMPARE(r.usercount, quint32(12));
            QCOMPARE(r.info.alerttype, 3);
        });
    // The row above gets writable as true from its reply. This one shows that a key of that name
    // is not where the value comes from.
    QTest::newRow("get_feedgroup writable key ignored") << Read<get_feedgroup_Ret>(
        &Norvaneapi::get_feedgroup, With<get_feedgroup_Arg>([](get_feedgroup_Arg& a) { a.feedgroup = 500; }),
        "/v3/feedgroup/500", "", "get_feedgroup_writable.json", [](const get_feedgroup_Ret& r) {
            QVERIFY(!r.info.writable);
            QCOMPARE(r.membertype, 0); // absent: not the constructed 1
        });
    QTest::newRow("get_feedgroup_base") << Read<get_feedgroup_base_Ret>(
        &Norvaneapi::get_feedgroup_base,
        With<get_feedgroup_base_Arg>([](get_feedgroup_base_Arg& a) { a.feedgroup = 501; }), "/v3/feedgroup/base/501",
        "", "get_feedgroup_base.json", [](const get_feedgroup_base_Ret& r) {
            // remove and replyremove are numbers here and keep their value. In get_feedgroup they
            // are flags, and there a 2 reads as false.
            QCOMPARE(r.remove, 2);
            QCOMPARE(r.replyremove, 3);
            QCOMPARE(r.write, 1);
            QVERIFY(r.watchfeed && r.alertfeed && !r.alertreply);
            QCOMPARE(r.thumbnail.path, QString());
        });
    QTest::newRow("get_feedgroup_users") << Read<get_feedgroup_users_Ret>(
        &Norvaneapi::get_feedgroup_users, With<get_feedgroup_users_Arg>([](get_feedgroup_users_Arg& a) {
            a.feedgroup = 500;
            // membertype is not part of the request. It only comes back in r.arg, and the list
            // still holds members of types 2 and 0.
            a.membertype = 3;
        }),
        "/v3/feedgroup/users/500", "", "get_feedgroup_users.json", [](const get_feedgroup_users_Ret& r) {
            QCOMPARE(r.users.size(), 2);
            QCOMPARE(r.users[0].membertype, 2);
            QCOMPARE(r.users[1].membertype, 0);
            QCOMPARE(r.arg.membertype, 3);
        });
    QTest::newRow("get_feedgroup_files") << Read<get_feedgroup_files_Ret>(
        &Norvaneapi::get_feedgroup_files, With<get_feedgroup_files_Arg>([](get_feedgroup_files_Arg& a) {
            a.feedgroup = 500;
            a.count = 100;
            a.order = QStringLiteral("name");
            a.reverse = 1;
        }),
        "/v3/feedgroup/files/500/100/0", "order=name&reverse=1", "get_feedgroup_files.json",
        [](const get_feedgroup_files_Ret& r) {
            QCOMPARE(r.cnt, 3);
            QCOMPARE(r.files.value(0).feed, quint64(3001));
            QCOMPARE(r.files.value(0).user, quint64(1004));
            QCOMPARE(r.files.value(0).type, 2);
        });
}

void ReadCallsTest::deleteCalls_data()
{
    QTest::addColumn<ReadCase>("c");
    // A plain removal succeeds with 204. The next row shows that a 200 is an error for the same
    // call and comes back as code 200.
    QTest::newRow("delete_feed") << Remove<delete_feed_Ret>(
        &Norvaneapi::delete_feed, With<delete_feed_Arg>([](delete_feed_Arg& a) { a.feed = 3; }), "/v3/feed/3");
    QTest::newRow("delete_feed answered 200")
        << Remove<delete_feed_Ret>(&Norvaneapi::delete_feed,
                                   With<delete_feed_Arg>([](delete_feed_Arg& a) { a.feed = 3; }), "/v3/feed/3")
               .answered(200)
               .fails(200);
    QTest::newRow("delete_feed_like") << Remove<delete_feed_like_Ret>(
        &Norvaneapi::delete_feed_like, With<delete_feed_like_Arg>([](delete_feed_like_Arg& a) { a.feed = 4; }),
        "/v3/feed/like/4");
    QTest::newRow("delete_feed_reply") << Remove<delete_feed_reply_Ret>(
        &Norvaneapi::delete_feed_reply, With<delete_feed_reply_Arg>([](delete_feed_reply_Arg& a) { a.reply = 5; }),
        "/v3/feed/reply/5");
    // With user left unset the path ends at the group; the next row adds the id of the member as a
    // further segment.
    QTest::newRow("delete_feedgroup_user of the group") << Remove<delete_feedgroup_user_Ret>(
        &Norvaneapi::delete_feedgroup_user,
        With<delete_feedgroup_user_Arg>([](delete_feedgroup_user_Arg& a) { a.feedgroup = 500; }),
        "/v3/feedgroup/user/500");
    QTest::newRow("delete_feedgroup_user of a member") << Remove<delete_feedgroup_user_Ret>(
        &Norvaneapi::delete_feedgroup_user, With<delete_feedgroup_user_Arg>([](delete_feedgroup_user_Arg& a) {
            a.feedgroup = 500;
            a.user = 1002;
        }),
        "/v3/feedgroup/user/500/1002");
    // This DELETE is answered 200 with a JSON body, so it starts from Read() and changes only the
    // method.
    QTest::newRow("delete_feedgroup_user_prepare")
        << Read<delete_feedgroup_user_prepare_Ret>(
               &Norvaneapi::delete_feedgroup_user_prepare,
               With<delete_feedgroup_user_prepare_Arg>([](delete_feedgroup_user_prepare_Arg& a) { a.feedgroup = 7; }),
               "/v3/feedgroup/user/prepare/7", "", "delete_feedgroup_user_prepare.json",
               [](const delete_feedgroup_user_prepare_Ret& r) {
                   QCOMPARE(r.membertype, 2);
                   QVERIFY(!r.needadmin); // 2 is not 1
                   QVERIFY(r.removegroup);
               })
               .as("DELETE");
    // Without an id the path still ends in 0. The number before it is the watch flag, 1 here and 0
    // in the next row.
    QTest::newRow("delete_inform_feeds whole watch list") << Remove<delete_inform_feeds_Ret>(
        &Norvaneapi::delete_inform_feeds,
        With<delete_inform_feeds_Arg>([](delete_inform_feeds_Arg& a) { a.watch = true; }), "/v3/inform/feeds/1/0");
    QTest::newRow("delete_inform_feeds read ones") << Remove<delete_inform_feeds_Ret>(
        &Norvaneapi::delete_inform_feeds, With<delete_inform_feeds_Arg>([](delete_inform_feeds_Arg& a) {
            a.noti = 8001;
            // read goes into the query, not the path; the row above leaves it unset and sends no
            // query.
            a.read = 1;
        }),
        "/v3/inform/feeds/0/8001", "read=1");
    // The slash inside the key must become %2F, or the key would be split into two path segments.
    QTest::newRow("delete_relay") << Remove<delete_relay_Ret>(
        &Norvaneapi::delete_relay,
        With<delete_relay_Arg>([](delete_relay_Arg& a) { a.relaykey = QStringLiteral("k/1 2"); }),
        "/v3/relay/k%2F1%202");
    // Left as it is, the question mark would start the query and the slash a new segment, so the
    // reserved characters of the title are encoded.
    QTest::newRow("delete_room title stays one segment")
        << Remove<delete_room_Ret>(&Norvaneapi::delete_room, With<delete_room_Arg>([](delete_room_Arg& a) {
               a.room = 700;
               a.name = QStringLiteral("Q&A / plans?");
           }),
                                   "/v3/room/700/Q%26A%20%2F%20plans%3F");
    // on() sets both where the service gives the canned answer and which role run() expects to
    // have been asked, so a request to the Edge role would fail the row. Success is a 200 with a
    // body here, not a 204 as for the plain removals.
    QTest::newRow("delete_user_team on the auth server")
        << Read<delete_user_team_Ret>(&Norvaneapi::delete_user_team,
                                      With<delete_user_team_Arg>([](delete_user_team_Arg& a) { a.team = 10; }),
                                      "/v1/user/team/10", "", "empty.json")
               .on(ServiceRole::Auth)
               .as("DELETE");
}

void ReadCallsTest::chatCalls_data()
{
    QTest::addColumn<ReadCase>("c");
    QTest::newRow("get_rooms all teams") << Read<get_rooms_Ret>(
        &Norvaneapi::get_rooms, get_rooms_Arg(), "/v3/rooms", "", "get_rooms.json", [](const get_rooms_Ret& r) {
            QCOMPARE(r.rooms.size(), 2);
            const room_info& room = r.rooms[0];
            QCOMPARE(room.room, quint64(700));
            QCOMPARE(room.roomtype, 1);
            QCOMPARE(room.state, 2);
            QVERIFY(!room.alert); // 2 is not 1
            QVERIFY(room.shortened);
            QCOMPARE(room.newcount, 3);
            QCOMPARE(room.newmsg, quint64(9007));
            QCOMPARE(room.users, (QVector<quint64>{1001, 1002}));
            QCOMPARE(room.file.msg, quint64(9005));
            QCOMPARE(room.file.owner, kAllOnesId);
            // Folders have type 4 in the storage records; here the word is not taken as a known
            // kind and gives 0.
            QCOMPARE(room.file.type, 0); // "folder"
            QCOMPARE(room.file.created, quint64(0));
            const room_info& other = r.rooms[1];
            QVERIFY(other.alert && !other.shortened);
            QCOMPARE(other.state, 0); // absent: not the constructed 1
            // A room whose file has message 0 still gets kAllOnesId as the owner of that file, not
            // 0.
            QCOMPARE(other.file.msg, quint64(0));
            QCOMPARE(other.file.owner, kAllOnesId);
        });
    QTest::newRow("get_rooms of a team, all kinds")
        << Read<get_rooms_Ret>(&Norvaneapi::get_rooms, With<get_rooms_Arg>([](get_rooms_Arg& a) {
               a.team = 5;
               // Type 2 is sent as the word all. Type 0 becomes active, as the get_message_search
               // row shows, and an untouched type sends nothing.
               a.type = 2;
           }),
                               "/v3/rooms/5", "type=all", "empty.json");
    QTest::newRow("get_room") << Read<get_room_Ret>(&Norvaneapi::get_room,
                                                    With<get_room_Arg>([](get_room_Arg& a) { a.room = 700; }),
                                                    "/v3/room/700", "", "get_room.json", [](const get_room_Ret& r) {
                                                        QCOMPARE(r.room.room, quint64(700));
                                                        QCOMPARE(r.room.newmsg, quint64(0));
                                                        QCOMPARE(r.room.file.msg, quint64(3));
                                                        QCOMPARE(r.room.file.owner, quint64(4));
                                                    });
    QTest::newRow("get_messages recent page sorted")
        << Read<get_messages_Ret>(&Norvaneapi::get_messages, With<get_messages_Arg>([](get_messages_Arg& a) {
               a.room = 700;
               a.count = 20;
               a.mode = 2;
               a.anchor = 9000;
               // The team is in neither the path nor the query, yet the message records must carry
               // it, as the check on msgs[1] shows.
               a.team = 10;
           }),
                                  "/v3/messages/700/20/2/9000", "", "get_messages.json", [](const get_messages_Ret& r) {
                                      QCOMPARE(r.msgs.size(), 3);
                                      QCOMPARE(r.msgs[0].msg, quint64(9001));
                                      QCOMPARE(r.msgs[2].msg, quint64(9003));
                                      QVERIFY(r.msgs[0].shortened);  // "len" 30 as text
                                      QVERIFY(!r.msgs[2].shortened); // a surrogate pair is one
                                      QCOMPARE(r.msgs[2].file.msg, quint64(9003));
                                      QCOMPARE(r.msgs[2].file.size, quint64(3));
                                      QCOMPARE(r.msgs[2].users, (QVector<quint64>{1, 2}));
                                      QCOMPARE(r.msgs[1].team, quint64(10));
                                      QCOMPARE(r.msgs[1].room, quint64(700));
                                  });
    // The same reply without sorting: 9003 leads here, while mode 2 above puts 9001 first.
    QTest::newRow("get_messages current page as sent")
        << Read<get_messages_Ret>(&Norvaneapi::get_messages, With<get_messages_Arg>([](get_messages_Arg& a) {
               a.room = 700;
               a.count = 20;
               a.mode = 0;
           }),
                                  "/v3/messages/700/20/0/0", "", "get_messages.json",
                                  [](const get_messages_Ret& r) { QCOMPARE(r.msgs.value(0).msg, quint64(9003)); });
    // The reply is plain text. Comparing its UTF-8 form with the fixture shows that nothing of it
    // is trimmed or changed.
    QTest::newRow("get_message keeps the body")
        << Read<get_message_Ret>(&Norvaneapi::get_message, With<get_message_Arg>([](get_message_Arg& a) {
               a.room = 700;
               a.msg = 9001;
           }),
                                 "/v3/message/700/9001", "", "get_message.txt", [](const get_message_Ret& r) {
                                     QCOMPARE(r.body.toUtf8(), Fixture(QStringLiteral("get_message.txt")));
                                 });
    // Space, slash and question mark in one keyword check that it stays a single path segment. In
    // the query, type comes before user.
    QTest::newRow("get_message_search") << Read<get_message_search_Ret>(
        &Norvaneapi::get_message_search, With<get_message_search_Arg>([](get_message_search_Arg& a) {
            a.team = 10;
            a.count = 20;
            a.keyword = QStringLiteral("a b/c?");
            a.type = 0;
            a.user = 3;
        }),
        "/v3/message/search/10/20/0/a%20b%2Fc%3F", "type=active&user=3", "get_message_search.json",
        [](const get_message_search_Ret& r) {
            QCOMPARE(r.msgs.size(), 1);
            QCOMPARE(r.msgs[0].team, quint64(10));
            QCOMPARE(r.msgs[0].state, 1);
            QCOMPARE(r.msgs[0].name, QStringLiteral("R"));
        });
    QTest::newRow("get_messages_status") << Read<get_messages_status_Ret>(
        &Norvaneapi::get_messages_status, With<get_messages_status_Arg>([](get_messages_status_Arg& a) {
            a.room = 700;
            // The read flag becomes the last path segment, 1 for true; the next row leaves it
            // unset and gets 0.
            a.read = true;
        }),
        "/v3/messages/status/700/1", "", "get_messages_status.json", [](const get_messages_status_Ret& r) {
            QCOMPARE(r.counts.size(), 2);
            QCOMPARE(r.counts[0].cnt, quint32(2));
            QCOMPARE(r.counts[0].msgend, quint64(9003));
            QCOMPARE(r.counts[1].cnt, quint32(1));
        });
    // For this call a 204 without a body is success, unlike get_feed_markup, where an empty 200
    // fails. No fails() is chained, so the code must be 0, and the list is empty.
    QTest::newRow("get_messages_status 204")
        << Read<get_messages_status_Ret>(
               &Norvaneapi::get_messages_status,
               With<get_messages_status_Arg>([](get_messages_status_Arg& a) { a.room = 700; }),
               "/v3/messages/status/700/0", "", "",
               [](const get_messages_status_Ret& r) { QVERIFY(r.counts.isEmpty()); })
               .answered(204);
    // The filters go into the query in the order type, own, msg; the path ends in a 0 for the part
    // left unset.
    QTest::newRow("get_room_files") << Read<get_room_files_Ret>(
        &Norvaneapi::get_room_files, With<get_room_files_Arg>([](get_room_files_Arg& a) {
            a.room = 700;
            a.count = 100;
            a.type = QStringLiteral("image");
            a.own = 1;
            a.msg = 9;
        }),
        "/v3/room/files/700/100/0", "type=image&own=1&msg=9", "get_room_files.json", [](const get_room_files_Ret& r) {
            QCOMPARE(r.cnt, 1);
            // value(0) gives a default file when the list is empty, so the checks below would fail
            // instead of reading past the end.
            const file_info& f = r.files.value(0);
            QCOMPARE(f.owner, kAllOnesId);
            QCOMPARE(f.type, 3);
            QCOMPARE(f.msg, quint64(9002));
            QCOMPARE(f.user, quint64(1002));
            QCOMPARE(f.created, quint64(9));
            QCOMPARE(f.thumbnail.width, 3);
        });
    // The relay key is a path segment in encoded form, as in delete_relay.
    QTest::newRow("get_relay_user") << Read<get_relay_user_Ret>(
        &Norvaneapi::get_relay_user, With<get_relay_user_Arg>([](get_relay_user_Arg& a) { a.relaykey = "r k"; }),
        "/v3/relay/user/r%20k", "", "get_relay_user.json", [](const get_relay_user_Ret& r) {
            QCOMPARE(r.user, quint64(1002));
            QCOMPARE(r.remoteip, QStringLiteral("10.0.0.1"));
            QCOMPARE(r.relayhost, QStringLiteral("relay.test"));
        });
}

void ReadCallsTest::storageCalls_data()
{
    QTest::addColumn<ReadCase>("c");
    QTest::newRow("get_storage without folders option") << Read<get_storage_Ret>(
        &Norvaneapi::get_storage, With<get_storage_Arg>([](get_storage_Arg& a) { a.team = 10; }), "/v3/storage/10", "",
        "get_storage.json", [](const get_storage_Ret& r) {
            // 6442450944 is 6 GiB; cut to 32 bits it would read 2147483648.
            QCOMPARE(r.usesize, quint64(6442450944)); // above 4 GiB
            QCOMPARE(r.videosize, quint64(5));
            QCOMPARE(r.folders.size(), 2);
            // Folders nest, and the record keeps the tree: Plans is found inside the first folder,
            // not beside it.
            QCOMPARE(r.folders[0].folders.value(0).name, QStringLiteral("Plans"));
            QCOMPARE(r.folders[0].type, 4);
        });
    // An explicit 0 is sent as folders=0, whereas the untouched option of the row above sends
    // nothing.
    QTest::newRow("get_storage folders 0")
        << Read<get_storage_Ret>(&Norvaneapi::get_storage, With<get_storage_Arg>([](get_storage_Arg& a) {
               a.team = 10;
               a.folders = 0;
           }),
                                 "/v3/storage/10", "folders=0", "empty.json");
    // With no offset set, the path stops after the count. The later page adds its offset of 200 as
    // a further segment.
    QTest::newRow("get_storage_files first page") << Read<get_storage_files_Ret>(
        &Norvaneapi::get_storage_files, With<get_storage_files_Arg>([](get_storage_files_Arg& a) {
            a.team = 10;
            a.count = 100;
            a.parent = QStringLiteral("d-docs");
            a.order = QStringLiteral("name");
            // Not sent, only expected back in r.arg.
            a.spare1 = 6;
        }),
        "/v3/storage/files/10/100", "parent=d-docs&order=name", "get_storage_files.json",
        [](const get_storage_files_Ret& r) {
            QCOMPARE(r.cnt, 2);
            QCOMPARE(r.files[0].type, 4);
            QCOMPARE(r.files[0].modified, quint64(2));
            const file_info& f = r.files[1];
            QCOMPARE(f.owner, kAllOnesId); // not read
            QCOMPARE(f.feedcount + f.chatcount, 3);
            QCOMPARE(f.size, quint64(900));
            QCOMPARE(f.thumbnail.height, 6);
            QCOMPARE(r.arg.spare1, quint64(6));
        });
    QTest::newRow("get_storage_files later page") << Read<get_storage_files_Ret>(
        &Norvaneapi::get_storage_files, With<get_storage_files_Arg>([](get_storage_files_Arg& a) {
            a.team = 10;
            a.count = 100;
            a.offset = 200;
            // A 0 is sent here too, so it differs from leaving the member alone, as the first page
            // does.
            a.reverse = 0;
        }),
        "/v3/storage/files/10/100/200", "reverse=0", "empty.json");
    QTest::newRow("get_storage_stash") << Read<get_storage_stash_Ret>(
        &Norvaneapi::get_storage_stash, With<get_storage_stash_Arg>([](get_storage_stash_Arg& a) {
            a.team = 10;
            a.count = 100;
            a.offset = 100;
            a.order = QStringLiteral("created");
            // The owner does not go into the request. The records take it from the argument, as
            // the checks below show for both files.
            a.owner = 1001;
        }),
        "/v3/storage/stash/10/100/100", "order=created", "get_storage_stash.json", [](const get_storage_stash_Ret& r) {
            QCOMPARE(r.files.size(), 2);
            QCOMPARE(r.files[0].type, 4);
            QCOMPARE(r.files[0].owner, quint64(1001)); // the argument's
            QCOMPARE(r.files[0].modified, quint64(0));
            QCOMPARE(r.files[1].type, 0);
            QCOMPARE(r.files[1].owner, quint64(1001));
        });
}

void ReadCallsTest::nothingSentWithoutToken()
{
    // The token is set through a static call and not on api_. With an empty one the calls must
    // return false before anything is sent.
    Norvaneapi::SetAccessToken(QString());
    QVERIFY(!Call<get_feeds_Ret>(api_, &Norvaneapi::get_feeds, Page(0)));
    QVERIFY(!Call<delete_feed_Ret>(api_, &Norvaneapi::delete_feed, delete_feed_Arg()));
    QVERIFY(!Call<get_storage_Ret>(api_, &Norvaneapi::get_storage, get_storage_Arg()));
    QVERIFY(fixture_.service.requests().isEmpty());
}

void ReadCallsTest::preconditions()
{
    // The ids are left unset. These calls refuse such an argument, unlike get_feeds, whose
    // untouched argument is sent.
    QVERIFY(!Call<get_feed_replies_count_Ret>(api_, &Norvaneapi::get_feed_replies_count, get_feed_replies_count_Arg()));
    QVERIFY(!Call<get_feedgroup_Ret>(api_, &Norvaneapi::get_feedgroup, get_feedgroup_Arg()));
    QVERIFY(fixture_.service.requests().isEmpty());
}

void ReadCallsTest::timeOutReissuesOnce()
{
    // 300 ms against a delay of 1500 ms, so both issues of the call time out before the service
    // answers.
    Norvaneapi::SetRequestTimeouts(300, 300);
    ServiceFault hold;
    hold.delayMs = 1500;
    fixture_.service.setFault(ServiceRole::Edge, "GET", QStringLiteral(".*"), hold);
    // One entry is added per callback, so comparing the list with a single 2 checks the value and
    // also that the caller was told once.
    QVector<int> retries;
    int code = -2;
    QVERIFY(Call<get_feeds_Ret>(
        api_, &Norvaneapi::get_feeds, Page(0), [&](const get_feeds_Ret& r) { retries << r.arg.retry; }, &code));
    Norvaneapi::SetRequestTimeouts(10000, 10000);
    QCOMPARE(code, 11);
    QCOMPARE(retries, QVector<int>{2}); // the second issue's copy; the first issue had no callback
    // These are the first request and its single repeat. A download that times out is, by
    // contrast, sent once and not repeated.
    QCOMPARE(fixture_.service.requests().size(), 2);
}

void ReadCallsTest::errorKeyFails()
{
    // The status is 200, so the 401 expected below has to come from the body.
    fixture_.answer(ServiceRole::Edge, "GET", 200, Fixture(QStringLiteral("error.json")));
    int code = 0;
    QVERIFY(Call<get_rooms_Ret>(
        api_, &Norvaneapi::get_rooms, get_rooms_Arg(), [](const get_rooms_Ret& r) { QVERIFY(r.rooms.isEmpty()); },
        &code));
    QCOMPARE(code, 401);
}

// Hands a parentless object to the caller, who then owns it.
QObject* NewReadCallsTest()
{
    return new ReadCallsTest;
}

#include "tst_readcalls.moc"
