/*
 * Checks how the library obtains, replaces and uses its tokens: password sign-in, refresh, token
 * information, the single sign-on token and the list of servers. The tokens are statics of the
 * library, shared by every Norvaneapi object, and each test starts from the signed-out state the
 * reset leaves. A typical test makes the call through a probe, waits for the callback, then
 * compares three things: the reply, the statics and the requests the service recorded. When a
 * grant replaces a token already held, the library also sends a state report under the old one, so
 * several tests look for that PUT or for its absence.
 */
#include "SessionFixture.h"
#include "SessionTests.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

using TokenProbe = CallProbe<post_session_Ret>;

// The tokens a grant answered with, kept past the callback.
struct Grant
{
    QString access;
    QString refresh;
    // Kept in 64 bits like the reply's value; the library's own copy is narrower, as
    // grantReplyValues shows.
    quint64 expiresIn = 0;
};

// Serves both grants, since their result records share these three fields. The returned function
// refers to grant and does not own it, so grant has to outlive the probe that calls it. The braces
// fill Grant by position and must follow the order of its fields.
template<class Ret>
std::function<void(const Ret&)> keepGrant(Grant& grant)
{
    return [&grant](const Ret& r) { grant = {r.access_token, r.refresh_token, r.expires_in}; };
}

QByteArray bearer(const QString& token)
{
    return "Bearer " + token.toUtf8();
}

class SignInTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(fixture_.start()); }
    void init() { fixture_.reset(); }

    void signInSendsTheFormByteForByte();
    void signInRefusals_data();
    void signInRefusals();
    void signInIsSentAgainAfterAClosedConnection();
    void newSessionReportsUnderTheOldToken();
    void refreshReplacesTokensAndSpendsTheOldOne();
    void expiredTokenIsRefusedUntilRefreshed();
    void grantReplyValues();
    void grantWithoutTokensFails_data();
    void grantWithoutTokensFails();
    void refreshNeedsARefreshToken();
    void tokenInformationTakesAFixedPath();
    void singleSignOnToken();
    void serverList();
    void serverListNeedsADispatcher();
    void secretsStayOutOfTheLog();

private:
    SessionFixture fixture_;
};

void SignInTest::signInSendsTheFormByteForByte()
{
    // Replaces the accounts with one whose login and password contain characters that a form has
    // to escape; the ordinary demo login would not show an encoding mistake.
    fixture_.setState(QStringLiteral("accounts"),
                      QJsonArray{QJsonObject{{"login", "demo user"}, {"password", "p&ss=~"}, {"user", 1001}}});
    post_session_Arg arg = SessionFixture::demoSignIn();
    arg.username = QStringLiteral("demo user");
    arg.password = QStringLiteral("p&ss=~");
    Norvaneapi api;
    Grant grant;
    TokenProbe probe(keepGrant<post_session_Ret>(grant));
    QVERIFY(api.post_session(arg, probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    // The count includes the first attempt, so 1 means that nothing was sent again.
    QCOMPARE(probe.retry, 1);

    const QList<RecordedRequest> posts = fixture_.requests(ServiceRole::Auth, "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts[0].path, QByteArray("/oauth2/token"));
    QCOMPARE(posts[0].query, QByteArray());
    // Comparing the whole body fixes the order of the fields as well as the encoding. In the
    // password & becomes %26, = becomes %3D and ~ stays as it is; the space in the login becomes
    // %20 and not a plus sign.
    QCOMPARE(posts[0].body, QByteArray("client_id=desktop&client_secret=s3cret&password=p%26ss%3D~&username=demo%20user"
                                       "&grant_type=password"));
    QCOMPARE(posts[0].headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(!posts[0].headers.contains("authorization"));
    // No token was held, so there is nothing to report under an old one.
    QVERIFY(fixture_.requests(ServiceRole::Event, "PUT").isEmpty());

    QVERIFY(!grant.access.isEmpty());
    QCOMPARE(Norvaneapi::GetAccessToken(), grant.access);
    QCOMPARE(Norvaneapi::GetRefreshToken(), grant.refresh);
    QCOMPARE(Norvaneapi::expiresIn_.load(), 3600);
}

// The two refusals carry different codes, 10 for the member's password and 12 for the client. An
// empty clients column means that the service keeps the clients it has.
void SignInTest::signInRefusals_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QJsonArray>("clients");
    QTest::addColumn<int>("code");
    QTest::newRow("wrong password") << QStringLiteral("nope") << QJsonArray() << 10;
    QTest::newRow("unknown client") << SessionFixture::demoPassword()
                                    << QJsonArray{QJsonObject{{"id", "other"}, {"secret", "x"}}} << 12;
}

void SignInTest::signInRefusals()
{
    QFETCH(QString, password);
    QFETCH(QJsonArray, clients);
    QFETCH(int, code);
    if (!clients.isEmpty())
        fixture_.setState(QStringLiteral("clients"), clients);
    // Tokens are put in place first, because the point is that a refused sign-in leaves them alone
    // and sends no report under them.
    Norvaneapi::SetAccessToken(QStringLiteral("held"));
    Norvaneapi::SetRefreshToken(QStringLiteral("held-refresh"));

    post_session_Arg arg = SessionFixture::demoSignIn();
    arg.password = password;
    Norvaneapi api;
    TokenProbe probe;
    QVERIFY(api.post_session(arg, probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, code);
    QCOMPARE(Norvaneapi::GetAccessToken(), QStringLiteral("held"));
    QCOMPARE(Norvaneapi::GetRefreshToken(), QStringLiteral("held-refresh"));
    QVERIFY(fixture_.requests(ServiceRole::Event, "PUT").isEmpty());
}

void SignInTest::signInIsSentAgainAfterAClosedConnection()
{
    // The service closes the connection once instead of answering. The library has to send the
    // form again by itself, and the second attempt reaches the normal route.
    ServiceFault drop;
    drop.close = true;
    drop.times = 1;
    fixture_.service().setFault(ServiceRole::Auth, "POST", QStringLiteral("/oauth2/token"), drop);
    Norvaneapi api;
    TokenProbe probe;
    QVERIFY(api.post_session(SessionFixture::demoSignIn(), probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    // One callback covers both attempts; the retry count of 2 matches the two POSTs the service
    // recorded.
    QCOMPARE(probe.retry, 2);
    QCOMPARE(fixture_.requests(ServiceRole::Auth, "POST").size(), 2);
}

void SignInTest::newSessionReportsUnderTheOldToken()
{
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));
    // Has to be read before the second sign-in, which overwrites the static.
    const QString first = Norvaneapi::GetAccessToken();
    fixture_.service().clearRequests();

    Grant grant;
    TokenProbe probe(keepGrant<post_session_Ret>(grant));
    QVERIFY(api.post_session(SessionFixture::demoSignIn(), probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    QVERIFY(grant.access != first);
    QCOMPARE(Norvaneapi::GetAccessToken(), grant.access);

    // The report is a request of its own and may reach the service after the sign-in callback has
    // run, so it needs its own wait.
    QTRY_COMPARE_WITH_TIMEOUT(fixture_.requests(ServiceRole::Event, "PUT").size(), 1, SessionFixture::WaitMs);
    const RecordedRequest report = fixture_.requests(ServiceRole::Event, "PUT").first();
    QCOMPARE(report.path, QByteArray("/v3/events/0"));
    // The new token is already in place by now, so the report must have been given the old one
    // explicitly or built before the change.
    QCOMPARE(report.headers.value("authorization"), bearer(first));
    QVERIFY(report.body.isEmpty());
}

void SignInTest::refreshReplacesTokensAndSpendsTheOldOne()
{
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));
    const QString oldAccess = Norvaneapi::GetAccessToken();
    const QString oldRefresh = Norvaneapi::GetRefreshToken();
    fixture_.service().clearRequests();

    post_token_Arg arg;
    arg.refresh_token = oldRefresh;
    // Filled in only to show that it stays out of the form; the body compared below holds just the
    // grant type and the refresh token.
    arg.spare = QStringLiteral("not sent");
    Grant grant;
    CallProbe<post_token_Ret> probe(keepGrant<post_token_Ret>(grant));
    QVERIFY(api.post_token(arg, probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    const QList<RecordedRequest> posts = fixture_.requests(ServiceRole::Auth, "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts[0].body, "grant_type=refresh_token&refresh_token=" + oldRefresh.toUtf8());
    QVERIFY(grant.access != oldAccess && grant.refresh != oldRefresh);
    QCOMPARE(Norvaneapi::GetAccessToken(), grant.access);
    QCOMPARE(Norvaneapi::GetRefreshToken(), grant.refresh);
    QTRY_COMPARE_WITH_TIMEOUT(fixture_.requests(ServiceRole::Event, "PUT").size(), 1, SessionFixture::WaitMs);
    QCOMPARE(fixture_.requests(ServiceRole::Event, "PUT").first().headers.value("authorization"), bearer(oldAccess));

    // A spent refresh token is refused and the tokens stay.
    CallProbe<post_token_Ret> again;
    // The argument still holds the refresh token that the first call used up.
    QVERIFY(api.post_token(arg, again.context(), again.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(again.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(again.code, 401);
    QCOMPARE(Norvaneapi::GetAccessToken(), grant.access);
    QCOMPARE(Norvaneapi::GetRefreshToken(), grant.refresh);
}

void SignInTest::expiredTokenIsRefusedUntilRefreshed()
{
    // With a lifetime of 0 the token is expired as soon as it is issued, so the test does not have
    // to wait for it.
    fixture_.setConfig(QStringLiteral("auth"), {{"token_lifetime", 0}});
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));
    QCOMPARE(Norvaneapi::expiresIn_.load(), 0);

    quint64 user = 0;
    quint64 remaining = 0;
    // Both probes store into the same two variables. The refused call has to leave user at 0, so
    // that the value seen later can only come from the valid one.
    const auto keep = [&](const get_token_Ret& r) {
        user = r.userIdx;
        remaining = r.expires_in;
    };
    CallProbe<get_token_Ret> expired(keep);
    QVERIFY(api.get_token(get_token_Arg(), expired.context(), expired.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(expired.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(expired.code, 401);
    QCOMPARE(user, quint64(0));

    // The lifetime has to be raised before the refresh, so that the token issued there gets the
    // 3600 seconds. The refresh itself works although the access token has expired.
    fixture_.setConfig(QStringLiteral("auth"), {{"token_lifetime", 3600}});
    QVERIFY(fixture_.refresh(api));
    QCOMPARE(Norvaneapi::expiresIn_.load(), 3600);

    CallProbe<get_token_Ret> valid(keep);
    QVERIFY(api.get_token(get_token_Arg(), valid.context(), valid.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(valid.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(valid.code, 0);
    QCOMPARE(user, SessionFixture::DemoUser);
    // Leaves about 100 seconds for the time between issuing the token and asking about it.
    QVERIFY(remaining > 3500 && remaining <= 3600);
}

// Values the stand-in would never send: a lifetime beyond 32 bits and a missing refresh token.
void SignInTest::grantReplyValues()
{
    // Set so that the test can tell a cleared refresh token from one that was not held in the
    // first place.
    Norvaneapi::SetRefreshToken(QStringLiteral("held-refresh"));
    ServiceFault canned;
    canned.status = 200;
    canned.body = R"({"access_token":"a1","token_type":"Bearer","expires_in":4294967297})";
    fixture_.service().setFault(ServiceRole::Auth, "POST", QStringLiteral("/oauth2/token"), canned);
    Norvaneapi api;
    Grant grant;
    TokenProbe probe(keepGrant<post_session_Ret>(grant));
    QVERIFY(api.post_session(SessionFixture::demoSignIn(), probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    QCOMPARE(grant.expiresIn, Q_UINT64_C(4294967297));
    // 4294967297 is 2^32 + 1. The record keeps it whole, but the static holds only the lower 32
    // bits, which are 1.
    QCOMPARE(Norvaneapi::expiresIn_.load(), 1);
    QCOMPARE(Norvaneapi::GetAccessToken(), QStringLiteral("a1"));
    // A grant without a refresh token clears the one held before; the old one is not carried over.
    QCOMPARE(Norvaneapi::GetRefreshToken(), QString());
}

void SignInTest::grantWithoutTokensFails_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<QByteArray>("body");
    // Runs the same five bodies through both grants, which makes ten rows, since sign-in and
    // refresh must treat an unusable reply alike.
    for (const bool refresh : {false, true}) {
        const char* grant = refresh ? "refresh" : "password";
        QTest::addRow("%s, empty", grant) << refresh << QByteArray();
        QTest::addRow("%s, garbage", grant) << refresh << QByteArray("\x89PNG<html>");
        // The text of a token is visible in this body, but the JSON is cut off, so nothing may be
        // taken from it.
        QTest::addRow("%s, truncated", grant) << refresh << QByteArray(R"({"access_token":"a1","token_ty)");
        QTest::addRow("%s, no access token", grant) << refresh << QByteArray(R"({"refresh_token":"r1"})");
        QTest::addRow("%s, token not a text", grant) << refresh << QByteArray(R"({"access_token":7})");
    }
}

// A 200 that carries no token is a failure: the tokens in hand stay, and nothing is reported
// under them.
void SignInTest::grantWithoutTokensFails()
{
    QFETCH(bool, refresh);
    QFETCH(QByteArray, body);
    Norvaneapi::SetAccessToken(QStringLiteral("held"));
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetRefreshToken(QStringLiteral("held-refresh"));
    ServiceFault canned;
    canned.status = 200;
    canned.body = body;
    fixture_.service().setFault(ServiceRole::Auth, "POST", QStringLiteral("/oauth2/token"), canned);

    Norvaneapi api;
    int calls = 0;
    // Starts at the code for success, so the comparison below passes only if the callback reported
    // the failure.
    int code = 0;
    QString access;
    // Takes the common base of the two result records, so one function can count and store for
    // either grant. The wait below uses this shared count because only one of the two probes is
    // called in a row.
    const auto keep = [&](const common_Ret& r, const QString& token) {
        ++calls;
        code = r.code;
        access = token;
    };
    CallProbe<post_session_Ret> password([&](const post_session_Ret& r) { keep(r, r.access_token); });
    CallProbe<post_token_Ret> renewal([&](const post_token_Ret& r) { keep(r, r.access_token); });
    if (refresh) {
        post_token_Arg arg;
        arg.refresh_token = Norvaneapi::GetRefreshToken();
        QVERIFY(api.post_token(arg, renewal.context(), renewal.callback()));
    } else {
        QVERIFY(api.post_session(SessionFixture::demoSignIn(), password.context(), password.callback()));
    }
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, SessionFixture::WaitMs);
    // The HTTP status was 200, so the failure is reported with the library's own code instead of a
    // status.
    QCOMPARE(code, Norvaneapi::IncompleteReplyCode);
    QVERIFY(access.isEmpty());
    QCOMPARE(Norvaneapi::GetAccessToken(), QStringLiteral("held"));
    QCOMPARE(Norvaneapi::GetRefreshToken(), QStringLiteral("held-refresh"));
    // Unlike a closed connection, an unusable reply does not make the library send the request
    // again.
    QCOMPARE(fixture_.requests(ServiceRole::Auth, "POST").size(), 1);
    QVERIFY(fixture_.requests(ServiceRole::Event, "PUT").isEmpty());
}

// A default argument carries no refresh token, and the call has to refuse without sending a
// request.
void SignInTest::refreshNeedsARefreshToken()
{
    Norvaneapi api;
    CallProbe<post_token_Ret> probe;
    QVERIFY(!api.post_token(post_token_Arg(), probe.context(), probe.callback()));
    QVERIFY(fixture_.service().requests().isEmpty());
}

void SignInTest::tokenInformationTakesAFixedPath()
{
    Norvaneapi api;
    QVERIFY(!api.get_token(get_token_Arg(), nullptr, nullptr)); // no token held
    QVERIFY(fixture_.signIn(api));
    fixture_.service().clearRequests();
    CallProbe<get_token_Ret> probe;
    QVERIFY(api.get_token(get_token_Arg(), probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    const RecordedRequest request = fixture_.service().requests().first();
    // The path is /v1, whereas the other calls checked here use /v3. The token travels twice, in
    // the query and in the authorization header.
    QCOMPARE(request.path, QByteArray("/v1"));
    QCOMPARE(request.query, "token=" + Norvaneapi::GetAccessToken().toUtf8());
    QCOMPARE(request.headers.value("authorization"), bearer(Norvaneapi::GetAccessToken()));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
}

void SignInTest::singleSignOnToken()
{
    Norvaneapi api;
    QVERIFY(!api.get_sso_token(get_sso_token_Arg(), nullptr, nullptr));
    QVERIFY(fixture_.signIn(api));
    QString token;
    CallProbe<get_sso_token_Ret> probe([&](const get_sso_token_Ret& r) { token = r.sso_token; });
    QVERIFY(api.get_sso_token(get_sso_token_Arg(), probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);
    // The number after the prefix is DemoUser, which shows that the token was issued for the
    // signed-in member. The rest is left unchecked.
    QVERIFY(token.startsWith(QStringLiteral("sso-1001-")));
    QCOMPARE(fixture_.requests(ServiceRole::Auth, "GET").last().path, QByteArray("/v3/auth/sso_token"));
}

void SignInTest::serverList()
{
    // The entries cover a scheme in capitals, a type listed twice, a plain http address with a
    // port, a type in the wrong case and a type the library does not store.
    const QJsonArray servers{
        QJsonObject{{"server_type", "auth"}, {"server_url", "HTTPS://auth.example"}, {"server_version", "v3"}},
        QJsonObject{{"server_type", "edge"}, {"server_url", "https://edge.example"}, {"server_version", "v3"}},
        QJsonObject{{"server_type", "edge"}, {"server_url", "https://edge2.example"}, {"server_version", "v4"}},
        QJsonObject{{"server_type", "event"}, {"server_url", "http://event.example:8080"}},
        QJsonObject{{"server_type", "File"}, {"server_url", "https://ignored.example"}},
        QJsonObject{{"server_type", "relay"}, {"server_url", "https://ignored.example"}}};
    // One group gives its index as text and the other as a number, and both have to be read. The
    // second has no servers and must still appear in the result.
    fixture_.setState(QStringLiteral("server_groups"), QJsonArray{QJsonObject{{"group_idx", "7"},
                                                                              {"check_message", "Down for upkeep"},
                                                                              {"check_start_date", "2025-01-01 00:00"},
                                                                              {"servers", servers}},
                                                                  QJsonObject{{"group_idx", 8}}});
    get_server_Arg arg;
    arg.email = QStringLiteral("demo@example.test");
    QVector<server_group_info> groups;
    CallProbe<get_server_Ret> probe([&](const get_server_Ret& r) { groups = r.groups; });
    Norvaneapi api; // no token: the server list needs none
    QVERIFY(api.get_server(arg, probe.context(), probe.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(probe.code, 0);

    const RecordedRequest request = fixture_.service().requests().first();
    QCOMPARE(request.role, ServiceRole::Dispatcher);
    QCOMPARE(request.path, QByteArray("/v3/server"));
    QCOMPARE(request.query, QByteArray("email=demo%40example.test"));
    QVERIFY(!request.headers.contains("authorization"));

    QCOMPARE(groups.size(), 2);
    const server_group_info& g = groups[0];
    QCOMPARE(g.group_idx, quint64(7));
    // The reply names neither a product nor an address; the library fills in both, the address
    // from the argument of the call.
    QCOMPARE(g.product, QStringLiteral("Norvane"));
    QCOMPARE(g.email, arg.email);
    QCOMPARE(g.check_message, QStringLiteral("Down for upkeep"));
    QCOMPARE(g.check_start_date, QStringLiteral("2025-01-01 00:00"));
    // The scheme is read from the URL: 2 stands for https and 1 for http, as the event server
    // below shows.
    QCOMPARE(g.auth.scheme, 2);
    QCOMPARE(g.auth.host, QStringLiteral("HTTPS://auth.example")); // found in any case, removed only as written
    QCOMPARE(g.edge.host, QStringLiteral("edge2.example"));        // a later entry replaces an earlier one
    QCOMPARE(g.edge.version, QStringLiteral("v4"));
    QCOMPARE(g.event.scheme, 1);
    QCOMPARE(g.event.host, QStringLiteral("event.example:8080"));
    QCOMPARE(g.event.type, QStringLiteral("event"));
    // The type is compared in its exact case, so "File" does not fill this entry. Its scheme is 2
    // all the same, so only an empty host tells that no server was given.
    QCOMPARE(g.file.host, QString());
    QCOMPARE(g.file.scheme, 2);
    QCOMPARE(groups[1].group_idx, quint64(8));
    QCOMPARE(groups[1].auth.host, QString());

    // Without an address there is no query; a body that is not a list gives no groups.
    fixture_.service().clearRequests();
    fixture_.setState(QStringLiteral("server_groups"), QJsonValue());
    // Writes to the same variable, which still holds the two groups from before, so finding it
    // empty shows that this answer replaced them.
    CallProbe<get_server_Ret> bare([&](const get_server_Ret& r) { groups = r.groups; });
    QVERIFY(api.get_server(get_server_Arg(), bare.context(), bare.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(bare.calls, 1, SessionFixture::WaitMs);
    QCOMPARE(bare.code, 0);
    QVERIFY(groups.isEmpty());
    QCOMPARE(fixture_.service().requests().first().query, QByteArray());
}

void SignInTest::serverListNeedsADispatcher()
{
    // Clears the dispatcher's address in the library's statics; the reset before the next test
    // puts it back.
    Norvaneapi::SetDispatcherInfo(api_version_3, QString());
    Norvaneapi api;
    QVERIFY(!api.get_server(get_server_Arg(), nullptr, nullptr));
    QVERIFY(fixture_.service().requests().isEmpty());
}

void SignInTest::secretsStayOutOfTheLog()
{
    EnableLibraryLog();
    Norvaneapi api;
    QVERIFY(fixture_.signIn(api));
    const QString firstAccess = Norvaneapi::GetAccessToken();
    const QString firstRefresh = Norvaneapi::GetRefreshToken();
    // Renewing the tokens gives two generations to look for: the pair from the sign-in and the
    // pair that replaced it.
    QVERIFY(fixture_.refresh(api));
    CallProbe<get_token_Ret> info;
    QVERIFY(api.get_token(get_token_Arg(), info.context(), info.callback()));
    QTRY_COMPARE_WITH_TIMEOUT(info.calls, 1, SessionFixture::WaitMs);

    const QByteArray log = ReadLibraryLog();
    // Shows that the calls were logged at all; otherwise an empty log would pass the checks that
    // follow.
    QVERIFY(log.contains("Norvaneapi::post_session : request (reply:"));
    QVERIFY(log.contains("Norvaneapi::get_token : request (reply:"));
    for (const QString& secret : {SessionFixture::demoSignIn().client_secret, firstAccess, firstRefresh,
                                  Norvaneapi::GetAccessToken(), Norvaneapi::GetRefreshToken()})
        QVERIFY2(!log.contains(secret.toUtf8()), qPrintable(secret));
    // Looks for the parameter names too, which would reveal a logged form or query even if its
    // values were escaped. The second name also matches inside "refresh_token=".
    QVERIFY(!log.contains("password=") && !log.contains("token="));
}

} // namespace

QObject* NewSignInTest()
{
    return new SignInTest;
}

#include "tst_signin.moc"
