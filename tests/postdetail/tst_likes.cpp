/*
 * Checks the dialog that lists who liked a post, using posts that PostLikedBy() builds in memory.
 * The list is filled only when the dialog is first shown, and Rows() then reads the member ids
 * from it in display order. Picture clicks are followed to the profile recorded by a
 * RecordingShell, and picture loading is counted by the requests that reach the loopback service.
 */
#include "PostDetailTests.h"

#include "common/session/TeamPool.h"
#include "feed/Feed.h"
#include "feed/detail/FeedLikeDetailView.h"
#include "feed/detail/FeedLikeList.h"
#include "feed/detail/FeedLikeListItem.h"
#include "feed/detail/FeedLikeListItemDelegate.h"

#include <QPointer>
#include <QtTest>

namespace {

// The count is passed apart from the likes, so the two can differ: one like with a count of 5
// shows that the title uses the count and not the number of rows.
Feed PostLikedBy(const QList<quint64>& users, int likecount)
{
    Feed post;
    post.feed = 3102;
    post.team = DemoTeam;
    post.likecount = likecount;
    for (quint64 user : users)
        post.likes.append(like_info{user, 1766268960});
    return post;
}

// The cast is unchecked and relies on every item of the list being a FeedLikeListItem.
QList<quint64> Rows(const FeedLikeList* list)
{
    QList<quint64> users;
    for (int i = 0; i < list->count(); ++i)
        users << static_cast<const FeedLikeListItem*>(list->item(i))->userIndex;
    return users;
}

} // namespace

// Who liked a post: the rows, the title and the picture clicks.
class TestLikes : public QObject
{
    Q_OBJECT
private slots:
    void init() { Service().reset(); }

    void rowsAndTitle_data()
    {
        QTest::addColumn<QList<quint64>>("likes");
        QTest::addColumn<int>("likecount");
        QTest::addColumn<QList<quint64>>("rows");
        // PostLikedBy() gives all likes the same time, so the reversed order must come from their
        // position in the post: the last one appended, 1004, is on top.
        QTest::newRow("newest first") << QList<quint64>{1002, 1003, 1004} << 3 << QList<quint64>{1004, 1003, 1002};
        QTest::newRow("title keeps the post's count") << QList<quint64>{1002} << 5 << QList<quint64>{1002};
        QTest::newRow("no likes") << QList<quint64>{} << 0 << QList<quint64>{};
    }
    void rowsAndTitle()
    {
        QFETCH(QList<quint64>, likes);
        QFETCH(int, likecount);
        QFETCH(QList<quint64>, rows);
        Feed post = PostLikedBy(likes, likecount);
        FeedLikeDetailView dialog(&post, nullptr);
        QVERIFY(Rows(dialog.GetList()).isEmpty()); // filled when first shown
        dialog.show();
        QCOMPARE(Rows(dialog.GetList()), rows);
        QCOMPARE(dialog.windowTitle(), FeedLikeDetailView::tr("Like peoples (%0)").arg(likecount));
        QCOMPARE(dialog.size(), QSize(300, 400));
    }

    void pictureClickOpensProfileAndCloses_data()
    {
        QTest::addColumn<bool>("onPicture");
        QTest::newRow("picture") << true;
        QTest::newRow("name") << false;
    }
    void pictureClickOpensProfileAndCloses()
    {
        QFETCH(bool, onPicture);
        RecordingShell shell;
        Feed post = PostLikedBy({1002, 1003}, 2);
        QPointer<FeedLikeDetailView> dialog = new FeedLikeDetailView(&post, nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        FeedLikeList* list = dialog->GetList();
        // The likes 1002 and 1003 are listed newest first, so the row at index 1 is 1002, the
        // profile expected below.
        const QModelIndex second = list->model()->index(1, 0);
        const QRect picture = GetLikeItemIconRect(list, second);
        const QPoint at = onPicture ? picture.center()
                                    : FeedLikeListItemDelegate::NameRect(list->visualRect(second), picture).center();
        // The list reads where the pointer is when a row is clicked.
        QCursor::setPos(list->viewport()->mapToGlobal(at));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // A click on the name opens no profile and leaves the dialog up, so the test has to delete
        // it.
        if (!onPicture) {
            QVERIFY(shell.profiles.isEmpty());
            QVERIFY(dialog);
            delete dialog;
            return;
        }
        QCOMPARE(shell.profiles, (QList<QPair<qulonglong, qulonglong>>{{DemoTeam, 1002}}));
        QTRY_VERIFY(!dialog);
    }

    void picturesComeAfterTheListSettles()
    {
        Feed post = PostLikedBy({DemoUser, 1004}, 2);
        FeedLikeDetailView dialog(&post, nullptr);
        dialog.GetList()->SetSettleDelay(10);
        dialog.show();
        // A list too short to scroll still asks for the pictures of its rows once.
        QTRY_COMPARE(Service().requests("/profile/").size(), 2);
        QCOMPARE(Service().requests("/profile/1004/").size(), 1);
    }
};

QObject* NewLikesTest()
{
    return new TestLikes;
}

#include "tst_likes.moc"
