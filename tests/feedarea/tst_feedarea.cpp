/*
 * Drives the feed area of a signed-in program through its widgets, slots and signals, and checks
 * the rows, pages, popups and requests that come of it. The tests share one session, so recorded
 * requests and faults are cleared before a test, and posts and memberships are put back after it;
 * a test that changes feed groups or signs out restores that itself. A test typically sets the
 * service's data, loads a list or delivers an event, and waits for the outcome. Held answers fix
 * the order in which replies arrive, and a later request or event often serves to show that
 * nothing else was on its way.
 */
#include "BoxAnswerer.h"
#include "ProgramRun.h"
#include "ProgramService.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include "api/EventRecords.h"
#include "app/ChangeViewWidget.h"
#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/QSkinButton.h"
#include "directory/DepartmentDlg.h"
#include "directory/DepartmentTree.h"
#include "directory/JoinOtherDlg.h"
#include "directory/TeamComboBox.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/groups/FGConfigDlg.h"
#include "feed/groups/FeedGroupCoverRequests.h"
#include "feed/groups/FeedGroupListWidget.h"
#include "feed/groups/FeedGroupUserDlg.h"
#include "feed/groups/GroupCoverArea.h"
#include "feed/list/FeedListItemDelegate.h"
#include "feed/list/FeedListView.h"
#include "feed/list/MainFeedWidget.h"
#include "search/SearchRetMsgWidget.h"
#include "search/SearchWidget.h"
#include "settings/AlertSettingCache.h"
#include "settings/FeedNotifyDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QtTest>

// Both are defined in this program's main.cpp and reach its one ProgramRun through a pointer set
// after the run has started, so they may be called from tests but not from static initialisers.
QStringList& ClosedBoxTexts();
ProgramRun& TestProgram();

namespace {

// Upper limit of a wait, in milliseconds. A wait ends as soon as its condition holds, so only a
// failing one takes the full 15 seconds.
constexpr int kWait = 15000;

// Looked up afresh at each use instead of being kept, because one test signs out and in again in
// the middle of the run. It can be null while no feed area exists, which the waits after a sign-in
// check for.
MainFeedWidget* Area()
{
    return HeadWidget::GetInstance()->GetMainFeedWidget();
}

// Counts popups that exist, shown or hidden, unlike SettingsWindows() and MembersWindows(), which
// count visible windows only.
QList<FeedNotifyDlg*> PostPopups()
{
    QList<FeedNotifyDlg*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<FeedNotifyDlg*>(window))
            found.append(popup);
    return found;
}

// Deletes them outright, so none is left when it returns; a close could leave one to be counted by
// the next test. The loop runs over a list of its own, which the deletions do not disturb.
void ClosePopups()
{
    for (FeedNotifyDlg* popup : PostPopups())
        delete popup;
}

// Counts since the last clearing of the record. The path needs only to contain the part given, so
// "/feed/watch/3005/" counts a request for either new state, and "/feedgroup/500" would also count
// one for group 5001.
int RequestsTo(const QByteArray& method, const QByteArray& pathPart)
{
    int count = 0;
    for (const RecordedRequest& request : Service().service().requests())
        count += request.method == method && request.path.contains(pathPart);
    return count;
}

bool LoadNews()
{
    Area()->ReloadNewsFeed();
    // Needs at least one post to arrive: an empty list runs into the time limit and gives false.
    // It also relies on the area counting as loading as soon as the reload is asked for, because
    // rows from the load before would satisfy the second half.
    return QTest::qWaitFor([] { return !Area()->IsNewsLoading() && !Area()->GetNewsModel().HasNoFeeds(); }, kWait);
}

// The team is always 10. The push, watch, inform and reply fields keep their defaults, and a test
// that depends on them sets them before it delivers the event.
get_events_Ret::Event_Feed FeedEvent(int code, quint64 post, quint64 group, quint64 user)
{
    get_events_Ret::Event_Feed event;
    event.type = code;
    event.team = 10;
    event.feedgroup = group;
    event.feed = post;
    event.user = user;
    return event;
}

// Hands the event to the feed area's slot as the event thread does.
void Deliver(const get_events_Ret::Event_Feed& event)
{
    MainFeedWidget* area = Area();
    // Code 6 is a new post, 7 a new reply, 9 a tag in a post and 10 a tag in a reply. Deletions
    // and group membership changes have slots of their own, which the tests call directly.
    switch (event.type) {
    case 6:
        area->OnEventNewFeed(&event);
        break;
    case 7:
        area->OnEventNewReply(&event);
        break;
    case 9:
        area->OnEventFeedAtTag(&event);
        break;
    case 10:
        area->OnEventFeedReplyTag(&event);
        break;
    default:
        // QFAIL returns from this helper only: the test is marked as failed but runs on after the
        // call.
        QFAIL("no slot for the code in this table");
    }
}

// Scrolls the post's row to the top, then has the delegate lay out the card just as it does for
// painting, and takes the centre of the element chosen by the member pointer. The point is in
// viewport coordinates and holds only until the list scrolls or changes, so it is worked out anew
// for each click. The post must be listed.
QPoint CentreOf(QRect FeedCardLayout::*element, quint64 post)
{
    FeedListView* list = Area()->GetNewsList();
    const QModelIndex index = list->GetModel()->IndexOfFeed(post);
    list->scrollTo(index, QAbstractItemView::PositionAtTop);
    FeedListItemDelegate* painter = list->GetDelegate();
    return (painter->LayoutCard(painter->CardRect(list->visualRect(index), index), index).*element).center();
}

// The shown group page of feedGroup once its record and first page are in.
GroupFeedWidget* OpenGroupPage(quint64 feedGroup)
{
    // The page may be one that already showed another group, so not loading is not enough: the
    // record must be that of feedGroup and the header row must be in place. Null means that no
    // page opened or that the time ran out.
    Area()->ShowGroupFeedPage(10, feedGroup);
    GroupFeedWidget* page = Area()->GetGroupPage();
    if (!page || !QTest::qWaitFor(
                     [page, feedGroup] {
                         return !page->IsLoading() && page->GetModel()->GetGroupInfo().info.feedgroup == feedGroup &&
                                page->GetModel()->FirstRowKind() == int(FeedRowKind::GroupHeader);
                     },
                     kWait))
        return nullptr;
    return page;
}

// A click on the settings button of the group header, where the painter draws it.
void ClickSettingsButton(GroupFeedWidget* page)
{
    FeedListView* list = page->GetList();
    const QModelIndex header = list->GetModel()->index(0);
    // The rectangle comes from the delegate, as there is no button widget to click; the header
    // must be row 0, which OpenGroupPage() waits for.
    const QRect button = list->GetDelegate()->GroupSettingsButtonRect(list->visualRect(header), header);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
}

// Visible windows only: one that has been closed but not yet deleted no longer counts.
QList<FGConfigDlg*> SettingsWindows()
{
    QList<FGConfigDlg*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<FGConfigDlg*>(window); dlg && dlg->isVisible())
            found.append(dlg);
    return found;
}

// Hidden windows are left out here as well, so the count drops as soon as a window closes.
QList<FeedGroupUserDlg*> MembersWindows()
{
    QList<FeedGroupUserDlg*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<FeedGroupUserDlg*>(window); dlg && dlg->isVisible())
            found.append(dlg);
    return found;
}

// The name of feedGroup's row in the feed-group list.
QString ListedName(quint64 feedGroup)
{
    // A group that is not listed gives an empty name, so a waiting comparison simply tries again
    // until the row is there.
    const FeedGroupListItem* item = Area()->GetFeedGroupList()->FindAnyGroupItem(feedGroup);
    return item ? item->Info().groupname : QString();
}

// The rows of the feed-group list showing feedGroup's cover, and its key.
QString CoverKeyOf(quint64 feedGroup, int* row = nullptr)
{
    // Other kinds of rows are passed over before their group is compared. The row number is
    // written only when the group is found; otherwise the caller's value stays as it was and the
    // key is empty.
    FeedGroupListWidget* list = Area()->GetFeedGroupList();
    for (int i = 0; i < list->count(); ++i) {
        const FeedGroupListItem* item = list->Item(i);
        if (item->Kind() == FeedGroupRowKind::GroupRow && item->Info().feedgroup == feedGroup) {
            if (row)
                *row = i;
            return list->model()->index(i, 0).data(FeedGroupListItem::CoverKeyRole).toString();
        }
    }
    return QString();
}

// Posts first .. last of team 10, group 500, by a member other than the signed-in one.
QJsonArray PostsRange(int first, int last)
{
    // The time grows with the id, so the higher id is the newer post: 6001 gets 1766306001 and
    // 6010 gets 1766306010. Both ends are included, and a single post is asked for with first
    // equal to last.
    QJsonArray posts;
    for (int id = first; id <= last; ++id)
        posts.append(QJsonObject{{"id", id},
                                 {"team", 10},
                                 {"group", 500},
                                 {"user", 1002},
                                 {"time", 1766300000 + id},
                                 {"text", QStringLiteral("Post %1").arg(id)}});
    return posts;
}

void AddPosts(int first, int last)
{
    QJsonArray posts;
    {
        // The lock covers the read alone and is released before setState(). Reading and writing
        // back are therefore two steps, and nothing else may change the posts between them.
        QMutexLocker lock(&Service().service().stateMutex());
        posts = Service().service().state().value(QStringLiteral("posts")).toArray();
    }
    for (const QJsonValue& post : PostsRange(first, last))
        posts.append(post);
    Service().setState(QStringLiteral("posts"), posts);
}

// A page of posts as the service sends it, whatever was asked.
QByteArray FeedsBody(const QList<int>& ids)
{
    // The names differ from those in the service's own data, which PostsRange() fills: id becomes
    // feed, group becomes feedgroup, text becomes content and time becomes created. The ids are
    // sent in the order given, so callers list them newest first.
    QJsonArray feeds;
    for (int id : ids)
        feeds.append(QJsonObject{{"feed", id},
                                 {"user", 1002},
                                 {"team", 10},
                                 {"feedgroup", 500},
                                 {"content", QStringLiteral("Post %1").arg(id)},
                                 {"len", 8},
                                 {"created", 1766300000 + id}});
    return QJsonDocument(QJsonObject{{"feeds", feeds}}).toJson(QJsonDocument::Compact);
}

// Pages of posts asked for in mode, by the news list (team 0, no filter) or the team page.
int PageRequests(int mode, quint64 team)
{
    // Mode 0 is a first page, 1 an older page and 2 the posts newer than those listed. For the
    // news list, a request with a team, group or user filter is left out, because the pages ask
    // under the same path; for a team page, the query must name that team.
    int count = 0;
    const QByteArray path = "/feeds/10/" + QByteArray::number(mode) + "/";
    for (const RecordedRequest& request : Service().service().requests()) {
        const bool filtered =
            request.query.contains("team=") || request.query.contains("group=") || request.query.contains("user=");
        const bool asked = team == 0 ? !filtered : request.query.contains("team=" + QByteArray::number(team));
        count += request.method == "GET" && request.path.contains(path) && asked;
    }
    return count;
}

// Each post row of model by its post; a post listed twice counts twice.
QMultiMap<quint64, int> PostRows(const FeedListModel& model)
{
    // Header and footer rows are skipped. Comparing size() with uniqueKeys().size() then tells
    // duplicates from missing posts: 22 rows with 21 keys would mean one post listed twice.
    QMultiMap<quint64, int> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const Feed& feed = model.GetRow(model.index(row))->feed;
        if (feed.IsPost())
            rows.insert(feed.feed, row);
    }
    return rows;
}

// The rows of a test that runs on the news list and on a page: the pages share its paging.
void ListRows()
{
    // Fills the table of whichever test is being prepared, so it may be called only from a _data
    // function. The test fetches the column as teamPage.
    QTest::addColumn<bool>("teamPage");
    QTest::newRow("news list") << false;
    QTest::newRow("team page") << true;
}

// The news list or the team page of team 10, shown and loaded afresh.
const FeedListModel* FreshList(bool teamPage)
{
    // The news list is loaded in both cases. For the team page, the load that showing it may start
    // is waited out before another is asked for, so the two do not overlap. The model belongs to
    // the area or the page and must not be used after that page has closed.
    if (!LoadNews())
        return nullptr;
    if (!teamPage)
        return &Area()->GetNewsModel();
    Area()->ShowTeamFeedPage(10);
    TeamFeedWidget* page = Area()->GetTeamPage();
    if (!page || !QTest::qWaitFor([page] { return !page->IsLoading(); }, kWait))
        return nullptr;
    page->LoadFirstFeeds();
    return QTest::qWaitFor([page] { return !page->IsLoading(); }, kWait) ? page->GetModel() : nullptr;
}

// The list's first page asked for again, answered with first when the service lets it go.
void ReloadHeld(bool teamPage, const QByteArray& first)
{
    // The answer's body is fixed here, so posts added to the service later cannot slip into it.
    // The fault matches by path alone and is used up by one request, so no other first page may be
    // asked for until this one has reached the service.
    ServiceFault hold;
    hold.hold = true;
    hold.status = 200;
    hold.body = first;
    hold.times = 1;
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feeds/10/0/0"), hold);
    if (teamPage)
        Area()->GetTeamPage()->LoadFirstFeeds();
    else
        Area()->ReloadNewsFeed();
}

} // namespace

// The feed area of a signed-in program against the stand-in service.
class TestFeedArea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagingListsEachPostOnce();
    void staleOlderPageIsDropped();
    void retargetShowsOnlyNewTarget();
    void newPostsBurstListedOnce_data();
    void newPostsBurstListedOnce();
    void newPostWhileFirstPageLoads_data();
    void newPostWhileFirstPageLoads();
    void olderPageOfListedPosts_data();
    void olderPageOfListedPosts();
    void pageRowsKeepTheirExcerpt_data();
    void pageRowsKeepTheirExcerpt();
    void renamedGroupOnEveryPage();
    void teamPageGroupNameOpensTheGroup();
    void listedGroupNamesOpenWithoutRefusal_data();
    void listedGroupNamesOpenWithoutRefusal();
    void pageMarksButtonAndTakesFocus_data();
    void pageMarksButtonAndTakesFocus();
    void notificationPanelHears_data();
    void notificationPanelHears();
    void membershipEventsReachTheGroupPage_data();
    void membershipEventsReachTheGroupPage();
    void deleteEventLeavesEveryPage();
    void eventsAskAndRaise_data();
    void eventsAskAndRaise();
    void likeFromRow();
    void watchFromRow();
    void popupClickedWhileLockedOpensAfterUnlock();
    void settingsButton_data();
    void settingsButton();
    void personalPageLooksUpMember_data();
    void personalPageLooksUpMember();
    void coversFetchedOncePerGroup();
    void listKeepsGroupSwitches();
    void renameReachesThePageAndTheList();
    void membersWindowFollowsTheGroup();
    void groupPageSignedOutUnderItsBox_data();
    void groupPageSignedOutUnderItsBox();
    void groupLeftElsewhereUnderAPicker_data();
    void groupLeftElsewhereUnderAPicker();
    void directoryTeamEntryOpensTheTeamPage();
    void searchWindowReopensOnTheTeamChosenLast();

private:
    // Read once, before a test has changed anything, and written back by cleanup() after each one.
    QJsonValue savedPosts_;
    QJsonValue savedMemberships_;
};

// A failure here makes Qt Test skip all the tests, which could do nothing without the session. The
// service's data is read under its lock and only after the area shows.
void TestFeedArea::initTestCase()
{
    QVERIFY(SignInDemoMember(Service(), 0));
    QTRY_VERIFY_WITH_TIMEOUT(Area() && Area()->isVisible(), kWait);
    QMutexLocker lock(&Service().service().stateMutex());
    savedPosts_ = Service().service().state().value(QStringLiteral("posts"));
    savedMemberships_ = Service().service().state().value(QStringLiteral("feedgroup_members"));
}

void TestFeedArea::init()
{
    // Tests compare the whole list of closed boxes, so a text left from an earlier test would make
    // them fail.
    ClosedBoxTexts().clear();
    // The session's tokens stay: only what the service recorded and its faults go.
    Service().service().clearRequests();
    Service().service().clearFaults();
    ClosePopups();
}

// Restoring happens here because this also runs after a test that stopped at a failed check. Feed
// groups are not covered: the tests that change them put them back at their own end.
void TestFeedArea::cleanup()
{
    Service().setState(QStringLiteral("posts"), savedPosts_);
    Service().setState(QStringLiteral("feedgroup_members"), savedMemberships_);
    ClosePopups();
    // A team page left open would keep the rows of this test's posts.
    if (QPointer<TeamFeedWidget> team = Area()->GetTeamPage()) {
        // Closing only starts the page's end; the guarded pointer turns null when the page is
        // really gone, and the next test must not find it.
        team->close();
        QTRY_VERIFY_WITH_TIMEOUT(!team, kWait);
    }
}

// 35 posts, every page's end reached twice: each post once, one footer, and then no more asked.
void TestFeedArea::pagingListsEachPostOnce()
{
    QJsonArray posts;
    // The posts alternate between groups 500 and 501, so the list has to page across groups.
    for (int i = 0; i < 35; ++i)
        posts.append(QJsonObject{{"id", 5001 + i},
                                 {"team", 10},
                                 {"group", 500 + i % 2},
                                 {"user", 1002},
                                 {"time", 1766300000 + i},
                                 {"text", QStringLiteral("Paged post %1").arg(i)}});
    Service().setState(QStringLiteral("posts"), posts);
    QVERIFY(LoadNews());
    FeedListView* list = Area()->GetNewsList();
    const FeedListModel& model = Area()->GetNewsModel();
    // Six rounds are more than are needed; the bound keeps the loop from running on if the flag is
    // never set.
    for (int page = 0; page < 6 && !model.noMoreFlag; ++page) {
        // The second signal follows without a turn of the event loop in between, so it meets a
        // request still under way and must not start another.
        emit list->sig_VerticalScrollEnd();
        emit list->sig_VerticalScrollEnd();
        QTRY_VERIFY_WITH_TIMEOUT(!Area()->IsOlderNewsLoading(), kWait);
    }
    QVERIFY(model.noMoreFlag);
    QSet<quint64> unique;
    int footers = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const Feed& feed = model.GetRow(model.index(row))->feed;
        footers += feed.kind == FeedRowKind::LoadingFooter;
        if (feed.IsPost())
            unique.insert(feed.feed);
    }
    QCOMPARE(unique.size(), 35);
    // 35 posts and one footer make 36, which leaves no room for a row of another kind.
    QCOMPARE(model.rowCount(), 36);
    QCOMPARE(footers, 1);
    // At ten posts a page, the first load brings 10 and three older pages bring 10, 10 and 5. The
    // short page does not end the paging; a fourth one that adds nothing does.
    QCOMPARE(RequestsTo("GET", "/feeds/10/1/"), 4);
    emit list->sig_VerticalScrollEnd();
    QVERIFY(!Area()->IsOlderNewsLoading());
}

// The list is loaded afresh while an older page is on its way: that page no longer belongs to it.
void TestFeedArea::staleOlderPageIsDropped()
{
    QVERIFY(LoadNews());
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feeds/10/1/.*"), hold);
    // The counter keeps growing while the area lives, so the test compares with its value at the
    // start instead of with a fixed number.
    const int dropped = Area()->GetDroppedPageCount();
    Area()->LoadOlderFeeds();
    // The older request must be at the service, and so be the one held, before the list is loaded
    // afresh.
    QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("GET", "/feeds/10/1/"), 1, kWait);
    QVERIFY(LoadNews());
    const int rows = Area()->GetNewsModel().rowCount();
    Service().service().releaseHeld();
    // The counter moves when the late page has been handled. Waiting for it first is what gives
    // the unchanged row count a meaning.
    QTRY_COMPARE_WITH_TIMEOUT(Area()->GetDroppedPageCount(), dropped + 1, kWait);
    QCOMPARE(Area()->GetNewsModel().rowCount(), rows);
    Service().service().clearFaults();
}

// The group page moves to another group while the first group's page is on its way.
void TestFeedArea::retargetShowsOnlyNewTarget()
{
    ServiceFault hold;
    hold.hold = true;
    // One use only: group 500's first page is held, and the request for group 501, which has the
    // same path, is answered normally.
    hold.times = 1;
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feeds/10/0/0"), hold);
    Area()->ShowGroupFeedPage(10, 500);
    GroupFeedWidget* page = Area()->GetGroupPage();
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("GET", "/feeds/10/0/0"), 1, kWait);
    page->SetFeedGroup(10, 501);
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoading(), kWait);
    // Taken when group 501 has loaded but the first answer is still held, so the step of one can
    // only come from that answer.
    const int dropped = page->GetDroppedPageCount();
    Service().service().releaseHeld();
    // The held answer for group 500 comes now and is not this page's any more.
    QTRY_COMPARE_WITH_TIMEOUT(page->GetDroppedPageCount(), dropped + 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetModel()->GetGroupInfo().info.feedgroup, quint64(501), kWait);
    const FeedListModel& model = *page->GetModel();
    QVERIFY(!model.HasNoFeeds());
    QCOMPARE(model.FirstRowKind(), int(FeedRowKind::GroupHeader));
    for (int row = 0; row < model.rowCount(); ++row) {
        const Feed& feed = model.GetRow(model.index(row))->feed;
        // Header and footer rows belong to no post and pass; a single post of group 500 would fail
        // the test.
        QVERIFY(!feed.IsPost() || feed.feedgroup == 501);
    }
    Area()->ShowNewsFeed();
}

void TestFeedArea::newPostsBurstListedOnce_data()
{
    ListRows();
}

// Twelve posts pushed at once, more than a page: each listed once, asked in as few pages as it takes.
void TestFeedArea::newPostsBurstListedOnce()
{
    QFETCH(bool, teamPage);
    Service().setState(QStringLiteral("posts"), PostsRange(6001, 6010));
    const FeedListModel* model = FreshList(teamPage);
    QVERIFY(model);
    // Ten posts listed at the start are the base for the count of 22 below, after twelve more.
    QCOMPARE(PostRows(*model).size(), 10);
    Service().service().clearRequests();
    AddPosts(6011, 6022);
    // Signed-in member's own posts: no notices, only the lists ask.
    for (quint64 post = 6011; post <= 6022; ++post) {
        get_events_Ret::Event_Feed event = FeedEvent(6, post, 500, 1001);
        Deliver(event);
    }
    // The twelve events were delivered without a turn of the event loop, so they have to share
    // requests: at ten posts a page, twelve new posts take two pages, 10 and 2, and not twelve
    // requests.
    QTRY_COMPARE_WITH_TIMEOUT(PostRows(*model).size(), 22, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(PageRequests(2, teamPage ? 10 : 0), 2, kWait);
    const QMultiMap<quint64, int> rows = PostRows(*model);
    QCOMPARE(rows.uniqueKeys().size(), 22);
    QCOMPARE(rows.firstKey(), quint64(6001));
    QCOMPARE(rows.lastKey(), quint64(6022));
    // Newest on top.
    QCOMPARE(model->GetFirstFeedIndex()->feed, quint64(6022));
    // A later event proves that no third page of this burst was on its way.
    AddPosts(6023, 6023);
    Deliver(FeedEvent(6, 6023, 500, 1001));
    QTRY_VERIFY_WITH_TIMEOUT(model->FindFeed(6023), kWait);
    // Two pages for the burst and one for post 6023 make three; a needless page asked for after
    // the burst would make it four.
    QCOMPARE(PageRequests(2, teamPage ? 10 : 0), 3);
    Area()->ShowNewsFeed();
}

void TestFeedArea::newPostWhileFirstPageLoads_data()
{
    ListRows();
}

// A post pushed while the first page is on its way is asked for once that page is in.
void TestFeedArea::newPostWhileFirstPageLoads()
{
    QFETCH(bool, teamPage);
    Service().setState(QStringLiteral("posts"), PostsRange(6001, 6010));
    const FeedListModel* model = FreshList(teamPage);
    QVERIFY(model);
    Service().service().clearRequests();
    ReloadHeld(teamPage, FeedsBody({6010, 6009, 6008}));
    // Post 6011 is added only once the request is at the service. Its held answer names 6010, 6009
    // and 6008 alone, so 6011 can reach the list only through a request for newer posts.
    QTRY_COMPARE_WITH_TIMEOUT(PageRequests(0, teamPage ? 10 : 0), 1, kWait);
    AddPosts(6011, 6011);
    Deliver(FeedEvent(6, 6011, 500, 1001));
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(model->FindFeed(6011), kWait);
    QCOMPARE(model->GetFirstFeedIndex()->feed, quint64(6011));
    // One request, sent after the first page was in; an event that asked at once and then again
    // would give two.
    QCOMPARE(PageRequests(2, teamPage ? 10 : 0), 1);
    Area()->ShowNewsFeed();
}

void TestFeedArea::olderPageOfListedPosts_data()
{
    QTest::addColumn<QList<int>>("page"); // what the service answers for every older page
    QTest::addColumn<int>("added");
    // Both tables of ids work on a list of 6001 to 6010. The first page lies wholly inside it; the
    // second repeats 6002 and 6001 and adds only 5990.
    QTest::newRow("same page for every anchor") << QList<int>{6010, 6009, 6008} << 0;
    QTest::newRow("listed posts and one older") << QList<int>{6002, 6001, 5990} << 1;
}

// An older page repeating listed posts lists each once; one that adds nothing ends the paging.
void TestFeedArea::olderPageOfListedPosts()
{
    QFETCH(QList<int>, page);
    QFETCH(int, added);
    Service().setState(QStringLiteral("posts"), PostsRange(6001, 6010));
    QVERIFY(LoadNews());
    ServiceFault older;
    older.status = 200;
    older.body = FeedsBody(page);
    // No limit on its uses, so the same page comes back however far down the list asks.
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feeds/10/1/.*"), older);
    FeedListView* list = Area()->GetNewsList();
    const FeedListModel& model = Area()->GetNewsModel();
    // Three ends are more than either row needs, so the last ones show whether the list has
    // stopped asking.
    for (int end = 0; end < 3; ++end) {
        emit list->sig_VerticalScrollEnd();
        QTRY_VERIFY_WITH_TIMEOUT(!Area()->IsOlderNewsLoading(), kWait);
    }
    const QMultiMap<quint64, int> rows = PostRows(model);
    QCOMPARE(rows.size(), 10 + added);
    QCOMPARE(rows.uniqueKeys().size(), 10 + added);
    QVERIFY(model.noMoreFlag);
    // A first page asked after them proves that no further older page was on its way.
    QVERIFY(LoadNews());
    // With nothing added, the first older page already ends the paging: one request. With 5990,
    // the first page adds a row, the second brings the same posts and adds none, and the third end
    // asks nothing: two requests. init() cleared the record, so the count covers this test alone.
    QCOMPARE(PageRequests(1, 0), added == 0 ? 1 : 2);
    Service().service().clearFaults();
}

void TestFeedArea::pageRowsKeepTheirExcerpt_data()
{
    QTest::addColumn<bool>("formatted");
    QTest::newRow("long text") << false;
    QTest::newRow("formatted") << true;
}

// A post opened from the team page: its row takes the counters, not the detail view's text.
void TestFeedArea::pageRowsKeepTheirExcerpt()
{
    QFETCH(bool, formatted);
    QJsonArray posts = PostsRange(6001, 6003);
    // Index 2 is post 6003. Its 300 characters are more than a list row carries, so the text in
    // the detail view and the excerpt in the row differ.
    QJsonObject post = posts.at(2).toObject();
    post.insert("text", QString(300, QLatin1Char('w')));
    if (formatted) {
        post.insert("type", 2);
        post.insert("markup", QStringLiteral("<p><b>Rich</b> body</p>"));
        post.insert("text", QStringLiteral("Rich body"));
    }
    posts.replace(2, post);
    Service().setState(QStringLiteral("posts"), posts);
    const FeedListModel* model = FreshList(true);
    QVERIFY(model);
    // Both the stored text and the painted document are copied before the detail view opens, since
    // either could be overwritten on its own.
    const QString excerpt = model->FindFeed(6003)->content;
    const QString rowText = model->GetRow(model->IndexOfFeed(6003))->document->toPlainText();
    Area()->ShowFeedDetail(6003, false);
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetDetailView() && Area()->GetDetailView()->IsLoaded() &&
                                 Area()->GetDetailView()->GetFeedIndex() == 6003,
                             kWait);
    // Being loaded does not yet prove that the full text is in. Without this wait, the comparisons
    // below could pass simply because nothing had been handed to the row yet.
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetDetailView()->GetFeed().content != excerpt, kWait);
    QCOMPARE(model->FindFeed(6003)->content, excerpt);
    QCOMPARE(model->GetRow(model->IndexOfFeed(6003))->document->toPlainText(), rowText);
    QVERIFY(!rowText.contains(QLatin1String("<style")));
    Area()->CloseFeedDetail();
}

// The group's new name reaches the rows of the team page and of a member's page.
void TestFeedArea::renamedGroupOnEveryPage()
{
    Service().setState(QStringLiteral("posts"), PostsRange(6001, 6003));
    const FeedListModel* team = FreshList(true);
    QVERIFY(team);
    // The member's page opens over the team page, which stays alive underneath; both must take the
    // new name although only one of them is in front.
    Area()->ShowPersonalFeedPage(10, 1002);
    QPointer<PersonalFeedWidget> personal = Area()->GetPersonalPage();
    QVERIFY(personal);
    QTRY_VERIFY_WITH_TIMEOUT(!personal->IsLoading() && personal->FindFeed(6003), kWait);
    QJsonArray groups;
    {
        QMutexLocker lock(&Service().service().stateMutex());
        groups = Service().service().state().value(QStringLiteral("feedgroups")).toArray();
    }
    // A copy that the edits below do not reach, since Qt's JSON arrays are copied on write. It is
    // put back at the end of the test.
    const QJsonArray saved = groups;
    for (int i = 0; i < groups.size(); ++i) {
        // toObject() gives a copy, so the changed group has to be written back into the array with
        // replace().
        QJsonObject group = groups.at(i).toObject();
        if (group.value(QStringLiteral("id")).toInt() == 500) {
            group.insert(QStringLiteral("name"), QStringLiteral("Renamed group"));
            groups.replace(i, group);
        }
    }
    Service().setState(QStringLiteral("feedgroups"), groups);
    Area()->RefreshFeedGroup(500);
    QTRY_COMPARE_WITH_TIMEOUT(team->FindFeed(6003)->groupname, QStringLiteral("Renamed group"), kWait);
    // Compared without another wait: the name must reach both pages in the same step.
    QCOMPARE(personal->FindFeed(6003)->groupname, QStringLiteral("Renamed group"));
    Service().setState(QStringLiteral("feedgroups"), saved);
    personal->close();
    QTRY_VERIFY_WITH_TIMEOUT(!personal, kWait);
    // The service has its old name again, but the feed-group list may still hold the new one until
    // it is read anew.
    Area()->OnReloadFeedGroupList();
}

void TestFeedArea::teamPageGroupNameOpensTheGroup()
{
    Service().setState(QStringLiteral("posts"), PostsRange(6001, 6003));
    QVERIFY(FreshList(true));
    TeamFeedWidget* page = Area()->GetTeamPage();
    // The list's own signal stands for the click on the name; PostsRange() puts post 6002 in group
    // 500.
    emit page->GetList()->sig_FeedGroupClicked(page->GetModel()->IndexOfFeed(6002));
    // The page must be the current one as soon as the signal returns; only its posts are waited
    // for.
    QCOMPARE(Area()->GetCurrentPageKind(), FeedPageKind::GroupPage);
    QVERIFY(Area()->GetGroupPage());
    QCOMPARE(Area()->GetGroupPage()->FeedGroup(), qulonglong(500));
    QTRY_VERIFY_WITH_TIMEOUT(!Area()->GetGroupPage()->IsLoading(), kWait);
    Area()->ShowNewsFeed();
}

void TestFeedArea::listedGroupNamesOpenWithoutRefusal_data()
{
    ListRows();
}

// A member outside one of the team's groups is offered none of its posts: every group name a list
// shows opens that group's page, never a refusal.
void TestFeedArea::listedGroupNamesOpenWithoutRefusal()
{
    QFETCH(bool, teamPage);
    QJsonArray memberships;
    // Leaves out a single entry, that of member 1001 in group 501; the other memberships are
    // copied unchanged.
    for (const QJsonValue& m : savedMemberships_.toArray())
        if (!(m["feedgroup"].toInt() == 501 && m["user"].toInt() == 1001))
            memberships.append(m);
    Service().setState(QStringLiteral("feedgroup_members"), memberships);
    QJsonArray posts = PostsRange(6001, 6004);
    // Indexes 1 and 3, which are posts 6002 and 6004, move to group 501; 6001 and 6003 stay in
    // 500.
    for (int i = 1; i < posts.size(); i += 2) {
        QJsonObject post = posts.at(i).toObject();
        post.insert(QStringLiteral("group"), 501);
        posts.replace(i, post);
    }
    Service().setState(QStringLiteral("posts"), posts);
    const FeedListModel* model = FreshList(teamPage);
    QVERIFY(model);
    FeedListView* list = teamPage ? Area()->GetTeamPage()->GetList() : Area()->GetNewsList();
    // Keeps one post for each group, the last one met, which is enough to click each group name
    // once.
    QMap<quint64, quint64> postOfGroup;
    for (int row = 0; row < model->rowCount(); ++row) {
        const Feed& feed = model->GetRow(model->index(row))->feed;
        if (feed.IsPost())
            postOfGroup.insert(feed.feedgroup, feed.feed);
    }
    // Posts 6002 and 6004 must not be listed at all, so group 500 is the only key.
    QCOMPARE(postOfGroup.keys(), QList<quint64>{500});
    for (auto it = postOfGroup.cbegin(); it != postOfGroup.cend(); ++it) {
        emit list->sig_FeedGroupClicked(model->IndexOfFeed(it.value()));
        QPointer<GroupFeedWidget> page = Area()->GetGroupPage();
        QVERIFY(page);
        // A page that was refused closes itself. Ending the wait in that case lets the check below
        // name the group, instead of running out of time or using a page that is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!page || page->GetModel()->FirstRowKind() == int(FeedRowKind::GroupHeader), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!page || !page->IsLoading(), kWait);
        QVERIFY2(page, qPrintable(QStringLiteral("group %1 closed its page").arg(it.key())));
        QCOMPARE(ClosedBoxTexts(), QStringList());
    }
    Area()->ShowNewsFeed();
}

void TestFeedArea::pageMarksButtonAndTakesFocus_data()
{
    QTest::addColumn<int>("page"); // 1 news, 2 my posts, 4 group, 5 team
    QTest::addColumn<QString>("button");
    QTest::newRow("news") << 1 << QStringLiteral("newsFeedButton_");
    QTest::newRow("my posts") << 2 << QStringLiteral("myPageButton_");
    QTest::newRow("group") << 4 << QString();
    QTest::newRow("team") << 5 << QString();
}

// The navigation button of the page shown is marked, and the keyboard goes to that page's list.
void TestFeedArea::pageMarksButtonAndTakesFocus()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QVERIFY(LoadNews());
    QWidget* list = nullptr;
    // The numbers of the data rows are the values of the page kind itself, which is why they can
    // be compared with it after the switch.
    switch (page) {
    case 1:
        Area()->ShowNewsFeed();
        list = Area()->GetNewsList();
        break;
    case 2:
        QTRY_COMPARE_WITH_TIMEOUT(SessionStore::GetInstance()->GetMyUserIndex(), quint64(1001), kWait);
        Area()->ShowPersonalFeedPage(0, 1001);
        QVERIFY(Area()->GetPersonalPage());
        list = Area()->GetPersonalPage()->GetList();
        break;
    case 4:
        Area()->ShowGroupFeedPage(10, 500);
        QVERIFY(Area()->GetGroupPage());
        list = Area()->GetGroupPage()->GetList();
        break;
    default:
        Area()->ShowTeamFeedPage(10);
        QVERIFY(Area()->GetTeamPage());
        list = Area()->GetTeamPage()->GetList();
        break;
    }
    QCOMPARE(int(Area()->GetCurrentPageKind()), page);
    QPushButton* marked = Area()->GetCurrentNavButton();
    // Group and team pages have no navigation button, so the null pointer stands for the empty
    // name in their rows.
    QCOMPARE(marked ? marked->objectName() : QString(), button);
    // The pattern picks the two page buttons among the area's others. With nothing marked, the
    // comparison requires both to be unmarked.
    for (QPushButton* nav : Area()->findChildren<QPushButton*>(QRegularExpression("^(newsFeed|myPage)Button_$")))
        QCOMPARE(nav->property("current").toBool(), nav == marked);
    QCOMPARE(Area()->window()->focusWidget(), list);
    // The detail view keeps the mark of the page under it; closing it gives both back.
    Area()->ShowFeedDetail(3003, false);
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetDetailView() && Area()->GetDetailView()->IsLoaded(), kWait);
    Area()->CloseFeedDetail();
    // After the detail view closes, the kind reads PreviousPage and not the number compared above,
    // so the button and the focus show which page came back.
    QTRY_COMPARE_WITH_TIMEOUT(Area()->GetCurrentPageKind(), FeedPageKind::PreviousPage, kWait);
    QCOMPARE(Area()->GetCurrentNavButton(), marked);
    QCOMPARE(Area()->window()->focusWidget(), list);
    // Only the row with the member's own posts opens this page. It is closed so that no later test
    // finds it.
    if (QPointer<PersonalFeedWidget> personal = Area()->GetPersonalPage()) {
        personal->close();
        QTRY_VERIFY_WITH_TIMEOUT(!personal, kWait);
    }
    Area()->ShowNewsFeed();
}

void TestFeedArea::notificationPanelHears_data()
{
    QTest::addColumn<int>("action"); // 0 a group page shows its record, 1 a row's watch, 2 the detail view's watch
    QTest::newRow("group page read") << 0;
    QTest::newRow("watch from a row") << 1;
    QTest::newRow("watch from the detail view") << 2;
}

// The notification panel refreshes when a group's page has loaded and when a watch changed.
void TestFeedArea::notificationPanelHears()
{
    QFETCH(int, action);
    QVERIFY(LoadNews());
    // The panel asks for its notices, or for the counts when its list is not shown.
    const auto panelRequests = [] { return RequestsTo("GET", "/news/") + RequestsTo("GET", "/inform/feeds/"); };
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetNewsModel().FindFeed(3005), kWait);
    // Loading the news may have made the panel ask too; only requests made from here on count.
    Service().service().clearRequests();
    if (action == 0) {
        QVERIFY(OpenGroupPage(501));
    } else if (action == 1) {
        // The row's present state is passed along, and the service is told the opposite one.
        Area()->ToggleWatch(3005, Area()->GetNewsModel().FindFeed(3005)->watch);
        QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("PUT", "/feed/watch/3005/"), 1, kWait);
    } else {
        Area()->ShowFeedDetail(3005, false);
        QTRY_VERIFY_WITH_TIMEOUT(Area()->GetDetailView() && Area()->GetDetailView()->IsLoaded(), kWait);
        // Cleared again because opening the detail view sends requests of its own; what the panel
        // asks after this follows from the click.
        Service().service().clearRequests();
        QTest::mouseClick(Area()->GetDetailView()->findChild<QWidget*>(QStringLiteral("watchButton_")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("PUT", "/feed/watch/3005/"), 1, kWait);
    }
    QTRY_VERIFY_WITH_TIMEOUT(panelRequests() > 0, kWait);
    Area()->ShowNewsFeed();
}

void TestFeedArea::membershipEventsReachTheGroupPage_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("joined: the record is asked again") << 17;
    QTest::newRow("left: the page closes over the news") << 18;
}

void TestFeedArea::membershipEventsReachTheGroupPage()
{
    QFETCH(int, code);
    QPointer<GroupFeedWidget> page = OpenGroupPage(500);
    QVERIFY(page);
    Service().service().clearRequests();
    get_events_Ret::Event_FeedGroup event;
    event.type = code;
    event.team = 10;
    event.feedgroup = 500;
    Area()->OnEventFeedGroupConfigChange(&event);
    // Code 17 ends here with the page still open and its record asked for once more. Code 18 goes
    // on below.
    if (code == 17) {
        QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("GET", "/feedgroup/500"), 1, kWait);
        QVERIFY(page && page->isVisible());
        Area()->ShowNewsFeed();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!page, kWait);
    QCOMPARE(Area()->GetCurrentPageKind(), FeedPageKind::NewsPage);
    QVERIFY(Area()->GetNewsList()->isVisible());
    // The service still counts the member in, as only the event said otherwise; reading the list
    // again brings the group back for the tests that follow.
    Area()->OnReloadFeedGroupList();
    QTRY_VERIFY_WITH_TIMEOUT(Area()->IsFeedGroupListed(500), kWait);
}

// A deleted post goes from the news list and from the team page that shows it.
void TestFeedArea::deleteEventLeavesEveryPage()
{
    QVERIFY(LoadNews());
    Area()->ShowTeamFeedPage(10);
    TeamFeedWidget* page = Area()->GetTeamPage();
    QTRY_VERIFY_WITH_TIMEOUT(page && !page->IsLoading() && page->FindFeed(3010), kWait);
    // The event names group 501, so the area must know that group before the event is delivered.
    QTRY_VERIFY_WITH_TIMEOUT(Area()->FindFeedGroup(501), kWait);
    get_events_Ret::Event_Feed removed = FeedEvent(11, 3010, 501, 1004);
    Area()->OnEventDeleteFeed(&removed);
    // Checked without a wait: the rows have to go while the event is being handled. The service
    // keeps post 3010, so a later load lists it again.
    QVERIFY(!page->FindFeed(3010));
    QVERIFY(!Area()->GetNewsModel().FindFeed(3010));
    Area()->ShowNewsFeed();
}

void TestFeedArea::eventsAskAndRaise_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("alert"); // 0 no entry, 1 on, 2 off
    QTest::addColumn<bool>("push");
    QTest::addColumn<bool>("watch");
    QTest::addColumn<int>("inform");
    QTest::addColumn<bool>("popup");
    // Taken together, the rows say: the member's own posts and replies raise nothing. A post by
    // another member needs alerts on, or a watch if they are off, or the push mark if the group
    // has no entry. A reply needs both alerts on and the inform mark, and push does not replace
    // the first. A tag raises a popup with alerts off and also without an entry.
    QTest::newRow("new post, alerts on") << 6 << false << 1 << false << false << 0 << true;
    QTest::newRow("new post, own") << 6 << true << 1 << true << false << 0 << false;
    QTest::newRow("new post, alerts off") << 6 << false << 2 << false << false << 0 << false;
    QTest::newRow("new post, alerts off, watched") << 6 << false << 2 << false << true << 0 << true;
    QTest::newRow("new post, no entry") << 6 << false << 0 << false << false << 0 << false;
    QTest::newRow("new post, no entry, pushed") << 6 << false << 0 << true << false << 0 << true;
    QTest::newRow("tag in a post, alerts off") << 9 << false << 2 << false << false << 0 << true;
    QTest::newRow("new reply, informed") << 7 << false << 1 << false << false << 1 << true;
    QTest::newRow("new reply, not informed") << 7 << false << 1 << false << false << 0 << false;
    QTest::newRow("new reply, own") << 7 << true << 1 << false << false << 1 << false;
    QTest::newRow("new reply, pushed, alerts off") << 7 << false << 2 << true << false << 1 << false;
    QTest::newRow("tag in a reply, no entry") << 10 << false << 0 << false << false << 0 << true;
}

void TestFeedArea::eventsAskAndRaise()
{
    QFETCH(int, code);
    QFETCH(bool, own);
    QFETCH(int, alert);
    QFETCH(bool, push);
    QFETCH(bool, watch);
    QFETCH(int, inform);
    QFETCH(bool, popup);
    // Each row its own group, so that only the row's switches count.
    static quint64 group = 7000;
    ++group;
    // With alert 0 nothing is stored, and the new group number makes sure that no entry exists
    // from an earlier row. With 2 an entry does exist, with both switches off, which is a
    // different case from having none.
    if (alert != 0) {
        FeedGroupAlert switches;
        switches.feedgroup = group;
        switches.alertfeed = alert == 1;
        switches.alertreply = alert == 1;
        AlertSettingCache::GetInstance()->SetFeedGroupAlert(group, switches);
    }
    get_events_Ret::Event_Feed event = FeedEvent(code, 3001, group, own ? 1001 : 1004);
    event.push = push;
    event.watch = watch;
    event.inform = inform;
    event.reply = 4001;
    Deliver(event);
    // A tag in another post always raises one: once it shows, the row's own request had its time.
    Deliver(FeedEvent(9, 3002, group, 1004));
    QTRY_VERIFY_WITH_TIMEOUT(!PostPopups().isEmpty(), kWait);
    // The tag's popup is there in either case, so 2 means that the row raised one of its own and 1
    // that it did not.
    QTRY_COMPARE_WITH_TIMEOUT(PostPopups().size(), popup ? 2 : 1, kWait);
    const bool reply = code == 7 || code == 10;
    // Only a popup has its summary fetched, so a row without one must have asked nothing. The tag
    // sent afterwards is about post 3002 and does not count here.
    QCOMPARE(RequestsTo("GET", reply ? "/feed/reply/summary/3001/4001" : "/feed/summary/3001/"), popup ? 1 : 0);
}

void TestFeedArea::likeFromRow()
{
    QVERIFY(LoadNews());
    const quint64 post = 3003; // not liked by the member
    QVERIFY(!Area()->GetNewsModel().FindFeed(post)->liked);
    const int likes = Area()->GetNewsModel().FindFeed(post)->likecount;
    // A second click while the like is on its way sends nothing more.
    ServiceFault hold;
    // The first like stays unanswered until released, which keeps it under way while the second
    // click comes. One use is enough, and a second request would pass and be counted.
    hold.hold = true;
    hold.times = 1;
    Service().service().setFault(ServiceRole::Edge, "POST", QStringLiteral("/v\\d+/feed/like/3003"), hold);
    QTest::mouseClick(Area()->GetNewsList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      CentreOf(&FeedCardLayout::like, post));
    QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("POST", "/feed/like/3003"), 1, kWait);
    QTest::mouseClick(Area()->GetNewsList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      CentreOf(&FeedCardLayout::like, post));
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetNewsModel().FindFeed(post)->liked, kWait);
    // The second click came before the release: anything it sent was recorded by now.
    QCOMPARE(RequestsTo("DELETE", "/feed/like/3003"), 0);
    // One more than at the start: the ignored click must neither add a second like nor take the
    // first one back.
    QCOMPARE(Area()->GetNewsModel().FindFeed(post)->likecount, likes + 1);
    QCOMPARE(RequestsTo("POST", "/feed/like/3003"), 1);
    // Liked, the same icon takes the like back.
    QTest::mouseClick(Area()->GetNewsList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      CentreOf(&FeedCardLayout::like, post));
    QTRY_VERIFY_WITH_TIMEOUT(!Area()->GetNewsModel().FindFeed(post)->liked, kWait);
    QCOMPARE(Area()->GetNewsModel().FindFeed(post)->likecount, likes);
    QCOMPARE(RequestsTo("DELETE", "/feed/like/3003"), 1);
}

void TestFeedArea::watchFromRow()
{
    QVERIFY(LoadNews());
    const quint64 post = 3004;
    // The test needs a post that is not watched yet; notificationPanelHears() changes post 3005,
    // so it does not disturb this one.
    QVERIFY(!Area()->GetNewsModel().FindFeed(post)->watch);
    QTest::mouseClick(Area()->GetNewsList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      CentreOf(&FeedCardLayout::watchIcon, post));
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetNewsModel().FindFeed(post)->watch, kWait);
    // The last part of the path is the new state, 1 for watched.
    QCOMPARE(RequestsTo("PUT", "/feed/watch/3004/1"), 1);
}

// Locked, a popup's click shows only the unlock window; the post opens (at its replies) once unlocked.
void TestFeedArea::popupClickedWhileLockedOpensAfterUnlock()
{
    QVERIFY(LoadNews());
    MainWindow* main = MainWindow::GetInstance();
    // A detail view left open would make the checks for post 0, which means none is open, fail.
    Area()->CloseFeedDetail();
    main->OnStartAppLock();
    // The lock must have taken effect and hidden the window before the click, or the click would
    // open the post at once.
    QTRY_VERIFY_WITH_TIMEOUT(main->IsAppLocked() && !main->isVisible(), kWait);
    FeedNotifyInfo info;
    info.type = 7; // a reply
    info.feed = 3003;
    // Calls the slot a popup's click leads to, so no popup has to be raised first.
    Area()->OnFeedNotifyDlgClicked(info);
    QVERIFY(!main->isVisible());
    QCOMPARE(Area()->GetDetailPost(), qulonglong(0));

    main->Unlock();
    QTRY_COMPARE_WITH_TIMEOUT(Area()->GetDetailPost(), qulonglong(3003), kWait);
    QVERIFY(main->isVisible());
    Area()->CloseFeedDetail();
    // A second unlock opens nothing again.
    main->OnStartAppLock();
    QTRY_VERIFY_WITH_TIMEOUT(main->IsAppLocked(), kWait);
    main->Unlock();
    // The post kept for the first unlock must have been used up by it.
    QCOMPARE(Area()->GetDetailPost(), qulonglong(0));
}

void TestFeedArea::settingsButton_data()
{
    QTest::addColumn<int>("status"); // the answer to the settings button's look-up; 0 the service's own
    QTest::addColumn<QString>("box");
    QTest::newRow("opens one window") << 0 << QString();
    QTest::newRow("look-up fails") << 500
                                   << QStringLiteral("The group's settings could not be loaded. Please try again.");
    QTest::newRow("no longer a member") << 403 << QStringLiteral("You do not have permission.");
}

// Two clicks while the group is looked up open one window; a third shows that window again.
void TestFeedArea::settingsButton()
{
    QFETCH(int, status);
    QFETCH(QString, box);
    QPointer<GroupFeedWidget> page = OpenGroupPage(500);
    QVERIFY(page);
    Service().service().clearRequests();
    ServiceFault answer;
    answer.hold = true;
    answer.status = status;
    answer.body = "{}";
    // Only the first look-up is held. A second one sent by the second click would be answered
    // normally, but it would still be counted.
    answer.times = 1;
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feedgroup/500"), answer);
    ClickSettingsButton(page);
    // The first click's request must have reached the service before the second click comes, so
    // that the click falls within the look-up.
    QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("GET", "/feedgroup/500"), 1, kWait);
    ClickSettingsButton(page);
    Service().service().releaseHeld();
    if (status == 0) {
        QTRY_COMPARE_WITH_TIMEOUT(SettingsWindows().size(), 1, kWait);
        FGConfigDlg* dlg = SettingsWindows().first();
        QCOMPARE(page->GetConfigDlg(), dlg);
        // As a child of the page, the window cannot outlive it.
        QCOMPARE(dlg->parentWidget(), page.data());
        // The administrator of the group gets the name and cover page.
        QVERIFY(dlg->PageOf(2));
        ClickSettingsButton(page);
        QCOMPARE(SettingsWindows().size(), 1);
        // Still the one look-up: the third click shows the window that is open and asks nothing.
        QCOMPARE(RequestsTo("GET", "/feedgroup/500"), 1);
        dlg->close();
        QTRY_VERIFY_WITH_TIMEOUT(!page->GetConfigDlg(), kWait);
        // Closing the window without a change does not read the record again either.
        QCOMPARE(RequestsTo("GET", "/feedgroup/500"), 1);
        QVERIFY(ClosedBoxTexts().isEmpty());
        // Moved to another group, the page lets the first group's window go.
        ClickSettingsButton(page);
        QTRY_COMPARE_WITH_TIMEOUT(SettingsWindows().size(), 1, kWait);
        page->SetFeedGroup(10, 501);
        // The page must forget the window at once, while the window itself may need a turn of the
        // event loop to go; hence the wait after it.
        QVERIFY(!page->GetConfigDlg());
        QTRY_VERIFY_WITH_TIMEOUT(SettingsWindows().isEmpty() && !page->IsLoading(), kWait);
        Area()->ShowNewsFeed();
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(ClosedBoxTexts(), QStringList{box}, kWait);
    QVERIFY(SettingsWindows().isEmpty());
    if (status == 403) {
        // The group leaves the list and the page closes over the news feed.
        QTRY_VERIFY_WITH_TIMEOUT(!page, kWait);
        QVERIFY(!Area()->IsFeedGroupListed(500));
        QCOMPARE(Area()->GetCurrentPageKind(), FeedPageKind::NewsPage);
        // The refusal was for one request only, so reading the list again brings the group back
        // for later tests.
        Area()->OnReloadFeedGroupList();
        QTRY_VERIFY_WITH_TIMEOUT(Area()->IsFeedGroupListed(500), kWait);
        return;
    }
    QVERIFY(page && page->isVisible());
    // After a failed look-up the page stays and does not try again by itself.
    QCOMPARE(RequestsTo("GET", "/feedgroup/500"), 1);
    Area()->ShowNewsFeed();
}

void TestFeedArea::personalPageLooksUpMember_data()
{
    QTest::addColumn<quint64>("team");
    QTest::addColumn<quint64>("user");
    QTest::addColumn<int>("status"); // the look-up's answer; 0 the service's own
    QTest::addColumn<int>("lookUps");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("box");
    QTest::newRow("own posts") << quint64(10) << quint64(1001) << 0 << 0 << true << QString();
    QTest::newRow("another member") << quint64(10) << quint64(1003) << 0 << 1 << true << QString();
    QTest::newRow("look-up refused") << quint64(10) << quint64(1003) << 403 << 1 << false
                                     << QStringLiteral("You do not have permission.");
    // Left open and empty, to be tried again.
    QTest::newRow("look-up fails") << quint64(10) << quint64(1003) << 500 << 1 << true << QString();
    QTest::newRow("team not held") << quint64(99) << quint64(1003) << 0 << 0 << false << QString();
}

// Another member is looked up first, so the page names them from the service's record.
void TestFeedArea::personalPageLooksUpMember()
{
    QFETCH(quint64, team);
    QFETCH(quint64, user);
    QFETCH(int, status);
    QFETCH(int, lookUps);
    QFETCH(bool, open);
    QFETCH(QString, box);
    // Without a status, no fault is set and the service answers from its own data. The pattern
    // names the member, so look-ups of others are not touched.
    if (status != 0) {
        ServiceFault answer;
        answer.status = status;
        answer.body = "{}";
        Service().service().setFault(ServiceRole::Auth, "GET", QStringLiteral("/v1/user/%1/team/.*").arg(user), answer);
    }
    // The directory has lost the member's name; the look-up brings it back.
    if (user_info* known = TeamPool::GetInstance()->FindUser(10, 1003))
        known->name.clear();
    // Which member is signed in is known once the member's own record is in.
    QTRY_COMPARE_WITH_TIMEOUT(SessionStore::GetInstance()->GetMyUserIndex(), quint64(1001), kWait);
    Area()->ShowPersonalFeedPage(team, user);
    // A page that is refused at once, as for team 99, may already be missing here. The null
    // pointer then meets the wait for a closed page, so that row passes without a special case.
    QPointer<PersonalFeedWidget> page = Area()->GetPersonalPage();
    const QByteArray lookUp = QStringLiteral("/user/%1/team/").arg(user).toLatin1();
    if (open) {
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoading(), kWait);
        const FeedListModel& model = *page->GetModel();
        // An open page is empty exactly when its look-up failed: status 500 must leave no rows,
        // and status 0 must leave some.
        QCOMPARE(model.rowCount() == 0, status != 0);
        QVERIFY(status != 0 || model.FirstRowKind() == int(FeedRowKind::MemberHeader));
        for (int row = 0; row < model.rowCount(); ++row) {
            const Feed& feed = model.GetRow(model.index(row))->feed;
            QVERIFY(!feed.IsPost() || feed.user == user);
        }
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!page, kWait);
    }
    // The member's own page needs no look-up, and a team that is not held is refused before one is
    // sent.
    QCOMPARE(RequestsTo("GET", lookUp), lookUps);
    QCOMPARE(ClosedBoxTexts(), box.isEmpty() ? QStringList() : QStringList{box});
    // Only the row with a successful look-up can restore the name that was cleared above.
    if (lookUps == 1 && status == 0)
        QCOMPARE(TeamPool::GetInstance()->GetUserName(10, 1003), QStringLiteral("Arun Rao"));
    if (page)
        page->close();
    // The page has to be gone before the next row starts, or that row could be given this one with
    // its old posts.
    QTRY_VERIFY_WITH_TIMEOUT(!Area()->GetPersonalPage(), kWait);
    Area()->ShowNewsFeed();
}

// A group given a new cover: the list asks for it once however often it settles, and paints it.
void TestFeedArea::coversFetchedOncePerGroup()
{
    QJsonArray groups;
    {
        QMutexLocker lock(&Service().service().stateMutex());
        groups = Service().service().state().value(QStringLiteral("feedgroups")).toArray();
    }
    const QJsonArray saved = groups;
    // The current time makes the path new, so the cover cannot already be in the picture cache.
    const QString path = QStringLiteral("/cover/501-%1").arg(QDateTime::currentMSecsSinceEpoch());
    for (int i = 0; i < groups.size(); ++i) {
        QJsonObject group = groups.at(i).toObject();
        if (group.value(QStringLiteral("id")).toInt() != 501)
            continue;
        QJsonObject thumbnail = group.value(QStringLiteral("thumbnail")).toObject();
        // Points the cover at the loopback service, where its request is held and counted.
        thumbnail.insert(
            QStringLiteral("host"),
            QStringLiteral("%1:%2").arg(LoopbackService::host(ServiceRole::File)).arg(Service().service().port()));
        thumbnail.insert(QStringLiteral("path"), path);
        group.insert(QStringLiteral("thumbnail"), thumbnail);
        groups.replace(i, group);
    }
    Service().setState(QStringLiteral("feedgroups"), groups);
    ServiceFault hold;
    hold.hold = true;
    hold.times = 1;
    // The path is asked for with a size in front, such as /r40x40, so the pattern allows any
    // numbers there.
    Service().service().setFault(ServiceRole::File, "GET", QStringLiteral("/r\\d+x\\d+") + path, hold);

    FeedGroupListWidget* list = Area()->GetFeedGroupList();
    // Updates are off while the list is being filled. Waiting here keeps an earlier fill from
    // being mistaken for the reload asked for next.
    QTRY_VERIFY_WITH_TIMEOUT(list->updatesEnabled(), kWait);
    Area()->OnReloadFeedGroupList();
    int row = -1;
    // A key that ends with the new path shows that the row comes from the changed record; row is
    // set by the same call.
    QTRY_VERIFY_WITH_TIMEOUT(list->updatesEnabled() && CoverKeyOf(501, &row).endsWith(path), kWait);
    const QString key = CoverKeyOf(501);
    QVERIFY(!PixPool::GetInstance()->IsCached(key));
    // The reload's settling asks for it; two more stops while it is on its way ask nothing more.
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetFeedGroupCovers().IsAsked(key), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(RequestsTo("GET", path.toLatin1()), 1, kWait); // held at the service now
    const QModelIndex first = list->model()->index(0, 0);
    // One stop names no last row and the other spans the whole list; neither may ask for a cover
    // already on its way.
    emit list->sig_scrollStop(first, QModelIndex());
    emit list->sig_scrollStop(first, list->model()->index(list->count() - 1, 0));
    const QRect cover = list->Delegate()->CoverRect(list->visualItemRect(list->item(row)));
    // Grabbed while the cover is still held, so this is the pixel painted without it. The
    // comparison below needs only a change at the centre, not a certain colour.
    const QRgb before = list->viewport()->grab().toImage().pixel(cover.center());
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(PixPool::GetInstance()->IsCached(key), kWait);
    // Now the picture is in the cache: this stop must paint it from there, and the count below
    // must stay at one.
    emit list->sig_scrollStop(first, QModelIndex());
    QTRY_VERIFY_WITH_TIMEOUT(list->viewport()->grab().toImage().pixel(cover.center()) != before, kWait);
    QCOMPARE(RequestsTo("GET", path.toLatin1()), 1);
    // Feed groups are not among the data that cleanup() restores.
    Service().setState(QStringLiteral("feedgroups"), saved);
}

// The list's groups bring their notification switches, which decide the popups of their posts.
void TestFeedArea::listKeepsGroupSwitches()
{
    FeedGroupListWidget* list = Area()->GetFeedGroupList();
    QTRY_VERIFY_WITH_TIMEOUT(list->updatesEnabled(), kWait);
    AlertSettingCache* cache = AlertSettingCache::GetInstance();
    // Default entries are stored first, so that the values checked below can come only from the
    // list's reply and not from an earlier one.
    for (quint64 group : {500, 501}) {
        FeedGroupAlert stale;
        stale.feedgroup = group;
        cache->SetFeedGroupAlert(group, stale);
    }
    Area()->OnReloadFeedGroupList();
    QTRY_COMPARE_WITH_TIMEOUT(cache->FindFeedGroupAlert(501)->alerttype, 2, kWait);
    // Read without a wait of its own, as the same reply brings both groups. The two switches
    // differ for group 500, so mixing them up would be noticed.
    const std::optional<FeedGroupAlert> own = cache->FindFeedGroupAlert(500);
    QCOMPARE(own->alerttype, 1);
    QVERIFY(own->alertfeed);
    QVERIFY(!own->alertreply);
}

// A rename through the group's settings: the page, its header and the feed-group list show the new
// name without another sign-in.
void TestFeedArea::renameReachesThePageAndTheList()
{
    QJsonValue savedGroups;
    {
        QMutexLocker lock(&Service().service().stateMutex());
        savedGroups = Service().service().state().value(QStringLiteral("feedgroups"));
    }
    QPointer<GroupFeedWidget> page = OpenGroupPage(500);
    QVERIFY(page);
    // Waits for the old name first; otherwise the later change could not be told from a list that
    // was still loading.
    QTRY_COMPARE_WITH_TIMEOUT(ListedName(500), QStringLiteral("Announcements"), kWait);
    ClickSettingsButton(page);
    QTRY_COMPARE_WITH_TIMEOUT(SettingsWindows().size(), 1, kWait);
    FGConfigDlg* dlg = SettingsWindows().first();
    // Goes through the tab, the field and the button as a member would, so the request that saves
    // the name is sent by the window itself.
    QTest::mouseClick(dlg->TabButton(2), Qt::LeftButton);
    QWidget* namePage = dlg->PageOf(2);
    namePage->findChild<QLineEdit*>(QStringLiteral("nameEdit_"))->setText(QStringLiteral("Announcements Q3"));
    QTest::mouseClick(namePage->findChild<QAbstractButton*>(QStringLiteral("applyButton_")), Qt::LeftButton);
    // The window closes once the name is saved; the page and the list follow through replies of
    // their own, each with its own wait.
    QTRY_VERIFY_WITH_TIMEOUT(SettingsWindows().isEmpty(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetModel()->GetGroupInfo().info.groupname, QStringLiteral("Announcements Q3"),
                              kWait);
    QTRY_COMPARE_WITH_TIMEOUT(ListedName(500), QStringLiteral("Announcements Q3"), kWait);

    // Restoring the data is not enough: the list is read again and the old name waited for, so the
    // next test starts with it shown.
    Service().setState(QStringLiteral("feedgroups"), savedGroups);
    Area()->OnReloadFeedGroupList();
    QTRY_COMPARE_WITH_TIMEOUT(ListedName(500), QStringLiteral("Announcements"), kWait);
    Area()->ShowNewsFeed();
}

// Moved to another group, the page lets the first group's members window go: an invitation from it
// would add people to the group no longer shown.
void TestFeedArea::membersWindowFollowsTheGroup()
{
    QPointer<GroupFeedWidget> page = OpenGroupPage(500);
    QVERIFY(page);
    page->OnMemberButtonClicked();
    QTRY_COMPARE_WITH_TIMEOUT(MembersWindows().size(), 1, kWait);
    QCOMPARE(MembersWindows().first()->Group().info.feedgroup, quint64(500));
    // The same page object must come back, moved to group 501. A new page would leave the first
    // one and its window out of this check.
    QVERIFY(OpenGroupPage(501) == page);
    QTRY_VERIFY_WITH_TIMEOUT(MembersWindows().isEmpty(), kWait);
    page->OnMemberButtonClicked();
    QTRY_COMPARE_WITH_TIMEOUT(MembersWindows().size(), 1, kWait);
    // The second window must be filled for the group now shown, not for the one the page was
    // opened with.
    QCOMPARE(MembersWindows().first()->Group().info.feedgroup, quint64(501));
    MembersWindows().first()->close();
    Area()->ShowNewsFeed();
}

void TestFeedArea::groupPageSignedOutUnderItsBox_data()
{
    QTest::addColumn<int>("status"); // of the group's settings
    QTest::addColumn<QString>("text");
    QTest::newRow("settings not loaded") << 500 << "The group's settings could not be loaded. Please try again.";
    QTest::newRow("access refused") << 403 << "You do not have permission.";
}

// The member signs out while the box a group page raised inside an answer is still open: the box
// goes, the page with it once the box has returned, never under it.
void TestFeedArea::groupPageSignedOutUnderItsBox()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QPointer<GroupFeedWidget> page = OpenGroupPage(500);
    QVERIFY(page);
    // Set only now, because opening the page reads the same record and must succeed.
    ServiceFault fault;
    fault.status = status;
    fault.body = R"({"error":"failed"})";
    Service().service().setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/feedgroup/500$"), fault);
    // Must stay in scope until the box has been dealt with: the run closes boxes by itself, and
    // this test needs one to stay open while the member signs out.
    const BoxesLeftToTest leftToTest(TestProgram());
    QPointer<MsgBox> shown;
    QString said;
    bool signedOut = false;
    // Registered before the click that raises the box. The function runs while the box is open and
    // writes to locals of this test, which therefore waits for the outcome before it ends.
    WhenBoxShows([&](MsgBox* box) {
        shown = box;
        // The text is read before the sign-out, since the box does not survive it.
        said = MsgBoxText(box);
        signedOut = SignOutProgram();
    });
    page->OnConfigButtonClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!page, kWait);
    QVERIFY(signedOut);
    QVERIFY(!shown);
    QCOMPARE(said, text);
    // No modal window may be left behind, or it would block input to the next session.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The fault has no limit on its uses and would also meet the new session, so it goes before
    // the sign-in. The session itself is needed by the tests that follow.
    Service().service().clearFaults();
    QVERIFY(SignInDemoMember(Service(), 0));
    QTRY_VERIFY_WITH_TIMEOUT(Area() && Area()->isVisible(), kWait);
}

void TestFeedArea::groupLeftElsewhereUnderAPicker_data()
{
    QTest::addColumn<bool>("cover"); // the settings' cover picker, else the members window's invite picker
    QTest::newRow("cover picker of the settings") << true;
    QTest::newRow("invite picker of the members window") << false;
}

// The service says the member left the group while a picker of one of the group page's windows is
// open: the picker closes, then the page and its windows, and nothing is touched after they went.
void TestFeedArea::groupLeftElsewhereUnderAPicker()
{
    QFETCH(bool, cover);
    QPointer<GroupFeedWidget> page = OpenGroupPage(500);
    QVERIFY(page);
    QPointer<QWidget> window;
    QPointer<QWidget> shown;
    // Runs while the picker is open, so the event is handled inside the picker's own event loop,
    // with the code that opened it still waiting further up the stack.
    const auto leave = [&shown](QWidget* picker) {
        shown = picker;
        get_events_Ret::Event_FeedGroup left;
        left.type = 18;
        left.team = 10;
        left.feedgroup = 500;
        Area()->OnEventFeedGroupConfigChange(&left);
    };
    if (cover) {
        ClickSettingsButton(page);
        QTRY_COMPARE_WITH_TIMEOUT(SettingsWindows().size(), 1, kWait);
        FGConfigDlg* settings = SettingsWindows().first();
        window = settings;
        QTest::mouseClick(settings->TabButton(2), Qt::LeftButton);
        auto* area = settings->PageOf(2)->findChild<GroupCoverArea*>();
        QVERIFY(area);
        // The cover area is not a widget itself; it works within its parent, so the click goes to
        // the parent at the place the area gives.
        auto* host = qobject_cast<QWidget*>(area->parent());
        QTRY_VERIFY_WITH_TIMEOUT(host->isVisible(), kWait);
        // Set before the click, because the click may not return until the picker has closed.
        WhenModalShows<QFileDialog>(leave);
        QTest::mouseClick(host, Qt::LeftButton, {}, area->ChangeRect().center());
    } else {
        page->OnMemberButtonClicked();
        QTRY_COMPARE_WITH_TIMEOUT(MembersWindows().size(), 1, kWait);
        FeedGroupUserDlg* members = MembersWindows().first();
        window = members;
        // The same order as for the cover: the handler first, then the click that opens the
        // picker.
        WhenModalShows<JoinOtherDlg>(leave);
        QTest::mouseClick(members->InviteButton(), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!page, kWait);
    // The settings or members window must have gone with the page, and the picker before them.
    QVERIFY(!window);
    QVERIFY(!shown);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(Area()->GetCurrentPageKind(), FeedPageKind::NewsPage);
    // Only the event said that the member left; the service still lists the group, so reading the
    // list again restores it.
    Area()->OnReloadFeedGroupList();
    QTRY_VERIFY_WITH_TIMEOUT(Area()->IsFeedGroupListed(500), kWait);
}

// "TeamPage" of the directory's menu on a team's row.
void TestFeedArea::directoryTeamEntryOpensTheTeamPage()
{
    DepartmentDlg* directory = MainWindow::GetInstance()->GetChangeView()->GetDepartmentDlg();
    QVERIFY(directory);
    DepartmentTree* tree = directory->Tree();
    QTreeWidgetItem* teamRow = nullptr;
    // The search is repeated at each try, since the tree's rows may still be on their way. Rows
    // without a record are passed over.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const TreeItemData* data = DepartmentTreeItem::DataOf(tree->topLevelItem(i));
                if (data && data->type == TreeItemData::TeamRow && data->team == 10)
                    teamRow = tree->topLevelItem(i);
            }
            return teamRow != nullptr;
        }(),
        kWait);
    // The menu action works on the selection, so team 10 has to be the only row selected.
    tree->clearSelection();
    teamRow->setSelected(true);
    directory->OnTeamPageAction();
    QTRY_COMPARE_WITH_TIMEOUT(Area()->GetCurrentPageKind(), FeedPageKind::TeamPage, kWait);
    QCOMPARE(Area()->GetTeamPage()->GetTeam(), qulonglong(10));
    Area()->ShowNewsFeed();
}

// main.cpp declares this function and creates the tests through it; the caller owns the object.
QObject* NewFeedAreaTest()
{
    return new TestFeedArea;
}

void TestFeedArea::searchWindowReopensOnTheTeamChosenLast()
{
    HeadWidget* head = HeadWidget::GetInstance();
    // Opens the search window and gives the team of the entry that is current. 0 means that there
    // is no window or that the entry stands for no team.
    const auto openedTeam = [head] {
        head->OnSearchWidgetAction();
        SearchWidget* window = head->GetSearchWidget();
        return window ? TeamComboBox::ItemRecord(window->GetMsgPane()->GetTeamCombo()->currentData()).team : 0;
    };
    // Waits until the window is really gone, so the next opening builds a new one instead of
    // showing the old one with its choice still in place.
    const auto close = [head] {
        head->CloseSearchWidget();
        return QTest::qWaitFor([head] { return !head->GetSearchWidget(); }, kWait);
    };
    const quint64 first = openedTeam();
    QVERIFY(first != 0);
    TeamComboBox* combo = head->GetSearchWidget()->GetMsgPane()->GetTeamCombo();
    // The member picks another team, as a click in the list does.
    int other = 0;
    // Passes over entries without a team and the team already chosen. The data must hold a second
    // team, which the check after the loop makes sure of.
    for (; other < combo->count(); ++other) {
        const quint64 team = TeamComboBox::ItemRecord(combo->itemData(other)).team;
        if (team != 0 && team != first)
            break;
    }
    QVERIFY(other < combo->count());
    const quint64 chosen = TeamComboBox::ItemRecord(combo->itemData(other)).team;
    combo->setCurrentIndex(other);
    // Setting the index in code does not emit activated(), which Qt sends only for a choice by the
    // user, so the test sends it itself.
    emit combo->activated(other);
    QVERIFY(close());
    // The choice must have been kept outside the window, as the one it was made in is gone.
    QCOMPARE(openedTeam(), chosen);
    QVERIFY(close());
}

#include "tst_feedarea.moc"
