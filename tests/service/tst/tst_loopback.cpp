/*
 * Tests LoopbackService through real TLS connections to its loopback addresses. Most of the setup
 * is shared: initTestCase fills and starts service_, get() sends a request to one of its roles,
 * finish() waits for the end, and cleanup() clears faults, recorded requests and cached
 * connections, so that the next test counts from zero. Tests that stop a service, pace its uploads
 * or start it on a taken port create their own. Checks are made on the client's reply and on the
 * requests the service has recorded.
 */
#include "LoopbackService.h"
#include "routes/DirectoryState.h"
#include "routes/PictureAddresses.h"
#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QHttpMultiPart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

// Lets a ServiceFault be stored in a QVariant, which the data table of faults() needs for its
// first column.
Q_DECLARE_METATYPE(ServiceFault)

class TestLoopbackService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void trustedCaSucceeds();
    void untrustedCaFailsVerification();
    void rolesAreToldApartByAddress();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row.
    void faults_data();
    void faults();
    void faultAppliesOnlyAsOftenAsAsked();
    void heldReplyWaitsForRelease();
    void stopEndsWaitingEventPolls();
    void stopEndsHalfSentRequests();
    void recordsTheRequestAsSent();
    void recordsWhenRequestsCame();
    void uploadsArriveWholeAtAnyRate_data();
    void uploadsArriveWholeAtAnyRate();
    void unknownPathIsNotFound();
    void takenPortIsRefused();
    void demoPicturesAreFetchable();
    void generatedTeamHoldsTheMember();

private:
    // Returns at once with the request under way; callers pass the reply to finish() before they
    // read it. The caller owns the reply.
    std::unique_ptr<QNetworkReply> get(ServiceRole role, const QString& path, bool trustCa = true,
                                       const QByteArray& authorization = {});
    static bool finish(QNetworkReply* reply);
    static bool stopsWhileWaited(LoopbackService& service);

    // Declared before manager_ and so destroyed after it: the client side of the connections goes
    // first.
    LoopbackService service_;
    QNetworkAccessManager manager_;
};

// Runs once before all tests. When a check fails here Qt Test runs none of them.
void TestLoopbackService::initTestCase()
{
    QVERIFY(service_.loadDemoData(LoopbackService::defaultDemoData()));
    RegisterServiceRoutes(service_);
    QVERIFY(service_.start());
    // The port is not fixed in advance, so tests build their addresses with url() and port().
    QVERIFY(service_.port() != 0);
}

// Runs after each test and each data row. A kept-alive connection would let a later request skip
// the handshake, which the certificate test and the handshake times depend on, hence the cleared
// connection cache.
void TestLoopbackService::cleanup()
{
    service_.clearFaults();
    service_.clearRequests();
    manager_.clearConnectionCache();
}

std::unique_ptr<QNetworkReply> TestLoopbackService::get(ServiceRole role, const QString& path, bool trustCa,
                                                        const QByteArray& authorization)
{
    QNetworkRequest request(service_.url(role, path));
    // A copy of the default configuration is extended and set on this request alone. The service's
    // CA thus stays out of the defaults, and a request with trustCa false meets an unknown issuer.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (trustCa) {
        QList<QSslCertificate> cas = ssl.caCertificates();
        cas += QSslCertificate::fromPath(LoopbackService::caFile());
        ssl.setCaCertificates(cas);
    }
    request.setSslConfiguration(ssl);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    return std::unique_ptr<QNetworkReply>(manager_.get(request));
}

bool TestLoopbackService::finish(QNetworkReply* reply)
{
    // Tested first because a finished reply does not emit the signal again, and the spy would wait
    // the whole 10 seconds in vain. True means only that the reply has ended, perhaps with an
    // error; the callers check that themselves.
    if (reply->isFinished())
        return true;
    QSignalSpy finished(reply, &QNetworkReply::finished);
    return finished.wait(10000);
}

void TestLoopbackService::trustedCaSucceeds()
{
    const auto reply = get(ServiceRole::Edge, QStringLiteral("/_service/state"));
    QVERIFY(finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    // Shows that the reply carries the loaded demo data and is not just any 200.
    QVERIFY(!body.value(QStringLiteral("users")).toArray().isEmpty());
}

void TestLoopbackService::untrustedCaFailsVerification()
{
    const auto reply = get(ServiceRole::Edge, QStringLiteral("/_service/state"), false);
    QVERIFY(finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    // The client gives up during the TLS handshake, before it sends any HTTP, so there is nothing
    // to record.
    QVERIFY(service_.requests().isEmpty());
}

void TestLoopbackService::rolesAreToldApartByAddress()
{
    // Port and path are the same for all five; only the host in the address differs. The role
    // named in the body therefore shows how the service told them apart.
    for (ServiceRole role :
         {ServiceRole::Auth, ServiceRole::Dispatcher, ServiceRole::Edge, ServiceRole::Event, ServiceRole::File}) {
        const auto reply = get(role, QStringLiteral("/_service/state"));
        QVERIFY(finish(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        QCOMPARE(body.value(QStringLiteral("role")).toString(), LoopbackService::roleName(role));
    }
}

void TestLoopbackService::faults_data()
{
    QTest::addColumn<ServiceFault>("fault");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    ServiceFault close;
    close.close = true;
    // Status 200 and an error belong together here: the status line still arrives, and the
    // connection ends before the reply is complete.
    QTest::newRow("close") << close << int(QNetworkReply::RemoteHostClosedError) << 200 << QByteArray();

    ServiceFault status;
    status.status = 503;
    status.body = R"({"error":"unavailable"})";
    // Qt reports 503 as ServiceUnavailableError, and the fault's body has to arrive unchanged.
    QTest::newRow("status") << status << int(QNetworkReply::ServiceUnavailableError) << 503 << status.body;

    ServiceFault delay;
    delay.delayMs = 50;
    // A delay changes neither error nor status. The empty body tells faults() to skip the
    // comparison, as the reply is then the ordinary state document.
    QTest::newRow("delay") << delay << int(QNetworkReply::NoError) << 200 << QByteArray();
}

void TestLoopbackService::faults()
{
    QFETCH(ServiceFault, fault);
    QFETCH(int, error);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    // The path is a pattern, so the fault covers everything below /_service/.
    service_.setFault(ServiceRole::Edge, "GET", QStringLiteral("/_service/.*"), fault);
    const auto reply = get(ServiceRole::Edge, QStringLiteral("/_service/state"));
    QVERIFY(finish(reply.get()));
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    if (!body.isEmpty())
        QCOMPARE(reply->readAll(), body);
    // A faulted request is recorded like any other, and exactly one means that the client did not
    // send it again after the connection was closed.
    QCOMPARE(service_.requests().size(), 1);
}

// With times set to 1 the first request uses the fault up: the same path gives 500 and then 200,
// with no clearFaults() in between.
void TestLoopbackService::faultAppliesOnlyAsOftenAsAsked()
{
    ServiceFault once;
    once.status = 500;
    once.times = 1;
    service_.setFault(ServiceRole::Auth, "GET", QStringLiteral("/_service/state"), once);

    const auto first = get(ServiceRole::Auth, QStringLiteral("/_service/state"));
    QVERIFY(finish(first.get()));
    QCOMPARE(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    const auto second = get(ServiceRole::Auth, QStringLiteral("/_service/state"));
    QVERIFY(finish(second.get()));
    QCOMPARE(second->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

void TestLoopbackService::heldReplyWaitsForRelease()
{
    ServiceFault hold;
    hold.hold = true;
    service_.setFault(ServiceRole::Event, "GET", QStringLiteral("/_service/state"), hold);
    const auto reply = get(ServiceRole::Event, QStringLiteral("/_service/state"));
    // The request must have reached the service before the reply is looked at; otherwise an
    // unfinished reply could just mean that it is still on its way.
    QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 1, 10000);
    // Handles what has already come in, so that a reply sent too early would show as finished in
    // the next check.
    QCoreApplication::processEvents();
    QVERIFY(!reply->isFinished());
    service_.releaseHeld();
    QVERIFY(finish(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
}

// A poll that the service holds for its whole wait must not hold up stop(), which joins the
// thread serving it.
// Stops the service on a thread of its own while this one handles its events (the clients' side
// of the connections); false when the stop has not returned within the wait.
bool TestLoopbackService::stopsWhileWaited(LoopbackService& service)
{
    // Written on the stopping thread and read on this one, hence atomic.
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        service.stop();
        stopped = true;
    });
    // qWaitFor keeps the event loop of this thread running, which a plain join() would block
    // together with the client's sockets.
    const bool inTime = QTest::qWaitFor([&] { return stopped.load(); }, 10000);
    // Needed after a time-out as well: destroying a std::thread that is still joinable terminates
    // the program.
    stopper.join();
    return inTime;
}

// Uses a service of its own, since stopping service_ would take it away from the tests that
// follow. No demo data is loaded; the state gets just the token and the hold time that the poll
// needs.
void TestLoopbackService::stopEndsWaitingEventPolls()
{
    LoopbackService service;
    RegisterServiceRoutes(service);
    {
        // The state is changed under its lock, and the block ends it before the service starts and
        // its handlers want the same lock.
        QMutexLocker lock(&service.stateMutex());
        // The same text is sent as the bearer token below, so the poll counts as a request of
        // kDemoMember.
        ServiceTokens::insertAccessToken(service.state(), QStringLiteral("poll-token"), kDemoMember);
        // Far longer than the wait below, so only stop() can end the poll in time.
        service.state().insert(QStringLiteral("config"), QJsonObject{{"event", QJsonObject{{"hold_ms", 120000}}}});
    }
    QVERIFY(service.start());
    QNetworkRequest request(service.url(ServiceRole::Event, QStringLiteral("/v1/events")));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(LoopbackService::caFile()));
    request.setSslConfiguration(ssl);
    request.setRawHeader("Authorization", "Bearer poll-token");
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Waits until the poll is on record. Without this, stop() could run before the poll arrives
    // and would have nothing to end.
    QTRY_COMPARE_WITH_TIMEOUT(service.requests().size(), 1, 10000);

    QVERIFY(stopsWhileWaited(service));
    // It was a poll, answered with no events rather than refused.
    QVERIFY(finish(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->readAll(), QByteArray(R"({"events":[]})"));
}

// The request is written by hand on a raw TLS socket so that it can break off after its headers:
// it announces 100 bytes of body and sends none.
void TestLoopbackService::stopEndsHalfSentRequests()
{
    LoopbackService service;
    RegisterServiceRoutes(service);
    QVERIFY(service.start());
    QSslSocket client;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(LoopbackService::caFile()));
    client.setSslConfiguration(ssl);
    client.connectToHostEncrypted(service.host(ServiceRole::Edge), service.port());
    QVERIFY(client.waitForEncrypted(10000));
    // The interim answer says the server has read the headers and now waits for the body, which
    // never comes: only the read time-out, far longer than the wait below, would end that wait.
    client.write("POST /v1/anything HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\nExpect: 100-continue\r\n\r\n");
    // peek() leaves the bytes in the buffer, so the condition can be tried again until the whole
    // beginning has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(client.peek(64).startsWith("HTTP/1.1 100"), 10000);

    QVERIFY(stopsWhileWaited(service));
    // The client has to see the connection closed too, not only stop() returning.
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QAbstractSocket::UnconnectedState, 10000);
}

void TestLoopbackService::recordsTheRequestAsSent()
{
    const auto reply = get(ServiceRole::File, QStringLiteral("/_service/state?count=20&mode=1"), true, "bearer abc");
    QVERIFY(finish(reply.get()));
    const QList<RecordedRequest> seen = service_.requests();
    QCOMPARE(seen.size(), 1);
    const RecordedRequest& r = seen.first();
    QCOMPARE(r.role, ServiceRole::File);
    QCOMPARE(r.method, QByteArray("GET"));
    // Path and query are recorded apart, and the question mark belongs to neither.
    QCOMPARE(r.path, QByteArray("/_service/state"));
    QCOMPARE(r.query, QByteArray("count=20&mode=1"));
    // The client sent "Authorization"; the record is asked for the name in lower case, while the
    // value keeps its form.
    QCOMPARE(r.headers.value("authorization"), QByteArray("bearer abc"));
    // The Host header carries the address the client used, here the file role's, followed by the
    // port.
    QVERIFY(r.headers.value("host").startsWith("127.0.0.5:"));
}

// The times are those of the reading, not of the taking from the record; the requests of one kept-alive
// connection share its handshake.
void TestLoopbackService::recordsWhenRequestsCame()
{
    // Three clock readings enclose the two requests. The expected order is before, end of
    // handshake, first request, between, second request, after, with equal values allowed since a
    // step may take less than a millisecond.
    const qint64 before = LoopbackService::clockMs();
    const auto first = get(ServiceRole::Edge, QStringLiteral("/_service/state"), true);
    QVERIFY(finish(first.get()));
    const qint64 between = LoopbackService::clockMs();
    const auto second = get(ServiceRole::Edge, QStringLiteral("/_service/state"), true);
    QVERIFY(finish(second.get()));
    const qint64 after = LoopbackService::clockMs();
    // Lets the clock move past after before the record is taken. A time stamped only at the taking
    // would then be greater than after and fail the last check.
    QVERIFY(QTest::qWaitFor([&] { return LoopbackService::clockMs() > after; }, 1000));

    const QList<RecordedRequest> seen = service_.takeRequests();
    QCOMPARE(seen.size(), 2);
    QVERIFY(before <= seen.at(0).handshakeEndedMs);
    QVERIFY(seen.at(0).handshakeEndedMs <= seen.at(0).receivedMs);
    QVERIFY(seen.at(0).receivedMs <= between);
    // The same client port proves that both requests used one connection; only then must their
    // handshake times be equal.
    QCOMPARE(seen.at(1).clientPort, seen.at(0).clientPort);
    QCOMPARE(seen.at(1).handshakeEndedMs, seen.at(0).handshakeEndedMs);
    QVERIFY(between <= seen.at(1).receivedMs);
    QVERIFY(seen.at(1).receivedMs <= after);
}

void TestLoopbackService::uploadsArriveWholeAtAnyRate_data()
{
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<bool>("multipart");
    // Rate 0 is the unpaced case, and 64 << 20 is 67108864. Forms and plain bodies have separate
    // rows because the first are checked through the recorded parts and the second through the
    // recorded body.
    QTest::newRow("full speed, a form") << qint64(0) << true;
    QTest::newRow("paced, a form") << qint64(64 << 20) << true;
    QTest::newRow("paced, a plain body") << qint64(64 << 20) << false;
}

// A paced service reads the body piece by piece: what it records must be what was sent.
void TestLoopbackService::uploadsArriveWholeAtAnyRate()
{
    QFETCH(qint64, rate);
    QFETCH(bool, multipart);
    // A service of its own keeps the upload rate away from the shared one. No routes are
    // registered on it.
    LoopbackService paced;
    paced.setUploadRate(rate);
    QVERIFY(paced.start());
    QByteArray bytes(3 << 20, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + (i >> 12));
    QNetworkRequest request(paced.url(ServiceRole::File, QStringLiteral("/v3/files/10")));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(LoopbackService::caFile()));
    request.setSslConfiguration(ssl);
    std::unique_ptr<QNetworkReply> reply;
    if (multipart) {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"files[]\"; filename=\"big.bin\"");
        part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        part.setBody(bytes);
        form->append(part);
        reply.reset(manager_.post(request, form));
        // The form must live as long as the reply sends from it. As the reply's child it is
        // deleted together with it.
        form->setParent(reply.get());
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        reply.reset(manager_.post(request, bytes));
    }
    QVERIFY(finish(reply.get()));
    // Without routes the answer is 404, yet the body must have been read and recorded in full.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    const QList<RecordedRequest> seen = paced.requests();
    QCOMPARE(seen.size(), 1);
    if (!multipart) {
        QVERIFY(seen.first().body == bytes);
        return;
    }
    // The raw body of a form also holds boundaries and part headers, so the comparison is made
    // with the content of its single part.
    QCOMPARE(seen.first().parts.size(), 1);
    const UploadedPart& part = seen.first().parts.first();
    QCOMPARE(part.name, QByteArray("files[]"));
    QCOMPARE(part.fileName, QByteArray("big.bin"));
    QCOMPARE(part.contentType, QByteArray("application/octet-stream"));
    QVERIFY(part.content == bytes);
}

void TestLoopbackService::unknownPathIsNotFound()
{
    const auto reply = get(ServiceRole::Edge, QStringLiteral("/no/such/call"));
    QVERIFY(finish(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

// Two services on one port would share its traffic: the second one must not start, and the
// program says why.
void TestLoopbackService::takenPortIsRefused()
{
    const quint16 taken = service_.port();
    LoopbackService second;
    QVERIFY(!second.start(taken));
    QVERIFY2(second.errorString().contains(QStringLiteral("127.0.0.1:%1: the port is already in use").arg(taken)),
             qPrintable(second.errorString()));
    // A refused start must leave the port at 0, so that port() does not name the one held by the
    // first service.
    QCOMPARE(second.port(), quint16(0));

    QProcess program;
    program.start(QStringLiteral(NORVANE_SERVICE_PROGRAM), {QStringLiteral("--port"), QString::number(taken)});
    // With the port taken the program has to end by itself. Had it started to serve, this wait
    // would run out and fail.
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 1);
    const QByteArray said = program.readAllStandardError();
    QVERIFY2(said.contains("the port is already in use"), said.constData());
    // "ready" on the standard output would announce a service that never started.
    QVERIFY(!program.readAllStandardOutput().contains("ready"));

    // The first service still answers alone.
    const auto reply = get(ServiceRole::Edge, QStringLiteral("/no/such/call"));
    QVERIFY(finish(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

void TestLoopbackService::demoPicturesAreFetchable()
{
    // Called while the service is running, because the published addresses contain the port it
    // listens on.
    PublishPictureAddresses(service_);
    QJsonObject member;
    QJsonObject file;
    {
        // Copies are taken under the state lock and used after its release, so the lock is not
        // held while the request below is served.
        QMutexLocker lock(&service_.stateMutex());
        member = service_.state().value(QStringLiteral("users")).toArray().first().toObject();
        // The loop does not stop at a match, so the last file with a thumbnail is used. If there
        // were none, file would stay empty and the host comparison below would fail.
        for (const QJsonValue& value : service_.state().value(QStringLiteral("files")).toArray())
            if (value.toObject().contains(QStringLiteral("thumbnail")))
                file = value.toObject();
    }
    // A member's picture is a full address of the file server, port included.
    const QUrl picture(member.value(QStringLiteral("profile_image")).toString());
    QCOMPARE(picture.host(), LoopbackService::host(ServiceRole::File));
    QCOMPARE(picture.port(), int(service_.port()));
    QVERIFY(picture.path().startsWith(QLatin1String("/profile/")));
    // A file's thumbnail is fetched from its host as the client builds the address: a drawn picture.
    const QJsonObject thumbnail = file.value(QStringLiteral("thumbnail")).toObject();
    QCOMPARE(thumbnail.value(QStringLiteral("host")).toString(),
             QStringLiteral("%1:%2").arg(LoopbackService::host(ServiceRole::File)).arg(service_.port()));
    const auto reply =
        get(ServiceRole::File, QStringLiteral("/r300x300") + thumbnail.value(QStringLiteral("path")).toString());
    QVERIFY(finish(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // The size in the path, 300x300, has to be the size of the decoded picture.
    QCOMPARE(QImage::fromData(reply->readAll()).size(), QSize(300, 300));
    // Published once: a second pass changes nothing.
    PublishPictureAddresses(service_);
    QMutexLocker lock(&service_.stateMutex());
    // Comparing the whole member also catches an address that was prefixed with the host a second
    // time.
    QCOMPARE(service_.state().value(QStringLiteral("users")).toArray().first().toObject(), member);
}

// What --generated-members adds: a team the member is in, with its whole directory.
void TestLoopbackService::generatedTeamHoldsTheMember()
{
    // Works on a copy: QJsonObject detaches when it is written to, so the generated team never
    // reaches service_ and the other tests keep the demo state.
    QJsonObject state;
    {
        QMutexLocker lock(&service_.stateMutex());
        state = service_.state();
    }
    // Kept to show that the refused call below leaves no half-built team behind.
    const QJsonObject before = state;
    QVERIFY(!AddGeneratedTeam(state, kGeneratedTeam, 50, 999999)); // no such member: nothing added
    QCOMPARE(state, before);
    QVERIFY(AddGeneratedTeam(state, kGeneratedTeam, 50, kDemoMember));
    const QJsonArray users = state.value(QStringLiteral("users")).toArray();
    QVERIFY(FindMembership(users, kGeneratedTeam, kDemoMember) >= 0);
    QCOMPARE(MembershipStatus(users.at(FindMembership(users, kGeneratedTeam, kDemoMember)).toObject()),
             QStringLiteral("approval"));
    QVERIFY(FindMembership(users, 10, kDemoMember) >= 0); // the demo teams stay

    // Every member, the demo member among them, is somewhere in the team's tree.
    int members = 0;
    bool demoMember = false;
    // Walks the directory level by level, starting with the team itself. Each pass counts the
    // users of the current nodes and collects their departments for the next pass; the walk ends
    // at a level without departments.
    QJsonArray level{TeamDirectoryReply(state, kGeneratedTeam)};
    while (!level.isEmpty()) {
        QJsonArray next;
        for (const QJsonValue& value : level) {
            for (const QJsonValue& member : value.toObject().value(QStringLiteral("users")).toArray()) {
                ++members;
                // In the directory reply a member's id is called "index", not "id" as in the
                // state.
                demoMember = demoMember || StateId(member.toObject().value(QStringLiteral("index"))) == kDemoMember;
            }
            for (const QJsonValue& department : value.toObject().value(QStringLiteral("department")).toArray())
                next.append(department);
        }
        level = next;
    }
    // The 50 generated members and the demo member make 51. Someone listed in two departments
    // would be counted twice and fail this, just like someone left out.
    QCOMPARE(members, 51);
    QVERIFY(demoMember);
}

// Runs the tests under a QCoreApplication, which gives the event loop the network classes need
// without asking for a display.
QTEST_GUILESS_MAIN(TestLoopbackService)
#include "tst_loopback.moc"
