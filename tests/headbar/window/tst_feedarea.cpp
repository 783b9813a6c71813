/*
 * Runs the feed area behind the head bar against a loopback service and checks its rows, its pages
 * and the requests it sends. The first setup adds groups, memberships and a post to the service's
 * state, and the later tests expect them to stay. One session and its feed area are handed on from
 * test to test; tests that need a fresh area stop the head bar and start it again. A typical test
 * acts through the head bar, waits until the list takes updates again or the news has stopped
 * loading, and then compares rows as plain text. Tests that change shared state, such as a star, a
 * group name or the stored folds, put it back at their end.
 */
#include "HeadBarWindowTests.h"

#include "ApiTestSupport.h"

#include "SavePicture.h"
#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/groups/FeedGroupListWidget.h"
#include "feed/list/MainFeedWidget.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSplitter>
#include <QtTest>

namespace {

HeadWidget* Head()
{
    return HeadWidget::GetInstance();
}

// Null while the head bar is stopped, and a different object after a restart, so a test that
// restarts the bar has to fetch it again.
MainFeedWidget* Area()
{
    return Head()->GetFeedWidget();
}

// Each row as kind and text: H favourites header, F favourite, T team, G group, N no group.
QStringList Rows(const FeedGroupListWidget* list)
{
    // Indexed by the number of the item's kind, so the order must follow that enumeration: kind 0
    // gives G and kind 3 gives F, which turns a favourite named Yard into "F:Yard". A sixth kind
    // would need a letter here, or the lookup would read past the array.
    static const char kinds[] = {'G', 'N', 'T', 'F', 'H'};
    QStringList rows;
    list->ForEachItem([&rows](FeedGroupListItem& it) {
        QString row = QString(QLatin1Char(kinds[int(it.Kind())])) + QLatin1Char(':') + it.text();
        // Folded rows stay in the list and are merely hidden. Marking them lets a comparison tell
        // a folded row from a missing one.
        if (it.isHidden())
            row += " (folded)";
        rows.append(row);
    });
    return rows;
}

// Keeps the order of the groups, so comparing the result checks the sorting as well as the
// contents.
QStringList Names(const QVector<feedgroups_info>& groups)
{
    QStringList names;
    for (const feedgroups_info& group : groups)
        names.append(group.groupname);
    return names;
}

// Gives the post number of each model row in order, rows that are not posts included. The loading
// footer shows up as 0, so ten posts with a footer give eleven entries.
QVector<quint64> NewsPosts(const MainFeedWidget* area)
{
    QVector<quint64> posts;
    const FeedListModel& model = area->GetNewsModel();
    for (int row = 0; row < model.rowCount(); ++row)
        posts.append(model.GetRow(model.index(row))->feed.feed);
    return posts;
}

// Replaces the pool's contents, so teams set by an earlier test do not stay behind. A number
// without a name in the map gets an empty name.
void SetTeams(const QVector<quint64>& teams)
{
    static const QMap<quint64, QString> names = {
        {10, "Norvane Demo"}, {11, "Harbour Logistics"}, {12, "Studio Kestrel"}};
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    for (quint64 index : teams) {
        team_info team;
        team.index = index;
        team.name = names.value(index);
        pool->SetTeamInfo(team);
    }
}

// The list after a complete load, with the teams by name and not by number: 11, 10, 12. A starred
// group has two rows, one among the favourites and one under its team. Team 12 has no groups and
// gets the no-group row in their place.
const QStringList kLoadedRows = {"H:Favorites",      "F:Announcements",  "F:Yard",          "T:Harbour Logistics",
                                 "G:Yard",           "G:dispatch",       "T:Norvane Demo",  "G:Announcements",
                                 "G:Desktop client", "T:Studio Kestrel", "N:No feed group."};

} // namespace

// The feed area behind the head bar, against the loopback service signed in as the demo member.
class TestFeedArea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void feedGroupListLoads();
    void firstFillAppliesStoredFolds();
    void reloadWhileOutstandingIsRefused();
    void starToggleSendsOnlyStar_data();
    void starToggleSendsOnlyStar();
    void reloadOpensCreatedGroup_data();
    void reloadOpensCreatedGroup();
    void refreshAndQuitGroup();
    void failedLoadKeepsRows_data();
    void failedLoadKeepsRows();
    void newsRows();
    void emptyNewsOneShot_data();
    void emptyNewsOneShot();
    void detailHistory();
    void notifyClickOpensPost_data();
    void notifyClickOpensPost();
    void passThroughsWithoutFeedArea();
    void panesAndPicture();

private:
    bool startArea();
    bool loadGroups(MainFeedWidget* area);
    bool loadNews(MainFeedWidget* area);
    int requestCount(const QByteArray& method, const QString& path) const;
    void renameServiceGroup(int id, const QString& name);
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const;

    // Shared by the tests of this class: it holds the service's state, the faults set on it and
    // the requests it has recorded.
    ServiceFixture fixture_;
};

void TestFeedArea::initTestCase()
{
    // An edition configuration that is already there is kept, so the class can also run after
    // other code in the process has made one.
    if (!GetEditionConfig())
        QVERIFY(CreateEditionConfig());
    CreateGlobalConfig();
    MainWindow::GetInstance();
    QVERIFY(fixture_.start());
    // Held to the end of the function, because the service is already running. Whoever takes the
    // same lock sees the additions below complete or not at all.
    QMutexLocker lock(&fixture_.service.stateMutex());
    QJsonObject& state = fixture_.service.state();
    // A second team with two groups, one of them starred, and a post; a third team without groups.
    QJsonArray groups = state.value("feedgroups").toArray();
    groups.append(QJsonObject{{"id", 502}, {"team", 11}, {"name", "dispatch"}});
    groups.append(QJsonObject{{"id", 503}, {"team", 11}, {"name", "Yard"}});
    // toArray() returned a copy, so the additions count only once the array is put back into the
    // state.
    state.insert("feedgroups", groups);
    QJsonArray members = state.value("feedgroup_members").toArray();
    members.append(QJsonObject{{"feedgroup", 502}, {"user", 1001}, {"membertype", 1}});
    // Membership and star are kept per user: user 1001 is in both new groups, and the star on 503
    // alone is what yields the second favourite, Yard.
    members.append(QJsonObject{{"feedgroup", 503}, {"user", 1001}, {"membertype", 1}, {"star", 1}});
    state.insert("feedgroup_members", members);
    QJsonArray posts = state.value("posts").toArray();
    posts.append(QJsonObject{
        {"id", 3011}, {"team", 11}, {"group", 502}, {"user", 1001}, {"time", 1766268000}, {"text", "Gate 4 is open."}});
    state.insert("posts", posts);
    // Short event polls, so that a session's stop does not wait for one.
    QJsonObject config = state.value("config").toObject();
    QJsonObject event = config.value("event").toObject();
    event.insert("hold_ms", 50);
    // These are nested copies too, so they go back from the inside out: event into config, then
    // config into the state.
    config.insert("event", event);
    state.insert("config", config);
}

// Runs before each test and each data row. The teams are set again because emptyNewsOneShot leaves
// one or two of them. A feed area is started only where there is none, as after
// passThroughsWithoutFeedArea; otherwise the last one is used as it was left.
void TestFeedArea::init()
{
    fixture_.reset();
    SetTeams({10, 11, 12});
    if (!Area())
        QVERIFY(startArea());
}

// A feed area as a session has it: shown, with its first news page in.
bool TestFeedArea::startArea()
{
    // A failed start, or a start without a feed area, is reported at once instead of running into
    // the wait below.
    if (!Head()->Start() || !Area())
        return false;
    // A widget counts as visible only when its parents are shown too, so the main window has to
    // come up before the wait can succeed.
    MainWindow::GetInstance()->OnShowMainAction();
    MainFeedWidget* area = Area();
    return QTest::qWaitFor([area] { return area->isVisible() && !area->IsNewsLoading(); }, kWaitMs);
}

// The session ends before the pool is emptied, so no feed area is left looking at teams that have
// gone.
void TestFeedArea::cleanupTestCase()
{
    Head()->Stop();
    TeamPool::GetInstance()->Clear();
}

// Returns true once the list accepts updates again, which is also the case after a failed load;
// failedLoadKeepsRows depends on that. The wait counts on the reload having switched updates off
// before it returns. False means that the time ran out.
bool TestFeedArea::loadGroups(MainFeedWidget* area)
{
    area->OnReloadFeedGroupList();
    return QTest::qWaitFor([area] { return area->GetFeedGroupList()->updatesEnabled(); }, kWaitMs);
}

// Like loadGroups, true says that loading has ended and not that it succeeded: newsRows gets true
// here for a page answered with status 500.
bool TestFeedArea::loadNews(MainFeedWidget* area)
{
    area->ReloadNewsFeed();
    return QTest::qWaitFor([area] { return !area->IsNewsLoading(); }, kWaitMs);
}

// Returns the recorded edge requests with this method whose path matches the regular expression,
// in the order of the service's record. Requests to other roles are left out.
QList<RecordedRequest> TestFeedArea::requestsTo(const QByteArray& method, const QString& path) const
{
    // Anchored at both ends, so "/v\d+/feedgroups" does not also count the requests for
    // "/v\d+/feedgroups/star".
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(path));
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : fixture_.service.requests()) {
        if (request.role == ServiceRole::Edge && request.method == method &&
            pattern.match(QString::fromUtf8(request.path)).hasMatch())
            found.append(request);
    }
    return found;
}

// Changes the name on the service alone; the feed area keeps showing the old one until it asks
// again. An id that is not there changes nothing.
void TestFeedArea::renameServiceGroup(int id, const QString& name)
{
    QMutexLocker lock(&fixture_.service.stateMutex());
    QJsonObject& state = fixture_.service.state();
    QJsonArray groups = state.value("feedgroups").toArray();
    for (int i = 0; i < groups.size(); ++i) {
        QJsonObject group = groups.at(i).toObject();
        if (group.value("id").toInt() == id)
            group.insert("name", name);
        // at() and toObject() gave a copy, so the changed group has to replace the old entry.
        groups.replace(i, group);
    }
    state.insert("feedgroups", groups);
}

int TestFeedArea::requestCount(const QByteArray& method, const QString& path) const
{
    return requestsTo(method, path).size();
}

// Checks the loaded list through the lookups of the head bar, then takes it apart with the remove
// calls. It leaves the area with hardly any rows, so a test that follows has to load the groups
// again before it compares them.
void TestFeedArea::feedGroupListLoads()
{
    HeadWidget* head = Head();
    head->ReloadFeedGroupList();
    QTRY_COMPARE_WITH_TIMEOUT(Rows(Area()->GetFeedGroupList()), kLoadedRows, kWaitMs);

    feedgroups_info info;
    QVERIFY(head->GetFeedGroupInfo(503, info));
    QCOMPARE(info.groupname, QStringLiteral("Yard"));
    QCOMPARE(info.team, quint64(11));
    QVERIFY(info.star);
    // Zero is as absent as an unknown number, although the list has a row for "no group".
    for (qulonglong absent : {0ULL, 999ULL})
        QVERIFY(!head->GetFeedGroupInfo(absent, info));
    QVERIFY(head->FindFeedGroup(501));
    QCOMPARE(head->FindFeedGroup(501)->groupname, QStringLiteral("Desktop client"));
    QVERIFY(!head->FindFeedGroup(0));
    QVERIFY(!head->FindFeedGroup(999));

    QVector<feedgroups_info> favorites;
    QVERIFY(Area()->GetFavoriteFeedGroups(favorites));
    QCOMPARE(Names(favorites), (QStringList{"Announcements", "Yard"}));

    // The ordinary rows with the team and no-group rows, and the open team or group page.
    const QStringList ordinary = {"Harbour Logistics", "Yard",           "dispatch",       "Norvane Demo",
                                  "Announcements",     "Desktop client", "Studio Kestrel", ""};
    QVector<feedgroups_info> groups;
    // Numbers that no page here uses. With the news page open the call fills the groups but leaves
    // these two alone, so 77 and 88 must come back.
    qulonglong team = 77;
    qulonglong group = 88;
    head->GetCurrentFeedGroup(groups, team, group);
    QCOMPARE(Names(groups), ordinary);
    QCOMPARE(team, 77ULL);
    QCOMPARE(group, 88ULL);
    head->ShowGroupFeedPage(11, 502);
    head->GetCurrentFeedGroup(groups, team, group);
    QCOMPARE(team, 11ULL);
    QCOMPARE(group, 502ULL);
    head->ShowTeamFeedPage(12);
    head->GetCurrentFeedGroup(groups, team, group);
    QCOMPARE(team, 12ULL);
    // A team page sets the group to 0 itself; the 502 from the call before must not survive.
    QCOMPARE(group, 0ULL);
    head->ShowPersonalFeedPage(10, 1002);
    // A member's page counts as neither a team nor a group page, so both fives stay and add up to
    // 10.
    team = group = 5;
    head->GetCurrentFeedGroup(groups, team, group);
    QCOMPARE(team + group, 10ULL);
    head->ShowNewsFeed();

    // Takes the team row, its two groups and also the favourite row of Yard, which belongs to team
    // 11.
    head->RemoveTeamFeedGroups(11);
    QCOMPARE(Rows(Area()->GetFeedGroupList()),
             (QStringList{"H:Favorites", "F:Announcements", "T:Norvane Demo", "G:Announcements", "G:Desktop client",
                          "T:Studio Kestrel", "N:No feed group."}));
    // Group 500 was the last favourite left. Both of its rows go, and asking for the favourites
    // now returns false.
    head->RemoveFeedGroup(500);
    favorites.clear();
    QVERIFY(!Area()->GetFavoriteFeedGroups(favorites));
    // With its last group gone, team 10 gets a no-group row like team 12. The favourites header
    // stays even with nothing under it.
    head->RemoveFeedGroup(501);
    QCOMPARE(Rows(Area()->GetFeedGroupList()), (QStringList{"H:Favorites", "T:Norvane Demo", "N:No feed group.",
                                                            "T:Studio Kestrel", "N:No feed group."}));
}

// Stored folds take effect at the first fill of a feed area and not at later ones. The second load
// below still finds the same folds stored, yet shows the rows unfolded.
void TestFeedArea::firstFillAppliesStoredFolds()
{
    Head()->Stop();
    QVERIFY(startArea());
    // Going by the rows expected below, 0 folds the favourites and 11 folds the groups of team 11.
    // The header rows themselves stay visible.
    GetUserConfig()->SetGroupListCollapse({0, 11});
    QVERIFY(loadGroups(Area()));
    const QStringList rows = Rows(Area()->GetFeedGroupList());
    // Skips the favourites header and takes the next five rows: two favourites, the team and its
    // two groups.
    QCOMPARE(rows.mid(1, 5), (QStringList{"F:Announcements (folded)", "F:Yard (folded)", "T:Harbour Logistics",
                                          "G:Yard (folded)", "G:dispatch (folded)"}));
    QCOMPARE(rows.last(), QStringLiteral("N:No feed group."));
    QVERIFY(loadGroups(Area()));
    QCOMPARE(Rows(Area()->GetFeedGroupList()), kLoadedRows);
    // The user configuration outlives the feed area, so folds left here would come back at the
    // first fill of the next fresh one.
    GetUserConfig()->SetGroupListCollapse({});
}

// While one load is waiting for its answer, a second reload of the groups or of the favourites
// must send nothing. Holding back the answer for the favourites keeps the first load open for as
// long as the test needs.
void TestFeedArea::reloadWhileOutstandingIsRefused()
{
    ServiceFault hold;
    hold.hold = true;
    fixture_.service.setFault(ServiceRole::Edge, "GET", "/v\\d+/feedgroups/star", hold);
    Head()->ReloadFeedGroupList();
    // Waits until the service has the request, so that the calls below surely fall into the open
    // load.
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("GET", "/v\\d+/feedgroups/star"), 1, kWaitMs);
    Head()->ReloadFeedGroupList();
    Head()->OnReloadFavoriteList();
    // The fault goes before the held answer is released; a request arriving in between would
    // otherwise be held as well.
    fixture_.service.clearFaults();
    fixture_.service.releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetFeedGroupList()->updatesEnabled(), kWaitMs);
    // One request for each path: the first reload made both, and the two calls in between added
    // none.
    QCOMPARE(requestCount("GET", "/v\\d+/feedgroups"), 1);
    QCOMPARE(requestCount("GET", "/v\\d+/feedgroups/star"), 1);
    QCOMPARE(Rows(Area()->GetFeedGroupList()), kLoadedRows);
}

// The star column is the value expected in the request, and favorites the names expected
// afterwards. From Announcements (500) and Yard (503), starring 501 gives three names in
// alphabetical order, and unstarring 500 leaves Yard alone.
void TestFeedArea::starToggleSendsOnlyStar_data()
{
    QTest::addColumn<qulonglong>("group");
    QTest::addColumn<int>("star");
    QTest::addColumn<QStringList>("favorites");
    QTest::newRow("star") << 501ULL << 1 << QStringList{"Announcements", "Desktop client", "Yard"};
    QTest::newRow("unstar") << 500ULL << 0 << QStringList{"Yard"};
}

void TestFeedArea::starToggleSendsOnlyStar()
{
    QFETCH(qulonglong, group);
    QFETCH(int, star);
    QFETCH(QStringList, favorites);
    MainFeedWidget* area = Area();
    QVERIFY(loadGroups(area));
    // Ignores the returned flag on purpose: with no favourites the call returns false and the
    // names are simply an empty list.
    const auto favoriteNames = [area] {
        QVector<feedgroups_info> found;
        area->GetFavoriteFeedGroups(found);
        return Names(found);
    };
    Head()->ToggleFeedGroupFavorite(group);
    QTRY_COMPARE_WITH_TIMEOUT(favoriteNames(), favorites, kWaitMs);
    const QList<RecordedRequest> puts = requestsTo("PUT", QStringLiteral("/v\\d+/feedgroup/%1").arg(group));
    QCOMPARE(puts.size(), 1);
    // Compares the whole body, so sending the group's name or any other field along with the star
    // would fail here.
    QCOMPARE(QJsonDocument::fromJson(puts.first().body).object(), (QJsonObject{{"star", star}}));
    feedgroups_info info;
    QVERIFY(area->GetFeedGroupInfo(group, info));
    QCOMPARE(info.star, star == 1);

    // Back as it was for the other rows.
    Head()->ToggleFeedGroupFavorite(group);
    QTRY_COMPARE_WITH_TIMEOUT(favoriteNames(), (QStringList{"Announcements", "Yard"}), kWaitMs);
    Head()->ToggleFeedGroupFavorite(999); // not listed: nothing is sent
    // Two requests in all: the toggle and the one that took it back.
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("PUT", "/v\\d+/feedgroup/\\d+"), 2, kWaitMs);
}

// The page opens only when the group was loaded under the given team. Group 502 belongs to team
// 11, so 11 with 502 opens it, while 10 with 502 stays on the news, as does a team without a
// group.
void TestFeedArea::reloadOpensCreatedGroup_data()
{
    QTest::addColumn<qulonglong>("team");
    QTest::addColumn<qulonglong>("group");
    QTest::addColumn<bool>("opens");
    QTest::newRow("team and group") << 11ULL << 502ULL << true;
    QTest::newRow("team alone") << 11ULL << 0ULL << false;
    QTest::newRow("group of another team") << 10ULL << 502ULL << false;
}

void TestFeedArea::reloadOpensCreatedGroup()
{
    QFETCH(qulonglong, team);
    QFETCH(qulonglong, group);
    QFETCH(bool, opens);
    MainFeedWidget* area = Area();
    // Starts from the news page, so that "nothing opened" can be told from a page left by an
    // earlier row.
    area->ShowNewsFeed();
    area->OnReloadFeedGroupList(team, group);
    QTRY_VERIFY_WITH_TIMEOUT(area->GetFeedGroupList()->updatesEnabled(), kWaitMs);
    QCOMPARE(area->GetOpenPageKind(), opens ? FeedPageKind::GroupPage : FeedPageKind::NewsPage);
    if (opens) {
        QCOMPARE(area->GetOpenPageTeam(), team);
        QCOMPARE(area->GetOpenPageTarget(), group);
    }
}

// Follows group 502 and its post 3011 through a rename on the service and then through leaving the
// group. Both have to reach the group list, the news rows and the open page.
void TestFeedArea::refreshAndQuitGroup()
{
    HeadWidget* head = Head();
    MainFeedWidget* area = Area();
    QVERIFY(loadGroups(area));
    QVERIFY(loadNews(area));
    QVERIFY(area->IsFeedListed(3011));
    renameServiceGroup(502, QStringLiteral("Dispatch desk"));
    // Refreshing the one group is enough: the new name arrives in the lookup, in the list row and
    // in the posts already shown, without another load of the news.
    head->RefreshFeedGroup(502);
    QTRY_COMPARE_WITH_TIMEOUT(head->FindFeedGroup(502)->groupname, QStringLiteral("Dispatch desk"), kWaitMs);
    QCOMPARE(area->GetNewsModel().FindFeed(3011)->groupname, QStringLiteral("Dispatch desk"));
    QVERIFY(Rows(area->GetFeedGroupList()).contains("G:Dispatch desk"));

    // Opens the group's own page first, so that quitting has a page to close and must fall back to
    // the news.
    head->ShowGroupFeedPage(11, 502);
    head->OnFeedGroupQuit(502);
    QVERIFY(!head->FindFeedGroup(502));
    QVERIFY(!area->IsFeedListed(3011));
    // Group 503 is in the same team and has to stay; quitting is about one group and not its team.
    QVERIFY(area->IsFeedGroupListed(503));
    QCOMPARE(area->GetOpenPageKind(), FeedPageKind::NewsPage);
    QCOMPARE(area->GetCurrentPageKind(), FeedPageKind::NewsPage);
    // The rename lives in the service's state, which outlasts this test, and kLoadedRows expects
    // the old name.
    renameServiceGroup(502, QStringLiteral("dispatch"));
}

// A load needs two answers, the groups and the favourites. Each row here lets one of them fail.
void TestFeedArea::failedLoadKeepsRows_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("groups") << "/v\\d+/feedgroups";
    QTest::newRow("favourites") << "/v\\d+/feedgroups/star";
}

void TestFeedArea::failedLoadKeepsRows()
{
    QFETCH(QString, path);
    // A good load first, so there are complete rows that the failing one could lose.
    QVERIFY(loadGroups(Area()));
    ServiceFault fault;
    fault.status = 500;
    fault.body = R"({"error":"server_error"})";
    fixture_.service.setFault(ServiceRole::Edge, "GET", path, fault);
    // Forgets the requests of the good load; the count below then proves that the failing load
    // really asked for this path.
    fixture_.service.clearRequests();
    QVERIFY(loadGroups(Area()));
    QVERIFY(requestCount("GET", path) >= 1);
    QCOMPARE(Rows(Area()->GetFeedGroupList()), kLoadedRows);
    fixture_.service.clearFaults();
}

// Covers what happens to news rows already on screen: a rename, one post fetched again, a failed
// reload and the removal of a team. The steps build on each other, so their order matters.
void TestFeedArea::newsRows()
{
    HeadWidget* head = Head();
    MainFeedWidget* area = Area();
    QVERIFY(loadNews(area));
    const QVector<quint64> posts = NewsPosts(area);
    QCOMPARE(posts.size(), 11); // a page of ten and the loading footer
    QCOMPARE(posts.last(), quint64(0));
    QVERIFY(posts.contains(3011));

    head->UpdateFeedGroupNameInFeeds(500, QStringLiteral("News"));
    for (int row = 0; row < area->GetNewsModel().rowCount(); ++row) {
        const Feed& feed = area->GetNewsModel().GetRow(area->GetNewsModel().index(row))->feed;
        // Posts of other groups and the footer must not pick up the new name.
        if (feed.feedgroup == 500)
            QCOMPARE(feed.groupname, QStringLiteral("News"));
        else
            QVERIFY(feed.groupname != QStringLiteral("News"));
    }

    // One listed post comes again and takes its row; an unlisted one is not asked for.
    const quint64 post = posts.at(1);
    const quint64 group = area->GetNewsModel().FindFeed(post)->feedgroup;
    // A false name set on the client alone. The service still has the real one, so the name
    // changes back only when the row is replaced by a fresh answer.
    head->UpdateFeedGroupNameInFeeds(group, QStringLiteral("Stale"));
    fixture_.service.clearRequests();
    head->ReloadFeed(99, false);
    head->ReloadFeed(post, true);
    QTRY_VERIFY_WITH_TIMEOUT(area->GetNewsModel().FindFeed(post)->groupname != QStringLiteral("Stale"), kWaitMs);
    const QList<RecordedRequest> gets = requestsTo("GET", "/v\\d+/feeds/.*");
    // One request, so the call for 99, which has no row, sent nothing.
    QCOMPARE(gets.size(), 1);
    // The path carries the number just before the wanted post: for post 3010 it ends in
    // /feeds/1/2/3009.
    QVERIFY(gets.first().path.endsWith(QStringLiteral("/feeds/1/2/%1").arg(post - 1).toUtf8()));

    // A failed first page keeps the rows.
    const QVector<quint64> before = NewsPosts(area);
    ServiceFault fault;
    fault.status = 500;
    fixture_.service.setFault(ServiceRole::Edge, "GET", "/v\\d+/feeds/.*", fault);
    QVERIFY(loadNews(area));
    QCOMPARE(NewsPosts(area), before);
    fixture_.service.clearFaults();

    // A team's posts go, and so does its open page.
    head->ShowTeamFeedPage(11);
    head->RemoveTeamFeeds(11);
    QVERIFY(!NewsPosts(area).contains(3011));
    // Eleven rows less the team's one post leaves nine posts and the footer.
    QCOMPARE(NewsPosts(area).size(), 10);
    QCOMPARE(area->GetOpenPageKind(), FeedPageKind::NewsPage);
    QCOMPARE(area->GetCurrentPageKind(), FeedPageKind::NewsPage);
}

// The team page opens in place of empty news only if the flag is set and the member has exactly
// one team. Each of the other two rows breaks one of these conditions.
void TestFeedArea::emptyNewsOneShot_data()
{
    QTest::addColumn<int>("teams");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("teamPage");
    QTest::newRow("one team, armed") << 1 << true << true;
    QTest::newRow("one team, already read") << 1 << false << false;
    QTest::newRow("two teams, armed") << 2 << true << false;
}

void TestFeedArea::emptyNewsOneShot()
{
    QFETCH(int, teams);
    QFETCH(bool, armed);
    QFETCH(bool, teamPage);
    // A fresh feed area: the news page, and the flag as the test sets it.
    Head()->Stop();
    QVERIFY(startArea());
    MainFeedWidget* area = Area();
    // Set after the start, because the number of teams matters when the empty page arrives, which
    // is at the loadNews below.
    SetTeams(teams == 1 ? QVector<quint64>{11} : QVector<quint64>{10, 11});
    // Cleared first, so that the armed column alone decides, whatever the start has left in the
    // flag.
    area->SetShowTeamPageOnEmptyNews(false);
    if (armed)
        Head()->SetShowTeamPageOnEmptyNews(true);
    QCOMPARE(area->GetShowTeamPageOnEmptyNews(), armed);
    fixture_.answer(ServiceRole::Edge, "GET", 200, R"({"feeds":[]})", -1);
    QVERIFY(loadNews(area));
    fixture_.service.clearFaults();

    // The flag is used up by the first empty page even with two teams, where no team page opens.
    QVERIFY(!area->GetShowTeamPageOnEmptyNews());
    if (teamPage) {
        QCOMPARE(area->GetOpenPageKind(), FeedPageKind::TeamPage);
        QCOMPARE(area->GetOpenPageTeam(), 11ULL);
    } else {
        QCOMPARE(area->GetOpenPageKind(), FeedPageKind::NewsPage);
        // Empty news is a single guide row; there is no loading footer beside it.
        QCOMPARE(area->GetNewsModel().rowCount(), 1);
        QCOMPARE(area->GetNewsModel().GetRow(area->GetNewsModel().index(0))->feed.kind, FeedRowKind::GuideRow);
    }
}

// Walks the detail view's history forward and back, then checks how the selection in the group
// list follows the pages.
void TestFeedArea::detailHistory()
{
    HeadWidget* head = Head();
    head->Stop();
    // Has to be in place before the start, since startArea already waits for the first news page
    // and that page must be empty here.
    fixture_.answer(ServiceRole::Edge, "GET", 200, R"({"feeds":[]})", -1);
    QVERIFY(startArea());
    fixture_.service.clearFaults();
    MainFeedWidget* area = Area();
    // No detail opens over a news feed without posts.
    head->ShowFeedDetail(3005, false);
    QCOMPARE(area->GetDetailPost(), 0ULL);
    QVERIFY(loadNews(area));
    // Post 0 opens nothing, even now that posts are listed.
    head->ShowFeedDetail(0, false);
    QCOMPARE(area->GetDetailPost(), 0ULL);
    // The view makes itself the current page once its post has come; the back step waits for that too.
    const auto shown = [area](qulonglong post) {
        return QTest::qWaitFor(
            [area, post] {
                // The view is checked for null first, as none may exist yet. The matching post
                // number alone is not enough, because it is set before the post has loaded.
                return area->GetDetailView() && area->GetDetailPost() == post && area->GetDetailView()->IsLoaded();
            },
            10000);
    };
    head->ShowFeedDetail(3005, false);
    head->ShowFeedDetail(3005, true);
    // Asking for the open post again adds no second entry, whichever flag is passed.
    QCOMPARE(area->GetDetailHistory(), QVector<qulonglong>{3005});
    QVERIFY(shown(3005));
    QCOMPARE(area->GetCurrentPageKind(), FeedPageKind::DetailPage);
    head->ShowFeedDetail(3004, false);
    QCOMPARE(area->GetDetailHistory(), (QVector<qulonglong>{3005, 3004}));
    QVERIFY(shown(3004));
    // Drops 3004 from the end of the history and shows 3005 again. The next step back empties the
    // history and closes the detail.
    head->DetailGoBack();
    QCOMPARE(area->GetDetailPost(), 3005ULL);
    QVERIFY(shown(3005));
    head->DetailGoBack();
    QCOMPARE(area->GetDetailPost(), 0ULL);
    QVERIFY(area->GetDetailHistory().isEmpty());
    QCOMPARE(area->GetCurrentPageKind(), FeedPageKind::PreviousPage);

    // The list's selection follows the pages; the detail view's is not kept, so back restores the page's.
    const FeedGroupListWidget* list = area->GetFeedGroupList();
    const auto selection = [list] { return qMakePair(list->SelectedTeam(), list->SelectedFeedGroup()); };
    head->ShowGroupFeedPage(10, 500);
    QCOMPARE(selection(), qMakePair(10ULL, 500ULL));
    head->ShowFeedDetail(3004, false);
    QVERIFY(shown(3004));
    // An open detail selects the group of its post with team 0, whatever page lies underneath.
    QCOMPARE(selection(), qMakePair(0ULL, area->GetNewsModel().FindFeed(3004)->feedgroup));
    head->RefocusFeedPage();
    QCOMPARE(selection(), qMakePair(10ULL, 500ULL));
    head->ShowPersonalFeedPage(10, 1002);
    // A member's page has no row in the group list, so nothing stays selected.
    QCOMPARE(selection(), qMakePair(0ULL, 0ULL));
    QCOMPARE(area->GetCurrentPageKind(), FeedPageKind::MemberPostsPage);
    // Neither a find bar nor a reply popup has been opened, so both calls report that there was
    // nothing to close.
    QVERIFY(!head->CloseDetailFindBar());
    QVERIFY(!head->HideDetailReplyPopups());
}

// An expected 0 means that the click opens no post: a like and a group notice carry the number
// 3005 as well, but must not follow it.
void TestFeedArea::notifyClickOpensPost_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qulonglong>("opened");
    QTest::newRow("new post") << 6 << 3005ULL;
    QTest::newRow("reply") << 7 << 3005ULL;
    QTest::newRow("like") << 8 << 0ULL;
    QTest::newRow("tagged in a post") << 9 << 3005ULL;
    QTest::newRow("tagged in a reply") << 10 << 3005ULL;
    QTest::newRow("group") << 20 << 0ULL;
}

void TestFeedArea::notifyClickOpensPost()
{
    QFETCH(int, type);
    QFETCH(qulonglong, opened);
    // A fresh area has no detail open, which the rows expecting 0 need.
    Head()->Stop();
    QVERIFY(startArea());
    MainFeedWidget* area = Area();
    // No detail opens over a news feed without posts, so the posts must be in before the click.
    QVERIFY(loadNews(area));
    FeedNotifyInfo info;
    info.type = type;
    info.feed = 3005;
    area->OnFeedNotifyDlgClicked(info);
    // Compared without a wait: the click sets the post's number at once, before its content
    // arrives.
    QCOMPARE(area->GetDetailPost(), opened);
}

// Between sessions there is no feed area, yet these calls may still come in. They must not crash,
// must leave the caller's variables as they were and must send nothing.
void TestFeedArea::passThroughsWithoutFeedArea()
{
    HeadWidget* head = Head();
    head->Stop();
    QVERIFY(!Area());
    // From here on the record holds only what the calls below send.
    fixture_.service.clearRequests();

    feedgroups_info info;
    info.feedgroup = 501;
    info.groupname = QStringLiteral("kept");
    head->DetailGoBack();
    QVERIFY(!head->CloseDetailFindBar());
    QVERIFY(!head->HideDetailReplyPopups());
    head->UpdateFeedGroupNameInDetail(500, QStringLiteral("x"));
    head->UpdateFeedGroupNameInFeeds(500, QStringLiteral("x"));
    head->UpdateFeedGroupNameInPersonal(500, QStringLiteral("x"));
    head->UpdateFeedGroupNameInTeam(500, QStringLiteral("x"));
    head->UpdateFeedGroupInfo(info);
    head->OnGroupChanged(info);
    QVERIFY(!head->GetFeedGroupInfo(500, info));
    // A failed lookup leaves the caller's structure alone, so the name set above is still there.
    QCOMPARE(info.groupname, QStringLiteral("kept"));
    QVector<feedgroups_info> groups;
    qulonglong team = 7;
    qulonglong group = 8;
    head->GetCurrentFeedGroup(groups, team, group);
    QVERIFY(groups.isEmpty());
    // 7 and 8 unchanged give 15.
    QCOMPARE(team + group, 15ULL);
    QVERIFY(!head->FindFeedGroup(500));
    head->SetFeedGroupListSide(false);
    head->OnFeedGroupQuit(500);
    head->ReloadFeedGroupList();
    head->OnReloadFavoriteList();
    head->ToggleFeedGroupFavorite(500);
    head->RefreshFeedGroup(500);
    head->RemoveFeedGroup(500);
    head->RemoveTeamFeedGroups(10);
    head->RemoveTeamFeeds(10);
    head->ReloadNewsFeed();
    head->RestartFeedScrollTimers();
    head->SetShowTeamPageOnEmptyNews(true);
    head->ReloadFeed(3005, true);
    head->RepaintGroupFeedPage();
    head->SetCurrentFeedPage(500);
    head->RefocusFeedPage();
    head->ShowNewsFeed();
    head->ShowFeedDetail(3005, false);
    head->ShowGroupFeedPage(10, 500);
    head->ShowTeamFeedPage(10);
    head->ShowPersonalFeedPage(10, 1002);

    // The badge's own requests work between sessions; once its answer is in, nothing went to the
    // feed calls before it.
    head->RequestMyUser();
    QTRY_VERIFY_WITH_TIMEOUT(head->GetMyTeams().contains(10), kWaitMs);
    QCOMPARE(requestsTo("GET", ".*").size() + requestsTo("PUT", ".*").size(), 0);
    // Takes one team out of the badge's own list; the others stay.
    head->RemoveTeamProfile(10);
    QVERIFY(!head->GetMyTeams().contains(10));
    QVERIFY(!head->GetMyTeams().isEmpty());
}

void TestFeedArea::panesAndPicture()
{
    // Without stored sizes the area falls back to its default split, which is what is measured
    // first.
    GetUserConfig()->SetGroupListSplitSizes({});
    GetUserConfig()->SetGroupListSplitLeft(true);
    // A feed area of its own, apart from the head bar's, so that it can be sized and closed
    // freely.
    MainFeedWidget area(nullptr);
    area.resize(1000, 500);
    area.show();
    // The panes get their real sizes only once the window is laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // A quarter of the width for the list, less the splitter's handle.
    const QList<int> start = area.GetPaneSizes();
    QCOMPARE(start.size(), 2);
    // Of 1000 pixels the list gets about 250 and the feeds about 750; three pixels either way
    // allow for the handle.
    QVERIFY2(qAbs(start[0] - 250) <= 3 && qAbs(start[1] - 750) <= 3, qPrintable(QString::number(start[0])));
    QVERIFY(loadGroups(&area));
    QTRY_VERIFY_WITH_TIMEOUT(!area.IsNewsLoading() && !area.GetNewsModel().HasNoFeeds(), kWaitMs);
    area.SetFeedGroupListSide(0);
    // The list is already on side 0, so setting it again must not move the splitter.
    QCOMPARE(area.GetPaneSizes(), start);
    area.SetFeedGroupListSide(1);
    QCOMPARE(area.GetFeedGroupListSide(), 1);
    // The widths travel with their panes: about {250, 750} becomes {750, 250}.
    QCOMPARE(area.GetPaneSizes(), (QList<int>{start[1], start[0]}));
    // Back to the first side, because the side and sizes at closing are the ones compared at the
    // end.
    area.SetFeedGroupListSide(0);
    QVERIFY(SavePicture(&area, QStringLiteral("feedarea")));

    // The layout is kept for the next sign-in.
    area.close();
    QVERIFY(GetUserConfig()->GetGroupListSplitLeft());
    QCOMPARE(GetUserConfig()->GetGroupListSplitSizes(), start);
}

// The class is declared in this source file, so this function is how other code gets at it. The
// object has no parent and belongs to the caller.
QObject* NewFeedAreaTest()
{
    return new TestFeedArea;
}

#include "tst_feedarea.moc"
