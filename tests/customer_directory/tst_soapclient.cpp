/*
 * Exercises the SOAP client over real connections: the request it sends, the answers it reads, the
 * servers it refuses and the limits on time and size. A test points the directory at the loopback
 * service, at a prepared route or at a TlsStandIn, makes one or more calls, and judges them by the
 * returned text, the last code in the log and the requests the server recorded. An empty text
 * alone does not tell a failure from an answer without data, hence the checks of code and log.
 * Settings travel through environment variables and are put back within the test that changes
 * them.
 */
#include "DirectoryFixture.h"
#include "DirectoryTests.h"
#include "TlsStandIn.h"

#include "common/foundation/EditionConfig.h"
#include "custom/DirectoryTableReader.h"
#include "custom/PalVexSoap.h"
#include "routes/ServiceRoutes.h"

#include <QtTest>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Below the client's per-step time-out of 15 s: a call that ends by the deadline of 1 s ends well
// within it.
constexpr int kCallBoundMs = 10000;

// Whether a client with no floor of its own, under this program's OpenSSL policy, completes a
// handshake with the server on port: the control that shows what refuses an old protocol.
bool HandshakeWithoutFloor(quint16 port)
{
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // Set explicitly so that this context does not itself rule out TLS 1.0. No verification is
    // asked for, and OpenSSL clients do not verify by default, so the server's certificate has no
    // part in the result.
    SSL_CTX_set_min_proto_version(context, TLS1_VERSION);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool done = false;
    // When nothing listens on the port, done stays false and the caller sees a failed control.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        // SSL_connect returns 1 for a completed handshake; 0 and negative values are failures.
        done = SSL_connect(ssl) == 1;
        // SSL_set_fd leaves ownership of the socket with the caller, so freeing the SSL object
        // does not close it and the close below is needed.
        SSL_free(ssl);
    }
    ::close(fd);
    SSL_CTX_free(context);
    return done;
}

// An environment value for the length of one test.
class ScopedEnv
{
public:
    // The old value is read in the initializers, before the body overwrites it. qgetenv gives an
    // empty array both for an unset and for an empty variable, so had_ keeps the two apart.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name)
        , kept_(qgetenv(name))
        , had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    // Runs on an early return from a failing check too, so the value does not leak into the next
    // test.
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, kept_);
        else
            qunsetenv(name_);
    }

private:
    // Holds the pointer, not a copy: the name must outlive the object, as a string literal does.
    const char* name_;
    QByteArray kept_;
    bool had_;
};

// The client sends its requests in this SOAP 1.2 namespace; the 1.1 one below is used for an
// answer it must accept as well.
const QByteArray kEnvelope12 = "http://www.w3.org/2003/05/soap-envelope";
const QByteArray kEnvelope11 = "http://schemas.xmlsoap.org/soap/envelope/";

// Binds the prefixes e and xs. The body may use xs without declaring it, as kResult does, so such
// a fragment is well-formed only inside this wrapper. The prefix e differs from the client's own
// SOAP-ENV, which makes the answers a test of namespaces rather than prefixes.
QByteArray Answer(const QByteArray& envelope, const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><e:Envelope xmlns:e=\"" + envelope +
           "\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><e:Body>" + body + "</e:Body></e:Envelope>";
}

// Declares the prefix r that kResult relies on. The inner text is inserted unescaped, and an empty
// one gives a response element without a result.
QByteArray MemberResponse(const QByteArray& inner)
{
    return "<r:Get_NORVANE_MemberResponse xmlns:r=\"" + CustomerDirectoryNamespace().toUtf8() + "\">" + inner +
           "</r:Get_NORVANE_MemberResponse>";
}

// The schema comes first and the data set second, in the same result element. The empty xmlns
// takes the table and its columns out of any namespace.
const QByteArray kResult = "<r:Get_NORVANE_MemberResult><xs:schema id=\"NewDataSet\"/><NewDataSet xmlns=\"\"><Table>"
                           "<ID>mina</ID><부재>회의</부재></Table></NewDataSet></r:Get_NORVANE_MemberResult>";

} // namespace

void SoapClientTest::init()
{
    // QtTest calls init before each data row, so request counts and logged codes below belong to a
    // single row.
    Fixture().PointDirectoryAtService();
    Fixture().Service().clearRequests();
    DirectoryFixture::ClearLog();
}

void SoapClientTest::cleanup()
{
    // Also runs after a failed row, which may have returned while the directory still pointed
    // elsewhere.
    Fixture().PointDirectoryAtService();
}

void SoapClientTest::requestOnTheWire_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("id");
    // The complete expected content of the SOAP body, compared byte for byte, so a change of
    // element order or prefix fails the row.
    QTest::addColumn<QByteArray>("element");

    QTest::newRow("organization") << false << QString()
                                  << QByteArray(
                                         "<ns1:Get_NORVANE_Organization><ns1:ver>NORVANE MESSENGER SERVER</ns1:ver>"
                                         "</ns1:Get_NORVANE_Organization>");
    QTest::newRow("member with a Korean id")
        << true << QStringLiteral("김하늘")
        << QByteArray("<ns1:Get_NORVANE_Member><ns1:ver>NORVANE MESSENGER SERVER</ns1:ver><ns1:ID>김하늘</ns1:ID>"
                      "</ns1:Get_NORVANE_Member>");
    // An empty id is still sent, as a self-closed element, and is not left out of the request.
    QTest::newRow("member with an empty id")
        << true << QString("")
        << QByteArray("<ns1:Get_NORVANE_Member><ns1:ver>NORVANE MESSENGER SERVER</ns1:ver><ns1:ID/>"
                      "</ns1:Get_NORVANE_Member>");
}

void SoapClientTest::requestOnTheWire()
{
    QFETCH(bool, member);
    QFETCH(QString, id);
    QFETCH(QByteArray, element);

    const QString text = member ? PalVexSoap().GetUserProfileXml(id) : PalVexSoap().GetAllUserProfileXml();
    // The text begins at the data set itself: envelope, response and result elements are already
    // stripped.
    QVERIFY(text.startsWith(QLatin1String("<NewDataSet")));
    QCOMPARE(DirectoryFixture::LastSoapCode(), 0);

    const QList<RecordedRequest> sent = Fixture().RequestsTo("NORVANE.asmx");
    // One call makes one request, so a retry or a probe beforehand would fail here.
    QCOMPARE(sent.size(), 1);
    const RecordedRequest& request = sent.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, CustomerDirectoryPath().toUtf8());
    // Namespace and operation name are joined with nothing between them, and the quotes are part
    // of the value.
    const QByteArray action = "\"" + CustomerDirectoryNamespace().toUtf8() +
                              (member ? "Get_NORVANE_Member" : "Get_NORVANE_Organization") + "\"";
    // SOAP 1.2 carries the action as a parameter of the content type; the client repeats it in a
    // SOAPAction header, checked next.
    QCOMPARE(request.headers.value("content-type"), "application/soap+xml; charset=utf-8; action=" + action);
    QCOMPARE(request.headers.value("soapaction"), action);
    QCOMPARE(request.headers.value("user-agent"), QByteArray("gSOAP/2.8"));
    QCOMPARE(request.headers.value("connection"), QByteArray("close"));
    // The length counts bytes, not characters: the three Korean letters of the second row take
    // nine bytes in UTF-8.
    QCOMPARE(request.headers.value("content-length").toInt(), request.body.size());
    QVERIFY(request.body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope"));
    QVERIFY(request.body.contains("xmlns:SOAP-ENV=\"" + kEnvelope12 + "\""));
    QVERIFY(request.body.contains("xmlns:ns1=\"" + CustomerDirectoryNamespace().toUtf8() + "\""));
    QVERIFY(!request.body.contains("SOAP-ENV:Header"));
    QVERIFY(!request.body.contains("encodingStyle"));
    // Matching from the opening to the closing Body tag rules out anything beside the one
    // operation element.
    QVERIFY2(request.body.contains("<SOAP-ENV:Body>" + element + "</SOAP-ENV:Body>"), request.body.constData());
}

void SoapClientTest::koreanTableArrivesIntact()
{
    DirectoryTableReader reader;
    reader.ParseAll(PalVexSoap().GetAllUserProfileXml());
    QCOMPARE(reader.Rows().size(), 6);
    // Refers into the reader's own rows, so its fields are compared before the same reader parses
    // again.
    const custom_user_info& korean = reader.Rows().last();
    QCOMPARE(korean.id, QStringLiteral("김하늘"));
    QCOMPARE(korean.extension, QStringLiteral("4300"));
    QCOMPARE(korean.absence, QStringLiteral("출장"));
    QCOMPARE(korean.handover, QStringLiteral("박서준"));
    QCOMPARE(korean.handover_position, QStringLiteral("과장"));
    QCOMPARE(korean.work_type, QStringLiteral("교대"));

    const custom_user_info member = reader.ParseMember(PalVexSoap().GetUserProfileXml(QStringLiteral("김하늘")));
    QCOMPARE(member.id, QStringLiteral("김하늘"));
    QCOMPARE(member.handover_extension, QStringLiteral("4301"));
    // A member the directory does not hold: the data set comes back without rows, not empty.
    const QString none = PalVexSoap().GetUserProfileXml(QStringLiteral("nobody"));
    QVERIFY(none.contains(QLatin1String("NewDataSet")));
    QVERIFY(DirectoryTableReader().ParseMember(none).id.isEmpty());
}

void SoapClientTest::answerForms_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    // rowRead and failed are separate, since both can be false: a valid answer that holds no data
    // gives an empty text and code 0.
    QTest::addColumn<bool>("rowRead");
    QTest::addColumn<bool>("failed");

    QTest::newRow("SOAP 1.1 envelope") << 200 << Answer(kEnvelope11, MemberResponse(kResult)) << true << false;
    QTest::newRow("other prefixes") << 200 << Answer(kEnvelope12, MemberResponse(kResult)) << true << false;
    QTest::newRow("no result element") << 200 << Answer(kEnvelope12, MemberResponse("")) << false << false;
    // The schema must not be taken for the data set: with nothing after it the text stays empty,
    // and that is no error.
    QTest::newRow("schema without data set")
        << 200
        << Answer(kEnvelope12,
                  MemberResponse("<r:Get_NORVANE_MemberResult><xs:schema id=\"x\"/></r:Get_NORVANE_MemberResult>"))
        << false << false;
    // Well-formed SOAP, but a fault: it has to count as a failure and not as an answer without
    // rows.
    QTest::newRow("fault") << 500
                           << Answer(kEnvelope12, "<e:Fault><e:Code><e:Value>e:Receiver</e:Value></e:Code><e:Reason>"
                                                  "<e:Text xml:lang=\"en\">database down</e:Text></e:Reason></e:Fault>")
                           << false << true;
    QTest::newRow("HTTP error") << 503 << QByteArray("busy") << false << true;
    // Status 200 does not make an answer: the markup breaks off with its elements still open, so
    // parsing it must fail.
    QTest::newRow("not XML") << 200 << QByteArray("<html><body>gateway") << false << true;
}

void SoapClientTest::answerForms()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, rowRead);
    QFETCH(bool, failed);

    // Gives each row a path of its own, so a route from an earlier row cannot answer: "other
    // prefixes" becomes /answers/other-prefixes.
    const QString path = QStringLiteral("/answers/%1").arg(QTest::currentDataTag()).replace(' ', '-');
    // Routes are regular expressions, so the path is escaped; the dot in "SOAP 1.1 envelope" would
    // otherwise match any character. The handler copies status and answer because it runs outside
    // this function's own flow.
    Fixture().Service().route(ServiceRole::Auth, "POST", QRegularExpression::escape(path),
                              [status, answer](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
                                  reply.status = status;
                                  reply.contentType = "application/soap+xml; charset=utf-8";
                                  reply.body = answer;
                              });
    Fixture().PointDirectoryAt(LoopbackService::host(ServiceRole::Auth), path);

    const QString text = PalVexSoap().GetUserProfileXml(QStringLiteral("mina"));
    // Checked in both directions: text where a row is expected, and none where it is not.
    QCOMPARE(text.isEmpty(), !rowRead);
    if (rowRead)
        QCOMPARE(DirectoryTableReader().ParseMember(text).absence, QStringLiteral("회의"));
    const int code = DirectoryFixture::LastSoapCode();
    // Failures show as a positive code, whether they come from a fault, the HTTP status or the
    // parser.
    QVERIFY2(failed ? code > 0 : code == 0, qPrintable(DirectoryFixture::LogText()));
}

void SoapClientTest::certificateForAnotherHost()
{
    // "127.1" reaches the service's address, but its certificate names other hosts only.
    Fixture().PointDirectoryAt(QStringLiteral("127.1"), CustomerDirectoryPath());
    QVERIFY(PalVexSoap().GetAllUserProfileXml().isEmpty());
    QCOMPARE(DirectoryFixture::LastSoapCode(), SOAP_SSL_ERROR);
    // The refusal has to come during the handshake. An empty text would also fit a request that
    // was sent and then failed, so the server's record decides.
    QVERIFY(Fixture().RequestsTo("NORVANE.asmx").isEmpty());
}

void SoapClientTest::notSentWithoutVerifiedTls_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QByteArray>("caFile");
    // All rows end with the same empty text; the logged fragment shows that each was refused for
    // its own reason.
    QTest::addColumn<QString>("logged");

    QTest::newRow("plain http endpoint") << "http" << LoopbackService::caFile().toUtf8() << "not https";
    QTest::newRow("CA file unreadable") << "https" << QByteArray("/nonexistent/ca.pem")
                                        << "soap_ssl_client_contexnt failed";
    // The system store alone does not know the test CA.
    QTest::newRow("certificate not trusted") << "https" << QByteArray() << "soap ret [30]";
}

void SoapClientTest::notSentWithoutVerifiedTls()
{
    QFETCH(QString, scheme);
    QFETCH(QByteArray, caFile);
    QFETCH(QString, logged);

    const QByteArray kept = qgetenv("NORVANE_CA_FILE");
    qputenv("NORVANE_CA_FILE", caFile);
    // The configuration is created again after the variable changes, so that the row's CA file
    // takes effect, and once more after the old value is back.
    CreateEditionConfig();
    Fixture().PointDirectoryAt(LoopbackService::host(ServiceRole::Auth), CustomerDirectoryPath(), scheme);
    const QString text = PalVexSoap().GetUserProfileXml(QStringLiteral("mina"));
    // Restored ahead of the checks, because a failing one leaves the function at once and later
    // tests need the test CA.
    qputenv("NORVANE_CA_FILE", kept);
    CreateEditionConfig();

    QVERIFY(text.isEmpty());
    QVERIFY(DirectoryFixture::LastSoapCode() > 0);
    QVERIFY2(DirectoryFixture::LogText().contains(logged), qPrintable(DirectoryFixture::LogText()));
    QVERIFY(Fixture().RequestsTo("NORVANE.asmx").isEmpty());
}

void SoapClientTest::protocolFloor_data()
{
    QTest::addColumn<QString>("protocol");
    // Whether the request gets as far as the server. The returned text cannot show it, as it is
    // empty in all three rows.
    QTest::addColumn<bool>("reaches");
    QTest::newRow("TLS 1.0 only") << "-tls1" << false;
    QTest::newRow("TLS 1.1 only") << "-tls1_1" << false;
    QTest::newRow("TLS 1.2") << "-tls1_2" << true;
}

// The client's own floor refuses what this program's policy would allow.
void SoapClientTest::protocolFloor()
{
    QFETCH(QString, protocol);
    QFETCH(bool, reaches);
    TlsStandIn server;
    // Recent OpenSSL releases complete TLS 1.0 and 1.1 handshakes only at security level 0, so the
    // server needs it to offer the old protocols at all.
    QVERIFY2(server.Start({protocol, QStringLiteral("-cipher"), QStringLiteral("DEFAULT@SECLEVEL=0")}),
             qPrintable(server.Error()));
    // Must succeed in the old-protocol rows too: it proves that the server is up and willing, so a
    // failure of the client afterwards is the client's own decision.
    QVERIFY(HandshakeWithoutFloor(server.Port()));
    Fixture().PointDirectoryAt(QStringLiteral("127.0.0.1"), CustomerDirectoryPath(), QStringLiteral("https"),
                               server.Port());
    ScopedEnv deadline("NORVANE_DIRECTORY_DEADLINE_S", "1");

    QVERIFY(PalVexSoap().GetAllUserProfileXml().isEmpty());
    if (reaches) {
        QVERIFY2(server.WaitForRequest(kCallBoundMs), qPrintable(DirectoryFixture::LogText()));
    } else {
        QCOMPARE(DirectoryFixture::LastSoapCode(), SOAP_SSL_ERROR);
        // Zero is enough here: the call is over, and nothing more can be on its way.
        QVERIFY(!server.WaitForRequest(0));
    }
}

void SoapClientTest::callEndsByItsDeadline_data()
{
    QTest::addColumn<int>("dribbleMs");
    QTest::newRow("silent after the handshake") << 0;
    // About ten bytes arrive within the 1 s deadline. Each one ends a wait for data, so a time-out
    // per read would not expire; a limit on the whole call does.
    QTest::newRow("a byte at a time") << 100;
}

void SoapClientTest::callEndsByItsDeadline()
{
    QFETCH(int, dribbleMs);
    TlsStandIn server;
    QVERIFY2(server.Start({QStringLiteral("-tls1_2")}), qPrintable(server.Error()));
    Fixture().PointDirectoryAt(QStringLiteral("127.0.0.1"), CustomerDirectoryPath(), QStringLiteral("https"),
                               server.Port());
    ScopedEnv deadline("NORVANE_DIRECTORY_DEADLINE_S", "1");
    if (dribbleMs > 0)
        server.Dribble(dribbleMs);

    std::atomic<bool> done{false};
    QString answer;
    std::thread call([&] {
        answer = PalVexSoap().GetAllUserProfileXml();
        done = true;
    });
    const bool ended = QTest::qWaitFor([&done] { return done.load(); }, kCallBoundMs);
    server.Stop(); // ends a call that would not end by itself
    // Joined before any check: a QVERIFY that returned earlier would destroy a joinable
    // std::thread, which terminates the program.
    call.join();
    QVERIFY(ended);
    QVERIFY(answer.isEmpty());
    QVERIFY2(DirectoryFixture::LogText().contains(QLatin1String("[ERROR]no answer within 1 s")),
             qPrintable(DirectoryFixture::LogText()));
}

void SoapClientTest::answerOverTheBoundRefused()
{
    // 204800 spaces behind the response element. White space is allowed there, so the answer stays
    // valid and its size is the one thing that can be refused.
    const QByteArray padding(200 * 1024, ' ');
    const QByteArray answer = Answer(kEnvelope12, MemberResponse(kResult) + padding);
    const QString path = QStringLiteral("/answers/oversized");
    Fixture().Service().route(ServiceRole::Auth, "POST", QRegularExpression::escape(path),
                              [answer](const RecordedRequest&, const QStringList&, ServiceReply& reply) {
                                  reply.contentType = "application/soap+xml; charset=utf-8";
                                  reply.body = answer;
                              });
    Fixture().PointDirectoryAt(LoopbackService::host(ServiceRole::Auth), path);
    {
        // The same answer passes when the bound lies above it, which ties the refusal below to the
        // bound. The braces end this setting before the next one saves the old value.
        ScopedEnv bound("NORVANE_DIRECTORY_MAX_ANSWER", QByteArray::number(answer.size() + 4096));
        QVERIFY(!PalVexSoap().GetUserProfileXml(QStringLiteral("mina")).isEmpty());
    }
    // 65536 bytes is less than a third of the padding alone, so the bound is crossed well before
    // the end of the answer.
    ScopedEnv bound("NORVANE_DIRECTORY_MAX_ANSWER", "65536");
    QVERIFY(PalVexSoap().GetUserProfileXml(QStringLiteral("mina")).isEmpty());
    QVERIFY2(DirectoryFixture::LogText().contains(QLatin1String("[ERROR]answer over 65536 bytes refused")),
             qPrintable(DirectoryFixture::LogText()));
}
