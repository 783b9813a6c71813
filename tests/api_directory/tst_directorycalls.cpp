/*
 * Drives the directory, presence and bookmark calls of Norvaneapi against a LoopbackService and
 * checks both the request that goes out and the record that comes back. Call() starts an api
 * method, Finished() receives the result and passes it to the test's lambda, and the event loop
 * runs until that has happened. Answers come from the service's own routes, or from a canned
 * status and body that Reply() places on one route. The api's settings are static, so
 * initTestCase() makes them once and init() restores the access token before each test row.
 */
#include "LoopbackService.h"
#include "Norvaneapi.h"
#include "common/session/TeamPool.h"
#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QApplication>
#include <QFutureWatcherBase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

namespace {

// Milliseconds for QTest::qWaitFor, chosen above the 10000 that initTestCase() passes to
// SetRequestTimeouts().
constexpr int kWaitMs = 15000;

// Runs one call and hands its result record to `read` while it is alive.
struct Outcome
{
    bool done = false;
    // Takes an untyped pointer so that one Outcome type serves every result record; Call() stores
    // a lambda here that casts back to the right type.
    std::function<void(void*)> read;
};

// The callback whose address is given to the api as a void*, so nothing checks that Ret fits the
// method called. `done` is set after `read` has returned: a waiting test therefore goes on with
// its own variables already filled.
template<class Ret>
void Finished(void* context, Ret* ret)
{
    auto* outcome = static_cast<Outcome*>(context);
    outcome->read(ret);
    outcome->done = true;
}

// Ret has to be named by the caller, as it cannot be deduced from the untyped callback pointer;
// Arg and Read are deduced. A false result means either that the method refused to start or that
// no callback came within kWaitMs. Tests that expect a refusal therefore also check that the
// service recorded no request.
template<class Ret, class Arg, class Read>
bool Call(Norvaneapi& api, bool (Norvaneapi::*method)(const Arg&, void*, void*), const Arg& arg, Read read)
{
    Outcome outcome;
    outcome.read = [&read](void* ret) { read(*static_cast<Ret*>(ret)); };
    if (!(api.*method)(arg, &outcome, reinterpret_cast<void*>(&Finished<Ret>)))
        return false;
    // qWaitFor() processes events while it waits, which lets the reply and its callback be handled
    // on this thread.
    return QTest::qWaitFor([&] { return outcome.done; }, kWaitMs);
}

// The port is not set per role; SetServicePort() supplies it separately.
server_info Role(const QString& host)
{
    server_info info;
    info.host = host;
    info.scheme = 2;
    return info;
}

// `item` `times` over, comma-separated: a body large enough to arrive in many pieces.
QByteArray Repeated(const QByteArray& item, int times)
{
    // Room for each item and its comma; the last comma is cut off at the end. Repeated("ab", 3)
    // reserves 9 bytes, builds "ab,ab,ab," and returns the 8 bytes "ab,ab,ab". With `times` at 0
    // the list stays empty and chop() does nothing.
    QByteArray list;
    list.reserve((item.size() + 1) * times);
    for (int i = 0; i < times; ++i)
        list += item + ',';
    list.chop(1);
    return list;
}

// A body that is an array or not JSON gives an empty object, so the bookmark tests parse their
// array bodies themselves.
QJsonObject BodyObject(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// Qt Test runs the private slots in the order declared here, on this one object, so all tests
// share service_ and api_. A test that changes a static setting of Norvaneapi must put it back
// unless init() does so.
class DirectoryCallsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void nothingSentWithoutToken();
    void preconditions();
    void getTeamsFromDemo();
    void getTeamsReply_data();
    void getTeamsReply();
    void getTeamsRetriesOnce();
    void teamAllFillsPool();
    void teamAllOutcomes_data();
    void teamAllOutcomes();
    void teamAllClearedWhileParsing();
    void getTeamChangeReply();
    void getTeamChangeEmpty();
    void getUserFromDemo();
    void getUserRoles();
    void putUserBody_data();
    void putUserBody();
    void putUserLunarFlag_data();
    void putUserLunarFlag();
    void userTeamReply();
    void putUserTeamBody();
    void presenceQuery();
    void presenceChangeQuery_data();
    void presenceChangeQuery();
    void presenceReply();
    void putPresenceAccepted_data();
    void putPresenceAccepted();
    void bookmarkBody();
    void bookmarkRoundTripAndVersion();
    void bookmarkObjectReply();

private:
    // With nothing recorded the index is -1, for which value() returns a default record, so the
    // comparisons that follow fail instead of reading out of bounds.
    RecordedRequest LastRequest() const { return service_.requests().value(service_.requests().size() - 1); }
    void Reply(const QByteArray& method, const QString& path, int status, const QByteArray& body);

    LoopbackService service_;
    Norvaneapi api_;
};

void DirectoryCallsTest::initTestCase()
{
    QVERIFY(service_.loadDemoData(LoopbackService::defaultDemoData()));
    {
        // The token ties "tok" to user 1001, the user whose data the demo tests expect. The inner
        // block releases the state mutex before the routes are registered and the service is
        // started.
        QMutexLocker lock(&service_.stateMutex());
        ServiceTokens::insertAccessToken(service_.state(), QStringLiteral("tok"), 1001);
    }
    RegisterServiceRoutes(service_);
    QVERIFY(service_.start());
    // Read after start() has succeeded, so that the client gets the port of the running service.
    Norvaneapi::SetServicePort(service_.port());
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    Norvaneapi::SetServerInfo(
        Role(LoopbackService::host(ServiceRole::Auth)), Role(LoopbackService::host(ServiceRole::Edge)),
        Role(LoopbackService::host(ServiceRole::Event)), Role(LoopbackService::host(ServiceRole::File)));
    // Version 1 is what makes the expected paths begin with /v1; bookmarkRoundTripAndVersion()
    // switches to version 3 for a while.
    Norvaneapi::SetDispatcherInfo(api_version_1, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetRequestTimeouts(10000, 10000);
}

// Qt Test calls this before each test function and before each row of a table. It brings back the
// token that nothingSentWithoutToken() empties, removes canned answers and clears the record, so
// request counts start from zero. The dispatcher version is not restored here.
void DirectoryCallsTest::init()
{
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
    service_.clearFaults();
    service_.clearRequests();
}

void DirectoryCallsTest::cleanupTestCase()
{
    service_.stop();
}

// Puts a canned answer on one route of the Auth role, where these calls arrive. The path carries
// the version but no query: presenceReply() registers ".../change" although the request for it
// also sends a time.
void DirectoryCallsTest::Reply(const QByteArray& method, const QString& path, int status, const QByteArray& body)
{
    ServiceFault fault;
    fault.status = status;
    fault.body = body;
    service_.setFault(ServiceRole::Auth, method, path, fault);
}

void DirectoryCallsTest::nothingSentWithoutToken()
{
    Norvaneapi::SetAccessToken(QString());
    // A generic lambda, so the same one fits each result type. It should never run, since a
    // refused call must return false without invoking its callback.
    const auto never = [](auto&) { QFAIL("no callback expected"); };
    QVERIFY(!Call<get_teams_Ret>(api_, &Norvaneapi::get_teams, get_teams_Arg(), never));
    QVERIFY(!Call<get_user_Ret>(api_, &Norvaneapi::get_user, get_user_Arg(), never));
    QVERIFY(!Call<put_user_bookmark_Ret>(api_, &Norvaneapi::put_user_bookmark, put_user_bookmark_Arg(), never));
    QVERIFY(service_.requests().isEmpty());
}

void DirectoryCallsTest::preconditions()
{
    const auto never = [](auto&) { QFAIL("no callback expected"); };
    QVERIFY(!Call<get_team_all_Ret>(api_, &Norvaneapi::get_team_all, get_team_all_Arg(), never));
    // Each argument here lacks one thing: the first call a team, this one a time, the next the
    // users, the last a team. For the presence change call a time of 0 is allowed, as
    // presenceChangeQuery() shows, so there the missing team is the reason for the refusal.
    get_team_change_Arg change;
    change.team = 11;
    QVERIFY(!Call<get_team_change_Ret>(api_, &Norvaneapi::get_team_change, change, never)); // time 0
    get_user_pcstatus_team_Arg presence;
    presence.team = 11;
    QVERIFY(!Call<get_user_pcstatus_team_Ret>(api_, &Norvaneapi::get_user_pcstatus_team, presence, never));
    get_user_pcstatus_team_change_Arg presenceChange;
    presenceChange.time = 5;
    QVERIFY(!Call<get_user_pcstatus_team_change_Ret>(api_, &Norvaneapi::get_user_pcstatus_team_change, presenceChange,
                                                     never));
    QVERIFY(service_.requests().isEmpty());
}

void DirectoryCallsTest::getTeamsFromDemo()
{
    QVector<quint64> teams;
    get_teams_Arg arg;
    arg.spare1 = true;
    bool flag = false;
    QVERIFY(Call<get_teams_Ret>(api_, &Norvaneapi::get_teams, arg, [&](get_teams_Ret& ret) {
        // A failing check inside a lambda returns from the lambda alone. The failure is still
        // recorded, but the test goes on after Call(), which is why many tests copy values out and
        // compare them there.
        QCOMPARE(ret.code, 0);
        flag = ret.arg.spare1;
        for (const team_info& t : ret.teams)
            teams << t.index;
    }));
    QVERIFY(flag);                                   // the caller's values come back
    QCOMPARE(teams, (QVector<quint64>{10, 11, 12})); // "Approval" and "wait" memberships dropped
    const RecordedRequest request = LastRequest();
    QCOMPARE(request.role, ServiceRole::Auth);
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QByteArray("/v1/teams"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer tok"));
    QVERIFY(request.headers.value("user-agent").startsWith("Norvane/"));
}

void DirectoryCallsTest::getTeamsReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("teams"); // "index:name:invite:url:width" per team, joined by ';'
    QTest::newRow("full") << 200 << QByteArray(R"([{"index":3,"name":"A","status":"approval","invite_user":"all",
                                 "direct_url":"https://x.test","direct_width":640,"direct_height":480}])")
                          << 0 << "3:A:all:https://x.test:640";
    // The index may arrive as a string, and absent keys read as empty or 0: "42" followed by three
    // empty texts and width 0 gives "42::::0".
    QTest::newRow("missing keys") << 200 << QByteArray(R"([{"index":"42","status":"approval"}])") << 0 << "42::::0";
    // The status has to be "approval" in exactly this case. Teams 2 and 3 drop out, and 1 and 4
    // keep their order.
    QTest::newRow("status case and others dropped")
        << 200 << QByteArray(R"([{"index":1,"name":"a","status":"approval"},{"index":2,"status":"Approval"},
                        {"index":3,"status":"wait"},{"index":4,"name":"d","status":"approval"}])")
        << 0 << "1:a:::0;4:d:::0";
    // A 200 whose body cannot be parsed still counts as success, with no teams.
    QTest::newRow("not json") << 200 << QByteArray("<html>") << 0 << "";
    // This call does not take 204 as success, so the status comes back as the code; get_team_all
    // and get_team_change report 0 for it.
    QTest::newRow("no content") << 204 << QByteArray() << 204 << "";
    QTest::newRow("invalid token") << 401 << QByteArray(R"({"error":"invalid_token"})") << 401 << "";
    // Each repeated item takes 28 bytes with its comma, so the body is about 2.8 MB. The one
    // approved team stands at the very end and is found only if the whole body was put together.
    QTest::newRow("many pieces") << 200
                                 << "[" + Repeated(R"({"index":2,"status":"wait"})", 100000) +
                                        R"(,{"index":5,"name":"last","status":"approval"}])"
                                 << 0 << "5:last:::0";
}

void DirectoryCallsTest::getTeamsReply()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, teams);
    Reply("GET", QStringLiteral("/v1/teams"), status, body);
    QStringList got;
    // No row expects -1, so it would reveal a callback that never set the code.
    int gotCode = -1;
    QVERIFY(Call<get_teams_Ret>(api_, &Norvaneapi::get_teams, get_teams_Arg(), [&](get_teams_Ret& ret) {
        gotCode = ret.code;
        // The first arg() fills %1, the three-string one %2 to %4 in a single pass, and the last
        // one %5, giving the format described at the "teams" column.
        for (const team_info& t : ret.teams)
            got << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(t.index)
                       .arg(t.name, t.invite_user, t.direct_url)
                       .arg(t.direct_width);
    }));
    QCOMPARE(gotCode, code);
    QCOMPARE(got.join(QLatin1Char(';')), teams);
}

// The fault closes the connection once, so the first request fails and the second gets the demo
// answer. The service therefore sees two requests, the caller gets one callback with code 0, and
// the returned argument shows retry as 2.
void DirectoryCallsTest::getTeamsRetriesOnce()
{
    ServiceFault drop;
    drop.close = true;
    drop.times = 1;
    service_.setFault(ServiceRole::Auth, "GET", QStringLiteral("/v1/teams"), drop);
    int code = -1, retry = 0, count = 0;
    QVERIFY(Call<get_teams_Ret>(api_, &Norvaneapi::get_teams, get_teams_Arg(), [&](get_teams_Ret& ret) {
        code = ret.code;
        retry = ret.arg.retry;
        count = ret.teams.size();
    }));
    QCOMPARE(code, 0);
    QCOMPARE(retry, 2);
    QCOMPARE(count, 3);
    QCOMPARE(service_.requests().size(), 2);
}

// The road the shell takes: teams into the pool, then each team's directory.
void DirectoryCallsTest::teamAllFillsPool()
{
    // The pool is a singleton that outlives the test, so it is emptied before use and again at the
    // end.
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    QVERIFY(Call<get_teams_Ret>(api_, &Norvaneapi::get_teams, get_teams_Arg(),
                                [&](get_teams_Ret& ret) { pool->SetTeamList(ret.teams); }));
    get_team_all_Arg arg;
    arg.team = 11;
    QVERIFY(Call<get_team_all_Ret>(api_, &Norvaneapi::get_team_all, arg, [&](get_team_all_Ret& ret) {
        QCOMPARE(ret.code, 0);
        QCOMPARE(ret.all(), ret.reply.toVariantMap()); // made when asked
        // The pool is updated inside the callback because the result record may not be used after
        // it returns.
        pool->UpdateTeamWithInfoMap(ret.reply);
    }));
    QCOMPARE(LastRequest().path, QByteArray("/v1/team/11/all"));
    QCOMPARE(LastRequest().headers.value("content-type"), QByteArray("application/json"));
    QVector<user_info> users;
    pool->GetTeamUsers(11, users);
    QVERIFY2(users.size() > 150, qPrintable(QString::number(users.size())));
    QCOMPARE(pool->GetUserName(11, 1001), QStringLiteral("Demo User"));
    QVERIFY(!pool->GetUserDepartmentName(11, 1001).isEmpty());
    QVERIFY(pool->FindTeam(11)->spare2 > 0); // the reply's time
    QVector<user_team_info> departments;
    // The checks below rely on the order of this list: the first entry is the root, and the second
    // names it as parent.
    pool->GetTeamDepartments(11, departments);
    QCOMPARE(departments.first().name, QStringLiteral("Head Office"));
    QCOMPARE(departments.at(1).parent, departments.first().index); // a parent before its children
    pool->Clear();
}

// The directory's body is parsed on a worker thread; what it says is read as any reply's.
void DirectoryCallsTest::teamAllOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("directory") << 200 << QByteArray(R"({"index": 4, "name": "Four"})") << 0 << "Four";
    // Here 204 is a success with an empty reply, so the code is 0.
    QTest::newRow("no content") << 204 << QByteArray() << 0 << "";
    // The error named in the body overrides the successful status: invalid_token gives 401, as it
    // does for replies parsed without the worker.
    QTest::newRow("error named in a 200") << 200 << QByteArray(R"({"error": "invalid_token"})") << 401 << "";
    QTest::newRow("server error") << 500 << QByteArray("not json") << 500 << "";
    // A body cut off in the middle of a key leaves the reply empty, but the code stays 0 because
    // the status was 200.
    QTest::newRow("not json") << 200 << QByteArray("{\"index\": 4, \"na") << 0 << "";
    // "name" follows about 3.3 MB of users, so "Four" comes back only if the body was joined and
    // parsed to its end.
    QTest::newRow("many pieces") << 200
                                 << R"({"index": 4, "users": [)" +
                                        Repeated(R"({"index": 1, "name": "A member"})", 100000) +
                                        R"(], "name": "Four"})"
                                 << 0 << "Four";
}

void DirectoryCallsTest::teamAllOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, name);
    Reply("GET", QStringLiteral("/v1/team/4/all"), status, body);
    get_team_all_Arg arg;
    arg.team = 4;
    int gotCode = -1;
    QString gotName;
    QVERIFY(Call<get_team_all_Ret>(api_, &Norvaneapi::get_team_all, arg, [&](get_team_all_Ret& ret) {
        gotCode = ret.code;
        gotName = ret.reply.value(QLatin1String("name")).toString();
    }));
    QCOMPARE(gotCode, code);
    QCOMPARE(gotName, name);
    // By the time Call() returns, the finished request must have left the api's count, whatever
    // its outcome.
    QCOMPARE(api_.GetRequestCount(), 0);
}

// A clear while the body is being parsed ends the call without its callback.
void DirectoryCallsTest::teamAllClearedWhileParsing()
{
    // Large enough that its parse outlasts a turn of the event loop.
    const QByteArray users = Repeated(R"({"index": 1, "name": "Member of a large team"})", 200000);
    Reply("GET", QStringLiteral("/v1/team/4/all"), 200, R"({"index": 4, "users": [)" + users + "]}");
    get_team_all_Arg arg;
    arg.team = 4;
    // Call() would block until the callback, so this test starts the method itself and keeps the
    // Outcome in order to act in between. The Outcome stays alive until the last check.
    Outcome outcome;
    outcome.read = [](void*) {};
    QVERIFY(api_.get_team_all(arg, &outcome, reinterpret_cast<void*>(&Finished<get_team_all_Ret>)));
    // The three conditions together mark the moment wanted: the request has reached the service,
    // the api still counts it as open, and a future watcher exists below api_, so the parse has
    // been handed to the worker. Without the watcher check the clear could hit the download
    // instead.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return service_.requests().size() == 1 && api_.GetRequestCount() == 1 &&
                   api_.findChildren<QFutureWatcherBase*>().size() == 1;
        },
        kWaitMs));
    api_.Clear();
    QCOMPARE(api_.GetRequestCount(), 0);
    // A later call's end proves the first would have been answered by now.
    get_teams_Arg later;
    QVERIFY(Call<get_teams_Ret>(api_, &Norvaneapi::get_teams, later, [](get_teams_Ret&) {}));
    QVERIFY(!outcome.done);
}

void DirectoryCallsTest::getTeamChangeReply()
{
    // The types are mixed on purpose: the team index is a string, the names 12 and 77 are numbers,
    // and is_delete appears once as a boolean and once as 1. The checks below record which of
    // these each field accepts.
    Reply("GET", QStringLiteral("/v1/team/9/change"), 200, R"({"index":"9","name":12,"time":900,
        "department":[{"index":5,"name":77,"parent":1,"is_delete":true},{"index":6,"name":"Ops","is_delete":1}],
        "users":[{"index":1,"name":"A","email":"a@x.test","account":"a","status":"approval","position":"P",
                  "job_title":"J","phone":"1","mobile":"2","message":"m","profile_image":"/p",
                  "department":{"index":5,"name":77,"parent":1,"is_delete":true}},
                 {"index":2,"email":"@x.test"},{"index":3,"email":"nobody"}]})");
    get_team_change_Arg arg;
    arg.team = 9;
    arg.time = 99;
    QVERIFY(Call<get_team_change_Ret>(api_, &Norvaneapi::get_team_change, arg, [&](get_team_change_Ret& ret) {
        QCOMPARE(ret.code, 0);
        QCOMPARE(ret.index, quint64(9));
        QCOMPARE(ret.name, QStringLiteral("12")); // through its variant
        QCOMPARE(ret.time, quint64(900));
        QCOMPARE(ret.department.size(), 2);
        QCOMPARE(ret.department[0].name, QString()); // a number is no name here
        QCOMPARE(ret.department[0].team, quint64(9));
        QVERIFY(ret.department[0].is_delete);
        QVERIFY(!ret.department[1].is_delete); // a number is no boolean
        QCOMPARE(ret.users.size(), 3);
        const user_info& a = ret.users[0];
        // The users carry no team of their own in the body; they take it from the reply's index,
        // 9.
        QCOMPARE(a.team, quint64(9));
        QCOMPARE(a.email, QStringLiteral("a@x.test"));
        QCOMPARE(a.job_title, QStringLiteral("J"));
        // The same number 77 that gave an empty name in the department list is converted to text
        // inside a user's department, so the two places read names differently.
        QCOMPARE(a.department.name, QStringLiteral("77"));
        QCOMPARE(a.department.team, quint64(9));
        QVERIFY(a.department.is_delete);
        // An address needs text on both sides to be kept here: "@x.test" has nothing before the
        // sign and "nobody" has no sign, and both become empty.
        QCOMPARE(ret.users[1].email, QString());
        QCOMPARE(ret.users[2].email, QString());
        // A user without a department keeps a zeroed one; not even the team is filled in.
        QCOMPARE(ret.users[1].department.index, quint64(0));
        QCOMPARE(ret.users[1].department.team, quint64(0));
    }));
    QCOMPARE(LastRequest().query, QByteArray("time=99"));
}

// A 204 is a success with untouched fields. The index stays 0 and is not taken from the argument's
// team, 11.
void DirectoryCallsTest::getTeamChangeEmpty()
{
    Reply("GET", QStringLiteral("/v1/team/11/change"), 204, QByteArray());
    get_team_change_Arg arg;
    arg.team = 11;
    arg.time = 1;
    QVERIFY(Call<get_team_change_Ret>(api_, &Norvaneapi::get_team_change, arg, [&](get_team_change_Ret& ret) {
        QCOMPARE(ret.code, 0);
        QCOMPARE(ret.index, quint64(0));
        QCOMPARE(ret.time, quint64(0));
        QVERIFY(ret.name.isEmpty() && ret.users.isEmpty() && ret.department.isEmpty());
    }));
}

void DirectoryCallsTest::getUserFromDemo()
{
    // One reply becomes a flat list: the user's own record with team 0, then a record per
    // membership. Each membership repeats the user's index, while its own name stays empty.
    QVERIFY(Call<get_user_Ret>(api_, &Norvaneapi::get_user, get_user_Arg(), [&](get_user_Ret& ret) {
        QCOMPARE(ret.code, 0);
        QCOMPARE(ret.users.size(), 4); // own record, then teams 10, 11 and 12
        QCOMPARE(ret.users[0].index, quint64(1001));
        QCOMPARE(ret.users[0].team, quint64(0));
        QCOMPARE(ret.users[0].name, QStringLiteral("Demo User"));
        const user_info& membership = ret.users[2];
        QCOMPARE(membership.index, quint64(1001));
        QCOMPARE(membership.team, quint64(11));
        QCOMPARE(membership.team_name, QStringLiteral("Harbour Logistics"));
        QCOMPARE(membership.email, QStringLiteral("demo@example.test"));
        QCOMPARE(membership.name, QString());
        QCOMPARE(membership.department.team, quint64(11));
        QCOMPARE(membership.department.team_name, QStringLiteral("Harbour Logistics"));
        QVERIFY(!membership.department.name.isEmpty());
    }));
    QCOMPARE(LastRequest().path, QByteArray("/v1/user"));
}

void DirectoryCallsTest::getUserRoles()
{
    // Team 2 has the status "leave" and yields no record, which leaves the own record and one
    // membership.
    Reply("GET", QStringLiteral("/v1/user"), 200, R"({"index":5,"email":"e@x","birthday":"1990-01-01",
        "is_lunar":true,"teams":[{"index":1,"name":"T","status":"approval","role":["admin","super_admin",3],
        "is_profile":true,"account":"acc","department":{"team_name":"T","index":4,"name":8,"parent":2}},
        {"index":2,"status":"leave"}]})");
    QVERIFY(Call<get_user_Ret>(api_, &Norvaneapi::get_user, get_user_Arg(), [&](get_user_Ret& ret) {
        QCOMPARE(ret.users.size(), 2);
        QVERIFY(ret.users[0].is_lunar);
        const user_info& m = ret.users[1];
        // An entry that is not text turns into an empty string and keeps its place, so the list
        // has as many roles as the reply.
        QCOMPARE(m.role, (QStringList{"admin", "super_admin", ""}));
        QVERIFY(m.is_profile);
        // Not everything is passed on from the own record: the birthday is copied to the
        // membership, the lunar flag is not.
        QVERIFY(!m.is_lunar);
        QCOMPARE(m.birthday, QStringLiteral("1990-01-01"));
        QCOMPARE(m.account, QStringLiteral("acc"));
        QCOMPARE(m.department.name, QStringLiteral("8"));
        QCOMPARE(m.department.parent, quint64(2));
    }));
}

void DirectoryCallsTest::putUserBody_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base64");
    QTest::addColumn<QString>("sentName"); // "-" when absent
    QTest::addColumn<QString>("sentBase64");
    QTest::newRow("new picture") << "me.png"
                                 << "aGVsbG8="
                                 << "me.png"
                                 << "aGVsbG8=";
    // The name "delete_image" is a command and is not sent. An empty picture text goes out
    // instead, whatever the argument holds.
    QTest::newRow("remove picture") << "delete_image"
                                    << "ignored"
                                    << "-"
                                    << "";
    // Without a name neither key is sent, even though the argument has picture text. "-" marks an
    // absent key, to tell it from the present but empty one of the row above.
    QTest::newRow("keep picture") << ""
                                  << "ignored"
                                  << "-"
                                  << "-";
}

void DirectoryCallsTest::putUserBody()
{
    QFETCH(QString, name);
    QFETCH(QString, base64);
    QFETCH(QString, sentName);
    QFETCH(QString, sentBase64);
    put_user_Arg arg;
    arg.profile_image_name = name;
    arg.profile_image_base64 = base64;
    arg.message = QStringLiteral("Hello");
    int code = -1;
    QString echoed;
    QVERIFY(Call<put_user_Ret>(api_, &Norvaneapi::put_user, arg, [&](put_user_Ret& ret) {
        code = ret.code;
        echoed = ret.message;
    }));
    QCOMPARE(code, 0);
    QCOMPARE(echoed, QStringLiteral("Hello"));
    const RecordedRequest request = LastRequest();
    QCOMPARE(request.method, QByteArray("PUT"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    QVERIFY(request.body.contains('\n')); // indented
    const QJsonObject body = BodyObject(request);
    const auto sent = [&](const char* key) {
        return body.contains(QLatin1String(key)) ? body.value(QLatin1String(key)).toString() : QStringLiteral("-");
    };
    QCOMPARE(sent("profile_image_name"), sentName);
    QCOMPARE(sent("profile_image_base64"), sentBase64);
    // These keys are sent even if the argument leaves them unset, as it does here for all but the
    // message.
    for (const char* always : {"birthday", "message", "mobile", "phone"})
        QVERIFY2(body.contains(QLatin1String(always)), always);
}

void DirectoryCallsTest::putUserLunarFlag_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("lunar");
    // In this reply the number 1 alone means true, and a JSON true reads as false. get_user reads
    // the same key the other way: getUserRoles() gets true from a boolean.
    QTest::newRow("one") << QByteArray(R"({"is_lunar":1})") << true;
    QTest::newRow("boolean") << QByteArray(R"({"is_lunar":true})") << false;
    QTest::newRow("two") << QByteArray(R"({"is_lunar":2})") << false;
}

void DirectoryCallsTest::putUserLunarFlag()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, lunar);
    Reply("PUT", QStringLiteral("/v1/user"), 200, body);
    // Starts as the opposite of the expected value, so a callback that does not set it fails the
    // comparison.
    bool got = !lunar;
    QVERIFY(Call<put_user_Ret>(api_, &Norvaneapi::put_user, put_user_Arg(),
                               [&](put_user_Ret& ret) { got = ret.is_lunar; }));
    QCOMPARE(got, lunar);
}

void DirectoryCallsTest::userTeamReply()
{
    get_user_team_Arg arg;
    arg.team = 11;
    arg.user = 2001;
    arg.spare = QStringLiteral("Harbour Logistics");
    QVERIFY(Call<get_user_team_Ret>(api_, &Norvaneapi::get_user_team, arg, [&](get_user_team_Ret& ret) {
        QCOMPARE(ret.code, 0);
        QCOMPARE(ret.user.index, quint64(2001));
        QCOMPARE(ret.user.team, quint64(0)); // the caller copies it from the argument
        QCOMPARE(ret.arg.spare, QStringLiteral("Harbour Logistics"));
        QCOMPARE(ret.user.department.team, quint64(11));
        QVERIFY(!ret.user.department.name.isEmpty());
    }));
    QCOMPARE(LastRequest().path, QByteArray("/v1/user/2001/team/11"));

    // The flag is pasted into the body as raw JSON, so "1" is a number and "true" a boolean. Here
    // is_delete follows the number, while the departments in getTeamChangeReply() follow the
    // boolean.
    for (const auto& [flag, deleted] : {std::pair<const char*, bool>{"1", true}, {"true", false}}) {
        Reply("GET", QStringLiteral("/v1/user/1/team/2"), 200,
              QByteArray(R"({"index":1,"department":{"index":3,"is_delete":)") + flag + "}}");
        arg.team = 2;
        arg.user = 1;
        bool got = !deleted;
        QVERIFY(Call<get_user_team_Ret>(api_, &Norvaneapi::get_user_team, arg,
                                        [&](get_user_team_Ret& ret) { got = ret.user.department.is_delete; }));
        QCOMPARE(got, deleted);
    }
}

void DirectoryCallsTest::putUserTeamBody()
{
    put_user_team_Arg arg;
    arg.team = 12;
    arg.phone = QStringLiteral("123");
    int code = -1;
    QVERIFY(Call<put_user_team_Ret>(api_, &Norvaneapi::put_user_team, arg, [&](put_user_team_Ret& ret) {
        code = ret.code;
        QCOMPARE(ret.phone, QStringLiteral("123"));
    }));
    QCOMPARE(code, 0);
    const RecordedRequest request = LastRequest();
    QCOMPARE(request.path, QByteArray("/v1/user/team/12"));
    const QJsonObject body = BodyObject(request);
    QVERIFY(!body.contains(QStringLiteral("birthday")));
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. The message and
    // mobile keys are present although the argument does not set them, and there is no birthday as
    // in put_user.
    QCOMPARE(body.keys(), (QStringList{"message", "mobile", "phone"}));

    // Replaces the service's own answer for the second call, which must not take an empty reply as
    // success.
    Reply("PUT", QStringLiteral("/v1/user/team/12"), 204, QByteArray());
    QVERIFY(Call<put_user_team_Ret>(api_, &Norvaneapi::put_user_team, arg, [&](put_user_team_Ret& ret) {
        QCOMPARE(ret.code, 204); // only 200 is accepted
        QVERIFY(ret.phone.isEmpty());
    }));
}

void DirectoryCallsTest::presenceQuery()
{
    get_user_pcstatus_team_Arg arg;
    arg.team = 10;
    arg.users = {1002, 7, 1003};
    QVariantMap users;
    QVERIFY(Call<get_user_pcstatus_team_Ret>(api_, &Norvaneapi::get_user_pcstatus_team, arg,
                                             [&](get_user_pcstatus_team_Ret& ret) {
                                                 QCOMPARE(ret.team_index, quint64(10));
                                                 users = ret.users;
                                             }));
    QCOMPARE(LastRequest().path, QByteArray("/v1/user/pcstatus/team/10"));
    // The ids are joined by commas in the order given, and the commas are percent-encoded as %2C.
    QCOMPARE(LastRequest().query, QByteArray("users=1002%2C7%2C1003"));
    // User 7 was asked for but has no entry in the answer, so callers cannot expect a status for
    // each id they send.
    QCOMPARE(users.keys(), (QStringList{"1002", "1003"}));
}

void DirectoryCallsTest::presenceChangeQuery_data()
{
    QTest::addColumn<quint64>("time");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QByteArray>("query");
    // A time of 0 is sent, not left out, whereas an empty pc removes its key from the query. In
    // the second row the space becomes %20.
    QTest::newRow("time only") << quint64(0) << "" << QByteArray("time=0");
    QTest::newRow("with own status") << quint64(900) << "left seat" << QByteArray("time=900&pc=left%20seat");
}

void DirectoryCallsTest::presenceChangeQuery()
{
    QFETCH(quint64, time);
    QFETCH(QString, pc);
    QFETCH(QByteArray, query);
    get_user_pcstatus_team_change_Arg arg;
    arg.team = 11;
    arg.time = time;
    arg.pc = pc;
    int code = -1;
    QVERIFY(Call<get_user_pcstatus_team_change_Ret>(api_, &Norvaneapi::get_user_pcstatus_team_change, arg,
                                                    [&](get_user_pcstatus_team_change_Ret& ret) { code = ret.code; }));
    QCOMPARE(code, 0);
    QCOMPARE(LastRequest().path, QByteArray("/v1/user/pcstatus/team/11/change"));
    QCOMPARE(LastRequest().query, query);
}

void DirectoryCallsTest::presenceReply()
{
    Reply("GET", QStringLiteral("/v1/user/pcstatus/team/3/change"), 200,
          R"({"team_index":3,"users":{"12":"on_line","13":"off_line"},"time":900})");
    get_user_pcstatus_team_change_Arg arg;
    arg.team = 3;
    QVERIFY(Call<get_user_pcstatus_team_change_Ret>(
        api_, &Norvaneapi::get_user_pcstatus_team_change, arg, [&](get_user_pcstatus_team_change_Ret& ret) {
            QCOMPARE(ret.team_index, quint64(3));
            QCOMPARE(ret.time, quint64(900));
            QCOMPARE(ret.users.size(), 2);
            QCOMPARE(ret.users.value(QStringLiteral("12")).toString(), QStringLiteral("on_line"));
            QCOMPARE(ret.users.value(QStringLiteral("13")).toString(), QStringLiteral("off_line"));
        }));
    // Takes the place of the first canned answer on the same route. Users given as an array
    // instead of an object are read as an empty map.
    Reply("GET", QStringLiteral("/v1/user/pcstatus/team/3/change"), 200, R"({"team_index":3,"users":[1]})");
    QVERIFY(Call<get_user_pcstatus_team_change_Ret>(
        api_, &Norvaneapi::get_user_pcstatus_team_change, arg,
        [&](get_user_pcstatus_team_change_Ret& ret) { QVERIFY(ret.users.isEmpty()); }));
}

void DirectoryCallsTest::putPresenceAccepted_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    // The body is compared with the bare text "true": a capital letter, a trailing line break or a
    // surrounding object all count as not accepted. The code stays 0 in each case, so pcstatus
    // alone tells whether the status was taken.
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("capital") << QByteArray("True") << false;
    QTest::newRow("line break") << QByteArray("true\n") << false;
    QTest::newRow("object") << QByteArray(R"({"result":true})") << false;
}

void DirectoryCallsTest::putPresenceAccepted()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    Reply("PUT", QStringLiteral("/v1/user/pcstatus"), 200, body);
    put_user_pcstatus_Arg arg;
    arg.pc = QStringLiteral("on_line");
    int code = -1;
    bool got = !accepted;
    QVERIFY(Call<put_user_pcstatus_Ret>(api_, &Norvaneapi::put_user_pcstatus, arg, [&](put_user_pcstatus_Ret& ret) {
        code = ret.code;
        got = ret.pcstatus;
    }));
    QCOMPARE(code, 0);
    QCOMPARE(got, accepted);
    const RecordedRequest request = LastRequest();
    // The status travels in the query and the body is empty, yet the JSON content type is still
    // sent.
    QCOMPARE(request.query, QByteArray("pc=on_line"));
    QVERIFY(request.body.isEmpty());
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
}

void DirectoryCallsTest::bookmarkBody()
{
    put_user_bookmark_Arg arg;
    bookmark_info empty;
    empty.path = QStringLiteral("Nobody yet");
    bookmark_info two;
    two.path = QStringLiteral("Two");
    two.users = {{10, 1002}, {11, 2003}};
    arg.bookmarks = {empty, two};
    int code = -1;
    QVERIFY(Call<put_user_bookmark_Ret>(api_, &Norvaneapi::put_user_bookmark, arg,
                                        [&](put_user_bookmark_Ret& ret) { code = ret.code; }));
    QCOMPARE(code, 0);
    const RecordedRequest request = LastRequest();
    QCOMPARE(request.path, QByteArray("/v1/user/bookmark"));
    const QJsonArray groups = QJsonDocument::fromJson(request.body).array();
    QCOMPARE(groups.size(), 2);
    // A group without users sends an explicit null, not an empty array. isNull() is false for a
    // missing key, so this also proves that the key is there.
    QVERIFY(groups[0].toObject().value(QStringLiteral("users")).isNull());
    const QJsonArray users = groups[1].toObject().value(QStringLiteral("users")).toArray();
    QCOMPARE(users[1].toObject().value(QStringLiteral("team_idx")).toDouble(), 11.0);
    QCOMPARE(users[1].toObject().value(QStringLiteral("user_idx")).toDouble(), 2003.0);

    // With no groups the body must still be an array. isArray() is checked first, because array()
    // returns an empty array for other content as well and would hide the difference.
    arg.bookmarks.clear();
    QVERIFY(Call<put_user_bookmark_Ret>(api_, &Norvaneapi::put_user_bookmark, arg, [](put_user_bookmark_Ret&) {}));
    QVERIFY(QJsonDocument::fromJson(LastRequest().body).isArray());
    QVERIFY(QJsonDocument::fromJson(LastRequest().body).array().isEmpty());
}

void DirectoryCallsTest::bookmarkRoundTripAndVersion()
{
    // The version is a static setting read when a request is built, so both bookmark calls below
    // go to /v3.
    Norvaneapi::SetDispatcherInfo(api_version_3, LoopbackService::host(ServiceRole::Dispatcher));
    put_user_bookmark_Arg arg;
    bookmark_info group;
    group.path = QStringLiteral("Leads");
    group.users = {{11, 2000}};
    arg.bookmarks = {group};
    QVERIFY(Call<put_user_bookmark_Ret>(api_, &Norvaneapi::put_user_bookmark, arg, [](put_user_bookmark_Ret&) {}));
    QCOMPARE(LastRequest().path, QByteArray("/v3/user/bookmark"));
    QVector<bookmark_info> got;
    QVERIFY(Call<get_user_bookmark_Ret>(api_, &Norvaneapi::get_user_bookmark, get_user_bookmark_Arg(),
                                        [&](get_user_bookmark_Ret& ret) { got = ret.bookmarks; }));
    // Put back before the remaining checks, as a failing one would leave the test and init() does
    // not restore the version. The path checked next was recorded earlier and is not affected.
    Norvaneapi::SetDispatcherInfo(api_version_1, LoopbackService::host(ServiceRole::Dispatcher));
    QCOMPARE(LastRequest().path, QByteArray("/v3/user/bookmark"));
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].path, QStringLiteral("Leads"));
    QCOMPARE(got[0].users.size(), 1);
    QCOMPARE(got[0].users[0].team_idx, quint64(11));
    QCOMPARE(got[0].users[0].user_idx, quint64(2000));
}

// A lone object where a list is expected gives no bookmarks, although it has the keys of one.
// Starting from -1 shows that the callback ran and really delivered 0.
void DirectoryCallsTest::bookmarkObjectReply()
{
    Reply("GET", QStringLiteral("/v1/user/bookmark"), 200, R"({"path":"x","users":[]})");
    int size = -1;
    QVERIFY(Call<get_user_bookmark_Ret>(api_, &Norvaneapi::get_user_bookmark, get_user_bookmark_Arg(),
                                        [&](get_user_bookmark_Ret& ret) { size = ret.bookmarks.size(); }));
    QCOMPARE(size, 0);
}

// The application object comes first, since the test's service and api members and its
// event-driven waits rely on it, and being declared first it is also destroyed last.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("3.6.3.6"));
    DirectoryCallsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_directorycalls.moc"
