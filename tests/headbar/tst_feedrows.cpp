/*
 * Checks the row record built from a post and the list model that holds such rows. Small helpers
 * build posts and special rows, and read the model back as a plain list of post numbers, so one
 * comparison covers order, duplicates and footer. Tests with a table take their values from the
 * function of the same name ending in _data, which Qt Test runs first. Each test fills its own
 * model, so no state passes from one to the next.
 */
#include "HeadBarTests.h"

#include "feed/Feed.h"
#include "feed/list/FeedListModel.h"

#include <QtTest>

namespace {

// Fields not set here keep the defaults of feed_info. The default team and group matter to the
// lookup test, which passes other values to tell its rows apart.
feed_info Entry(quint64 post, quint64 team = 10, quint64 group = 500)
{
    feed_info entry;
    entry.feed = post;
    entry.team = team;
    entry.feedgroup = group;
    entry.content = QStringLiteral("post %1").arg(post);
    return entry;
}

Feed Special(FeedRowKind kind)
{
    Feed row;
    row.kind = kind;
    return row;
}

// Special rows are included: a footer holds no post and shows up as 0, so {21, 20, 0} means two
// posts with a footer behind them.
QVector<quint64> Posts(const FeedListModel& model)
{
    QVector<quint64> posts;
    for (int row = 0; row < model.rowCount(); ++row)
        posts.append(model.GetRow(model.index(row))->feed.feed);
    return posts;
}

} // namespace

// The post record of the feed lists and the rows that hold it.
class TestFeedRows : public QObject
{
    Q_OBJECT
private slots:
    void indexLists_data();
    void indexLists();
    void assignKeepsRowState();
    void pagesKeepOneFooter();
    void newerPostsSkipListed();
    void lookupsSkipSpecialRows();
    void rowRangesRefused_data();
    void rowRangesRefused();
};

// The record carries its numbers as text split by bars, and the row turns them into vectors. Empty
// parts vanish: "12||34|" gives 12 and 34, with no 0 for the gap or the trailing bar.
void TestFeedRows::indexLists_data()
{
    QTest::addColumn<QString>("tagfeeds");
    QTest::addColumn<QString>("tagusers");
    QTest::addColumn<QVector<quint64>>("feeds");
    QTest::addColumn<QVector<quint64>>("users");
    QTest::newRow("posts only") << "5|7"
                                << "" << QVector<quint64>{5, 7} << QVector<quint64>{};
    QTest::newRow("empty parts skipped") << "12||34|"
                                         << "|3" << QVector<quint64>{12, 34} << QVector<quint64>{3};
    // Text that is no number stays in the list as 0 instead of being dropped. The user value is
    // the largest quint64, which a signed conversion could not hold.
    QTest::newRow("not a number is 0") << "x|9"
                                       << "18446744073709551615" << QVector<quint64>{0, 9}
                                       << QVector<quint64>{18446744073709551615ULL};
    QTest::newRow("nothing") << ""
                             << "" << QVector<quint64>{} << QVector<quint64>{};
}

void TestFeedRows::indexLists()
{
    QFETCH(QString, tagfeeds);
    QFETCH(QString, tagusers);
    QFETCH(QVector<quint64>, feeds);
    QFETCH(QVector<quint64>, users);
    feed_info entry = Entry(1);
    entry.tagfeeds = tagfeeds;
    entry.tagusers = tagusers;
    entry.shortened = true;
    const Feed feed(entry);
    QCOMPARE(feed.tagFeedIndexes, feeds);
    QCOMPARE(feed.tagUserIndexes, users);
    QCOMPARE(feed.kind, FeedRowKind::Post);
    QCOMPARE(feed.shortened, 1);
}

void TestFeedRows::assignKeepsRowState()
{
    feed_info first = Entry(7);
    first.tagusers = QStringLiteral("1|2");
    Feed feed(first);
    // Kind, likes and replies are set on the row after it was built, so they are state the record
    // knows nothing about, and Assign() has to leave them alone.
    feed.kind = FeedRowKind::GuideRow;
    feed.likes.append(like_info{1002, 99});
    feed.replies.append(reply_info());

    feed_info second = Entry(7);
    second.tagusers = QStringLiteral("3");
    second.likecount = 4;
    feed.Assign(second);
    // The numbers are replaced, not appended to: 1 and 2 from the first record are gone.
    QCOMPARE(feed.tagUserIndexes, QVector<quint64>{3});
    QCOMPARE(feed.likecount, 4);
    QCOMPARE(feed.kind, FeedRowKind::GuideRow);
    QCOMPARE(feed.likes.size(), 1);
    QCOMPARE(feed.replies.size(), 1);
}

void TestFeedRows::pagesKeepOneFooter()
{
    FeedListModel model;
    QCOMPARE(model.InsertFeeds({Feed(Entry(30)), Feed(Entry(29))}, true).row(), 0);
    // The returned index is the first row added. The second page starts at row 2, where the footer
    // stood, so the old footer was removed and a single new one follows the page.
    QCOMPARE(model.InsertFeeds({Feed(Entry(28)), Feed(Entry(29))}, true).row(), 2);
    // An older page is appended as it came, a post listed already included.
    QCOMPARE(Posts(model), (QVector<quint64>{30, 29, 28, 29, 0}));
    QCOMPARE(model.IndexOfFooter().row(), 4);
    QCOMPARE(model.GetLastFeedIndex()->feed, quint64(29));

    // An empty page takes the footer away and adds nothing.
    QVERIFY(!model.InsertFeeds({}, true).isValid());
    QCOMPARE(Posts(model), (QVector<quint64>{30, 29, 28, 29}));
    QVERIFY(!model.IndexOfFooter().isValid());

    // Clear() drops the rows but not this flag, so code that starts a list afresh has to reset it
    // separately.
    model.noMoreFlag = true;
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.noMoreFlag);
}

void TestFeedRows::newerPostsSkipListed()
{
    FeedListModel model;
    model.InsertFeeds({Feed(Entry(20))}, true);
    model.FindFeed(20)->likecount = 5;
    // InsertFeed() is no update: a post already listed is refused with an invalid index, and its
    // row keeps 5 likes instead of taking the 9.
    feed_info changed = Entry(20);
    changed.likecount = 9;
    QVERIFY(!model.InsertFeed(0, Feed(changed)).isValid());
    QCOMPARE(model.FindFeed(20)->likecount, 5);
    QCOMPARE(model.InsertFeed(0, Feed(Entry(21))).row(), 0);
    QCOMPARE(Posts(model), (QVector<quint64>{21, 20, 0}));

    Feed withImage(Entry(22));
    file_info image;
    image.type = 2;
    // The file is added after the row was built from its record, so hasMedia cannot stem from the
    // constructor; it has to be right once the model holds the row.
    withImage.files.append(image);
    model.InsertFeed(0, withImage);
    QVERIFY(model.GetRow(model.IndexOfFeed(22))->hasMedia);
    QVERIFY(!model.GetRow(model.IndexOfFeed(21))->hasMedia);
}

void TestFeedRows::lookupsSkipSpecialRows()
{
    FeedListModel model;
    model.InsertFeeds({Special(FeedRowKind::TeamHeader)}, false);
    model.InsertFeeds({Special(FeedRowKind::GuideRow)}, true);
    QVERIFY(!Special(FeedRowKind::MemberHeader).IsPost());
    QVERIFY(model.HasNoFeeds());
    QVERIFY(!model.GetFirstFeedIndex());
    QVERIFY(!model.GetLastFeedIndex());
    // Special rows carry 0 as post and group number. A lookup that compared numbers without
    // looking at the kind would find them here.
    QVERIFY(!model.FindFeed(0));
    QVERIFY(!model.IndexOfGroup(0).isValid());

    // Both posts go in at row 1, so the second pushes the first down: header, 41, 40, guide row.
    // The first and last post are therefore found between special rows.
    model.InsertFeed(1, Feed(Entry(40, 11, 502)));
    model.InsertFeed(1, Feed(Entry(41, 10, 500)));
    QCOMPARE(model.GetFirstFeedIndex()->feed, quint64(41));
    QCOMPARE(model.GetLastFeedIndex()->feed, quint64(40));
    QCOMPARE(model.IndexOfTeam(11).row(), 2);
    QCOMPARE(model.IndexOfGroup(500).row(), 1);
    // The list is flat, so a row used as parent has no children.
    QCOMPARE(model.rowCount(model.index(0)), 0);
    QVERIFY(!model.data(model.index(1), Qt::DisplayRole).isValid());
}

// The model under test has two rows. Inserting is possible at 0 to 2, so 3 is past the end;
// removing two rows from row 1 would need a row 2 that does not exist.
void TestFeedRows::rowRangesRefused_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::newRow("insert none") << true << 0 << 0;
    QTest::newRow("insert before the start") << true << -1 << 1;
    QTest::newRow("insert past the end") << true << 3 << 1;
    QTest::newRow("remove none") << false << 0 << 0;
    QTest::newRow("remove past the end") << false << 1 << 2;
    QTest::newRow("remove before the start") << false << -1 << 1;
}

void TestFeedRows::rowRangesRefused()
{
    QFETCH(bool, insert);
    QFETCH(int, row);
    QFETCH(int, count);
    FeedListModel model;
    model.InsertFeeds({Feed(Entry(1)), Feed(Entry(2))}, false);
    QVERIFY(!(insert ? model.insertRows(row, count) : model.removeRows(row, count)));
    QCOMPARE(Posts(model), (QVector<quint64>{1, 2}));
    // InsertFeed() must refuse the same bad positions. The "insert none" case is left out because
    // its row 0 is a valid place for a post.
    if (insert && count == 1)
        QVERIFY(!model.InsertFeed(row, Feed(Entry(3))).isValid());
}

// The object has no parent, so the caller owns it.
QObject* NewFeedRowsTest()
{
    return new TestFeedRows;
}

#include "tst_feedrows.moc"
