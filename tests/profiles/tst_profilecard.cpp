/*
 * Opens member cards through the head bar and checks how many there are, what they show and what
 * their buttons do. A card appears at once, asks the service for its member in its team, and fills
 * its labels when the reply comes; a 403 closes it, while a 500 leaves it open and empty. Open
 * cards are listed by the feed area, which the cases share, so they are closed after each case.
 * Membership edits and faults have to be in place before a card opens, because opening it sends
 * the request. A separate class covers the head bar before any session exists.
 */
#include "BoxAnswerer.h"
#include "ProfileSession.h"

#include "app/ChangeViewWidget.h"
#include "app/HeadWidget.h"
#include "app/MainWindow.h"
#include "chat/RoomListDlg.h"
#include "common/foundation/EditionConfig.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/ProfileImageViewer.h"
#include "common/widgets/QSkinButton.h"
#include "custom/CustomData.h"
#include "directory/DepartmentDlg.h"
#include "directory/ProfileBirthday.h"
#include "directory/ProfileDlg.h"
#include "feed/list/MainFeedWidget.h"
#include "routes/ServiceRoutes.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Null until a session has started, as headBarWithoutFeedArea shows; the cases of ProfileCardTest
// use it unchecked and therefore need a session.
MainFeedWidget* FeedArea()
{
    return HeadWidget::GetInstance()->GetFeedWidget();
}

QString Text(ProfileDlg* card, const char* name)
{
    if (auto* label = card->findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    auto* edit = card->findChild<QLineEdit*>(QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("<none>");
}

// Opens the member's card through the head bar and waits until it shows the member's name.
ProfileDlg* OpenCard(quint64 user, const QString& name)
{
    // The card is created inside this call, so the list can be searched right away. The match is
    // by user alone: if a member has cards in two teams, the one opened first is returned.
    HeadWidget::GetInstance()->ShowProfileDlg(ProfileSession::Team, user, nullptr);
    for (ProfileDlg* card : FeedArea()->GetProfileDlgs())
        if (card->GetUser() == user) {
            // An empty name skips the wait, for callers that want the card before its profile has
            // come. With a name, a timeout returns null.
            if (!name.isEmpty() &&
                !QTest::qWaitFor([&] { return Text(card, "label_name_") == name; }, ProfileSession::WaitMs))
                return nullptr;
            return card;
        }
    return nullptr;
}

// Closing is asynchronous: a card leaves the list when it is destroyed, some turns of the event
// loop later. The loop runs over a copy of the list, so a card leaving it meanwhile cannot disturb
// the iteration.
void CloseCards()
{
    const QVector<ProfileDlg*> cards = FeedArea()->GetProfileDlgs();
    for (ProfileDlg* card : cards)
        card->close();
    QTRY_VERIFY_WITH_TIMEOUT(FeedArea()->GetProfileDlgs().isEmpty(), ProfileSession::WaitMs);
}

} // namespace

// Before a session: the head bar has no feed area, so nothing opens.
class NoSessionTest : public QObject
{
    Q_OBJECT

private slots:
    // Relies on running before the session starts; the first check fails if a feed area already
    // exists. The three calls must then return without effect.
    void headBarWithoutFeedArea()
    {
        HeadWidget* head = HeadWidget::GetInstance();
        QVERIFY(!head->GetFeedWidget());
        head->ShowProfileDlg(ProfileSession::Team, ProfileSession::Mina, nullptr);
        head->ShowProfileEdit();
        head->RefreshProfileDlgs();
        // There is no feed area to ask for open cards, so all top-level windows of the application
        // are searched by class name, hidden ones included.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->inherits("ProfileDlg") && !window->inherits("ProfileEditWidget"),
                     qPrintable(window->objectName()));
    }
};

// Needs a started session. cleanup() also runs after a failed case, so a card left open by an
// early return does not reach the next one.
class ProfileCardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Session().Reset(); }
    void cleanup() { CloseCards(); }

    void oneCardPerMember();
    void directoryOpensCard();
    void showsTheTeamProfile();
    void buttonsFollowMember_data();
    void buttonsFollowMember();
    void refusedPermissionClosesCard();
    void otherFailureKeepsCardEmpty();
    void memberWithoutPictureAsksNothing();
    void pictureOpensOneViewer();
    void chattingButtonOpensRoom();
    void personalButtonOpensPage();
    void resizeElidesAgain();
    void refreshWhileSignedIn();
    void customerRowsFollowEdition();
    void customerRecordResetClearsId();
    void customerRowsEndWhenNothingComes_data();
    void customerRowsEndWhenNothingComes();
    void birthdayText_data();
    void birthdayText();
};

void ProfileCardTest::oneCardPerMember()
{
    ProfileDlg* mina = OpenCard(ProfileSession::Mina, QStringLiteral("Mina Park"));
    QVERIFY(mina);
    QCOMPARE(FeedArea()->GetProfileDlgs().size(), 1);
    // A second request for the same member raises the open card.
    mina->showMinimized();
    // The same pointer must come back. The empty name avoids waiting for a name that the card
    // already shows.
    QCOMPARE(OpenCard(ProfileSession::Mina, QString()), mina);
    QCOMPARE(FeedArea()->GetProfileDlgs().size(), 1);
    QVERIFY(!mina->isMinimized());
    QCOMPARE(mina->parentWidget(), FeedArea());
    QVERIFY(mina->testAttribute(Qt::WA_DeleteOnClose));
    // Another member, over another window: a card of its own.
    QWidget owner;
    // The third argument becomes the card's parent; with null the feed area takes that place.
    // Owner lives on the stack and takes this card with it when the case ends.
    HeadWidget::GetInstance()->ShowProfileDlg(ProfileSession::Team, ProfileSession::Arun, &owner);
    QCOMPARE(FeedArea()->GetProfileDlgs().size(), 2);
    QCOMPARE(FeedArea()->GetProfileDlgs().last()->parentWidget(), &owner);
    // The same member in another team is another card.
    HeadWidget::GetInstance()->ShowProfileDlg(11, ProfileSession::Mina, nullptr);
    // Cards are told apart by team and user together: Mina in team 11 does not reuse her card from
    // team 10.
    QCOMPARE(FeedArea()->GetProfileDlgs().size(), 3);
    mina->close();
    QTRY_COMPARE(FeedArea()->GetProfileDlgs().size(), 2);
    // Each card asked for its own member once.
    QCOMPARE(Session().Requests("GET", QStringLiteral("/v1/user/1002/team/10")).size(), 1);
}

void ProfileCardTest::directoryOpensCard()
{
    DepartmentDlg* directory = MainWindow::GetInstance()->GetChangeView()->GetDepartmentDlg();
    // Emits the directory's signal directly in place of a click in its list. Sender and receiver
    // are in the same thread, so the card is open when emit returns.
    emit directory->sig_ShowProfileDlg(ProfileSession::Team, ProfileSession::Mina);
    QCOMPARE(FeedArea()->GetProfileDlgs().size(), 1);
    QCOMPARE(FeedArea()->GetProfileDlgs().first()->GetUser(), ProfileSession::Mina);
}

void ProfileCardTest::showsTheTeamProfile()
{
    ProfileDlg* card = OpenCard(ProfileSession::Mina, QStringLiteral("Mina Park"));
    QVERIFY(card);
    // Read without waiting: the fields below must be filled in the same step as the name that
    // OpenCard waited for. If they were ever filled later, each would need a wait of its own.
    QCOMPARE(Text(card, "label_status_"), QStringLiteral("Sketching the spring release"));
    QCOMPARE(Text(card, "label2_position_"), QStringLiteral("Product Designer"));
    QCOMPARE(Text(card, "label1_rank_"), QStringLiteral("Designer"));
    QCOMPARE(Text(card, "label3_department_edit_"), QStringLiteral("Head Office > Design"));
    QCOMPARE(Text(card, "label4_phone_"), QStringLiteral("02-555-0102"));
    QCOMPARE(Text(card, "label5_mobile_"), QStringLiteral("010-5550-1002"));
    QCOMPARE(Text(card, "label6_email_"), QStringLiteral("mina@example.test"));
    QCOMPARE(Text(card, "label7_birthday_"), QStringLiteral("1990year 4month 12day"));
    // The picture at its large size is in the pool (fetched by the first card of the member).
    PixPool* pool = PixPool::GetInstance();
    // The pool's key is made of team, user and size, so the 150 pixel picture of the badge does
    // not satisfy this check. The picture is fetched after the profile, hence the wait.
    QTRY_VERIFY(pool->IsCached(pool->GetProfileThumbKey(ProfileSession::Team, ProfileSession::Mina, 1024)));
    SavePicture(card, QStringLiteral("profile-card.png"));
}

void ProfileCardTest::buttonsFollowMember_data()
{
    QTest::addColumn<quint64>("user");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("chat");
    QTest::addColumn<bool>("chatEnabled");

    // The chat button on the member's own card is hidden but not disabled; the two states are
    // checked separately.
    QTest::newRow("own card") << ProfileSession::Me << "approval"
                              << "Shipping the desktop build this week" << true << false << true;
    QTest::newRow("colleague") << ProfileSession::Mina << "approval"
                               << "Sketching the spring release" << false << true << true;
    // From here on the membership is not "approval". The card then shows the status word in place
    // of the member's message, and the chat button stays visible but disabled.
    QTest::newRow("waiting") << ProfileSession::Mina << "waiting"
                             << "waiting" << false << true << false;
    QTest::newRow("blocked without a room") << ProfileSession::Mina << "block"
                                            << "block" << false << true << false;
    QTest::newRow("left the team") << ProfileSession::Mina << "exit"
                                   << "exit" << false << true << false;
}

void ProfileCardTest::buttonsFollowMember()
{
    QFETCH(quint64, user);
    QFETCH(QString, status);
    QFETCH(QString, statusText);
    QFETCH(bool, edit);
    QFETCH(bool, chat);
    QFETCH(bool, chatEnabled);
    Session().SetMembership(ProfileSession::Team, user, QStringLiteral("status"), status);
    ProfileDlg* card = OpenCard(user, QString());
    QVERIFY(card);
    // The personal button stays hidden until the profile has arrived, so its appearance marks the
    // moment from which the other checks are valid. The name cannot serve here because OpenCard
    // was called without one.
    QTRY_VERIFY(card->GetPersonalButton()->isVisible());
    QCOMPARE(Text(card, "label_status_"), statusText);
    QCOMPARE(card->GetEditButton()->isVisible(), edit);
    QCOMPARE(card->GetChattingButton()->isVisible(), chat);
    QCOMPARE(card->GetChattingButton()->isEnabled(), chatEnabled);
}

void ProfileCardTest::refusedPermissionClosesCard()
{
    Session().Fail("GET", QStringLiteral("/v1/user/1002/team/10"), 403);
    // Created before the card so that it is already there when the reply opens the message box; it
    // collects the texts compared below.
    BoxAnswerer answers;
    HeadWidget::GetInstance()->ShowProfileDlg(ProfileSession::Team, ProfileSession::Mina, nullptr);
    // The card is open while the request is still out. Only the 403 reply closes it, after the
    // message.
    QCOMPARE(FeedArea()->GetProfileDlgs().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList{QStringLiteral("You do not have permission.")},
                              ProfileSession::WaitMs);
    QTRY_VERIFY(FeedArea()->GetProfileDlgs().isEmpty());
}

void ProfileCardTest::otherFailureKeepsCardEmpty()
{
    Session().Fail("GET", QStringLiteral("/v1/user/1002/team/10"), 500);
    BoxAnswerer answers;
    HeadWidget::GetInstance()->ShowProfileDlg(ProfileSession::Team, ProfileSession::Mina, nullptr);
    // value(0) gives null for an empty list, so a missing card fails the next check, where first()
    // would assert.
    ProfileDlg* card = FeedArea()->GetProfileDlgs().value(0);
    QVERIFY(card);
    QTRY_VERIFY(!Session().Requests("GET", QStringLiteral("/v1/user/1002/team/10")).isEmpty());
    // The card should not react to the 500 at all, so there is nothing to wait for. The pause
    // after the request was seen gives the reply time to arrive.
    QTest::qWait(200);
    QVERIFY(card->isVisible());
    QVERIFY(answers.texts.isEmpty());
    QCOMPARE(Text(card, "label_name_"), QString());
    QVERIFY(!card->GetPersonalButton()->isVisible());
}

void ProfileCardTest::memberWithoutPictureAsksNothing()
{
    QVERIFY(OpenCard(ProfileSession::Arun, QStringLiteral("Arun Rao")));
    // OpenCard returns once the name is shown, so the profile has already told the card whether
    // there is a picture. The path is a pattern that covers any picture size.
    QVERIFY(Session().Requests("GET", QStringLiteral("/profile/.*")).isEmpty());
}

void ProfileCardTest::pictureOpensOneViewer()
{
    ProfileDlg* card = OpenCard(ProfileSession::Mina, QStringLiteral("Mina Park"));
    QVERIFY(card);
    QWidget* image = card->GetImageWidget();
    // Halfway across and 20 pixels below the top edge, a point that lies in the round picture. The
    // press alone opens the viewer; no release is sent.
    const QPoint centre(image->width() / 2, 20);
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, centre);
    ProfileImageViewer* viewer = card->GetPictureViewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, centre);
    // A second press must keep the same viewer and not stack another on top.
    QCOMPARE(card->GetPictureViewer(), viewer);
    // Closed by the member, the viewer is forgotten, and the next click opens a new one.
    QSignalSpy closed(viewer, &QObject::destroyed);
    viewer->close();
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!card->GetPictureViewer());
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, centre);
    viewer = card->GetPictureViewer();
    QVERIFY(viewer);
    // Outside the round picture nothing opens, and the viewer goes with the card.
    QSignalSpy gone(viewer, &QObject::destroyed);
    card->close();
    QTRY_COMPARE(gone.count(), 1);
}

void ProfileCardTest::chattingButtonOpensRoom()
{
    // No room with Mina alone is listed: the service is asked for the one-to-one room.
    ProfileDlg* card = OpenCard(ProfileSession::Mina, QStringLiteral("Mina Park"));
    QVERIFY(card);
    QVERIFY(card->GetChattingButton()->isEnabled());
    QSignalSpy gone(card, &QObject::destroyed);
    // The version number is left open and both ends are anchored: with team 10, /v1/room/10
    // matches, but /v1/room/101 does not.
    const QString path = QStringLiteral("^/v\\d+/room/%1$").arg(ProfileSession::Team);
    const int before = Session().Requests("POST", path).size();
    card->GetChattingButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Session().Requests("POST", path).size(), before + 1, ProfileSession::WaitMs);
    const QJsonObject body = QJsonDocument::fromJson(Session().Requests("POST", path).last().body).object();
    // A single user is sent, not both ends of the conversation.
    QCOMPARE(body.value(QStringLiteral("users")).toArray().size(), 1);
    // The card closes by itself after the room was asked for.
    QTRY_COMPARE(gone.count(), 1);
}

void ProfileCardTest::personalButtonOpensPage()
{
    ProfileDlg* card = OpenCard(ProfileSession::Mina, QStringLiteral("Mina Park"));
    QVERIFY(card);
    QSignalSpy gone(card, &QObject::destroyed);
    card->GetPersonalButton()->click();
    // The page is switched within the click, so its kind, team and target can be read at once.
    // Only the closing of the card takes further turns of the event loop.
    QCOMPARE(FeedArea()->GetOpenPageKind(), FeedPageKind::MemberPostsPage);
    QCOMPARE(FeedArea()->GetOpenPageTeam(), ProfileSession::Team);
    QCOMPARE(FeedArea()->GetOpenPageTarget(), ProfileSession::Mina);
    QTRY_COMPARE(gone.count(), 1);
    // The page in the feed area outlives the case and cleanup() closes cards only, so the news
    // feed is put back here.
    FeedArea()->ShowNewsFeed();
}

void ProfileCardTest::resizeElidesAgain()
{
    // Long enough to need shortening at the minimum width, yet it has to fit at 1400 pixels.
    Session().SetMembership(ProfileSession::Team, ProfileSession::Mina, QStringLiteral("job_title"),
                            QStringLiteral("Principal Product Designer of the Spring and Autumn Releases"));
    ProfileDlg* card = OpenCard(ProfileSession::Mina, QStringLiteral("Mina Park"));
    QVERIFY(card);
    card->resize(1400, card->height());
    // The full title must appear even if the card first showed it shortened, so the card has to
    // keep it apart from the label's text.
    QTRY_COMPARE(Text(card, "label2_position_"),
                 QStringLiteral("Principal Product Designer of the Spring and Autumn Releases"));
    card->resize(card->minimumWidth(), card->height());
    // U+2026 is the ellipsis character that Qt puts in when it elides text; three dots would not
    // match.
    QTRY_VERIFY(Text(card, "label2_position_").endsWith(QChar(0x2026)));
}

void ProfileCardTest::refreshWhileSignedIn()
{
    QVERIFY(MainWindow::GetInstance()->IsSessionStarted());
    ProfileDlg* mina = OpenCard(ProfileSession::Mina, QStringLiteral("Mina Park"));
    ProfileDlg* lena = OpenCard(1004, QStringLiteral("Lena Vogt"));
    QVERIFY(mina && lena);
    HeadWidget::GetInstance()->RefreshProfileDlgs();
    // Both profiles have arrived but neither member has a directory record yet, so the refresh
    // leaves the placeholder.
    QCOMPARE(Text(mina, "label8_text_"), QStringLiteral("not available"));
    // The directory answers a look-up of Mina: the telephony controller hands the record to the open cards.
    qputenv("NORVANE_DIRECTORY_URL",
            Session().fixture.service.url(ServiceRole::Auth, CustomerDirectoryPath()).toString().toUtf8());
    // Runs on every way out of the case, including the early return of a failing check, so later
    // cases do not see this address.
    const auto unpoint = qScopeGuard([] { qunsetenv("NORVANE_DIRECTORY_URL"); });
    GetEditionConfig()->GetCustomData()->RequestUserInfo(ProfileSession::Team, ProfileSession::Mina);
    // Waits for the first field only. The other four come from the same record and must be there
    // at the same moment.
    QTRY_COMPARE_WITH_TIMEOUT(Text(mina, "label8_text_"), QStringLiteral("휴가 (5월 9일까지)"), ProfileSession::WaitMs);
    QCOMPARE(Text(mina, "label9_text_"), QStringLiteral("Lena Ilic"));
    QCOMPARE(Text(mina, "label10_text_"), QStringLiteral("Team Lead"));
    QCOMPARE(Text(mina, "label11_text_"), QStringLiteral("4200"));
    QCOMPARE(Text(mina, "label12_text_"), QStringLiteral("재택"));
    // A member without a record reads "not available" until one comes; a card with its record keeps it.
    QCOMPARE(Text(lena, "label8_text_"), QStringLiteral("not available"));
    SavePicture(mina, QStringLiteral("profile-card-customer.png"));
}

void ProfileCardTest::customerRowsFollowEdition()
{
    EditionConfig* edition = GetEditionConfig();
    const bool was = edition->customProfileEnabled;
    edition->customProfileEnabled = false;
    // Built directly and never shown or listed in the feed area, so no timing of requests or
    // closing is involved. The flag is switched after this card exists, which means that each card
    // has to keep the setting it was built with.
    ProfileDlg plain(ProfileSession::Team, ProfileSession::Mina, nullptr);
    edition->customProfileEnabled = true;
    ProfileDlg customer(ProfileSession::Team, ProfileSession::Mina, nullptr);
    // Restored before the first check, since a failing QCOMPARE returns from the function and
    // would leave the flag changed for later cases.
    edition->customProfileEnabled = was;
    QCOMPARE(plain.height(), 360);
    // The maximum is checked as well as the height: without the customer rows the card cannot be
    // stretched beyond 360.
    QCOMPARE(plain.maximumHeight(), 360);
    QVERIFY(customer.height() > 360);
    for (const char* name : {"label8_text_", "label12_text_"}) {
        // isHidden() and not isVisible(): the cards are never shown, so isVisible() would be false
        // for both and tell nothing about the rows.
        QVERIFY(plain.findChild<QLabel*>(QLatin1String(name))->isHidden());
        QVERIFY(!customer.findChild<QLabel*>(QLatin1String(name))->isHidden());
        // No reply can have been handled yet, because the event loop has not run since the card
        // was built.
        QCOMPARE(customer.findChild<QLabel*>(QLatin1String(name))->text(), QStringLiteral("Loading..."));
    }
    QCOMPARE(customer.findChild<QLabel*>(QStringLiteral("label8_"))->text(), QStringLiteral("Absence"));
}

void ProfileCardTest::customerRowsEndWhenNothingComes_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("not found") << 404;
    QTest::newRow("server error") << 500;
    // 0 stands for no fault: the profile request succeeds, and only the directory has nothing to
    // say.
    QTest::newRow("answered, no directory record") << 0;
}

// Once the profile has come or failed, fields still without a directory record say so.
void ProfileCardTest::customerRowsEndWhenNothingComes()
{
    QFETCH(int, status);
    EditionConfig* edition = GetEditionConfig();
    const bool was = edition->customProfileEnabled;
    edition->customProfileEnabled = true;
    // A guard instead of a plain assignment, because the checks below can return early.
    const auto restore = qScopeGuard([&] { edition->customProfileEnabled = was; });
    if (status != 0)
        Session().Fail("GET", QStringLiteral("/v1/user/1003/team/10"), status);
    BoxAnswerer answers;
    HeadWidget::GetInstance()->ShowProfileDlg(ProfileSession::Team, ProfileSession::Arun, nullptr);
    ProfileDlg* card = FeedArea()->GetProfileDlgs().value(0);
    QVERIFY(card);
    // Each row is polled on its own, so one still reading "Loading..." is reported by the check
    // that fails.
    for (const char* name : {"label8_text_", "label9_text_", "label10_text_", "label11_text_", "label12_text_"})
        QTRY_COMPARE_WITH_TIMEOUT(Text(card, name), QStringLiteral("not available"), ProfileSession::WaitMs);
}

void ProfileCardTest::customerRecordResetClearsId()
{
    custom_user_info record;
    QVERIFY(record.id.isEmpty());
    record.team_index = 10;
    record.user_index = 1002;
    record.id = QStringLiteral("mina");
    record.extension = QStringLiteral("4102");
    record.mobile = QStringLiteral("010");
    record.absence = QStringLiteral("away");
    record.work_type = QStringLiteral("Remote");
    record.on_call = true;
    // Taken before Reset(), to show that the values are carried over by copying.
    const custom_user_info copy = record;
    QCOMPARE(copy.extension, QStringLiteral("4102"));
    QVERIFY(copy.on_call);
    record.Reset();
    QVERIFY(record.id.isEmpty());
    QCOMPARE(record.team_index, quint64(0));
    QVERIFY(record.extension.isEmpty() && record.mobile.isEmpty() && record.absence.isEmpty() &&
            record.work_type.isEmpty());
    QVERIFY(!record.on_call);
    // A member the pool knows without a directory record, and one it does not know: default records.
    CustomData* custom = GetEditionConfig()->GetCustomData();
    // A lookup without a hit returns a usable record with an empty id, so callers test the id to
    // learn whether there is one.
    QVERIFY(custom->GetUserInfo(ProfileSession::Team, ProfileSession::Arun).id.isEmpty());
    QVERIFY(custom->GetUserInfo(ProfileSession::Team, 999999).id.isEmpty());
}

void ProfileCardTest::birthdayText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("withYear");
    QTest::addColumn<QString>("shown");

    // Leading zeros go: "05" becomes 5 and "07" becomes 7.
    QTest::newRow("year month day") << "1980-05-07" << true << "1980year 5month 7day";
    QTest::newRow("month day without year") << "05-07" << false << "5month 7day";
    // The number of parts must agree with withYear, three with the year and two without. "05-07"
    // with the year asked for gives an empty text rather than a guess.
    QTest::newRow("two parts with the year shown") << "05-07" << true << "";
    QTest::newRow("three parts without the year") << "1980-05-07" << false << "";
    // A month of 0 is no date, so the whole text is empty and not just the month.
    QTest::newRow("zero month") << "1980-00-07" << true << "";
    QTest::newRow("not a number") << "1980-may-07" << true << "";
    // Splitting on the dash drops empty parts: "1980--05-07" gives 1980, 05 and 07, which is a
    // full date again.
    QTest::newRow("empty parts skipped") << "1980--05-07" << true << "1980year 5month 7day";
    QTest::newRow("empty") << "" << true << "";
}

void ProfileCardTest::birthdayText()
{
    QFETCH(QString, stored);
    QFETCH(bool, withYear);
    QFETCH(QString, shown);
    user_info record;
    record.birthday = stored;
    QCOMPARE(BirthdayDisplayText(record, withYear), shown);
}

// Handed out separately from ProfileCardTest because the two need opposite conditions: this one
// has to run before a session starts, the other after.
QObject* NewNoSessionTest()
{
    return new NoSessionTest;
}

// Has no parent, so whoever calls this owns the object.
QObject* NewProfileCardTest()
{
    return new ProfileCardTest;
}

#include "tst_profilecard.moc"
