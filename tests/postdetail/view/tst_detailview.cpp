/*
 * Opens posts in the running, signed-in program and checks the detail view from the outside: reply
 * paging, find, changes, failed loads, links, and closing while a box is open. A test puts its
 * posts and replies into the service's state with AddEntries, opens one with OpenPost, and sets a
 * fault before the step whose request should fail or wait. View() is looked up afresh on each call
 * and becomes null once the view closes, so tests that may lose the view hold a QPointer. cleanup
 * closes the view and puts the saved posts and replies back, so no test sees another's data.
 */
#include "BoxAnswerer.h"
#include "LinkRecorder.h"
#include "ProgramRun.h"
#include "ProgramSession.h"
#include "SessionFixture.h"
#include "ViewTests.h"

#include "app/HeadWidget.h"
#include "common/widgets/ContentsBrowser.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "feed/detail/DetailReplyItemWidget.h"
#include "feed/detail/DetailReplyList.h"
#include "feed/detail/FeedContentsBrowser.h"
#include "feed/detail/FeedDetailScrollArea.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/detail/FeedFileList.h"
#include "feed/detail/ReplyModificationDlg.h"
#include "feed/list/MainFeedWidget.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// The longest a wait may take, in milliseconds; a wait ends as soon as its condition holds.
constexpr int kWait = 15000;
constexpr quint64 kTeam = 10;
constexpr quint64 kGroup = 500;
constexpr quint64 kAuthor = 1002;

// Asked for on each call and not kept, because closedUnderItsOwnBox signs out and in again in the
// middle of the run.
MainFeedWidget* Area()
{
    return HeadWidget::GetInstance()->GetMainFeedWidget();
}

// Null while no post is open, or when there is no feed area.
FeedDetailView* View()
{
    return Area() ? Area()->GetDetailView() : nullptr;
}

// Counts since the last clearRequests. The method must be equal but the path need only contain the
// part, so "/feed/3154" would also count a request for "/feed/31540".
int RequestsTo(const QByteArray& method, const QByteArray& pathPart)
{
    int count = 0;
    for (const RecordedRequest& request : Service().service().requests())
        count += request.method == method && request.path.contains(pathPart);
    return count;
}

// The author is a colleague. For a post of the member's own a test inserts "user" again, which
// replaces the value.
QJsonObject Post(quint64 id, const QString& text)
{
    return QJsonObject{{"id", qint64(id)},        {"team", qint64(kTeam)}, {"group", qint64(kGroup)},
                       {"user", qint64(kAuthor)}, {"time", 1766400000},    {"text", text}};
}

// The time grows with the id, so the order by id and the order by age are the same.
QJsonObject Reply(quint64 id, quint64 post, const QString& text)
{
    return QJsonObject{
        {"id", qint64(id)}, {"post", qint64(post)}, {"user", 1003}, {"time", qint64(1766400000 + id)}, {"text", text}};
}

// The state's array with the entries appended.
void AddEntries(const QString& key, const QJsonArray& entries)
{
    QJsonArray all;
    {
        // The service works on the same state, so it is read under its mutex. The inner block
        // releases the lock before setState is called.
        QMutexLocker lock(&Service().service().stateMutex());
        all = Service().service().state().value(key).toArray();
    }
    for (const QJsonValue& entry : entries)
        all.append(entry);
    Service().setState(key, all);
}

// Waits until the view is there, belongs to this post and has loaded; a view of an earlier post
// would meet two of the three. The second wait uses View() unchecked, which the && allows because
// the first has succeeded by then. False means a timeout.
bool OpenPost(quint64 post)
{
    Area()->ShowFeedDetail(post, false);
    return QTest::qWaitFor([post] { return View() && View()->GetFeedIndex() == post && View()->IsLoaded(); }, kWait) &&
           QTest::qWaitFor([] { return View()->GetContentsBrowser()->isVisible(); }, kWait);
}

// One Return is one step of the find, from the present match to the next.
void PressReturnInFind()
{
    QTest::keyClick(View()->GetFindEdit(), Qt::Key_Return);
}

// The hostile-body test uses the same number for a post of its own. That works because cleanup
// restores the posts in between.
constexpr quint64 kLongThread = 7105;
// Far more than fits on screen, so that most rows have no widget until something needs them.
constexpr int kThreadReplies = 300;
constexpr int kFarRow = 199; // rows run from the oldest reply down

// Row 0 is 84001, the oldest; the far row 199 is 84200.
quint64 ThreadReply(int row)
{
    return 84001 + quint64(row);
}

// A post with many replies; the one in the far row is the signed-in member's own.
void AddLongThread(const QString& farText)
{
    AddEntries(QStringLiteral("posts"), {Post(kLongThread, QStringLiteral("A long thread"))});
    QJsonArray replies;
    for (int row = 0; row < kThreadReplies; ++row) {
        QJsonObject reply =
            Reply(ThreadReply(row), kLongThread,
                  row == kFarRow ? farText : QStringLiteral("Reply %1, about as long as replies go.").arg(row));
        // Replaces the colleague set by Reply, so the far row gets the buttons of one's own reply.
        if (row == kFarRow)
            reply.insert(QStringLiteral("user"), qint64(SessionFixture::DemoUser));
        replies.append(reply);
    }
    AddEntries(QStringLiteral("replies"), replies);
}

// Where a row of the reply list is in the post view's visible part.
QRect RowInView(FeedDetailView* view, int row)
{
    // visualRect answers in the list's viewport, while what the user sees is the viewport of the
    // scroll area around it. The result can lie above or below the visible part.
    DetailReplyList* list = view->GetReplyList();
    const QRect r = list->visualRect(list->model()->index(row, 0));
    return QRect(list->viewport()->mapTo(view->GetScrollArea()->viewport(), r.topLeft()), r.size());
}

// Every row the view shows has its widget, placed where the list lays the row out and as tall.
void VerifyRowsInViewMade(FeedDetailView* view)
{
    DetailReplyList* list = view->GetReplyList();
    const QRect visible = view->GetScrollArea()->viewport()->rect();
    int shown = 0;
    for (int row = 0; row < list->count(); ++row) {
        if (!RowInView(view, row).intersects(visible))
            continue;
        ++shown;
        // RowIfMade gives null for a row without a widget, so the check does not make the rows it
        // looks for.
        DetailReplyItemWidget* widget = list->RowIfMade(row);
        // A failed check leaves just this function. The calling test goes on, but QtTest has
        // recorded the failure.
        QVERIFY2(widget, qPrintable(QStringLiteral("row %1 is shown but not made").arg(row)));
        QCOMPARE(widget->geometry(), list->visualRect(list->model()->index(row, 0)));
    }
    // Without this the check would pass when no row at all is in view.
    QVERIFY(shown > 0);
}

// Scrolls the post view so that the row is in the middle of what it shows.
void ScrollRowIntoView(FeedDetailView* view, int row)
{
    QScrollBar* bar = view->GetScrollArea()->verticalScrollBar();
    // The row's top is measured from the visible part, so adding it to the bar's value brings the
    // row to the upper edge, and taking off half the height moves it to the middle. Bar 1000, top
    // 5000 and height 600 give 5700, with the row then 300 down.
    bar->setValue(bar->value() + RowInView(view, row).top() - view->GetScrollArea()->viewport()->height() / 2);
}

// part chooses the button: a member function that turns the row's rectangle into that of the
// pencil or the bin. The rectangle is in the list's viewport, which also gets the click.
void ClickInRow(FeedDetailView* view, int row, QRect (DetailReplyItemWidget::*part)(const QRect&) const)
{
    DetailReplyList* list = view->GetReplyList();
    DetailReplyItemWidget* widget = list->Row(row);
    const QRect r(widget->mapTo(list->viewport(), QPoint(0, 0)), widget->size());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, (widget->*part)(r).center());
}

// The first wait makes sure the area exists before the second one uses it unchecked. Also called
// after a new sign-in, when the area has to load again.
bool FeedAreaReady()
{
    return QTest::qWaitFor([] { return Area() && Area()->isVisible(); }, kWait) &&
           QTest::qWaitFor([] { return !Area()->IsNewsLoading() && !Area()->GetNewsModel().HasNoFeeds(); }, kWait);
}

// How the view's box comes up.
enum class DetailBox
{
    DeletedOnRefresh, // the refresh of the post answers that it is gone, inside that answer
    LeaveQuestion,    // another post is asked for while a reply is being typed
    DeleteRefused,    // the delete of one's own post is refused, inside that answer
};

// What tells the view to close while its box is open.
enum class DetailCloser
{
    SignOut,
    DeletedElsewhere, // the service's event that the post was deleted
};

} // namespace

// Test columns and QFETCH pass values through QVariant, which needs the enums declared as
// metatypes. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(DetailBox)
Q_DECLARE_METATYPE(DetailCloser)

// The post detail opened through the feed area of a signed-in program.
class TestDetailView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void demoPostShowsEveryPart();
    void findWalksBodyThenRepliesThenBack();
    void deletedPostWithEmptyHistoryCloses();
    void repliesLoadInPagesAndFillOnce();
    void repeatedReplyPageEndsTheWalk();
    void findReachesAFarReply();
    void farOwnReplyChangedThenDeleted();
    void sentReplyWithItsEventListsOnce();
    void answerForPostNoLongerShownIsDropped();
    void hostileBodyLoadsNothing();
    void failedRefreshKeepsThePost_data();
    void failedRefreshKeepsThePost();
    void failedPreviewStaysInItsPane();
    void linkClickKeepsTheBody_data();
    void linkClickKeepsTheBody();
    void ownPostButtonsShowTheirText();
    void closedUnderItsOwnBox_data();
    void closedUnderItsOwnBox();

private:
    // The arrays as they were before the first test; cleanup writes them back after each one.
    QJsonValue savedPosts_;
    QJsonValue savedReplies_;
};

void TestDetailView::initTestCase()
{
    // The other tests use Area() unchecked, so the run cannot go on before it is there.
    QVERIFY(FeedAreaReady());
    QMutexLocker lock(&Service().service().stateMutex());
    savedPosts_ = Service().service().state().value(QStringLiteral("posts"));
    savedReplies_ = Service().service().state().value(QStringLiteral("replies"));
}

void TestDetailView::init()
{
    // The run has closed boxes and sent requests before this point; the tests compare exact lists
    // and counts, so both start empty.
    ClosedBoxTexts().clear();
    Service().service().clearRequests();
    Service().service().clearFaults();
}

void TestDetailView::cleanup()
{
    // Faults go first and held answers are let out next, so that no request of this test is left
    // waiting during the following one.
    Service().service().clearFaults();
    Service().service().releaseHeld();
    // A reply still being typed makes the program ask before it leaves the post, so the input is
    // emptied before the view is closed.
    if (View())
        View()->GetReplyInput()->clear();
    Area()->CloseFeedDetail();
    // The data is swapped after the view has gone, so an open view does not meet the restored
    // posts.
    QTRY_VERIFY_WITH_TIMEOUT(!View(), kWait);
    Service().setState(QStringLiteral("posts"), savedPosts_);
    Service().setState(QStringLiteral("replies"), savedReplies_);
}

// The demo's post with three pictures, two files, two likes and three replies, laid out from the top down.
void TestDetailView::demoPostShowsEveryPart()
{
    QVERIFY(OpenPost(3155));
    FeedDetailView* view = View();
    const QVector<ImgRect>& squares = view->GetImageRects();
    QCOMPARE(squares.size(), 3);
    const QWidget* body = view->GetContentsBrowser();
    // bottom() is the last line inside the body, so + 1 is the first line below it, followed by a
    // gap of 20. A body ending at 299 puts the first picture at 320.
    QCOMPARE(squares.first().rect.top(), body->geometry().bottom() + 1 + 20);
    // The pictures stand in one column with their tops 304 apart: 320, 624 and 928 in that
    // example.
    for (int i = 1; i < squares.size(); ++i)
        QCOMPARE(squares.at(i).rect.top() - squares.at(i - 1).rect.top(), 304);
    const int centre = view->GetBaseWidget()->rect().center().x();
    // Integer rectangles round their centre, so one pixel of difference is allowed.
    QVERIFY(qAbs(squares.first().rect.center().x() - centre) <= 1);
    QVERIFY(view->GetFileList()->isVisible());
    QVERIFY(view->GetFileList()->geometry().top() > squares.last().rect.bottom());
    QCOMPARE(view->GetLikerRects().size(), 2);
    QCOMPARE(view->GetReplyList()->count(), 3);
    QCOMPARE(view->GetFeed().replycount, 3);
    QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("GET", QByteArray("/feedgroup/")), 1, kWait);
}

// A word twice in the body and once in a reply: body 1, body 2, the reply, then body 1 again.
void TestDetailView::findWalksBodyThenRepliesThenBack()
{
    AddEntries(QStringLiteral("posts"), {Post(7101, QStringLiteral("alpha one alpha two"))});
    AddEntries(QStringLiteral("replies"), {Reply(81001, 7101, QStringLiteral("an alpha in a reply"))});
    QVERIFY(OpenPost(7101));
    FeedDetailView* view = View();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(view->GetFindEdit()->isVisible());
    // Capitals on purpose: the texts are in small letters and still have to match.
    view->GetFindEdit()->setText(QStringLiteral("ALPHA"));

    PressReturnInFind();
    // -1 says that the match is in the body, where the find cursor holds it. For a match in a
    // reply it is the other way round: the cursor is null and the row is set.
    QCOMPARE(view->GetReplyFindRow(), -1);
    QCOMPARE(view->GetFindCursor().selectionStart(), 0);
    PressReturnInFind();
    // "alpha one " is ten characters long, so the second match starts at 10.
    QCOMPARE(view->GetFindCursor().selectionStart(), 10);
    PressReturnInFind();
    QVERIFY(view->GetFindCursor().isNull());
    QCOMPARE(view->GetReplyFindRow(), 0);
    // Coming round takes two steps: the first finds nothing more in the replies, the second starts
    // again in the body. Had the first one already wrapped, the second would stand at 10, not 0.
    PressReturnInFind();
    PressReturnInFind();
    QCOMPARE(view->GetReplyFindRow(), -1);
    QCOMPARE(view->GetFindCursor().selectionStart(), 0);

    QVERIFY(view->CloseFindBar());
    QVERIFY(view->GetFindCursor().isNull());
    // Closing the bar drops the match but keeps the word for the next time.
    QCOMPARE(view->GetFindEdit()->text(), QStringLiteral("ALPHA"));
}

void TestDetailView::deletedPostWithEmptyHistoryCloses()
{
    // The box that says so is closed by the run's box closer.
    Area()->ShowFeedDetail(99999, false);
    // The view is made at once, before the service has answered that there is no such post.
    QVERIFY(View());
    QTRY_VERIFY_WITH_TIMEOUT(!View(), kWait);
    // The missing post is asked for once. With no earlier post to go back to, the view closes and
    // the area returns to the page before it.
    QCOMPARE(RequestsTo("GET", QByteArray("/feed/99999")), 1);
    QVERIFY(Area()->GetDetailHistory().isEmpty());
    QCOMPARE(Area()->GetCurrentPageKind(), FeedPageKind::PreviousPage);
}

// 250 replies come as 100 + 100 + 50 and an empty page; the list is filled once, at the end.
void TestDetailView::repliesLoadInPagesAndFillOnce()
{
    AddEntries(QStringLiteral("posts"), {Post(7102, QStringLiteral("Many replies"))});
    QJsonArray replies;
    for (int i = 1; i <= 250; ++i)
        replies.append(Reply(82000 + i, 7102, QStringLiteral("Reply %1").arg(i)));
    AddEntries(QStringLiteral("replies"), replies);
    QVERIFY(OpenPost(7102));
    FeedDetailView* view = View();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetReplyList()->count(), 250, kWait);
    // Cleared after the first load, so the list of pages below belongs to the refresh alone.
    Service().service().clearRequests();
    // A fill resets the model, so the number of resets is the number of fills. Filling after each
    // page would give several.
    QSignalSpy fills(view->GetReplyList()->model(), &QAbstractItemModel::modelReset);
    view->RefreshReplies(false);
    QTRY_VERIFY_WITH_TIMEOUT(!view->IsReplyRequestRunning(), kWait);
    QStringList pages;
    for (const RecordedRequest& request : Service().service().requests())
        if (request.path.contains("/feed/replies/7102/"))
            pages.append(QString::fromLatin1(request.path.mid(request.path.indexOf("/7102/") + 6)));
    // Each further page is asked for with the oldest reply so far as its anchor. The first holds
    // 82250 to 82151, the second 82150 to 82051, the third the 50 down to 82001. A short page does
    // not end the walk; the empty one after it does.
    QCOMPARE(pages, (QStringList{"100/0/0", "100/1/82151", "100/1/82051", "100/1/82001"}));
    QCOMPARE(fills.count(), 1);
    QCOMPARE(view->GetReplyList()->count(), 250);
    QCOMPARE(view->GetFeed().replycount, 250);
    // The newest first, as the service sends them; it is the bottom row.
    QCOMPARE(view->GetFeed().replies.first().reply, quint64(82250));
}

// A service that answers every page with the same replies: the walk stops when the anchor stays.
void TestDetailView::repeatedReplyPageEndsTheWalk()
{
    AddEntries(QStringLiteral("posts"), {Post(7103, QStringLiteral("Stuck paging"))});
    AddEntries(QStringLiteral("replies"), {Reply(83001, 7103, QStringLiteral("only"))});
    QVERIFY(OpenPost(7103));
    // Set after the post is open, so the first load is a normal one and the refresh alone meets
    // the repeated page.
    ServiceFault same;
    same.status = 200;
    same.body = R"({"replies":[{"reply":83001,"user":1003,"content":"only","len":4,"created":1766400001}]})";
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feed/replies/7103/.*"), same);
    Service().service().clearRequests();
    View()->RefreshReplies(false);
    QTRY_VERIFY_WITH_TIMEOUT(!View()->IsReplyRequestRunning(), kWait);
    // The first answer makes 83001 the anchor, the second brings 83001 again, and the walk ends
    // there. One row in the list shows that the repeated reply was not added twice.
    QCOMPARE(RequestsTo("GET", QByteArray("/feed/replies/7103/")), 2);
    QCOMPARE(View()->GetReplyList()->count(), 1);
}

// The find bar reaches a reply far below what the view has shown: its row is made and shown.
void TestDetailView::findReachesAFarReply()
{
    AddLongThread(QStringLiteral("the needle is here"));
    QVERIFY(OpenPost(kLongThread));
    FeedDetailView* view = View();
    DetailReplyList* list = view->GetReplyList();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), kThreadReplies, kWait);
    QCOMPARE(list->ReplyAt(kFarRow)->reply, ThreadReply(kFarRow));
    // The row has no widget yet. This gives the later check its meaning: the find itself must have
    // made it.
    QVERIFY(!list->RowIfMade(kFarRow));
    VerifyRowsInViewMade(view);

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(view->GetFindEdit()->isVisible());
    view->GetFindEdit()->setText(QStringLiteral("needle"));
    // One press may be spent on the body, which does not hold the word, so up to two are allowed.
    // The loop stops at the match, as another press would move past it.
    for (int step = 0; step < 2 && view->GetReplyFindRow() != kFarRow; ++step)
        PressReturnInFind();
    QCOMPARE(view->GetReplyFindRow(), kFarRow);
    DetailReplyItemWidget* widget = list->RowIfMade(kFarRow);
    QVERIFY(widget);
    QCOMPARE(widget->Browser()->document()->toPlainText(), QStringLiteral("the needle is here"));
    // The upper left corner is enough: the row has to be scrolled to, not shown whole.
    QVERIFY(view->GetScrollArea()->viewport()->rect().contains(RowInView(view, kFarRow).topLeft()));
    VerifyRowsInViewMade(view);
    QVERIFY(view->CloseFindBar());
}

// One's own reply far down the thread: changed through its pencil, then deleted through its waste
// bin, with the view staying where it was.
void TestDetailView::farOwnReplyChangedThenDeleted()
{
    AddLongThread(QStringLiteral("my own far reply"));
    QVERIFY(OpenPost(kLongThread));
    FeedDetailView* view = View();
    DetailReplyList* list = view->GetReplyList();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), kThreadReplies, kWait);
    // The list does not make widgets for rows far out of view, so the row is brought into view
    // before its buttons are used.
    ScrollRowIntoView(view, kFarRow);
    VerifyRowsInViewMade(view);
    QVERIFY(list->RowIfMade(kFarRow));

    ClickInRow(view, kFarRow, &DetailReplyItemWidget::ModifyButtonRect);
    // The dialog is a child of the view and is destroyed once the change is through, which the
    // QPointer shows by turning null.
    QPointer<ReplyModificationDlg> dlg = view->findChild<ReplyModificationDlg*>();
    QVERIFY(dlg && dlg->isVisible());
    QCOMPARE(dlg->GetEditor()->toPlainText(), QStringLiteral("my own far reply"));
    dlg->GetEditor()->setPlainText(QStringLiteral("changed far down"));
    // The row above is the fixed point. The new text may change the height of the own row and of
    // what lies below, but a view that stays where it was keeps this one in place.
    const int above = RowInView(view, kFarRow - 1).top();
    QTest::mouseClick(dlg->GetModifyButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWait);
    QCOMPARE(list->count(), kThreadReplies);
    // The changed reply keeps its number and its row; the text alone is new.
    QCOMPARE(list->ReplyAt(kFarRow)->reply, ThreadReply(kFarRow));
    QVERIFY(list->RowIfMade(kFarRow));
    QCOMPARE(list->RowIfMade(kFarRow)->Browser()->document()->toPlainText(), QStringLiteral("changed far down"));
    QCOMPARE(RowInView(view, kFarRow - 1).top(), above);
    VerifyRowsInViewMade(view);

    ClickInRow(view, kFarRow, &DetailReplyItemWidget::DeleteButtonRect);
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), kThreadReplies - 1, kWait);
    QCOMPARE(RequestsTo("DELETE", QByteArray("/feed/reply/") + QByteArray::number(ThreadReply(kFarRow))), 1);
    // The next reply, 84201, moves up into the freed row.
    QCOMPARE(list->ReplyAt(kFarRow)->reply, ThreadReply(kFarRow + 1));
    QCOMPARE(view->GetFeed().replycount, kThreadReplies - 1);
    QCOMPARE(RowInView(view, kFarRow - 1).top(), above);
    VerifyRowsInViewMade(view);
}

// The pushed event of one's own reply arrives while the reload after the send runs: one row for it.
void TestDetailView::sentReplyWithItsEventListsOnce()
{
    AddEntries(QStringLiteral("posts"), {Post(7104, QStringLiteral("Reply to me"))});
    QVERIFY(OpenPost(7104));
    FeedDetailView* view = View();
    QTRY_VERIFY_WITH_TIMEOUT(view->GetSendButton()->isEnabled(), kWait);
    ServiceFault slow;
    // Holds back one answer: the first page of the reload that follows the send. The post is
    // already open, so its own load is not meant.
    slow.hold = true;
    slow.times = 1;
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feed/replies/7104/100/0/0"), slow);
    view->GetReplyInput()->setPlainText(QStringLiteral("My own reply"));
    QTest::mouseClick(view->GetSendButton(), Qt::LeftButton);
    // From here the reload is under way and cannot finish until releaseHeld. That is the moment at
    // which the event has to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(view->IsReplyRequestRunning(), kWait);
    QVERIFY(view->GetReplyInput()->toPlainText().isEmpty());
    get_events_Ret::Event_Feed event;
    event.type = 7;
    event.team = kTeam;
    event.feedgroup = kGroup;
    event.feed = 7104;
    event.user = SessionFixture::DemoUser;
    // The event is handed to the area directly, so it surely falls between the send and the end of
    // the reload.
    Area()->OnEventNewReply(&event);
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(!view->IsReplyRequestRunning(), kWait);
    // Both the reload and the event bring the same reply. One row and one entry in the post's data
    // mean that it was taken once.
    QCOMPARE(view->GetReplyList()->count(), 1);
    QCOMPARE(view->GetFeed().replies.size(), 1);
    QCOMPARE(RequestsTo("POST", QByteArray("/feed/reply/7104")), 1);
}

void TestDetailView::answerForPostNoLongerShownIsDropped()
{
    QVERIFY(OpenPost(3155));
    // Three posts in turn: 3155 is open, the answer for 3154 is held, and 3153 is opened
    // meanwhile. The late answer for 3154 must not replace 3153.
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feed/3154"), hold);
    const int dropped = View()->GetDroppedAnswerCount();
    Area()->ShowFeedDetail(3154, false);
    // The request has to reach the service before the next post is opened; otherwise there might
    // be no held answer to drop.
    QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("GET", QByteArray("/feed/3154")), 1, kWait);
    Area()->ShowFeedDetail(3153, false);
    QTRY_VERIFY_WITH_TIMEOUT(View()->GetFeedIndex() == 3153 && View()->IsLoaded(), kWait);
    Service().service().releaseHeld();
    // The counter shows that the late answer did arrive and was refused. Without it the last check
    // could pass before the answer came.
    QTRY_COMPARE_WITH_TIMEOUT(View()->GetDroppedAnswerCount(), dropped + 1, kWait);
    QCOMPARE(View()->GetFeed().feed, quint64(3153));
}

// A formatted body with a script, a local picture and remote style sheets: no request, no file read.
void TestDetailView::hostileBodyLoadsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The picture is a real, readable file, so a loader that tried it would succeed and be
    // noticed.
    QVERIFY(picture.save(secret));
    // The remote addresses lead to the test's own service, which records each request it gets.
    const QString remote = Service().service().url(ServiceRole::Edge, QStringLiteral("/hostile")).toString();
    // Both places are filled by one arg call, in a single pass, so a percent sign in the file path
    // is not taken for another place marker.
    const QString markup =
        QStringLiteral("<script>document.write('scripted')</script>"
                       "<link rel=\"stylesheet\" href=\"%2.css\">"
                       "<style>@import url(%2-import.css); p { background-image: url(%2-bg.png) }</style>"
                       "<p>Plain words <img src=\"%1\"><img src=\"%2.png\"></p>"
                       "<iframe src=\"%2-frame\"></iframe>")
            .arg(QUrl::fromLocalFile(secret).toString(), remote);
    QJsonObject post = Post(7105, QStringLiteral("Plain words"));
    post.insert(QStringLiteral("type"), 2);
    post.insert(QStringLiteral("markup"), markup);
    AddEntries(QStringLiteral("posts"), {post});
    QVERIFY(OpenPost(7105));
    QTextDocument* document = View()->GetContentsBrowser()->document();
    QVERIFY(document->toPlainText().contains(QStringLiteral("Plain words")));
    QVERIFY(!document->toPlainText().contains(QStringLiteral("scripted")));
    QVERIFY(!document->toHtml().contains(QLatin1String("secret.png")));
    // Even a name the clean-up let through gets no file from the browser's loader.
    const QVariant local = document->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(secret));
    // The loader may hand back a picture of its own, so the size decides: 8 by 8 would be the
    // file's.
    QVERIFY(local.value<QImage>().size() != picture.size());
    // Opening a post asks for its group in any case. Waiting for that request gives a wrong one
    // time to arrive before the zero below is checked.
    QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("GET", QByteArray("/feedgroup/")), 1, kWait);
    QCOMPARE(RequestsTo("GET", QByteArray("/hostile")), 0);
}

void TestDetailView::failedRefreshKeepsThePost_data()
{
    QTest::addColumn<int>("status"); // the answer to the refresh of the post
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QStringList>("boxes");
    // Taken through the view's own tr, so that the comparison also holds under a translation.
    const QString deleted = FeedDetailView::tr("the post was deleted.");
    const QString inProgress = FeedDetailView::tr("There is comments in progress. Do you want to continue?");
    // A failure of the service raises no box at all; the post simply stays as it was.
    QTest::newRow("service fails") << 500 << QStringLiteral("a reply being typed") << true << QStringList();
    // The run's box closer answers the question "cancel": the member keeps the reply.
    QTest::newRow("deleted, reply kept") << 404 << QStringLiteral("a reply being typed") << true
                                         << QStringList{deleted, inProgress};
    // With nothing typed there is no question to ask, so the notice is the one box and the view
    // closes.
    QTest::newRow("deleted, nothing typed") << 404 << QString() << false << QStringList{deleted};
}

// The post shown is fetched again after a pushed event, and that fails.
void TestDetailView::failedRefreshKeepsThePost()
{
    QFETCH(int, status);
    QFETCH(QString, typed);
    QFETCH(bool, stays);
    QFETCH(QStringList, boxes);
    AddEntries(QStringLiteral("posts"), {Post(7110, QStringLiteral("Body that stays"))});
    QVERIFY(OpenPost(7110));
    // In one of the rows the view is destroyed during the test, so a plain pointer would dangle.
    QPointer<FeedDetailView> view = View();
    view->GetReplyInput()->setPlainText(typed);
    ServiceFault fault;
    fault.status = status;
    fault.body = R"({"error":"failed"})";
    // The $ ends the pattern at the post's number, so that longer paths are answered as usual.
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feed/7110$"), fault);
    const int failed = view->GetFailedLoadCount();
    Area()->ReloadFeed(7110, true);
    // Ends when the view has gone or has counted one more failed load. The order matters, since
    // the counter may be read only while the view exists.
    QTRY_VERIFY_WITH_TIMEOUT(!view || view->GetFailedLoadCount() > failed, kWait);
    if (stays) {
        QTRY_COMPARE_WITH_TIMEOUT(ClosedBoxTexts(), boxes, kWait);
        QVERIFY(view && view->isVisible());
        QCOMPARE(Area()->GetDetailPost(), qulonglong(7110));
        QCOMPARE(view->GetReplyInput()->toPlainText(), typed);
        QVERIFY(view->GetContentsBrowser()->toPlainText().contains(QStringLiteral("Body that stays")));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!View(), kWait);
        QCOMPARE(ClosedBoxTexts(), boxes);
    }
}

// The search window's preview of a deleted post says so in its own pane; the open post stays.
void TestDetailView::failedPreviewStaysInItsPane()
{
    QVERIFY(OpenPost(3155));
    View()->GetReplyInput()->setPlainText(QStringLiteral("typed in the main window"));
    // The preview has no parent and lives in this function, beside the open post in the main
    // window.
    FeedDetailView preview(99998, nullptr);
    preview.SetViewMode(1);
    preview.resize(600, 400);
    preview.show();
    // A preview of a missing post also ends up as loaded, with the message in place of the body.
    QTRY_VERIFY_WITH_TIMEOUT(preview.IsLoaded(), kWait);
    QCOMPARE(preview.GetContentsBrowser()->toPlainText(), FeedDetailView::tr("the post was deleted."));
    // No box, unlike in the main view, where the same answer raises one.
    QVERIFY(ClosedBoxTexts().isEmpty());
    QCOMPARE(Area()->GetDetailPost(), qulonglong(3155));
    QCOMPARE(View()->GetReplyInput()->toPlainText(), QStringLiteral("typed in the main window"));
}

namespace {

// The middle of the first link of the body, in the browser's viewport.
QPoint FirstLinkCentre(FeedContentsBrowser* browser)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor())
                continue;
            QTextCursor cursor(browser->document());
            // Goes up to two characters into the link but stays inside it: a link of one character
            // gives offset 0, one of two gives 1, a longer one gives 2. The very edge could miss
            // it.
            cursor.setPosition(fragment.position() + qMin(2, fragment.length() - 1));
            return browser->cursorRect(cursor).center();
        }
    }
    // No link in the body; the caller tells this by the negative x.
    return QPoint(-1, -1);
}

} // namespace

void TestDetailView::linkClickKeepsTheBody_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QUrl>("opened"); // empty: nothing handed on
    // A body of type 1 has no markup: the program itself makes the address in the plain text a
    // link.
    QTest::newRow("web address in text") << 1 << QString() << QUrl(QStringLiteral("https://example.test/page"));
    QTest::newRow("mail link") << 2 << QStringLiteral("<p>Write <a href=\"mailto:team@example.test\">to us</a></p>")
                               << QUrl(QStringLiteral("mailto:team@example.test"));
    QTest::newRow("other scheme") << 2 << QStringLiteral("<p>Get <a href=\"ftp://example.test/f\">the file</a></p>")
                                  << QUrl();
}

void TestDetailView::linkClickKeepsTheBody()
{
    QFETCH(int, type);
    QFETCH(QString, markup);
    QFETCH(QUrl, opened);
    QJsonObject post = Post(7111, QStringLiteral("Read https://example.test/page today"));
    // For plain text the markup stays out, so the body is the text given to Post.
    if (type == 2) {
        post.insert(QStringLiteral("type"), 2);
        post.insert(QStringLiteral("markup"), markup);
    }
    AddEntries(QStringLiteral("posts"), {post});
    QVERIFY(OpenPost(7111));
    FeedContentsBrowser* browser = View()->GetContentsBrowser();
    // Kept for the comparison after the click: a browser that followed the link itself would show
    // something else in place of the post.
    const QString body = browser->toPlainText();
    QVERIFY(!body.isEmpty());
    // Collects what is handed on for opening, and has to exist before the click.
    LinkRecorder catcher;
    const QPoint link = FirstLinkCentre(browser);
    // A link that must not open has two good outcomes: it is gone from the body, or it is there
    // and a click hands nothing on.
    if (!opened.isValid() && link.x() < 0)
        return; // the clean-up dropped the link: nothing to click
    QVERIFY(link.x() >= 0);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, link);
    QCOMPARE(browser->toPlainText(), body);
    QCOMPARE(catcher.opened, opened.isValid() ? QList<QUrl>{opened} : QList<QUrl>());
}

// "Modification Post" and "Delete Post" read whole, side by side.
void TestDetailView::ownPostButtonsShowTheirText()
{
    QJsonObject own = Post(7112, QStringLiteral("My own post"));
    // Puts the member's own number in place of the colleague's; the two buttons belong to one's
    // own post.
    own.insert(QStringLiteral("user"), 1001);
    AddEntries(QStringLiteral("posts"), {own});
    QVERIFY(OpenPost(7112));
    QList<QSkinButton*> buttons;
    for (const char* name : {"modificationButton_", "deleteButton_"}) {
        auto* button = View()->findChild<QSkinButton*>(QLatin1String(name));
        QVERIFY(button && button->isVisible());
        // The text is measured in the size held in the button's pointSize, which need not be that
        // of its font.
        QFont font = button->font();
        font.setPointSize(button->pointSize);
        QVERIFY2(button->width() > QFontMetrics(font).horizontalAdvance(button->text()), name);
        buttons.append(button);
    }
    // The right edge of the first lies before the left edge of the second, so they do not overlap.
    QVERIFY(buttons.at(0)->geometry().right() < buttons.at(1)->geometry().left());
}

// Returned without a parent; main holds it in a unique_ptr for the time of its run.
QObject* NewDetailViewTest()
{
    return new TestDetailView;
}

#include "tst_detailview.moc"

void TestDetailView::closedUnderItsOwnBox_data()
{
    QTest::addColumn<DetailBox>("box");
    QTest::addColumn<DetailCloser>("closer");
    QTest::addColumn<quint64>("post");
    // Three boxes times two ways of closing. The list needs tuples of one and the same type, so
    // the names stay plain character pointers.
    const auto rows = {
        std::make_tuple("post gone on refresh, sign-out", DetailBox::DeletedOnRefresh, DetailCloser::SignOut),
        std::make_tuple("post gone on refresh, deleted elsewhere", DetailBox::DeletedOnRefresh,
                        DetailCloser::DeletedElsewhere),
        std::make_tuple("leave question, sign-out", DetailBox::LeaveQuestion, DetailCloser::SignOut),
        std::make_tuple("leave question, deleted elsewhere", DetailBox::LeaveQuestion, DetailCloser::DeletedElsewhere),
        std::make_tuple("delete refused, sign-out", DetailBox::DeleteRefused, DetailCloser::SignOut),
        std::make_tuple("delete refused, deleted elsewhere", DetailBox::DeleteRefused, DetailCloser::DeletedElsewhere),
    };
    // Each row gets its own post, 7120 to 7125, so that a fault or a late event of one row cannot
    // touch the next.
    quint64 post = 7120;
    for (const auto& row : rows)
        QTest::newRow(std::get<0>(row)) << std::get<1>(row) << std::get<2>(row) << post++;
}

// The view is told to close while one of its boxes is still open: the box goes, the view with it,
// nothing of it acts afterwards, and a sign-out still ends.
void TestDetailView::closedUnderItsOwnBox()
{
    QFETCH(DetailBox, box);
    QFETCH(DetailCloser, closer);
    QFETCH(quint64, post);
    QJsonObject own = Post(post, QStringLiteral("Closed under its box"));
    own.insert(QStringLiteral("user"), qint64(SessionFixture::DemoUser));
    AddEntries(QStringLiteral("posts"), {own});
    QVERIFY(OpenPost(post));
    QPointer<FeedDetailView> view = View();
    // For the rest of this function the run leaves open boxes to the test; otherwise its box
    // closer would answer them first. Being a local, it also ends when a check fails early.
    const BoxesLeftToTest leftToTest(TestProgram());
    QString expected;
    switch (box) {
    case DetailBox::DeletedOnRefresh:
        expected = FeedDetailView::tr("the post was deleted.");
        break;
    case DetailBox::LeaveQuestion:
        expected = FeedDetailView::tr("There is comments in progress. Do you want to continue?");
        break;
    case DetailBox::DeleteRefused:
        expected = FeedDetailView::tr("You do not have permission.");
        break;
    }
    // Turns null when the box is destroyed, which the test checks at the end.
    QPointer<MsgBox> shown;
    QString text;
    bool signedOut = false;
    // Runs while the box is open, inside the call that raised it. The captured locals are still
    // there, because this function has not returned.
    const auto closeUnderBox = [&](MsgBox* open) {
        shown = open;
        // The text is read before anything closes, since the box may be gone afterwards.
        text = MsgBoxText(open);
        if (closer == DetailCloser::SignOut) {
            signedOut = SignOutProgram();
            return;
        }
        get_events_Ret::Event_Feed event;
        event.team = kTeam;
        event.feedgroup = kGroup;
        event.feed = post;
        Area()->OnEventDeleteFeed(&event);
    };
    ServiceFault fault;
    fault.body = R"({"error":"failed"})";
    switch (box) {
    case DetailBox::DeletedOnRefresh:
        fault.status = 404;
        Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feed/%1$").arg(post), fault);
        // Registered before the step that raises the box. That step can stay inside the box until
        // it closes, so a later registration would come too late.
        WhenBoxShows(closeUnderBox);
        Area()->ReloadFeed(post, true);
        break;
    case DetailBox::LeaveQuestion:
        // The typed text is what makes the program ask before it opens another post.
        view->GetReplyInput()->setPlainText(QStringLiteral("a reply being typed"));
        WhenBoxShows(closeUnderBox);
        Area()->ShowFeedDetail(3155, false);
        break;
    case DetailBox::DeleteRefused:
        fault.status = 403;
        Service().service().setFault(ServiceRole::Edge, "DELETE", QStringLiteral("/v\\d+/feed/%1$").arg(post), fault);
        // The question first, answered yes; the refusal's box is the one left open.
        WhenBoxShows([&](MsgBox* question) {
            // Set up before the question is answered, because the yes sends the delete whose
            // refusal raises the second box.
            WhenBoxShows(closeUnderBox);
            question->done(QMessageBox::Yes);
        });
        view->OnDeleteButtonClicked();
        break;
    }
    // The view may still be on the call stack when it is told to close, so its end is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!view, kWait);
    QVERIFY(!shown);
    QCOMPARE(text, expected);
    // A modal box left behind would block the input of the tests that follow.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    if (closer == DetailCloser::SignOut) {
        QVERIFY(signedOut);
        // cleanup and the remaining rows need a signed-in program with a loaded feed area, so the
        // sign-out is undone here.
        QVERIFY(SignInDemoMember(Service(), 0));
        QVERIFY(FeedAreaReady());
    } else {
        // 0 means that no post is open.
        QCOMPARE(Area()->GetDetailPost(), qulonglong(0));
    }
}
