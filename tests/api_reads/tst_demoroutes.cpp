/*
 * Calls the API object against a local service and compares the returned records with fixed ids
 * and texts of its demo data. Each test function builds an argument with With, sends it through
 * Call and checks the reply inside a lambda. Values the lambdas store are read right after Call
 * returns, so the tests depend on Call having run the lambda by then. init() resets the fixture
 * ahead of every test function and data row, which matters because removalsChangeLaterReads alters
 * what the service answers.
 */
#include "ApiTestSupport.h"
#include "ReadTests.h"

#include <QtTest>

// The stand-in service answers the read calls from its demo data, page by page, and the removals
// change what later reads see.
namespace {

QVector<quint64> Ids(const QVector<feed_info>& feeds)
{
    QVector<quint64> ids;
    for (const feed_info& f : feeds)
        ids << f.feed;
    return ids;
}

QVector<quint64> Ids(const QVector<msg_info>& msgs)
{
    QVector<quint64> ids;
    for (const msg_info& m : msgs)
        ids << m.msg;
    return ids;
}

} // namespace

class DemoRoutesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs no test function when initTestCase fails, so a service that does not start is
    // reported once and not by each test.
    void initTestCase() { QVERIFY(fixture_.start()); }
    void init() { fixture_.reset(); }
    void cleanupTestCase() { fixture_.service.stop(); }

    void feedPages_data();
    void feedPages();
    void messagePages();
    void postWithRepliesAndLikes();
    void feedGroupsAndNotices();
    void roomsAndStorage();
    void removalsChangeLaterReads();

private:
    ServiceFixture fixture_;
    Norvaneapi api_;
};

void DemoRoutesTest::feedPages_data()
{
    // The column names and types must match the QFETCH lines in feedPages(), which look them up by
    // name at run time.
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint64>("anchor");
    QTest::addColumn<QVector<quint64>>("ids");
    // The anchor itself is not part of the page. With count 3, mode 0 starts at the newest post,
    // mode 1 takes the ids below the anchor downwards (3008 gives 3007, 3006, 3005) and mode 2 the
    // ids above it upwards (3001 gives 3002, 3003, 3004).
    QTest::newRow("current") << 0 << quint64(0) << QVector<quint64>{3010, 3009, 3008};
    QTest::newRow("past") << 1 << quint64(3008) << QVector<quint64>{3007, 3006, 3005};
    QTest::newRow("recent, ascending") << 2 << quint64(3001) << QVector<quint64>{3002, 3003, 3004};
    // 3001 is the oldest post of team 10, so the page below it is empty, and the call still
    // returns true.
    QTest::newRow("past the oldest") << 1 << quint64(3001) << QVector<quint64>{};
}

void DemoRoutesTest::feedPages()
{
    QFETCH(int, mode);
    QFETCH(quint64, anchor);
    QFETCH(QVector<quint64>, ids);
    const get_feeds_Arg arg = With<get_feeds_Arg>([&](get_feeds_Arg& a) {
        a.count = 3;
        a.mode = mode;
        a.anchor = anchor;
        a.team = 10;
    });
    QVERIFY(Call<get_feeds_Ret>(api_, &Norvaneapi::get_feeds, arg,
                                [&](const get_feeds_Ret& r) { QCOMPARE(Ids(r.feeds), ids); }));
}

void DemoRoutesTest::messagePages()
{
    // A call that yields no record leaves ids empty, and since none of the expected lists is empty
    // the comparison then fails; that is why the result of Call can be dropped here.
    const auto page = [this](int mode, quint64 anchor) {
        QVector<quint64> ids;
        const get_messages_Arg arg = With<get_messages_Arg>([&](get_messages_Arg& a) {
            a.room = 700;
            a.count = 4;
            a.mode = mode;
            a.anchor = anchor;
        });
        Call<get_messages_Ret>(api_, &Norvaneapi::get_messages, arg,
                               [&](const get_messages_Ret& r) { ids = Ids(r.msgs); });
        return ids;
    };
    QCOMPARE(page(0, 0), (QVector<quint64>{9010, 9009, 9008, 9007}));
    // Id 9003 is not among the messages listed for this room, yet the page holds four entries: the
    // count applies to messages found, not to a span of ids.
    QCOMPARE(page(1, 9007), (QVector<quint64>{9006, 9005, 9004, 9002}));
    QCOMPARE(page(2, 9002), (QVector<quint64>{9004, 9005, 9006, 9007}));
}

void DemoRoutesTest::postWithRepliesAndLikes()
{
    const get_feed_Arg arg = With<get_feed_Arg>([](get_feed_Arg& a) { a.feed = 3001; });
    QVERIFY(Call<get_feed_Ret>(api_, &Norvaneapi::get_feed, arg, [](const get_feed_Ret& r) {
        QCOMPARE(r.code, 0);
        QCOMPARE(r.feed.user, quint64(1004));
        QVERIFY(!r.feed.shortened);
        QCOMPARE(r.feed.files.value(0).name, QStringLiteral("welcome.txt"));
        QCOMPARE(r.replies.size(), 3);
        QCOMPARE(r.likes.size(), 2);
    }));
    const get_feed_markup_Arg markup = With<get_feed_markup_Arg>([](get_feed_markup_Arg& a) { a.feed = 3002; });
    QVERIFY(Call<get_feed_markup_Ret>(api_, &Norvaneapi::get_feed_markup, markup, [](const get_feed_markup_Ret& r) {
        QCOMPARE(r.markup, QStringLiteral("<p>Release notes for the next build are up.</p>"));
    }));
    const get_feed_search_Arg search = With<get_feed_search_Arg>([](get_feed_search_Arg& a) {
        a.team = 10;
        a.count = 20;
        a.keyword = QStringLiteral("build");
    });
    QVERIFY(Call<get_feed_search_Ret>(api_, &Norvaneapi::get_feed_search, search, [](const get_feed_search_Ret& r) {
        // A mismatch here returns from the lambda, so feeds[0] is not read from an empty list.
        QCOMPARE(r.feeds.size(), 2);
        QCOMPARE(r.feeds[0].feed, quint64(3009));
    }));
}

void DemoRoutesTest::feedGroupsAndNotices()
{
    QVERIFY(Call<get_feedgroups_Ret>(api_, &Norvaneapi::get_feedgroups, get_feedgroups_Arg(),
                                     [](const get_feedgroups_Ret& r) { QCOMPARE(r.feedgroups.size(), 2); }));
    QVERIFY(Call<get_feedgroups_star_Ret>(
        api_, &Norvaneapi::get_feedgroups_star, get_feedgroups_star_Arg(),
        [](const get_feedgroups_star_Ret& r) { QCOMPARE(r.feedgroups, QVector<quint64>{500}); }));
    const get_inform_feeds_Arg notices = With<get_inform_feeds_Arg>([](get_inform_feeds_Arg& a) {
        a.count = 2;
        a.mode = 0;
    });
    QVERIFY(Call<get_inform_feeds_Ret>(api_, &Norvaneapi::get_inform_feeds, notices, [](const get_inform_feeds_Ret& r) {
        QCOMPARE(r.notis.size(), 2);
        QCOMPARE(r.notis[0].noti, quint64(8005));
        QCOMPARE(r.notis[0].type, 5);
        QCOMPARE(r.notis[1].feedcontent, QStringLiteral("Welcome to the #demo team, @Demo User!"));
    }));
}

void DemoRoutesTest::roomsAndStorage()
{
    const get_rooms_Arg teamRooms = With<get_rooms_Arg>([](get_rooms_Arg& a) { a.team = 10; });
    QVERIFY(Call<get_rooms_Ret>(api_, &Norvaneapi::get_rooms, teamRooms, [](const get_rooms_Ret& r) {
        QCOMPARE(r.rooms.size(), 5);
        QCOMPARE(r.rooms[0].msg, quint64(9010));
        QCOMPARE(r.rooms[0].roomtype, 2);
        QCOMPARE(r.rooms[1].roomtype, 1);
        // The time of a room is that of its last message.
        QCOMPARE(r.rooms[0].created, quint64(1766300560));
    }));
    // Rooms the member left are listed with "all" only, as exited rooms.
    const get_rooms_Arg active = With<get_rooms_Arg>([](get_rooms_Arg& a) {
        a.team = 11;
        a.type = 0;
    });
    const get_rooms_Arg all = With<get_rooms_Arg>([](get_rooms_Arg& a) {
        a.team = 11;
        a.type = 2;
    });
    // Filled by the first lambda through a reference and copied into the second one, which is
    // created only after the first call has returned and therefore holds the final count.
    int activeCount = 0;
    QVERIFY(Call<get_rooms_Ret>(api_, &Norvaneapi::get_rooms, active,
                                [&activeCount](const get_rooms_Ret& r) { activeCount = r.rooms.size(); }));
    QVERIFY(Call<get_rooms_Ret>(api_, &Norvaneapi::get_rooms, all, [activeCount](const get_rooms_Ret& r) {
        // If the active list has n rooms, the full list must have n + 2, and exactly two of its
        // rooms must be in state 0.
        QCOMPARE(r.rooms.size(), activeCount + 2);
        int exited = 0;
        for (const room_info& room : r.rooms)
            exited += room.state == 0;
        QCOMPARE(exited, 2);
    }));
    const get_storage_files_Arg files = With<get_storage_files_Arg>([](get_storage_files_Arg& a) {
        a.team = 10;
        // Of the two entries in the folder, offset 1 skips the first by name and count 1 takes the
        // next, plan.txt; cnt still gives the total of 2.
        a.count = 1;
        a.offset = 1;
        a.parent = QStringLiteral("d-docs");
        a.order = QStringLiteral("name");
    });
    QVERIFY(
        Call<get_storage_files_Ret>(api_, &Norvaneapi::get_storage_files, files, [](const get_storage_files_Ret& r) {
            QCOMPARE(r.cnt, 2);
            QCOMPARE(r.files.value(0).name, QStringLiteral("plan.txt"));
        }));
}

void DemoRoutesTest::removalsChangeLaterReads()
{
    const get_feed_likes_Arg likes = With<get_feed_likes_Arg>([](get_feed_likes_Arg& a) {
        a.feed = 3002;
        a.count = 10;
    });
    // Starts at a value that no check expects, so a call that leaves it unwritten cannot pass as
    // success.
    int code = -2;
    QVERIFY(Call<delete_feed_like_Ret>(api_, &Norvaneapi::delete_feed_like,
                                       With<delete_feed_like_Arg>([](delete_feed_like_Arg& a) { a.feed = 3002; }), {},
                                       &code));
    QCOMPARE(code, 0);
    QVERIFY(Call<get_feed_likes_Ret>(api_, &Norvaneapi::get_feed_likes, likes, [](const get_feed_likes_Ret& r) {
        QCOMPARE(r.cnt, 0);
        QVERIFY(!r.liked);
    }));
    // Someone else's post stays.
    QVERIFY(Call<delete_feed_Ret>(api_, &Norvaneapi::delete_feed,
                                  With<delete_feed_Arg>([](delete_feed_Arg& a) { a.feed = 3002; }), {}, &code));
    // Call returned true although the service refused, so its result alone does not tell success;
    // the code does. The 0 left from the like removal cannot satisfy this compare.
    QCOMPARE(code, 403);
}

// The object has no parent, so whoever calls this owns it.
QObject* NewDemoRoutesTest()
{
    return new DemoRoutesTest;
}

#include "tst_demoroutes.moc"
