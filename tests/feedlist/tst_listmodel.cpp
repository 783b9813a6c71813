/*
 * Exercises the feed list model without a view: pages are appended with or without a loading
 * footer, single posts are inserted on top, and a changed post is written back into its row. The
 * cases build posts and special rows with the fixture's helpers and read the result as a list of
 * post numbers, in which header, guide and footer rows appear as 0. One case also runs Qt's own
 * model tester over the same operations.
 */
#include "FeedListFixture.h"

#include "feed/list/FeedListModel.h"

#include <QAbstractItemModelTester>
#include <QTextDocument>
#include <QtTest>

namespace {

// Lists the post number of every row in display order, special rows included, so a comparison
// checks their places as well.
QVector<quint64> Posts(const FeedListModel& model)
{
    QVector<quint64> posts;
    for (int row = 0; row < model.rowCount(); ++row)
        posts.append(model.GetRow(model.index(row))->feed.feed);
    return posts;
}

// Adds up a bool for each row, which counts as 1 for a footer and 0 otherwise.
int Footers(const FeedListModel& model)
{
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        count += model.GetRow(model.index(row))->feed.kind == FeedRowKind::LoadingFooter;
    return count;
}

} // namespace

// The rows of a feed list: pages, the footer, newer posts on top and the row documents.
class TestListModel : public QObject
{
    Q_OBJECT
private slots:
    void modelContract();
    void pagesKeepOneFooterAtTheEnd();
    void emptyPageDropsTheFooter();
    void newerPostSkipsListedOne();
    void refreshRebuildsTheDocument();
    void specialRowsAreNoPosts();
};

void TestListModel::modelContract()
{
    FeedListModel model;
    // The tester listens to the model's signals and checks the model contract after each change,
    // so it must exist before the first insertion.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.InsertFeeds({SpecialRow(FeedRowKind::TeamHeader)}, false);
    model.InsertFeeds({PostOf(5), PostOf(4)}, true);
    model.InsertFeed(1, PostOf(6));
    model.RemoveRow(2);
    // Ranges outside the model are refused with false and not clamped; a row count of one too many
    // is enough.
    QVERIFY(!model.insertRows(-1, 1));
    QVERIFY(!model.insertRows(model.rowCount() + 1, 1));
    QVERIFY(!model.removeRows(0, model.rowCount() + 1));
    // The list is flat: a valid index has no children, otherwise views would treat it as a tree.
    QCOMPARE(model.rowCount(model.index(0)), 0);
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestListModel::pagesKeepOneFooterAtTheEnd()
{
    FeedListModel model;
    model.InsertFeeds({PostOf(9), PostOf(8)}, true);
    // A page appends as it came, a post listed already included.
    const QModelIndex first = model.InsertFeeds({PostOf(8), PostOf(7)}, true);
    // The first page gave rows 9, 8 and the footer. The second page takes over from row 2, where
    // the old footer stood, and the footer moves to row 4. The returned index is the first row of
    // the new page.
    QCOMPARE(first.row(), 2);
    QCOMPARE(Posts(model), (QVector<quint64>{9, 8, 8, 7, 0}));
    QCOMPARE(Footers(model), 1);
    QCOMPARE(model.IndexOfFooter().row(), 4);
    // The last row is the footer, so the last post has to be found by looking past it.
    QCOMPARE(model.GetLastFeedIndex()->feed, quint64(7));
}

void TestListModel::emptyPageDropsTheFooter()
{
    FeedListModel model;
    model.InsertFeeds({PostOf(9)}, true);
    // An empty page means there is nothing more to load: the footer goes even though one was asked
    // for, and with no row added the returned index is invalid.
    QVERIFY(!model.InsertFeeds({}, true).isValid());
    QCOMPARE(Posts(model), QVector<quint64>{9});
}

void TestListModel::newerPostSkipsListedOne()
{
    FeedListModel model;
    model.InsertFeeds({SpecialRow(FeedRowKind::MemberHeader), PostOf(9, QStringLiteral("first text"))}, true);
    Feed again = PostOf(9, QStringLiteral("changed text"));
    again.likecount = 5;
    // A post that is already listed is refused as a whole: neither its text nor its like count
    // reaches the existing row.
    QVERIFY(!model.InsertFeed(1, again).isValid());
    const Feed* row = model.FindFeed(9);
    QCOMPARE(row->content, QStringLiteral("first text"));
    QCOMPARE(row->likecount, 0);
    QCOMPARE(model.InsertFeed(1, PostOf(10)).row(), 1);
    QCOMPARE(Posts(model), (QVector<quint64>{0, 10, 9, 0}));
    QVERIFY(model.HasHeaderRow());
    QCOMPARE(model.FirstRowKind(), int(FeedRowKind::MemberHeader));
    // The search includes the row it starts from, so starting at row 2 can return row 2.
    QCOMPARE(model.IndexOfUserFrom(1002, 2).row(), 2);
}

// A post changed elsewhere is written into its row, which then lays its text out again.
void TestListModel::refreshRebuildsTheDocument()
{
    FeedListModel model;
    model.InsertFeeds({PostOf(9, QStringLiteral("old"))}, false);
    FeedListModel::Row* row = model.GetRow(model.index(0));
    // Laying the text out twice at one width must give one height. It also gives the row a layout
    // before the post changes, so the emptied height cache checked below means something.
    QCOMPARE(row->DocumentHeight(300), row->DocumentHeight(300));
    // FindFeed returns the row's own post and not a copy, so writing through the pointer changes
    // the model at once. RefreshFeedRow then only has to rebuild what was derived from it.
    Feed* feed = model.FindFeed(9);
    *feed = PostOf(9, QStringLiteral("new text with #{3001}"));
    feed->files = {ImageFile(QStringLiteral("a"))};
    QSignalSpy changed(&model, &FeedListModel::dataChanged);
    QVERIFY(model.RefreshFeedRow(feed));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.GetDocument(model.index(0))->toPlainText(), QStringLiteral("new text with #3001"));
    QCOMPARE(row->tags.size(), 1);
    QVERIFY(row->hasMedia);
    QVERIFY(row->heightByWidth.isEmpty());
    // Null and a post that is not in the list are both answered with false.
    QVERIFY(!model.RefreshFeedRow(nullptr));
    Feed unlisted = PostOf(99);
    QVERIFY(!model.RefreshFeedRow(&unlisted));
}

void TestListModel::specialRowsAreNoPosts()
{
    FeedListModel model;
    model.InsertFeeds({SpecialRow(FeedRowKind::GroupHeader), SpecialRow(FeedRowKind::GuideRow)}, true);
    QVERIFY(model.HasNoFeeds());
    QVERIFY(!model.GetFirstFeedIndex());
    QVERIFY(!model.GetLastFeedIndex());
    // Special rows carry the post number 0, so a lookup of 0 must be refused and not match the
    // first header.
    QVERIFY(!model.FindFeed(0));
    QVERIFY(!model.IndexOfFeed(0).isValid());
}

QObject* NewListModelTest()
{
    return new TestListModel;
}

#include "tst_listmodel.moc"
