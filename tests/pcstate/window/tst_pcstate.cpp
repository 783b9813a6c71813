#include "PcStateWindowTests.h"

#include "SessionFixture.h"

#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/session/TeamPool.h"
#include "platform/SessionEvents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QtTest>

namespace {

QVector<quint64> PoolTeams()
{
    QVector<quint64> teams;
    TeamPool::GetInstance()->GetTeamIndexList(teams);
    std::sort(teams.begin(), teams.end());
    return teams;
}

QString OwnPresence(quint64 team)
{
    return TeamPool::GetInstance()->GetUserPresence(team, SessionFixture::DemoUser);
}

// Another member of the team in the service's data, 0 when there is none.
quint64 Colleague(quint64 team)
{
    QMutexLocker lock(&Service().service().stateMutex());
    for (const QJsonValue& value : Service().service().state().value(QStringLiteral("users")).toArray()) {
        const QJsonObject m = value.toObject();
        const quint64 id = m.value(QStringLiteral("id")).toVariant().toULongLong();
        if (m.value(QStringLiteral("team")).toVariant().toULongLong() == team && id != SessionFixture::DemoUser)
            return id;
    }
    return 0;
}

void SetServicePresence(quint64 team, quint64 user, const QString& presence, double time = 9e12)
{
    QMutexLocker lock(&Service().service().stateMutex());
    QJsonObject& state = Service().service().state();
    QJsonArray users = state.value(QStringLiteral("users")).toArray();
    for (int i = 0; i < users.size(); ++i) {
        QJsonObject m = users.at(i).toObject();
        if (m.value(QStringLiteral("team")).toVariant().toULongLong() == team &&
            m.value(QStringLiteral("id")).toVariant().toULongLong() == user) {
            m.insert(QStringLiteral("pc_status"), presence);
            m.insert(QStringLiteral("pc_time"), time);
            users.replace(i, m);
        }
    }
    state.insert(QStringLiteral("users"), users);
}

// The session's requests to the directory role with this path.
int RequestCount(const QString& path)
{
    int count = 0;
    for (const RecordedRequest& request : Service().requests(ServiceRole::Auth, "GET"))
        count += request.path == path.toUtf8();
    return count;
}

} // namespace

class PcStateTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void presentIdleAndBack();
    void firstCheckWhileIdleSendsNothing();
    void otherStateAnsweredSendsNoPresence();
    void sessionLockReportsAway();
    void displayOffClearedByInput();
    void suspendAndResume();
    void resumeWithoutServiceLogsOut();
    void presencePollStoresColleagues();
    void listedAwayByServiceReportsAgain();
    void presenceBeforeDirectoryOutlivesIt_data();
    void presenceBeforeDirectoryOutlivesIt();

private:
    bool activeReported();
};

void PcStateTest::init()
{
    QVERIFY(SignOut());
    Service().reset();
    Service().setConfig(QStringLiteral("event"), {{"hold_ms", 50}});
    Idle().idle = 0;
    Idle().screenSaver = false;
    // The session notices of an earlier test are over.
    emit SessionEvents::Instance()->sig_SessionLock(false);
    emit SessionEvents::Instance()->sig_Display(SessionEvents::DisplayOn);
}

void PcStateTest::cleanup()
{
    QVERIFY(SignOut());
}

bool PcStateTest::activeReported()
{
    return QTest::qWaitFor([] { return PresenceTexts() == QStringList{QStringLiteral("on_line")}; }, WaitMs);
}

void PcStateTest::presentIdleAndBack()
{
    QVERIFY(SignIn(0));
    MainWindow* main = MainWindow::GetInstance();
    QVERIFY(activeReported());
    QCOMPARE(ReportedStates(), QList<int>{1});
    QVERIFY(main->IsReportedActive());
    for (quint64 team : PoolTeams())
        QTRY_COMPARE_WITH_TIMEOUT(OwnPresence(team), QStringLiteral("on_line"), WaitMs);

    Idle().idle = 180; // the 3 minutes of the default are over
    QTRY_COMPARE_WITH_TIMEOUT(PresenceTexts(), (QStringList{"on_line", "off_line"}), WaitMs);
    QCOMPARE(ReportedStates(), (QList<int>{1, 0}));
    QVERIFY(!main->IsReportedActive());
    QVERIFY(main->GetAwayFlags().idle);
    for (quint64 team : PoolTeams())
        QTRY_COMPARE_WITH_TIMEOUT(OwnPresence(team), QStringLiteral("off_line"), WaitMs);

    Idle().idle = 1;
    QTRY_COMPARE_WITH_TIMEOUT(PresenceTexts(), (QStringList{"on_line", "off_line", "on_line"}), WaitMs);
    QCOMPARE(ReportedStates(), (QList<int>{1, 0, 1}));
}

void PcStateTest::firstCheckWhileIdleSendsNothing()
{
    Idle().idle = 500;
    QVERIFY(SignIn(0));
    // The member comes back: the first state ever sent is the active one.
    Idle().idle = 0;
    QVERIFY(activeReported());
    QCOMPARE(ReportedStates(), QList<int>{1});
}

void PcStateTest::otherStateAnsweredSendsNoPresence()
{
    ServiceFault answer;
    answer.status = 200;
    answer.body = R"({"state":0})";
    answer.times = 1;
    Service().service().setFault(ServiceRole::Event, "PUT", QStringLiteral("^/v\\d+/events/1$"), answer);
    QVERIFY(SignIn(0));
    QTRY_COMPARE_WITH_TIMEOUT(ReportedStates(), QList<int>{1}, WaitMs);
    // Nothing follows a state the server did not take; the next change is reported as usual.
    Idle().idle = 400;
    QTRY_COMPARE_WITH_TIMEOUT(ReportedStates(), (QList<int>{1, 0}), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(PresenceTexts(), QStringList{"off_line"}, WaitMs);
}

void PcStateTest::sessionLockReportsAway()
{
    QVERIFY(SignIn(0));
    QVERIFY(activeReported());
    emit SessionEvents::Instance()->sig_SessionLock(true);
    QCOMPARE(ReportedStates().size(), 1); // the report is on its way, not yet recorded
    QTRY_COMPARE_WITH_TIMEOUT(PresenceTexts(), (QStringList{"on_line", "off_line"}), WaitMs);
    QVERIFY(MainWindow::GetInstance()->GetAwayFlags().sessionLocked);
    QVERIFY(!MainWindow::GetInstance()->IsAppLocked()); // no automatic lock with "AutoLockTime" 0
    emit SessionEvents::Instance()->sig_SessionLock(false);
    QTRY_COMPARE_WITH_TIMEOUT(ReportedStates(), (QList<int>{1, 0, 1}), WaitMs);
    QVERIFY(!MainWindow::GetInstance()->IsAppLocked());
}

void PcStateTest::displayOffClearedByInput()
{
    QVERIFY(SignIn(0));
    QVERIFY(activeReported());
    Idle().idle = 90;
    emit SessionEvents::Instance()->sig_Display(SessionEvents::DisplayOff);
    QTRY_COMPARE_WITH_TIMEOUT(ReportedStates(), (QList<int>{1, 0}), WaitMs);
    QVERIFY(MainWindow::GetInstance()->GetAwayFlags().displayOff);
    // Input without a "display on" notice: the next check finds the member back.
    Idle().idle = 4;
    QTRY_COMPARE_WITH_TIMEOUT(ReportedStates(), (QList<int>{1, 0, 1}), WaitMs);
    QVERIFY(!MainWindow::GetInstance()->GetAwayFlags().displayOff);
}

void PcStateTest::suspendAndResume()
{
    QVERIFY(SignIn(0));
    QVERIFY(activeReported());
    emit SessionEvents::Instance()->sig_Suspend(true);
    QVERIFY(Norvaneapi::suspend_);
    QTRY_COMPARE_WITH_TIMEOUT(ReportedStates(), (QList<int>{1, 0}), WaitMs);
    Service().service().clearRequests();
    emit SessionEvents::Instance()->sig_Suspend(false);
    QVERIFY(!Norvaneapi::suspend_);
    QTRY_COMPARE_WITH_TIMEOUT(ReportedStates(), QList<int>{1}, WaitMs);
    // The wake-up refresh asks for the teams again once the service answers.
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            for (const RecordedRequest& request : Service().requests(ServiceRole::Auth, "GET"))
                if (request.path == "/v1/teams")
                    return true;
            return false;
        }(),
        WaitMs);
}

void PcStateTest::resumeWithoutServiceLogsOut()
{
    QVERIFY(SignIn(0));
    QVERIFY(activeReported());
    MainWindow* main = MainWindow::GetInstance();
    emit SessionEvents::Instance()->sig_Suspend(true);
    // The service cannot be reached: the reachability test of the wake-up fails every time.
    server_info unreachable;
    unreachable.host = QStringLiteral("127.0.0.9");
    unreachable.type = QStringLiteral("auth");
    server_info edge, event, file;
    edge.host = LoopbackService::host(ServiceRole::Edge);
    event.host = LoopbackService::host(ServiceRole::Event);
    file.host = LoopbackService::host(ServiceRole::File);
    Norvaneapi::SetServerInfo(unreachable, edge, event, file);
    emit SessionEvents::Instance()->sig_Suspend(false);
    QTRY_VERIFY_WITH_TIMEOUT(!main->IsSessionStarted(), WaitMs);
    QVERIFY(!Norvaneapi::suspend_);
    Service().reset();
}

void PcStateTest::presencePollStoresColleagues()
{
    QVERIFY(SignIn(0));
    QVERIFY(activeReported());
    const quint64 team = PoolTeams().value(0);
    const quint64 colleague = Colleague(team);
    QVERIFY(colleague != 0);
    SetServicePresence(team, colleague, QStringLiteral("on_line"));
    Service().service().clearRequests();
    MainWindow::GetInstance()->RestartPresencePoll();
    QTRY_COMPARE_WITH_TIMEOUT(TeamPool::GetInstance()->GetUserPresence(team, colleague), QStringLiteral("on_line"),
                              WaitMs);
    // One poll per team, sending the member's own state while active.
    int polls = 0;
    for (const RecordedRequest& request : Service().requests(ServiceRole::Auth, "GET"))
        if (request.path.startsWith("/v1/user/pcstatus/team/")) {
            ++polls;
            QVERIFY(request.query.contains("pc=on_line"));
        }
    QCOMPARE(polls, PoolTeams().size());
    QVERIFY(TeamPool::GetInstance()->FindTeam(team)->spare3 > 0);
}

void PcStateTest::listedAwayByServiceReportsAgain()
{
    QVERIFY(SignIn(0));
    QVERIFY(activeReported());
    // The member's own entry exists once the directory is in; a listing before that has nobody to mark.
    QTRY_VERIFY_WITH_TIMEOUT(TeamPool::GetInstance()->IsAllTeamsLoaded(), WaitMs);
    const quint64 team = PoolTeams().value(0);
    ServiceFault listedAway;
    listedAway.status = 200;
    listedAway.body =
        QJsonDocument(
            QJsonObject{{"team_index", double(team)},
                        {"users", QJsonObject{{QString::number(SessionFixture::DemoUser), QStringLiteral("off_line")}}},
                        {"time", 5.0}})
            .toJson(QJsonDocument::Compact);
    // Every poll gets the answer until the report is seen: a poll already under way when the answer
    // is set may take it, and the restart drops that poll's reply.
    Service().service().setFault(ServiceRole::Auth, "GET",
                                 QStringLiteral("^/v1/user/pcstatus/team/%1/change$").arg(team), listedAway);
    MainWindow::GetInstance()->RestartPresencePoll();
    QTRY_VERIFY_WITH_TIMEOUT(ReportedStates().size() >= 2, WaitMs);
    Service().service().clearFaults();
    const QList<int> states = ReportedStates();
    QCOMPARE(states.count(1), states.size()); // reported active again, never away
    QTRY_COMPARE_WITH_TIMEOUT(OwnPresence(team), QStringLiteral("on_line"), WaitMs);
}

// A directory reply put together before a colleague came on line may arrive after the poll that
// says so: the older listing must not take the newer presence back.
// What reaches the team while its first listing is on its way.
enum class WhileListing
{
    Nothing,
    MemberLeaves,
    UpdateDue
};
Q_DECLARE_METATYPE(WhileListing)

void PcStateTest::presenceBeforeDirectoryOutlivesIt_data()
{
    QTest::addColumn<WhileListing>("meanwhile");
    QTest::newRow("nothing") << WhileListing::Nothing;
    QTest::newRow("another member leaves") << WhileListing::MemberLeaves;
    QTest::newRow("the team update is due") << WhileListing::UpdateDue;
}

void PcStateTest::presenceBeforeDirectoryOutlivesIt()
{
    QFETCH(WhileListing, meanwhile);
    ServiceFault held;
    held.hold = true;
    Service().service().setFault(ServiceRole::Auth, "GET", QStringLiteral("^/v1/team/\\d+/all$"), held);
    QVERIFY(SignIn(0));
    QVERIFY(!TeamPool::GetInstance()->IsAllTeamsLoaded());
    const quint64 team = PoolTeams().value(0);
    const quint64 colleague = Colleague(team);
    QVERIFY(colleague != 0);
    const QString listingPath = QStringLiteral("/v1/team/%1/all").arg(team);
    QTRY_COMPARE_WITH_TIMEOUT(RequestCount(listingPath), 1, WaitMs);
    if (meanwhile == WhileListing::MemberLeaves) {
        get_events_Ret::Event_User exit;
        exit.type = et_user_exit;
        exit.team = team;
        exit.users = {2000};
        MainWindow::GetInstance()->OnEventUser(&exit);
    } else if (meanwhile == WhileListing::UpdateDue) {
        MainWindow::GetInstance()->OnUpdateTeamAll();
    }
    // The held listing says off line; the poll's own answer, stamped later, says on line.
    SetServicePresence(team, colleague, QStringLiteral("off_line"), 1.0);
    const double answerTime = 7e12;
    ServiceFault online;
    online.status = 200;
    online.body =
        QJsonDocument(QJsonObject{{"team_index", double(team)},
                                  {"users", QJsonObject{{QString::number(colleague), QStringLiteral("on_line")}}},
                                  {"time", answerTime}})
            .toJson(QJsonDocument::Compact);
    Service().service().setFault(ServiceRole::Auth, "GET",
                                 QStringLiteral("^/v1/user/pcstatus/team/%1/change$").arg(team), online);
    MainWindow::GetInstance()->RestartPresencePoll();
    QTRY_COMPARE_WITH_TIMEOUT(TeamPool::GetInstance()->FindTeam(team)->spare3, quint64(answerTime), WaitMs);
    Service().service().clearFaults();
    Service().service().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(TeamPool::GetInstance()->IsAllTeamsLoaded(), WaitMs);
    QCOMPARE(TeamPool::GetInstance()->GetUserPresence(team, colleague), QStringLiteral("on_line"));
    // The changes seen meanwhile were asked for since the listing, which was asked for once.
    if (meanwhile != WhileListing::Nothing)
        QTRY_VERIFY_WITH_TIMEOUT(RequestCount(QStringLiteral("/v1/team/%1/change").arg(team)) > 0, WaitMs);
    QCOMPARE(RequestCount(listingPath), 1);
}

QObject* NewPcStateTest()
{
    return new PcStateTest;
}

#include "tst_pcstate.moc"
