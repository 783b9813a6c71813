/*
 * Fixes how a finished network reply becomes one result code and what follows from that code. Rows
 * of the first table give TestApi::CheckError a made-up reply and a parsed body, then check its
 * return value, the code and the text added to the library log. The second table passes codes to
 * TestApi::NeedRetryCall, which asks for another issue or gives up, in some cases with a notice to
 * the main window. The rest covers an absent or deleted main window and the user ids read from an
 * error body.
 */
#include "ApiCoreTests.h"
#include "TestApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QtTest>

namespace {

// A finished reply with a chosen network error and HTTP status.
class FakeReply : public QNetworkReply
{
public:
    // An invalid status leaves the attribute unset, as with a connection that failed before any
    // HTTP answer. The setters used here are protected in QNetworkReply, hence the subclass.
    FakeReply(NetworkError error, const QVariant& status)
    {
        setError(error, QString());
        if (status.isValid())
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        open(ReadOnly);
        setFinished(true);
    }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

// Text that is not a JSON object, an empty body included, gives an empty object, so rows without a
// body look like replies that name no error.
QJsonObject Json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

class ResultCodesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { EnableLibraryLog(); }

    // Body error, HTTP status and network error compete for the code, and the rows fix which one
    // wins. An empty "logged" column means that the call may add nothing to the log.
    void checkError_data()
    {
        QTest::addColumn<int>("netError");
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVector<int>>("success");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("logged");

        const QVariant none;
        const QVector<int> ok{200};
        const int noError = QNetworkReply::NoError;
        // Shared by the 4xx rows whatever their status: the expected code comes from the body or
        // the status, not from this enum value.
        const int http = QNetworkReply::ContentNotFoundError;
        QTest::newRow("200 empty object")
            << noError << QVariant(200) << false << QByteArray("{}") << ok << false << 0 << QByteArray();
        QTest::newRow("201 outside the list")
            << noError << QVariant(201) << false << QByteArray("{}") << ok << true << 201 << QByteArray("api error");
        QTest::newRow("204 in the list") << noError << QVariant(204) << false << QByteArray() << QVector<int>{200, 204}
                                         << false << 0 << QByteArray();
        QTest::newRow("every success status")
            << noError << QVariant(226) << false << QByteArray() << Norvaneapi::default_success_values_.values << false
            << 0 << QByteArray();
        QTest::newRow("400 size_limit_exceeded")
            << http << QVariant(400) << false << QByteArray(R"({"error":"size_limit_exceeded"})") << ok << true << 9
            << QByteArray();
        // An error named in the body fails the call although 200 is in the success list and there
        // is no network error.
        QTest::newRow("200 id_pw_not_match")
            << noError << QVariant(200) << false << QByteArray(R"({"error":"id_pw_not_match"})") << ok << true << 10
            << QByteArray();
        QTest::newRow("401 invalid_client")
            << http << QVariant(401) << false << QByteArray(R"({"error":"invalid_client"})") << ok << true << 12
            << QByteArray();
        QTest::newRow("400 invalid_token")
            << http << QVariant(400) << false << QByteArray(R"({"error":"invalid_token"})") << ok << true << 401
            << QByteArray();
        QTest::newRow("400 invalid_users")
            << http << QVariant(400) << false << QByteArray(R"({"error":"invalid_users"})") << ok << true << 403
            << QByteArray();
        // Invalid_Token matches no known name, so the code falls back to the status, 400, instead
        // of 401.
        QTest::newRow("names are case-sensitive")
            << http << QVariant(400) << false << QByteArray(R"({"error":"Invalid_Token"})") << ok << true << 400
            << QByteArray();
        QTest::newRow("400 unknown error")
            << http << QVariant(400) << false << QByteArray(R"({"error":"nope"})") << ok << true << 400 << QByteArray();
        QTest::newRow("error of another type")
            << http << QVariant(400) << false << QByteArray(R"({"error":5})") << ok << true << 400 << QByteArray();
        QTest::newRow("refused") << int(QNetworkReply::ConnectionRefusedError) << none << false << QByteArray() << ok
                                 << true << 520 << QByteArray("api error");
        // Same network error as the row before, but an unrecognised error text in the body changes
        // the code from 520 to 1 and keeps the log empty.
        QTest::newRow("refused with unknown error")
            << int(QNetworkReply::ConnectionRefusedError) << none << false << QByteArray(R"({"error":"other"})") << ok
            << true << 1 << QByteArray();
        QTest::newRow("remote closed") << int(QNetworkReply::RemoteHostClosedError) << none << false << QByteArray()
                                       << ok << true << 7 << QByteArray("api error");
        QTest::newRow("host not found") << int(QNetworkReply::HostNotFoundError) << none << false << QByteArray() << ok
                                        << true << 8 << QByteArray("api error");
        QTest::newRow("network time-out") << int(QNetworkReply::TimeoutError) << none << false << QByteArray() << ok
                                          << true << 2 << QByteArray("api error");
        QTest::newRow("cancelled") << int(QNetworkReply::OperationCanceledError) << none << false << QByteArray() << ok
                                   << true << 6 << QByteArray("api error");
        // The network error equals that of the cancelled row; the timedOut flag alone turns 6 into
        // 11.
        QTest::newRow("own time-out") << int(QNetworkReply::OperationCanceledError) << none << true << QByteArray()
                                      << ok << true << 11 << QByteArray("api error");
        QTest::newRow("success status, network error")
            << int(QNetworkReply::UnknownContentError) << QVariant(200) << false << QByteArray() << ok << true << 5
            << QByteArray("net error");
    }

    void checkError()
    {
        QFETCH(int, netError);
        QFETCH(QVariant, status);
        QFETCH(bool, timedOut);
        QFETCH(QByteArray, body);
        QFETCH(QVector<int>, success);
        QFETCH(bool, failed);
        QFETCH(int, code);
        QFETCH(QByteArray, logged);

        FakeReply reply(QNetworkReply::NetworkError(netError), status);
        const QByteArray before = ReadLibraryLog();
        // A value that no row expects, so a code left unwritten fails the comparison.
        int result = -99;
        QCOMPARE(TestApi::CheckError(QStringLiteral("Norvaneapi::probe_finished"), Json(body), &reply, timedOut,
                                     success, result),
                 failed);
        QCOMPARE(result, code);
        const QByteArray added = ReadLibraryLog().mid(before.size());
        if (logged.isEmpty()) {
            QVERIFY2(added.isEmpty(), added.constData());
        } else {
            // The two-string arg() fills %1 and %2 together and leaves %3 for the network error.
            // The expected text stops before the HTTP value, which is therefore not compared.
            const QByteArray line =
                QStringLiteral("Norvaneapi::probe_finished : %1 (reply:%2) -> (net err:%3, http err:")
                    .arg(QString::fromLatin1(logged), QString::number(quintptr(&reply), 16))
                    .arg(netError)
                    .toUtf8();
            QVERIFY2(added.contains(line), added.constData());
        }
    }

    // A closed connection or a time-out is issued again after the first attempt and ends with one
    // notice after the second. The other codes lead to neither.
    void needRetryCall_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("retry");
        QTest::addColumn<bool>("again");
        QTest::addColumn<int>("notices");
        QTest::newRow("closed, first issue") << 7 << 1 << true << 0;
        QTest::newRow("closed, second issue") << 7 << 2 << false << 1;
        QTest::newRow("network time-out, first issue") << 2 << 1 << true << 0;
        QTest::newRow("own time-out, second issue") << 11 << 2 << false << 1;
        QTest::newRow("host not found") << 8 << 1 << false << 0;
        QTest::newRow("refused") << 520 << 2 << false << 0;
        QTest::newRow("status") << 500 << 1 << false << 0;
    }

    void needRetryCall()
    {
        QFETCH(int, code);
        QFETCH(int, retry);
        QFETCH(bool, again);
        QFETCH(int, notices);

        NoticeReceiver window;
        Norvaneapi::SetMainWindow(&window);
        const QByteArray before = ReadLibraryLog();
        QCOMPARE(TestApi::NeedRetryCall(QStringLiteral("Norvaneapi::probe_finished"), code, retry), again);
        // Delivers the events already posted to the window, since no event loop is running here to
        // do it.
        QCoreApplication::sendPostedEvents(&window);
        // Turns the count into a list: 0 gives an empty one, 1 a single nr_network_failed.
        QCOMPARE(window.reasons, QList<int>(QVector<int>(notices, nr_network_failed).toList()));
        QCOMPARE(ReadLibraryLog()
                     .mid(before.size())
                     .contains(QStringLiteral("Norvaneapi::probe_finished : api retry (retry:%1)").arg(retry).toUtf8()),
                 again);
        Norvaneapi::SetMainWindow(nullptr);
    }

    void lastingFailureWithoutMainWindowReachesOnlyTheCaller()
    {
        QVERIFY(!TestApi::NeedRetryCall(QStringLiteral("t"), 11, 2));
    }

    // mainWidget_ has to become null when the widget is destroyed, with no further SetMainWindow()
    // call. Code 7 on its second issue is a case that sends a notice when a window is set.
    void deletedMainWindowGetsNoNotice()
    {
        auto* window = new NoticeReceiver;
        Norvaneapi::SetMainWindow(window);
        delete window;
        QVERIFY(!Norvaneapi::mainWidget_);
        QVERIFY(!TestApi::NeedRetryCall(QStringLiteral("t"), 7, 2));
    }

    void invalidUsers()
    {
        // Ids are appended to what the vector holds: 1 stays, 5 and "6" both read as numbers, and
        // true yields 0. The second call names another error, so its 7 is not added.
        QVector<quint64> ids{1};
        TestApi::GetErrorInvalidUsers(Json(R"({"error":"invalid_users","invalid_users":[5,"6",true]})"), ids);
        QCOMPARE(ids, (QVector<quint64>{1, 5, 6, 0}));
        TestApi::GetErrorInvalidUsers(Json(R"({"error":"invalid_token","invalid_users":[7]})"), ids);
        QCOMPARE(ids.size(), 4);
    }
};

} // namespace

// The class is local to this file, so it is handed out as a QObject. It has no parent and belongs
// to the caller.
QObject* NewResultCodesTest()
{
    return new ResultCodesTest;
}

#include "tst_resultcodes.moc"
