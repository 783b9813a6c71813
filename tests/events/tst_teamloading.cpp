/*
 * Runs the real main window through sign-in, team updates and membership changes against the test
 * service, then checks which requests it made and what the shared team pool holds. The window and
 * the pool are singletons that outlive a test, so the session is ended both before and after one.
 * Evidence comes from two places: the service's recorded requests, reduced to team indexes by
 * kind, and the load state kept with each pooled team. Counts are meaningful only from the last
 * clearing of the record, which signing in does by itself.
 */
#include "BoxAnswerer.h"
#include "EventsTests.h"

#include "SessionFixture.h"

#include "app/ChangeViewWidget.h"
#include "app/LogOutReason.h"
#include "app/MainWindow.h"
#include "common/session/TeamPool.h"

#include <QApplication>
#include <QJsonArray>
#include <QMessageBox>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// The demo member's teams in the demo data that the member has been approved in.
QVector<quint64> PoolTeams()
{
    QVector<quint64> teams;
    TeamPool::GetInstance()->GetTeamIndexList(teams);
    // Sorted so that it can be compared directly with a sorted list of requested teams; first()
    // and last() are then the lowest and highest index.
    std::sort(teams.begin(), teams.end());
    return teams;
}

// Maps each pooled team to its spare1, the load state: it reads 2 as soon as an update is asked
// for and 1 again once the reply is in.
QMap<quint64, int> LoadStates()
{
    QMap<quint64, int> states;
    QVector<team_info> teams;
    TeamPool::GetInstance()->GetTeamList(teams);
    for (const team_info& team : qAsConst(teams))
        states.insert(team.index, team.spare1);
    return states;
}

// The team indexes of the directory requests of one kind ("all" or "change"), in request order.
QVector<quint64> DirectoryRequests(const char* kind)
{
    QVector<quint64> teams;
    // Anchored at both ends: for "all", /v1/team/10/all yields 10, while /v1/teams and
    // /v1/team/10/change yield nothing.
    const QRegularExpression path(QStringLiteral("^/v1/team/(\\d+)/%1$").arg(QLatin1String(kind)));
    for (const RecordedRequest& request : Service().requests(ServiceRole::Auth, "GET")) {
        const QRegularExpressionMatch m = path.match(QString::fromUtf8(request.path));
        if (m.hasMatch())
            teams.append(m.captured(1).toULongLong());
    }
    return teams;
}

int TeamListRequests()
{
    int count = 0;
    // The path is compared whole, so directory requests under /v1/team/ are not counted; each
    // match adds 1.
    for (const RecordedRequest& request : Service().requests(ServiceRole::Auth, "GET"))
        count += request.path == "/v1/teams";
    return count;
}

class TeamLoadingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void signInLoadsEveryTeamOnce();
    void updateDueWhileListingsAreHeld();
    void noTeamsOpensTheTeamPage();
    void teamListErrorLogsOut();
    void refreshAskForChangesOfEveryTeam();
    void userEventAboutAnotherMember();
    void approvalWhileTeamPageIsOpen();
    void vanishedTeamIsRemoved();

private:
    bool signIn();
    // Signs in and waits until the teams are loaded and their first update is done.
    bool signInAndSettle();
    void dropMembership(quint64 team);

    Norvaneapi api_;
    // Boxes of a log-out or of the no-team question are closed at once; their texts are kept.
    std::unique_ptr<BoxAnswerer> boxes_;
};

void TeamLoadingTest::init()
{
    // Made before the sign-out, so a box raised while an earlier session ends is closed too.
    boxes_ = std::make_unique<BoxAnswerer>();
    QVERIFY(SignOut());
    Service().reset();
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    // Set again for each test, because updateDueWhileListingsAreHeld() leaves a far longer delay
    // behind.
    MainWindow::SetTeamUpdateDelay(300);
}

void TeamLoadingTest::cleanup()
{
    // The sign-out comes first, while there is still something to close the boxes it may raise.
    QVERIFY(SignOut());
    boxes_.reset();
}

// Signs in at the service, clears the record, then starts the session in the window, so what is
// recorded afterwards comes from the session. True means only that the session has started; the
// teams arrive later.
bool TeamLoadingTest::signIn()
{
    if (!Service().signIn(api_))
        return false;
    Service().service().clearRequests();
    MainWindow::GetInstance()->OnSignedIn(SessionFixture::demoLogin(), false);
    return MainWindow::GetInstance()->IsSessionStarted();
}

// The order of the waits matters: with an empty pool, zero change requests would equal zero teams
// and the second wait would end at once. A wait that fails skips the rest. The record is cleared
// last, so callers count from zero.
bool TeamLoadingTest::signInAndSettle()
{
    TeamPool* pool = TeamPool::GetInstance();
    const bool settled =
        signIn() && QTest::qWaitFor([pool] { return pool->HasTeams(); }, WaitMs) &&
        QTest::qWaitFor([] { return DirectoryRequests("change").size() == PoolTeams().size(); }, WaitMs) &&
        QTest::qWaitFor([pool] { return pool->IsAllTeamsLoaded(); }, WaitMs);
    Service().service().clearRequests();
    return settled;
}

// Takes the member out of the team in the service's data only; the pool learns of it from the next
// team list. The lock is held from the read to the write back.
void TeamLoadingTest::dropMembership(quint64 team)
{
    QMutexLocker lock(&Service().service().stateMutex());
    QJsonObject& state = Service().service().state();
    QJsonArray users = state.value(QStringLiteral("users")).toArray();
    // Runs backwards, so that removing an entry does not shift those still to be looked at.
    for (int i = users.size() - 1; i >= 0; --i) {
        const QJsonObject m = users.at(i).toObject();
        if (m.value(QStringLiteral("id")).toVariant().toULongLong() == SessionFixture::DemoUser &&
            m.value(QStringLiteral("team")).toVariant().toULongLong() == team)
            users.removeAt(i);
    }
    state.insert(QStringLiteral("users"), users);
}

void TeamLoadingTest::signInLoadsEveryTeamOnce()
{
    QVERIFY(signIn());
    TeamPool* pool = TeamPool::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(pool->HasTeams() && pool->IsAllTeamsLoaded(), WaitMs);
    const QVector<quint64> teams = PoolTeams();
    // Duplicates are kept: with teams 10 and 11, a second request for 10 gives 10, 10, 11 and the
    // comparison fails.
    QVector<quint64> loaded = DirectoryRequests("all");
    std::sort(loaded.begin(), loaded.end());
    QCOMPARE(loaded, teams);
    QVERIFY(!pool->GetUserName(teams.first(), SessionFixture::DemoUser).isEmpty());
    QVERIFY(!MainWindow::GetInstance()->IsTeamPageOpened());
    // The 5-second update after new teams asks for the changes of every team.
    QTRY_COMPARE_WITH_TIMEOUT(DirectoryRequests("change").size(), teams.size(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(pool->IsAllTeamsLoaded(), WaitMs);
}

// The update comes before the teams' first listings are in: each team's listing is asked for once,
// then its changes since that listing once.
void TeamLoadingTest::updateDueWhileListingsAreHeld()
{
    MainWindow::SetTeamUpdateDelay(10 * WaitMs); // only the update this test calls
    ServiceFault held;
    held.hold = true;
    Service().service().setFault(ServiceRole::Auth, "GET", QStringLiteral("^/v1/team/\\d+/all$"), held);
    QVERIFY(signIn());
    TeamPool* pool = TeamPool::GetInstance();
    // All listings must have reached the service before the update is called, or it would not meet
    // teams that are still loading.
    QTRY_VERIFY_WITH_TIMEOUT(pool->HasTeams() && DirectoryRequests("all").size() == PoolTeams().size(), WaitMs);
    MainWindow::GetInstance()->OnUpdateTeamAll();
    // The fault goes before the release, so a listing asked for from now on would be answered at
    // once and show up as a duplicate.
    Service().service().clearFaults();
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(pool->IsAllTeamsLoaded(), WaitMs);
    // A later request shows that nothing more was on its way.
    const int before = TeamListRequests();
    MainWindow::GetInstance()->RequestTeams(false, false);
    QTRY_COMPARE_WITH_TIMEOUT(TeamListRequests(), before + 1, WaitMs);
    const QVector<quint64> teams = PoolTeams();
    for (const char* kind : {"all", "change"}) {
        QVector<quint64> asked = DirectoryRequests(kind);
        std::sort(asked.begin(), asked.end());
        QCOMPARE(asked, teams);
    }
}

// An empty team list is no error: the session stays, the team page opens and the main windows stay
// hidden. The change view may not exist yet, which counts as hidden.
void TeamLoadingTest::noTeamsOpensTheTeamPage()
{
    ServiceFault noContent;
    noContent.status = 204;
    Service().service().setFault(ServiceRole::Auth, "GET", QStringLiteral("/v1/teams"), noContent);
    QVERIFY(signIn());
    MainWindow* main = MainWindow::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(main->IsTeamPageOpened(), WaitMs);
    QVERIFY(main->IsSessionStarted());
    QVERIFY(!TeamPool::GetInstance()->HasTeams());
    QVERIFY(!main->isVisible());
    QVERIFY(!main->GetChangeView() || !main->GetChangeView()->isVisible());
    QVERIFY(DirectoryRequests("all").isEmpty());
}

void TeamLoadingTest::teamListErrorLogsOut()
{
    ServiceFault failure;
    failure.status = 500;
    Service().service().setFault(ServiceRole::Auth, "GET", QStringLiteral("/v1/teams"), failure);
    // Signing in still succeeds, since the session starts before the failed list comes back; the
    // log-out follows with exactly one box.
    QVERIFY(signIn());
    QTRY_VERIFY_WITH_TIMEOUT(!MainWindow::GetInstance()->IsSessionStarted(), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(boxes_->texts, QStringList{LogOutMessage(lr_disconnected)}, WaitMs);
}

void TeamLoadingTest::refreshAskForChangesOfEveryTeam()
{
    QVERIFY(signInAndSettle());
    TeamPool* pool = TeamPool::GetInstance();
    MainWindow::GetInstance()->OnUpdateTeamAll();
    // Read before the event loop runs again, so no reply can have set a state back to 1 yet.
    for (int state : LoadStates())
        QCOMPARE(state, 2);
    QTRY_VERIFY_WITH_TIMEOUT(pool->IsAllTeamsLoaded(), WaitMs);
    QVector<quint64> changed = DirectoryRequests("change");
    std::sort(changed.begin(), changed.end());
    QCOMPARE(changed, PoolTeams());
    QVERIFY(DirectoryRequests("all").isEmpty());
    // Each change request carries the time of the team's last reply.
    for (const RecordedRequest& request : Service().requests(ServiceRole::Auth, "GET"))
        if (request.path.endsWith("/change"))
            QVERIFY2(request.query.startsWith("time="), request.path.constData());
}

void TeamLoadingTest::userEventAboutAnotherMember()
{
    QVERIFY(signInAndSettle());
    TeamPool* pool = TeamPool::GetInstance();
    QVERIFY(pool->HasTeams());
    const quint64 team = PoolTeams().first();
    get_events_Ret::Event_User exit;
    exit.type = et_user_exit;
    exit.team = team;
    // User 2000 is not the signed-in member, so the team stays in the pool and only its changes
    // are asked for.
    exit.users = {2000};
    MainWindow::GetInstance()->OnEventUser(&exit);
    QCOMPARE(pool->FindTeam(team)->spare1, 2);
    QTRY_COMPARE_WITH_TIMEOUT(DirectoryRequests("change"), QVector<quint64>{team}, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pool->FindTeam(team)->spare1, 1, WaitMs);
    // An event about a team the member is not in changes nothing.
    exit.team = 999;
    MainWindow::GetInstance()->OnEventUser(&exit);
    QVERIFY(pool->IsAllTeamsLoaded());
}

void TeamLoadingTest::approvalWhileTeamPageIsOpen()
{
    ServiceFault noContent;
    noContent.status = 204;
    // Only the sign-in's list request is answered empty; the second one gets the real teams.
    noContent.times = 1;
    Service().service().setFault(ServiceRole::Auth, "GET", QStringLiteral("/v1/teams"), noContent);
    QVERIFY(signIn());
    MainWindow* main = MainWindow::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(main->IsTeamPageOpened(), WaitMs);
    get_events_Ret::Event_User approval;
    approval.type = et_user_approval;
    approval.team = 11;
    approval.users = {SessionFixture::DemoUser};
    main->OnEventUser(&approval);
    // Still the one request of the sign-in: with the page open, the approval alone does not ask
    // for the list.
    QCOMPARE(TeamListRequests(), 1);
    // Once the page is closed and the team list asked for, the approval is seen in the teams.
    main->RequestTeams(false, false);
    QTRY_VERIFY_WITH_TIMEOUT(TeamPool::GetInstance()->IsAllTeamsLoaded() && TeamPool::GetInstance()->HasTeams(),
                             WaitMs);
    QVERIFY(!main->IsTeamPageOpened());
}

void TeamLoadingTest::vanishedTeamIsRemoved()
{
    QVERIFY(signIn());
    TeamPool* pool = TeamPool::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(pool->HasTeams() && pool->IsAllTeamsLoaded(), WaitMs);
    const QVector<quint64> before = PoolTeams();
    const quint64 gone = before.last();
    dropMembership(gone);
    MainWindow::GetInstance()->RequestTeams(false, false);
    // The wait is for the reply to the new list, which no longer names the team.
    QTRY_VERIFY_WITH_TIMEOUT(!pool->HasTeam(gone), WaitMs);
    QCOMPARE(PoolTeams().size(), before.size() - 1);
    QVERIFY(!MainWindow::GetInstance()->IsTeamPageOpened());
    // The last team gone: the team-creation page opens.
    for (quint64 team : PoolTeams())
        dropMembership(team);
    MainWindow::GetInstance()->RequestTeams(false, false);
    QTRY_VERIFY_WITH_TIMEOUT(!pool->HasTeams(), WaitMs);
    QVERIFY(MainWindow::GetInstance()->IsTeamPageOpened());
}

} // namespace

// Gives other source files access to the class, which is local to this one; the caller owns the
// object.
QObject* NewTeamLoadingTest()
{
    return new TeamLoadingTest;
}

#include "tst_teamloading.moc"
