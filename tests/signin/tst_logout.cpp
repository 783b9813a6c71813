/*
 * Signs in against the loopback service, ends the session in different ways and checks what the
 * log-out clears, keeps, shows and still sends. A log-out starts either with a notice event posted
 * to the main window or with a direct call, and then runs on in timed steps, so the tests wait for
 * its results instead of reading them at once. The main window, the head bar, the stored
 * configuration, the service and the log-out delays are shared by all tests. That is why init()
 * signs out before each one, and why a test that changes delays, faults or the port puts them
 * back.
 */
#include "SignInTests.h"

#include "SessionFixture.h"

#include "app/HeadWidget.h"
#include "app/LogOutReason.h"
#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "chat/QuickChatWidget.h"
#include "common/foundation/GlobalConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/QSkinButton.h"
#include "transfer/P2P_SessionWidget.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

bool SignInWithAutomaticSignIn()
{
    LoginDlg* dialog = FreshSignInWindow();
    if (!dialog)
        return false;
    // Ticked before the sign-in, because a sign-in without it leaves no stored token, and
    // reasons() needs one to compare with.
    dialog->findChild<QCheckBox*>(QStringLiteral("autoCheckBox_"))->setChecked(true);
    return SignInByTyping(dialog);
}

void PostNotice(int reason)
{
    // The event must come from the heap: postEvent() hands it to the event queue, which deletes it
    // after delivery. The call returns at once, so the log-out begins when the event loop next
    // runs, not here.
    auto* notice = new CustomEventNotify;
    notice->reason = reason;
    QCoreApplication::postEvent(MainWindow::GetInstance(), notice);
}

// Makes the service refuse the session's token and its renewal.
void RefuseTokens()
{
    ServiceFault refused;
    refused.status = 401;
    refused.body = R"({"error":"invalid_token"})";
    // The GET fault turns down calls made with the access token, the POST fault the attempt to
    // renew it. The "token" row of reasons() relies on the refused renewal to end the session.
    Service().service().setFault(ServiceRole::Auth, "GET", QStringLiteral("/v1"), refused);
    Service().service().setFault(ServiceRole::Auth, "POST", QStringLiteral("/oauth2/token"), refused);
}

} // namespace

class TestLogOut : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void reasons_data();
    void reasons();
    void unreachableServiceShowsSignInAtOnce();
    void awayStateReachesTheService();
    void lateAwayReportEndsWithItsSession_data();
    void lateAwayReportEndsWithItsSession();
    void modalBoxClosesFirst();
    void secondFailureFindsSessionGone();
    void headBarStartTwice();
    void signInAgainBeforeLogOutEnds();
    void badgesStartEmptyNextSession();
    void quitWhileSignedOut();
};

void TestLogOut::init()
{
    // Runs before every test and every data row, so each starts signed out whatever the one before
    // left behind. If it fails, QtTest does not run the row.
    QVERIFY(SignOut());
}

void TestLogOut::reasons_data()
{
    // The trigger is "notice " and a reason number, "log out" for the menu action, or anything
    // else for a failed token renewal. An empty message means that no box is expected. The
    // automatic sign-in outlives a lost connection and a failed renewal, but not a changed
    // password, a dropped user or the member's own log-out.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("automaticKept");
    QTest::newRow("event stream failed") << "notice 1"
                                         << "You are disconnected.\nCheck internet connection." << true;
    QTest::newRow("network failed") << "notice 2"
                                    << "You are disconnected.\nCheck internet connection." << true;
    QTest::newRow("password changed") << "notice 3"
                                      << "Session is expired. Retry login." << false;
    QTest::newRow("user dropped") << "notice 4"
                                  << "Session is dropped. logout." << false;
    QTest::newRow("log out action") << "log out"
                                    << "" << false;
    QTest::newRow("token refresh failed") << "token"
                                          << "Session is expired. Retry login." << true;
}

void TestLogOut::reasons()
{
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    QFETCH(bool, automaticKept);
    QVERIFY(SignInWithAutomaticSignIn());
    MainWindow* main = MainWindow::GetInstance();
    // The event thread starts some time after the sign-in. Without this wait, the later check that
    // it is gone could pass because it had never started.
    QTRY_VERIFY_WITH_TIMEOUT(HeadWidget::GetInstance()->HasEventThread(), WaitMs);
    // Taken before the log-out to tell a kept token from a cleared one. It must not be empty, or
    // "kept" and "cleared" would look the same.
    const QString storedToken = GetGlobalConfig()->GetToken();
    QVERIFY(!storedToken.isEmpty());

    // Created before the trigger, so that it is there to answer and record the message when the
    // box appears.
    BoxAnswerer answers;
    // "notice " has seven characters, so mid(7) leaves the number: "notice 3" posts reason 3.
    if (trigger.startsWith(QLatin1String("notice ")))
        PostNotice(trigger.mid(7).toInt());
    else if (trigger == QLatin1String("log out"))
        HeadWidget::GetInstance()->OnLogOutAction();
    else {
        RefuseTokens();
        main->OnToken();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!main->IsSessionStarted() && main->GetLoginDlg() && main->GetLoginDlg()->isVisible(),
                             WaitMs);
    // Without a message there is no box to wait for, so the test waits for the access token to go,
    // a later step than the sign-in window. Comparing the whole list otherwise also shows that no
    // other text came with the expected one.
    if (message.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(Norvaneapi::GetAccessToken(), QString(), WaitMs);
    else
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{message}, WaitMs);

    // What every log-out clears.
    QVERIFY(Norvaneapi::GetAccessToken().isEmpty());
    QVERIFY(Norvaneapi::GetRefreshToken().isEmpty());
    QVERIFY(!TeamPool::GetInstance()->HasTeams());
    QVERIFY(!main->isVisible());
    QVERIFY(main->GetUserId().isEmpty());
    QVERIFY(!main->GetChangeView() && !main->GetNotifyWidget());
    QVERIFY(!QuickChatWidget::HasInstance() && !P2P_SessionWidget::HasInstance());
    HeadWidget* head = HeadWidget::GetInstance();
    QVERIFY(!head->HasEventThread() && !head->GetFeedWidget() && !head->IsLogOutEnabled());
    // QCOMPARE needs the same type on both sides, hence the cast of the zero.
    QCOMPARE(head->GetMyUserIndex(), quint64(0));
    // What some reasons clear of the automatic sign-in.
    QCOMPARE(GetGlobalConfig()->GetToken() == storedToken, automaticKept);
    QCOMPARE(GetGlobalConfig()->GetAutoLogin(), automaticKept);
}

void TestLogOut::unreachableServiceShowsSignInAtOnce()
{
    QVERIFY(SignInWithAutomaticSignIn());
    MainWindow* main = MainWindow::GetInstance();
    // Remembered so that the service can be started again on the port it had, where the program
    // looks for it.
    const quint16 port = Service().service().port();
    Service().service().stop();
    // The tests after this one need the service again, whether or not this one passes.
    const auto restart = qScopeGuard([port] { QVERIFY(Service().service().start(port)); });
    BoxAnswerer answers;
    // Posted after the service has stopped, so whatever the log-out sends finds nobody to answer
    // it.
    PostNotice(nr_network_failed);
    // Seconds at most, far below the minute a request to the unreachable service would wait.
    QTRY_VERIFY_WITH_TIMEOUT(main->GetLoginDlg() && main->GetLoginDlg()->isVisible() && !main->IsSessionStarted(),
                             WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{"You are disconnected.\nCheck internet connection."}, WaitMs);
    // The token is dropped even though no report could be delivered.
    QVERIFY(Norvaneapi::GetAccessToken().isEmpty());
}

void TestLogOut::awayStateReachesTheService()
{
    QVERIFY(SignInWithAutomaticSignIn());
    Service().service().clearRequests();
    // The spy is connected before the log-out starts, so the signal cannot slip by before wait()
    // is called.
    QSignalSpy complete(MainWindow::GetInstance(), &MainWindow::sig_LogoutApiComplete);
    // The report has its full time; the session statics go only after it.
    MainWindow::SetLogOutDelays(20, MainWindow::DefaultAfterLogOutMs, 100);
    HeadWidget::GetInstance()->OnLogOutAction();
    // The result is kept rather than verified on the spot: a failing QVERIFY returns from the
    // test, and the delays set above would then stay for the tests that follow.
    const bool reported = complete.wait(WaitMs);
    MainWindow::SetLogOutDelays(20, 100, 100);
    QVERIFY(reported);
    // The state goes to two places: a PUT ending in /events/0 on the event server, and a presence
    // PUT with off_line in its query on the sign-in server. Other PUTs may be among them, so one
    // match is enough for the first.
    bool away = false;
    for (const RecordedRequest& request : Service().requests(ServiceRole::Event, "PUT"))
        away = away || request.path.endsWith("/events/0");
    QVERIFY(away);
    const QList<RecordedRequest> presence = Service().requests(ServiceRole::Auth, "PUT");
    // last() needs a list that is not empty, so this check has to come first.
    QVERIFY(!presence.isEmpty());
    QVERIFY(presence.last().query.contains("off_line"));
}

void TestLogOut::lateAwayReportEndsWithItsSession_data()
{
    QTest::addColumn<int>("afterLogOutMs");
    QTest::addColumn<bool>("reportGoes"); // the report surely leaves before the end
    // Against the report's time-out (1000 ms): the log-out ends before it (perhaps before the report
    // left), while the report is sent again, or after the second report was answered.
    QTest::newRow("ends before the time-out") << 300 << false;
    QTest::newRow("ends as the report goes again") << 1100 << true;
    QTest::newRow("ends after the second report") << 2500 << true;
}

// The log-out's presence report gets no answer within its time-out, so it is sent again; whatever
// of it is still under way when the log-out drops the token is not sent under that token.
void TestLogOut::lateAwayReportEndsWithItsSession()
{
    QFETCH(int, afterLogOutMs);
    QFETCH(bool, reportGoes);
    constexpr int kReportTimeoutMs = 1000;
    QVERIFY(SignInWithAutomaticSignIn());
    const QByteArray token = Norvaneapi::GetAccessToken().toUtf8();
    // The first presence report is left hanging and the fault is then used up, so the repeated
    // report gets its answer.
    ServiceFault held;
    held.hold = true;
    held.times = 1;
    Service().service().setFault(ServiceRole::Auth, "PUT", QStringLiteral("/v1/user/pcstatus"), held);
    const int requestTimeoutMs = Norvaneapi::GetRequestTimeout();
    const int uploadTimeoutMs = Norvaneapi::GetUploadTimeout();
    // Runs on every way out, a failed QVERIFY included. It is set up before the time-outs and
    // delays are changed and after the old time-outs are read, so it has the right values to put
    // back.
    const auto restore = qScopeGuard([&] {
        MainWindow::SetLogOutDelays(20, 100, 100);
        Norvaneapi::SetRequestTimeouts(requestTimeoutMs, uploadTimeoutMs);
        Service().service().clearFaults();
        Service().service().releaseHeld();
    });
    Norvaneapi::SetRequestTimeouts(kReportTimeoutMs, kReportTimeoutMs);
    MainWindow::SetLogOutDelays(20, afterLogOutMs, 100);
    // Drops the requests of the sign-in, so that the reports counted below are those of the
    // log-out.
    Service().service().clearRequests();
    HeadWidget::GetInstance()->OnLogOutAction();
    QVERIFY(QTest::qWaitFor([] { return Norvaneapi::GetAccessToken().isEmpty(); }, WaitMs));
    // Read from the service's own clock, so that it can be compared with the receivedMs of its
    // requests.
    const qint64 endedMs = LoopbackService::clockMs();
    Service().service().releaseHeld();

    // A request of the test's own, sent after all that the log-out could still send, is the last.
    QNetworkAccessManager manager;
    QNetworkRequest last(Service().service().url(ServiceRole::Auth, QStringLiteral("/_service/state")));
    last.setSslConfiguration(Norvaneapi::GetTlsConfiguration());
    // Declared after the manager and therefore destroyed before it. The manager is the reply's
    // parent and would otherwise delete it first.
    const std::unique_ptr<QNetworkReply> reply(manager.get(last));
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, WaitMs));
    int reports = 0;
    for (const RecordedRequest& request : Service().service().requests()) {
        if (request.path == "/v1/user/pcstatus")
            ++reports;
        // The header holds a scheme before the token, hence endsWith(). If the token was dropped
        // at 5000, a request with it read at 4900 passes, and one read at 5200 fails and is
        // reported as 200 ms late. Requests without this token pass at any time.
        QVERIFY2(!request.headers.value("authorization").endsWith(token) || request.receivedMs <= endedMs,
                 qPrintable(QStringLiteral("%1 %2 read %3 ms after the log-out dropped its token")
                                .arg(QLatin1String(request.method), QLatin1String(request.path))
                                .arg(request.receivedMs - endedMs)));
    }
    // Reads as "if the report surely goes, there is at least one". The 300 ms row may end with
    // none and still passes.
    QVERIFY(reports > 0 || !reportGoes);
}

void TestLogOut::modalBoxClosesFirst()
{
    QVERIFY(SignInWithAutomaticSignIn());
    MainWindow* main = MainWindow::GetInstance();
    QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("open"), QMessageBox::Ok, main);
    // box.exec() blocks this function, so the notice is posted from a timer that fires inside the
    // box's own event loop.
    QTimer::singleShot(0, [] { PostNotice(nr_network_failed); });
    box.exec(); // the log-out closes it
    QVERIFY(!box.isVisible());
    // Created only after the box has closed. An answerer present earlier could have closed the box
    // itself, and the test would not show that the log-out did it.
    BoxAnswerer answers;
    QTRY_VERIFY_WITH_TIMEOUT(!main->IsSessionStarted() && main->GetLoginDlg() && main->GetLoginDlg()->isVisible(),
                             WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{"You are disconnected.\nCheck internet connection."}, WaitMs);
}

void TestLogOut::secondFailureFindsSessionGone()
{
    QVERIFY(SignInWithAutomaticSignIn());
    MainWindow* main = MainWindow::GetInstance();
    BoxAnswerer answers;
    PostNotice(nr_network_failed);
    // Both notices are queued before either is handled, so the second arrives when the first has
    // already begun to end the session. One message is expected for the two.
    PostNotice(nr_network_failed);
    QTRY_VERIFY_WITH_TIMEOUT(!main->IsSessionStarted() && main->GetLoginDlg() && main->GetLoginDlg()->isVisible(),
                             WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts.size(), 1, WaitMs);
    // The visible window was put back to plain sign-in by the second notice.
    QVERIFY(!main->GetLoginDlg()->IsAppLockMode());
}

void TestLogOut::headBarStartTwice()
{
    QVERIFY(SignInWithAutomaticSignIn());
    HeadWidget* head = HeadWidget::GetInstance();
    QTRY_VERIFY_WITH_TIMEOUT(head->HasEventThread(), WaitMs);
    // Cleared once the thread is up, so that the configuration request of its first start is not
    // taken for one of the second start.
    Service().service().clearRequests();
    QVERIFY(head->Start());
    head->InitEventThread();
    QVERIFY(head->HasEventThread());
    // No second event configuration request ("/" on the event server); only polls.
    for (const RecordedRequest& request : Service().requests(ServiceRole::Event, "GET"))
        QVERIFY(request.path != "/");
}

void TestLogOut::quitWhileSignedOut()
{
    MainWindow* main = MainWindow::GetInstance();
    QVERIFY(main->GetLoginDlg());
    // The main window lets go of its pointer at once, but the dialog itself is destroyed later.
    // The spy, connected while the pointer is still valid, sees that second part.
    QSignalSpy gone(main->GetLoginDlg(), &QObject::destroyed);
    main->StartLogOut(lr_quit);
    QVERIFY(!main->GetLoginDlg());
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, WaitMs);
    // Shows that a sign-in window can be made again after the old one is gone, and leaves one for
    // the next test.
    main->ShowLogin();
    QVERIFY(main->GetLoginDlg());
}

void TestLogOut::signInAgainBeforeLogOutEnds()
{
    QVERIFY(SignInByTyping(FreshSignInWindow()));
    MainWindow* main = MainWindow::GetInstance();
    // The last step of this log-out comes late; the member signs in again before it.
    MainWindow::SetLogOutDelays(20, 1500, 100);
    HeadWidget::GetInstance()->OnLogOutAction();
    QTRY_VERIFY_WITH_TIMEOUT(!main->IsSessionStarted(), WaitMs);
    main->ShowLogin();
    QVERIFY(SignInByTyping(main->GetLoginDlg()));
    // The token of the second session. If the first log-out's late step, due 1500 ms after it
    // began, cleared the session data now, this value would change.
    const QString token = Norvaneapi::GetAccessToken();
    QVERIFY(!token.isEmpty());
    // Past the late step the new session still has its tokens and stays signed in.
    const bool lost =
        QTest::qWaitFor([&] { return !main->IsSessionStarted() || Norvaneapi::GetAccessToken() != token; }, 2500);
    // Put back before the check, since a failing QVERIFY would leave the long delay in force. The
    // wait above ends early if the session is lost; its 2500 ms reach past the late step.
    MainWindow::SetLogOutDelays(20, 100, 100);
    QVERIFY(!lost);
}

// The next member must not see the last member's counts until her own arrive.
void TestLogOut::badgesStartEmptyNextSession()
{
    QVERIFY(SignInByTyping(FreshSignInWindow()));
    HeadWidget* head = HeadWidget::GetInstance();
    // Values other than zero, so that the reset can be seen.
    head->SetUnreadMessageCount(24);
    head->SetNotifyCount(5);
    head->SetNoticeCount(2);
    QVERIFY(SignOut());
    const auto badge = [head](const char* name) { return head->findChild<QSkinButton*>(QLatin1String(name)); };
    QCOMPARE(badge("roomButton_")->badgeCount, 0);
    QCOMPARE(badge("notifyButton_")->badgeCount, 0);
    // The menu button shows its badge as text, not as a count, so an empty text is the cleared
    // state.
    QVERIFY(badge("menuButton_")->badgeText.isEmpty());
}

// Gives the test to other files, which cannot see the class; the object has no parent and belongs
// to the caller.
QObject* NewLogOutTest()
{
    return new TestLogOut;
}

#include "tst_logout.moc"
