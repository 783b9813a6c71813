/*
 * Checks the customer buttons from both ends: the head bar against a controller that records its
 * calls, and the real two-portal controller against a loopback service that plays both portals. A
 * controller starts asking which portal is the member's as soon as it receives its buttons, so
 * replies, timeout and form poster are put in place before that. Count refreshes and clicks then
 * depend on the portal found, and PortalPaths shows which requests were really made. The tests
 * share four buttons and the reply bodies, which the service's thread reads under a mutex. The
 * last two tests cover the page that carries a login form to the browser.
 */
#include "HeadBarWindowTests.h"

#include "ApiTestSupport.h"

#include "SavePicture.h"
#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/session/SessionStore.h"
#include "common/widgets/QSkinButton.h"
#include "custom/HCustomBtnController_tavik.h"
#include "platform/BrowserFormPost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtTest>

#include <memory>

namespace {

// A controller that only records what the head bar asks of it.
class RecordingController : public HCustomBtnController_base
{
public:
    void SetButtons(const QVector<QWidget*>& buttons) override
    {
        // The base class must still receive the buttons, because the head bar test reads them back
        // with GetButtons.
        HCustomBtnController_base::SetButtons(buttons);
        calls.append(QStringLiteral("buttons %0").arg(buttons.size()));
    }
    void OnButtonClicked(int index) override { calls.append(QStringLiteral("click %0").arg(index)); }
    void UpdateCounts(int index) override { calls.append(QStringLiteral("update %0").arg(index)); }
    QStringList calls;
};

// One form the controller wanted to send, kept here instead of being opened in a browser.
struct PostedForm
{
    QUrl target;
    FormFields fields;
};

// Returns the first field with the name. A missing field reads as an empty string, so comparing it
// with a non-empty expected value fails.
QString Field(const FormFields& fields, const QString& name)
{
    for (const auto& field : fields) {
        if (field.first == name)
            return field.second;
    }
    return QString();
}

} // namespace

// The head bar's customer buttons and the two-portal controller behind them.
class TestPortalButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void headBarWithoutController();
    void headBarHandsButtonsToController();
    void readCount_data();
    void readCount();
    void detection_data();
    void detection();
    void countsByIndex_data();
    void countsByIndex();
    void badges();
    void refreshWaitsForDetection();
    void logOutDuringQueries();
    void clicks_data();
    void clicks();
    void formPage();
    void formPostFile();

private:
    // A controller with the buttons that asks the portal for its kind; Controller waits for the answer.
    std::unique_ptr<HCustomBtnController_tavik> StartController(int buttons, const QByteArray& detectReply);
    std::unique_ptr<HCustomBtnController_tavik> Controller(int buttons, const QByteArray& detectReply);
    QStringList PortalPaths() const;

    ServiceFixture fixture_;
    PortalSettings settings_;
    // Owned by this class and deleted in cleanupTestCase. Controllers are given the same pointers
    // test after test, so a badge can still show what an earlier test left on it.
    QVector<QWidget*> buttons_;
    QList<PostedForm> posts_;
    // The portals' answers, read by the service's thread.
    mutable QMutex replyMutex_;
    QByteArray detectReply_;
    // The number sits inside markup here and stands bare in the approval replies, so both forms
    // pass through a whole refresh.
    QByteArray mailReply_ = "<html><body>5</body></html>";
    // The two approval replies differ so that a count tells its source: 2 can only come from the
    // first portal, 9 only from the second.
    QByteArray firstApprovalReply_ = "2";
    QByteArray secondApprovalReply_ = "9";
};

void TestPortalButtons::initTestCase()
{
    QVERIFY(fixture_.start());
    if (!GetEditionConfig())
        QVERIFY(CreateEditionConfig());
    CreateGlobalConfig();
    CreateUserConfig(QStringLiteral("kim@x.example"));
    MainWindow::GetInstance();
    // The test service's CA certificate joins the default configuration before a controller sends
    // its first request; without it the HTTPS connections to the service would fail verification.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    QSslConfiguration::setDefaultConfiguration(ssl);

    // The first portal answers on the dispatcher's address, the second on the file server's.
    LoopbackService& service = fixture_.service;
    // Paths such as "/names.nsf?login" are appended to these addresses, so a slash left at the end
    // would be doubled.
    const QString first = service.url(ServiceRole::Dispatcher, QString()).toString(QUrl::StripTrailingSlash);
    const QString second = service.url(ServiceRole::File, QString()).toString(QUrl::StripTrailingSlash);
    // The values go in by position, so their order must match the fields of PortalSettings. The
    // last two are the texts that a detection reply is searched for.
    settings_ = {first,
                 first,
                 second,
                 second,
                 QStringLiteral("/mail/b"),
                 QStringLiteral("mail01.first"),
                 QStringLiteral("mail02.second")};
    // The handler keeps a pointer to the member, not its contents, and reads the body anew for
    // each request. A test can therefore change detectReply_ without registering the route again.
    // The lock is needed because the handler runs on the service's thread.
    const auto answer = [this](QByteArray TestPortalButtons::*reply) {
        return [this, reply](const RecordedRequest&, const QStringList&, ServiceReply& out) {
            QMutexLocker lock(&replyMutex_);
            out.body = this->*reply;
            out.contentType = "text/html";
        };
    };
    service.route(ServiceRole::Dispatcher, "GET", QStringLiteral("/domcfg.nsf/tuserusr"),
                  answer(&TestPortalButtons::detectReply_));
    service.route(ServiceRole::Dispatcher, "GET", QStringLiteral("/domcfg.nsf/tumailcnt"),
                  answer(&TestPortalButtons::mailReply_));
    service.route(ServiceRole::Dispatcher, "GET", QStringLiteral("/domcfg.nsf/tuaprocnt"),
                  answer(&TestPortalButtons::firstApprovalReply_));
    // The second portal gets a route for approval alone, since mail counts are asked of the first
    // portal whichever one the member belongs to.
    service.route(ServiceRole::File, "GET", QStringLiteral("/domcfg.nsf/tuaprocnt"),
                  answer(&TestPortalButtons::secondApprovalReply_));

    for (int i = 0; i < 4; ++i)
        buttons_.append(new QSkinButton);
    // Id and password contain "&", "=" and a space, which would split or damage a query or a form
    // if they were passed on without encoding.
    GetGlobalConfig()->SetId(QStringLiteral("a&b c"));
    GetGlobalConfig()->SetData(QStringLiteral("pw&=1"));
}

void TestPortalButtons::init()
{
    // Qt Test calls this before every data row as well as every test, so a row never sees the
    // requests or posts of the previous one.
    fixture_.reset();
    posts_.clear();
}

void TestPortalButtons::cleanupTestCase()
{
    // A failed check leaves headBarHandsButtonsToController early, before its own clean-up; this
    // makes sure no controller stays behind in the edition config.
    GetEditionConfig()->SetButtonController(nullptr);
    qDeleteAll(buttons_);
}

std::unique_ptr<HCustomBtnController_tavik> TestPortalButtons::StartController(int buttons,
                                                                               const QByteArray& detectReply)
{
    {
        // The reply has to be in place before SetButtons below, which sends the detection request
        // at once. The block frees the lock so that the service can read the reply.
        QMutexLocker lock(&replyMutex_);
        detectReply_ = detectReply;
    }
    fixture_.service.clearRequests();
    auto controller = std::make_unique<HCustomBtnController_tavik>(settings_);
    controller->SetQueryTimeout(5000);
    // Posts are recorded and reported as successful. The lambda captures this object, so a
    // controller must not outlive it.
    controller->SetFormPoster([this](const QUrl& target, const FormFields& fields) {
        posts_.append({target, fields});
        return true;
    });
    // This comes last because it starts the detection; a timeout or poster set later could miss
    // the first request. Fewer than four buttons stand for a head bar with the later ones left
    // out.
    controller->SetButtons(buttons_.mid(0, buttons));
    return controller;
}

// Returns null if detection is not over within kWaitMs, so callers check the pointer before using
// it.
std::unique_ptr<HCustomBtnController_tavik> TestPortalButtons::Controller(int buttons, const QByteArray& detectReply)
{
    auto controller = StartController(buttons, detectReply);
    if (!QTest::qWaitFor([&controller] { return !controller->IsBusy(); }, kWaitMs))
        return nullptr;
    // Drops the detection request, so that PortalPaths lists only what the test itself causes.
    fixture_.service.clearRequests();
    return controller;
}

QStringList TestPortalButtons::PortalPaths() const
{
    QStringList paths;
    for (const RecordedRequest& request : fixture_.service.requests()) {
        // The prefix "/domcfg.nsf/" is 12 characters long, which is what mid(12) cuts off:
        // "/domcfg.nsf/tumailcnt" at the dispatcher becomes "first tumailcnt". Requests to other
        // paths are left out.
        if (request.path.startsWith("/domcfg.nsf/"))
            paths.append(QStringLiteral("%0 %1").arg(request.role == ServiceRole::File ? "second" : "first",
                                                     QString::fromLatin1(request.path.mid(12))));
    }
    return paths;
}

void TestPortalButtons::headBarWithoutController()
{
    HeadWidget* head = HeadWidget::GetInstance();
    for (int i = 1; i <= 4; ++i) {
        // Object names count from 1 and controller indexes from 0, so customerBtn3_ is reported as
        // index 2.
        auto* button = head->findChild<QSkinButton*>(QStringLiteral("customerBtn%0_").arg(i));
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(30, 30));
        // isHidden asks about the button's own state. isVisible would also be false just because
        // the head bar is not on screen, and would prove nothing.
        QVERIFY(button->isHidden());
    }
    QVERIFY(head->findChild<QWidget*>(QStringLiteral("customerBtnBar_"))->isHidden());
    // Nothing to ask: a click and a refresh find no controller and do nothing.
    head->findChild<QSkinButton*>(QStringLiteral("customerBtn1_"))->click();
    head->RefreshCustomerButtons();
}

void TestPortalButtons::headBarHandsButtonsToController()
{
    auto owned = std::make_unique<RecordingController>();
    // Ownership moves to the edition config on the next line; the plain pointer serves for reading
    // the recorded calls until the controller is removed at the end of the test.
    RecordingController* controller = owned.get();
    GetEditionConfig()->SetButtonController(std::move(owned));
    HeadWidget* head = HeadWidget::GetInstance();
    QVERIFY(head->Start());
    // Starting the head bar hands over the four buttons first and then asks for all counts, which
    // is index -1.
    QCOMPARE(controller->calls, (QStringList{"buttons 4", "update -1"}));
    QCOMPARE(controller->GetButtons().at(0), head->findChild<QWidget*>(QStringLiteral("customerBtn1_")));
    QCOMPARE(controller->GetButtons().at(3), head->findChild<QWidget*>(QStringLiteral("customerBtn4_")));
    QVERIFY(!head->findChild<QWidget*>(QStringLiteral("customerBtnBar_"))->isHidden());
    QVERIFY(!head->findChild<QWidget*>(QStringLiteral("customerBtn3_"))->isHidden());

    auto* mail = head->findChild<QSkinButton*>(QStringLiteral("customerBtn2_"));
    // Set by hand only to show a badge in the saved picture, and put back to 0 afterwards because
    // the head bar is shared with other tests.
    mail->badgeCount = 3;
    head->resize(1000, 120);
    QVERIFY(SavePicture(head->grab(QRect(0, 0, 1000, 65)), QStringLiteral("headbar-customer")));
    mail->badgeCount = 0;

    // Forgets the calls made by Start, so that the list compared below holds only the click and
    // the refresh.
    controller->calls.clear();
    head->findChild<QSkinButton*>(QStringLiteral("customerBtn3_"))->click();
    head->RefreshCustomerButtons();
    QCOMPARE(controller->calls, (QStringList{"click 2", "update -1"}));
    head->Stop();
    GetEditionConfig()->SetButtonController(nullptr);
}

void TestPortalButtons::readCount_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count");
    QTest::newRow("page around a number") << QByteArray("<html><BODY>\n12\n</BODY></html>") << 12;
    QTest::newRow("bare number") << QByteArray("7") << 7;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("no number") << QByteArray("<p>none</p>") << 0;
    // What is left without the tags must be one number. Here two remain, and the result is 0
    // rather than the first of them or both run together.
    QTest::newRow("two numbers") << QByteArray("<b>1</b> <b>2</b>") << 0;
}

void TestPortalButtons::readCount()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, count);
    QCOMPARE(HCustomBtnController_tavik::ReadCount(reply), count);
}

void TestPortalButtons::detection_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("portal");
    // The reply is written "MAIL01.First" while the setting is "mail01.first": the search must
    // ignore upper and lower case.
    QTest::newRow("first") << QByteArray("server=MAIL01.First") << int(HCustomBtnController_tavik::portal_first);
    QTest::newRow("second") << QByteArray("server=mail02.second") << int(HCustomBtnController_tavik::portal_second);
    QTest::newRow("both: second wins") << QByteArray("mail02.second mail01.first")
                                       << int(HCustomBtnController_tavik::portal_second);
    QTest::newRow("neither") << QByteArray("server=other") << int(HCustomBtnController_tavik::portal_none);
}

void TestPortalButtons::detection()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, portal);
    {
        QMutexLocker lock(&replyMutex_);
        detectReply_ = reply;
    }
    // Built here rather than through Controller, which returns only after detection and would hide
    // the busy state checked below.
    HCustomBtnController_tavik controller(settings_);
    controller.SetButtons(buttons_);
    // The sign-in goes on while the portal answers.
    QVERIFY(controller.IsBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!controller.IsBusy(), kWaitMs);
    QCOMPARE(int(controller.GetPortal()), portal);
    // The member's id is a value of the query, encoded.
    const RecordedRequest request = fixture_.lastRequest();
    QCOMPARE(request.path, QByteArray("/domcfg.nsf/tuserusr"));
    // The "&" in the id becomes %26 and the space %20; left as it is, the "&" would start a new
    // parameter after "a".
    QCOMPARE(request.query, QByteArray("openagent&empno=a%26b%20c"));
}

void TestPortalButtons::countsByIndex_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("queries");
    // The lists are compared in order, so mail must be asked before approval.
    const QStringList both{"first tumailcnt", "first tuaprocnt"};
    QTest::newRow("all of four") << 4 << -1 << both;
    QTest::newRow("mail") << 4 << 1 << QStringList{"first tumailcnt"};
    QTest::newRow("approval") << 4 << 2 << QStringList{"first tuaprocnt"};
    QTest::newRow("notices fetch no count") << 4 << 3 << QStringList();
    QTest::newRow("refresh button index") << 4 << 0 << QStringList();
    QTest::newRow("all of three") << 3 << -1 << both;
    QTest::newRow("three: index 3") << 3 << 3 << QStringList();
    // Two buttons have the indexes 0 and 1. Approval belongs to index 2, so even a refresh of
    // everything leaves it out.
    QTest::newRow("two: no approval") << 2 << -1 << QStringList{"first tumailcnt"};
    QTest::newRow("two: index 2") << 2 << 2 << QStringList();
}

void TestPortalButtons::countsByIndex()
{
    QFETCH(int, buttons);
    QFETCH(int, index);
    QFETCH(QStringList, queries);
    auto controller = Controller(buttons, "mail01.first");
    QVERIFY(controller);
    controller->UpdateCounts(index);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->IsBusy(), kWaitMs);
    QCOMPARE(PortalPaths(), queries);
}

void TestPortalButtons::badges()
{
    auto controller = Controller(4, "mail02.second");
    QVERIFY(controller);
    controller->UpdateCounts(-1);
    // A second refresh while the first waits for the portal asks nothing more.
    controller->UpdateCounts(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->IsBusy(), kWaitMs);
    // Mail always comes from the first portal, approval from the member's own.
    QCOMPARE(PortalPaths(), (QStringList{"first tumailcnt", "second tuaprocnt"}));
    QCOMPARE(controller->GetMailCount(), 5);
    // The 9 confirms that the second portal was asked; the first would have answered 2.
    QCOMPARE(controller->GetApprovalCount(), 9);
    QCOMPARE(static_cast<QSkinButton*>(buttons_.at(1))->badgeCount, 5);
    QCOMPARE(static_cast<QSkinButton*>(buttons_.at(2))->badgeCount, 9);
    // The notices badge follows the head bar's count of new notices.
    HeadWidget::GetInstance()->SetNoticeCount(4);
    QCOMPARE(static_cast<QSkinButton*>(buttons_.at(3))->badgeCount, 4);
    HeadWidget::GetInstance()->SetNoticeCount(0);
    QCOMPARE(static_cast<QSkinButton*>(buttons_.at(3))->badgeCount, 0);

    // A count that fails reads 0; the portal being down changes nothing else.
    fixture_.answer(ServiceRole::Dispatcher, "GET", 500, QByteArray(), -1);
    controller->UpdateCounts(1);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->IsBusy(), kWaitMs);
    QCOMPARE(controller->GetMailCount(), 0);
    QCOMPARE(controller->GetApprovalCount(), 9);
}

void TestPortalButtons::refreshWaitsForDetection()
{
    // StartController does not wait, so the refresh below arrives while detection is still
    // running. It also leaves the detection request in the list, which is why tuserusr comes first
    // there.
    auto controller = StartController(4, "mail01.first");
    // As after sign-in: the refresh comes before the portal is known, and runs once it is.
    controller->UpdateCounts(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->IsBusy(), kWaitMs);
    QCOMPARE(PortalPaths(), (QStringList{"first tuserusr", "first tumailcnt", "first tuaprocnt"}));
    QCOMPARE(controller->GetMailCount(), 5);
}

void TestPortalButtons::logOutDuringQueries()
{
    auto controller = StartController(4, "mail01.first");
    controller->UpdateCounts(-1);
    // The member logs out while the portal is still being asked: its answer starts nothing.
    SessionStore::GetInstance()->EndSession();
    QTRY_VERIFY_WITH_TIMEOUT(!controller->IsBusy(), kWaitMs);
    // The reply does name the first portal, but it belongs to an ended session. It is not taken
    // over, and the refresh that was waiting for it sends no count request.
    QCOMPARE(int(controller->GetPortal()), int(HCustomBtnController_tavik::portal_none));
    QCOMPARE(PortalPaths(), QStringList{"first tuserusr"});

    // Counts of a session that ended change no badge.
    auto current = Controller(4, "mail01.first");
    QVERIFY(current);
    // The buttons are shared, and refreshWaitsForDetection has fetched a mail count of 5 for this
    // one. Without the reset the final check could fail on that old badge.
    static_cast<QSkinButton*>(buttons_.at(1))->badgeCount = 0;
    current->UpdateCounts(-1);
    SessionStore::GetInstance()->EndSession();
    QTRY_VERIFY_WITH_TIMEOUT(!current->IsBusy(), kWaitMs);
    QCOMPARE(current->GetMailCount(), 0);
    QCOMPARE(static_cast<QSkinButton*>(buttons_.at(1))->badgeCount, 0);
}

void TestPortalButtons::clicks_data()
{
    QTest::addColumn<QByteArray>("detect");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("page");
    // An empty target means that the click must post nothing. The indexes -1 and 4 lie just
    // outside the valid range of 0 to 3.
    QTest::newRow("before the first") << QByteArray("mail01.first") << -1 << QString() << QString();
    QTest::newRow("past the last") << QByteArray("mail01.first") << 4 << QString() << QString();
    QTest::newRow("mail, first portal") << QByteArray("mail01.first") << 1 << "/names.nsf?login"
                                        << "/portal15.nsf/main_msg_portal?openpage";
    QTest::newRow("approval, first portal") << QByteArray("mail01.first") << 2 << "/names.nsf?login"
                                            << "/portal15.nsf/main_msg_portal?openpage&selectpos=appro";
    // The second portal differs in two ways: its login address is written with a capital L, and
    // the page lies below the mail path "/mail/b" from the settings instead of "/portal15.nsf".
    QTest::newRow("mail, second portal") << QByteArray("mail02.second") << 1 << "/names.nsf?Login"
                                         << "/mail/b/portal.nsf/main_msg_portal?openpage";
    QTest::newRow("approval, second portal") << QByteArray("mail02.second") << 2 << "/names.nsf?Login"
                                             << "/mail/b/portal.nsf/main_msg_portal?openpage&selectpos=appro";
    QTest::newRow("no portal found") << QByteArray("elsewhere") << 1 << QString() << QString();
}

void TestPortalButtons::clicks()
{
    QFETCH(QByteArray, detect);
    QFETCH(int, index);
    QFETCH(QString, target);
    QFETCH(QString, page);
    auto controller = Controller(4, detect);
    QVERIFY(controller);
    controller->OnButtonClicked(index);
    if (target.isEmpty()) {
        QVERIFY(posts_.isEmpty());
        // A click that leads nowhere must not send a count request either.
        QVERIFY(PortalPaths().isEmpty());
        return;
    }
    QCOMPARE(posts_.size(), 1);
    const QString base = detect.startsWith("mail01") ? settings_.firstPageUrl : settings_.secondPageUrl;
    QCOMPARE(posts_.first().target, QUrl(base + target));
    const FormFields& fields = posts_.first().fields;
    QCOMPARE(fields.size(), 3);
    // The poster receives plain text: the id is still "a&b c" here, whereas the detection query
    // carries it as a%26b%20c. For a form the browser does the encoding when it submits the page.
    QCOMPARE(Field(fields, "username"), QStringLiteral("a&b c"));
    QCOMPARE(Field(fields, "password"), QStringLiteral("pw&=1"));
    QCOMPARE(Field(fields, "RedirectTo"), base + page);
}

void TestPortalButtons::formPage()
{
    // The password is chosen to break out of its attribute: written as it is, the quote and ">"
    // would end the input tag and the rest would become a script element. Escaped, it stays one
    // value.
    const QString page = BrowserFormPost::FormPage(QUrl("https://portal.example/names.nsf?login"),
                                                   {{"username", "kim"}, {"password", "a\"><script>&"}});
    QVERIFY(page.contains("action=\"https://portal.example/names.nsf?login\""));
    QVERIFY(page.contains("name=\"password\" value=\"a&quot;&gt;&lt;script&gt;&amp;\""));
    QVERIFY(!page.contains("<script>"));
    QVERIFY(page.contains("application/x-www-form-urlencoded"));
}

void TestPortalButtons::formPostFile()
{
    QString opened;
    QByteArray contents;
    QFile::Permissions permissions;
    // The opener stands in for the browser and reads contents and permissions during the call,
    // because the file is deleted soon afterwards.
    BrowserFormPost::SetPageOpener([&](const QString& file) {
        opened = file;
        QFile page(file);
        if (page.open(QIODevice::ReadOnly))
            contents = page.readAll();
        permissions = QFileInfo(file).permissions();
        return true;
    });
    BrowserFormPost::SetFormPageLifetime(50);
    // A plain http target is refused: Post returns false and the opener is not called, so the path
    // stays empty.
    QVERIFY(!BrowserFormPost::Post(QUrl("http://portal.example/names.nsf?login"), {{"password", "x"}}));
    QVERIFY(opened.isEmpty());
    QVERIFY(BrowserFormPost::Post(QUrl("https://portal.example/names.nsf?login"), {{"password", "secret"}}));
    QVERIFY(!opened.isEmpty());
    QVERIFY(contents.contains("value=\"secret\""));
    // None of the group and other bits may be set, so only the file's owner can read the page
    // while it exists.
    QCOMPARE(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // The page holds the password: it does not stay.
    QTRY_VERIFY(!QFile::exists(opened));
    // Both settings are static and outlive this test, and the opener refers to its local
    // variables; leaving it installed would let a later post write to variables that are gone.
    BrowserFormPost::SetPageOpener({});
    BrowserFormPost::SetFormPageLifetime(BrowserFormPost::DefaultFormPageLifetimeMs);
}

// The class is defined only in this source file, so this function is how the test gets created
// elsewhere. The object has no parent and belongs to the caller.
QObject* NewPortalButtonsTest()
{
    return new TestPortalButtons;
}

#include "tst_portalbuttons.moc"
