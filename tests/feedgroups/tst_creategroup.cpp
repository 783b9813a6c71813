/*
 * Exercises the dialog that creates a feed group, from preselecting a team to the request sent and
 * the handling of refusals. Each test opens a dialog, works its child widgets by object name, and
 * compares what the member sees with what the loopback service recorded. Boxes and the member
 * picker are modal, so their answerers are set up before the click that brings them. init resets
 * the service, the team pool and the picture counter before each test function and data row. The
 * dialog deletes itself on close, and tests that end with a successful create or a cancel wait for
 * its pointer to become null.
 */
#include "BoxAnswerer.h"
#include "FeedGroupsFixture.h"

#include "app/HeadWidget.h"
#include "common/widgets/QSkinButton.h"
#include "directory/DepartmentTree.h"
#include "directory/JoinList.h"
#include "directory/JoinOtherDlg.h"
#include "feed/groups/FeedGroupNameDlg.h"
#include "feed/list/MainFeedWidget.h"

#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Searches all descendants by object name and type and returns null if there is no match. The
// callers use the result unchecked, so renaming a widget in the dialog means renaming it here too.
template<class Widget>
Widget* Part(QWidget* dlg, const char* name)
{
    return dlg->findChild<Widget*>(QLatin1String(name));
}

QComboBox* Teams(FeedGroupNameDlg* dlg)
{
    return Part<QComboBox>(dlg, "teamComboBox_");
}

JoinList* Invitees(FeedGroupNameDlg* dlg)
{
    return Part<JoinList>(dlg, "joinList_");
}

// Keeps the order of the list, so comparisons with the result check the order of the invitees as
// well as who they are.
QVector<quint64> InviteeUsers(FeedGroupNameDlg* dlg)
{
    QVector<quint64> users;
    for (const JoinItemData& invitee : dlg->GetInvitees())
        users.append(invitee.user);
    return users;
}

// A shown dialog as the feed area opens it; deleted on close.
QPointer<FeedGroupNameDlg> OpenDialog(quint64 defaultTeam)
{
    // After close() the object still exists until the event loop deletes it. The QPointer turns
    // null at that moment, which is why tests wait for isNull() and do not check it right away.
    auto* dlg = new FeedGroupNameDlg(nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->SetDefaultTeam(defaultTeam);
    dlg->show();
    return dlg;
}

void SelectTeam(FeedGroupNameDlg* dlg, quint64 team)
{
    QComboBox* combo = Teams(dlg);
    // The lookup uses the type qulonglong for the team number. A team that is not in the box gives
    // -1, which would clear the selection. The change can bring a modal question before this call
    // returns, so its answerer must already be waiting.
    combo->setCurrentIndex(combo->findData(QVariant::fromValue<qulonglong>(team)));
}

// Adds rows as the picker hands them over.
void AddInvitee(FeedGroupNameDlg* dlg, quint64 user, const QString& name)
{
    JoinItemData data;
    data.user = user;
    // The row names DemoTeam for every user, even for 2000, who is not in it. refusedInvitees
    // relies on this to send an invitee the service turns down.
    data.team = DemoTeam;
    data.name = name;
    data.showSubText = 1;
    Invitees(dlg)->AddRow(data);
}

QJsonObject LastCreateBody()
{
    // With no create request recorded the result is an empty object, so a check that a key is
    // absent says something only once a request is known to have gone out.
    const QList<RecordedRequest> posts = Requests("POST", QStringLiteral("/feedgroup/"));
    return posts.isEmpty() ? QJsonObject() : BodyOf(posts.last());
}

QStringList UsersOf(const QJsonObject& body)
{
    QStringList users;
    for (const QJsonValue& user : body.value(QStringLiteral("users")).toArray())
        users.append(user.toString());
    return users;
}

void ClickCover(FeedGroupNameDlg* dlg, const QRect& button)
{
    // The rectangle must be in the coordinates of imageWidget_, as given by the dialog's
    // CoverChangeRect and CoverCloseRect.
    QTest::mouseClick(Part<QWidget>(dlg, "imageWidget_"), Qt::LeftButton, Qt::NoModifier, button.center());
}

} // namespace

class CreateGroupTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void teamPreselection_data();
    void teamPreselection();
    void inputChecks_data();
    void inputChecks();
    void inviteThroughPickerAndCreate();
    void coverPicture();
    void failedCreateKeepsInput_data();
    void failedCreateKeepsInput();
    void refusedInvitees_data();
    void refusedInvitees();
    void teamChangeAsksFirst();
    void ownRowStays();
    void busyWhileCreating();
    void oneDialogAtATime();
    void picture();

private:
    // Holds the test picture and removes its folder when the test object is destroyed.
    QTemporaryDir dir_;
    QString imagePath_;
    // How often the program has asked for a picture; init sets it back to 0.
    int imageAsks_ = 0;
};

void CreateGroupTest::initTestCase()
{
    // Wider than the 1024 px a cover may have, and not square, so coverPicture can check both the
    // scaling and the kept shape.
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(QColor(40, 120, 200));
    imagePath_ = dir_.filePath(QStringLiteral("cover.png"));
    QVERIFY(big.save(imagePath_));
    // Replaces the program's picture chooser with one that counts the call and returns the
    // prepared file at once, so no file dialog blocks the test.
    HeadWidget::SetDialogs({[this](QWidget*, const QString&, const QString&, const QString&) {
                                ++imageAsks_;
                                return imagePath_;
                            },
                            {},
                            {}});
}

void CreateGroupTest::cleanupTestCase()
{
    // The installed function captures this object, so it has to be taken out before the object is
    // destroyed.
    HeadWidget::SetDialogs({});
}

void CreateGroupTest::init()
{
    // Runs before every data row too. Tests count requests from zero and may have left prepared
    // answers or a smaller pool behind.
    Service().reset();
    FillPool({DemoTeam, OtherTeam});
    imageAsks_ = 0;
}

void CreateGroupTest::teamPreselection_data()
{
    // The rules behind the rows: a requested team that is in the pool is selected; otherwise a
    // single team is taken by itself; otherwise nothing is selected, written as 0. With only team
    // 10 in the pool, a request for 11 still gives 10.
    QTest::addColumn<QVector<quint64>>("teams");
    QTest::addColumn<quint64>("defaultTeam");
    QTest::addColumn<quint64>("selected");
    QTest::newRow("one team, none asked for") << QVector<quint64>{DemoTeam} << quint64(0) << DemoTeam;
    QTest::newRow("one team, another asked for") << QVector<quint64>{DemoTeam} << OtherTeam << DemoTeam;
    QTest::newRow("two teams, one asked for") << QVector<quint64>{DemoTeam, OtherTeam} << OtherTeam << OtherTeam;
    QTest::newRow("two teams, none asked for") << QVector<quint64>{DemoTeam, OtherTeam} << quint64(0) << quint64(0);
    QTest::newRow("two teams, unknown asked for") << QVector<quint64>{DemoTeam, OtherTeam} << quint64(99) << quint64(0);
}

// A chosen team brings the member's own row at once; "Select Team." leaves the list empty.
void CreateGroupTest::teamPreselection()
{
    QFETCH(QVector<quint64>, teams);
    QFETCH(quint64, defaultTeam);
    QFETCH(quint64, selected);
    // Replaces the pool filled by init and must come before the dialog is opened, so that the
    // dialog finds just these teams.
    FillPool(teams);
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(defaultTeam);
    QComboBox* combo = Teams(dlg);
    // One entry more than there are teams, for the "Select Team." line at index 0.
    QCOMPARE(combo->count(), teams.size() + 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("Select Team."));
    QCOMPARE(combo->currentData().toULongLong(), selected);
    QCOMPARE(InviteeUsers(dlg), selected ? QVector<quint64>{Me} : QVector<quint64>{});
    if (selected)
        QCOMPARE(dlg->GetInvitees().first().name, QStringLiteral("Demo User"));
    dlg->close();
}

void CreateGroupTest::inputChecks_data()
{
    QTest::addColumn<bool>("team");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    const QString noTeam = QStringLiteral("There is no selected Team. Please try again.");
    QTest::newRow("complete without team") << false << "Design"
                                           << "makeButton_" << noTeam;
    QTest::newRow("invite without team") << false << "Design"
                                         << "joinButton_" << noTeam;
    QTest::newRow("empty name") << true << ""
                                << "makeButton_"
                                << "There is no group name. Please try again.";
    QTest::newRow("spaces only") << true << "   "
                                 << "makeButton_"
                                 << "There is no group name. Please try again.";
}

// Each refusal is a notice before any request.
void CreateGroupTest::inputChecks()
{
    QFETCH(bool, team);
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(QString, message);
    // The pool holds two teams here, so a default of 0 leaves none selected.
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(team ? DemoTeam : 0);
    Part<QLineEdit>(dlg, "inputEdit_")->setText(name);
    SeenBox box;
    // Set up before the click, because the click does not return until the notice is answered.
    AnswerNextBox(box, QMessageBox::Ok);
    Part<QSkinButton>(dlg, button.toLatin1().constData())->click();
    // No waiting is needed: the notice is opened and answered within the click, so it must have
    // been seen by now.
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Notice"));
    QCOMPARE(box.text, message);
    // Looks at all recorded requests, not just those for feed groups, so no other call may have
    // gone out either.
    QVERIFY(Service().service.requests().isEmpty());
    QVERIFY(!dlg->IsBusy());
    dlg->close();
}

// Members chosen in the picker join the list once each; one request carries team, trimmed name and
// every invitee, the member first; success reloads the list with the new group and closes.
void CreateGroupTest::inviteThroughPickerAndCreate()
{
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(DemoTeam);
    // The second round picks the same two people again. The list must still hold three rows
    // afterwards, 1001, 1003 and 1002, and not five.
    for (int round = 0; round < 2; ++round) {
        QString title;
        // The function runs inside the picker's modal loop: it ticks the two people and confirms,
        // which lets the click on joinButton_ below return.
        WhenModalShows<JoinOtherDlg>([&title](JoinOtherDlg* picker) {
            title = picker->windowTitle();
            picker->Tree()->FindUserItem(DemoTeam, 1003)->setCheckState(0, Qt::Checked);
            picker->Tree()->FindUserItem(DemoTeam, 1002)->setCheckState(0, Qt::Checked);
            picker->findChild<QSkinButton*>(QStringLiteral("okButton_"))->click();
        });
        Part<QSkinButton>(dlg, "joinButton_")->click();
        QCOMPARE(title, QStringLiteral("Group Member Invite"));
    }
    QCOMPARE(InviteeUsers(dlg), (QVector<quint64>{Me, 1003, 1002}));
    QCOMPARE(dlg->GetInvitees().at(1).subText, QStringLiteral("Sales"));

    Part<QLineEdit>(dlg, "inputEdit_")->setText(QStringLiteral("  Design reviews  "));
    // Connected before the create starts. The spy keeps what it has recorded after the dialog is
    // deleted, so it can be read at the end.
    QSignalSpy reload(dlg.data(), &FeedGroupNameDlg::sig_ReloadFeedGroupList);
    SeenBox box;
    AnswerNextBox(box, QMessageBox::Ok);
    Part<QSkinButton>(dlg, "makeButton_")->click();
    // The dialog goes away only after the success box has been answered, so box.text is final once
    // this wait is over.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kWaitMs);
    QCOMPARE(box.text, QStringLiteral("Create succeed a feed group."));
    const QList<RecordedRequest> posts = Requests("POST", QStringLiteral("/feedgroup/"));
    QCOMPARE(posts.size(), 1);
    // The team travels in the path, as the number of DemoTeam, while name and users are in the
    // body.
    QVERIFY(posts.first().path.endsWith("/feedgroup/10"));
    const QJsonObject body = BodyOf(posts.first());
    QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral("Design reviews"));
    QCOMPARE(UsersOf(body), (QStringList{"1001", "1003", "1002"}));
    QVERIFY(!body.contains(QStringLiteral("coverimage")));
    // The signal carries the team first and the new group's id second; the id must not be 0.
    QCOMPARE(reload.size(), 1);
    QCOMPARE(reload.first().at(0).toULongLong(), DemoTeam);
    QVERIFY(reload.first().at(1).toULongLong() != 0);
}

// A chosen picture goes out at most 1024 pixels wide with its shape; a removed one not at all.
void CreateGroupTest::coverPicture()
{
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(DemoTeam);
    Part<QLineEdit>(dlg, "inputEdit_")->setText(QStringLiteral("Covered"));
    ClickCover(dlg, dlg->CoverChangeRect());
    QCOMPARE(imageAsks_, 1);
    QCOMPARE(dlg->GetCoverPath(), imagePath_);
    QVERIFY(SavePicture(dlg, QStringLiteral("feedgroup-create-cover.png")));

    // A failed create keeps the dialog open, so the same dialog can send a second request without
    // the picture.
    Service().answer(ServiceRole::Edge, "POST", 500, R"({"error":"x"})");
    BoxAnswerer boxes;
    Part<QSkinButton>(dlg, "makeButton_")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.texts.isEmpty(), kWaitMs);
    // The cover is sent as a base64 string of a JPEG. If the key were absent or the data
    // unreadable, the image would be null and the width check below would fail.
    const QImage sent = QImage::fromData(
        QByteArray::fromBase64(LastCreateBody().value(QStringLiteral("coverimage")).toString().toLatin1()), "JPG");
    QCOMPARE(sent.width(), 1024);
    // 2000 * 1024 / 3000 = 682.67, so 682 and 683 both pass, whichever way the scaling rounds.
    QVERIFY2(qAbs(sent.height() - 683) <= 1, qPrintable(QString::number(sent.height())));

    ClickCover(dlg, dlg->CoverCloseRect());
    QVERIFY(dlg->GetCoverPath().isEmpty());
    Service().answer(ServiceRole::Edge, "POST", 500, R"({"error":"x"})");
    Part<QSkinButton>(dlg, "makeButton_")->click();
    // boxes goes on collecting, so the second failure makes two texts. Waiting for it ensures that
    // LastCreateBody reads the second request and not the first.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 2, kWaitMs);
    QVERIFY(!LastCreateBody().contains(QStringLiteral("coverimage")));
    dlg->close();
}

void CreateGroupTest::failedCreateKeepsInput_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Texts are compared exactly, including spelling and line break, so a wording change in the
    // dialog has to be made here too. This one has two lines.
    QTest::newRow("name taken") << 409 << QByteArray(R"({"error":"already_exists"})") << "Notice"
                                << "aleady exist groupname.\nretry input groupname.";
    QTest::newRow("bad name") << 400 << QByteArray(R"({"error":"invalid_request"})") << "Notice"
                              << "groupFeed name can be entered only text.";
    QTest::newRow("storage full") << 413 << QByteArray(R"({"error":"size_limit_exceeded"})") << "FileUpload"
                                  << "You can not upload capacity is insufficient.";
    QTest::newRow("anything else") << 500 << QByteArray(R"({"error":"boom"})") << "Error"
                                   << "Unknown error has occurred.";
}

// The member is told why; the dialog stays usable with name, team and invitees as they were.
void CreateGroupTest::failedCreateKeepsInput()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(DemoTeam);
    AddInvitee(dlg, 1002, QStringLiteral("Mina Park"));
    Part<QLineEdit>(dlg, "inputEdit_")->setText(QStringLiteral("Design"));
    // The answer must be in place before the click sends the request.
    Service().answer(ServiceRole::Edge, "POST", status, reply);
    QSignalSpy reload(dlg.data(), &FeedGroupNameDlg::sig_ReloadFeedGroupList);
    SeenBox box;
    AnswerNextBox(box, QMessageBox::Ok);
    Part<QSkinButton>(dlg, "makeButton_")->click();
    QTRY_VERIFY_WITH_TIMEOUT(box.seen, kWaitMs);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, message);
    // box.seen is set before the box is closed, so the dialog may still be finishing its work when
    // the wait above ends.
    QTRY_VERIFY_WITH_TIMEOUT(!dlg->IsBusy(), kWaitMs);
    QVERIFY(dlg->isVisible());
    QCOMPARE(Part<QLineEdit>(dlg, "inputEdit_")->text(), QStringLiteral("Design"));
    QCOMPARE(InviteeUsers(dlg), (QVector<quint64>{Me, 1002}));
    // No reload may be announced, since no group was made.
    QVERIFY(reload.isEmpty());
    dlg->close();
}

void CreateGroupTest::refusedInvitees_data()
{
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("firstMessage");
    QTest::addColumn<QStringList>("resent");
    // Shared by the two rows that differ only in the answer: Yes sends the request again without
    // 2000, No ends it there.
    const QString question =
        QStringLiteral("Someone can not be invited. Are you sure you want to proceed except this user?");
    // Without a refusal of its own the service refuses 2000, who belongs to another team.
    QTest::newRow("some refused, go on") << QByteArray() << int(QMessageBox::Yes) << question
                                         << QStringList{"1001", "1002"};
    QTest::newRow("some refused, stop") << QByteArray() << int(QMessageBox::No) << question << QStringList{};
    // The refusal names all three invitees, the member included. Nobody would be left, so there is
    // no question, just a notice.
    QTest::newRow("every invitee refused")
        << QByteArray(R"({"error":"invalid_users","invalid_users":[1001,1002,2000]})") << int(QMessageBox::Ok)
        << "This user can not be invited." << QStringList{};
    // Nobody to take out: the same request would only be refused again.
    QTest::newRow("refusal naming nobody") << QByteArray(R"({"error":"invalid_users","invalid_users":[]})")
                                           << int(QMessageBox::Ok) << "Unknown error has occurred." << QStringList{};
    // 5555 is not among the invitees, so taking it out changes nothing and the case ends like a
    // refusal that names nobody.
    QTest::newRow("refusal naming only others")
        << QByteArray(R"({"error":"invalid_users","invalid_users":[5555]})") << int(QMessageBox::Ok)
        << "Unknown error has occurred." << QStringList{};
}

// The refused members leave the request; it goes again only when the member agrees and someone is left.
void CreateGroupTest::refusedInvitees()
{
    QFETCH(QByteArray, refusal);
    QFETCH(int, answer);
    QFETCH(QString, firstMessage);
    QFETCH(QStringList, resent);
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(DemoTeam);
    AddInvitee(dlg, 1002, QStringLiteral("Mina Park"));
    AddInvitee(dlg, 2000, QStringLiteral("Lena Ilic"));
    // The data tag makes the group name different for each row.
    Part<QLineEdit>(dlg, "inputEdit_")->setText(QStringLiteral("Refusals %1").arg(QTest::currentDataTag()));
    // An empty refusal leaves the decision to the service's own check of the users.
    if (!refusal.isEmpty())
        Service().answer(ServiceRole::Edge, "POST", 403, refusal);
    SeenBox first;
    SeenBox done;
    // The answer to the first box may bring the next one before the wait below returns, so its
    // answerer starts with that answer.
    AnswerNextBox(first, answer, [&done, resent] {
        // A second box is expected only if the request goes out again; otherwise this answerer
        // would be left waiting. done is held by reference and lives to the end of the test, while
        // resent is copied.
        if (!resent.isEmpty())
            AnswerNextBox(done, QMessageBox::Ok);
    });
    Part<QSkinButton>(dlg, "makeButton_")->click();
    QTRY_VERIFY_WITH_TIMEOUT(first.seen, kWaitMs);
    QCOMPARE(first.text, firstMessage);
    if (resent.isEmpty()) {
        // A request sent again keeps the window busy until it is answered.
        QVERIFY(!dlg.isNull() && !dlg->IsBusy());
        QCOMPARE(Requests("POST", QStringLiteral("/feedgroup/")).size(), 1);
        // The refused user is taken out of the request but not out of the list, so the member
        // still sees all three rows.
        QCOMPARE(InviteeUsers(dlg), (QVector<quint64>{Me, 1002, 2000}));
        dlg->close();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kWaitMs);
    QCOMPARE(done.text, QStringLiteral("Create succeed a feed group."));
    const QList<RecordedRequest> posts = Requests("POST", QStringLiteral("/feedgroup/"));
    // The first request named 1001, 1002 and 2000, the second only 1001 and 1002.
    QCOMPARE(posts.size(), 2);
    QCOMPARE(UsersOf(BodyOf(posts.last())), resent);
}

// Changing the team would drop the invitees: the member is asked first.
void CreateGroupTest::teamChangeAsksFirst()
{
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(DemoTeam);
    QComboBox* combo = Teams(dlg);
    // Remembered because a declined change has to put the selection back on this row.
    const int demoRow = combo->currentIndex();
    {
        SeenBox question;
        AnswerNextBox(question, QMessageBox::No);
        // The question opens and is answered inside this call, so its effect can be checked right
        // after it. The member's own row alone is enough to bring it.
        SelectTeam(dlg, OtherTeam);
        QVERIFY(question.seen);
        QCOMPARE(question.text, QStringLiteral("If you change the list of invited members of the team will be "
                                               "reset. Would you like to change?"));
        QCOMPARE(combo->currentIndex(), demoRow);
        QCOMPARE(InviteeUsers(dlg), QVector<quint64>{Me});
    }
    {
        SeenBox closed;
        // Leaving the question by Cancel counts as No: the team stays selected.
        AnswerNextBox(closed, QMessageBox::Cancel);
        SelectTeam(dlg, OtherTeam);
        QVERIFY(closed.seen);
        QCOMPARE(combo->currentIndex(), demoRow);
    }
    {
        SeenBox yes;
        AnswerNextBox(yes, QMessageBox::Yes);
        // Index 0 is "Select Team.", so agreeing leaves no team and an empty list, without even
        // the member's own row.
        combo->setCurrentIndex(0);
        QVERIFY(yes.seen);
        QCOMPARE(InviteeUsers(dlg), QVector<quint64>{});
    }
    // No answerer is set up here, and the member's row for the new team appears at once.
    SelectTeam(dlg, OtherTeam); // nothing to lose: no question
    QCOMPARE(InviteeUsers(dlg), QVector<quint64>{Me});
    dlg->close();
}

// The remove mark takes any row but the member's own.
void CreateGroupTest::ownRowStays()
{
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(DemoTeam);
    AddInvitee(dlg, 1002, QStringLiteral("Mina Park"));
    AddInvitee(dlg, 1003, QStringLiteral("Arun Rao"));
    JoinList* list = Invitees(dlg);
    // Sends the list's signal directly instead of clicking the mark. Row 0 is the member, and the
    // request to remove it must have no effect.
    emit list->sig_XRectClicked(list->Row(0));
    QCOMPARE(InviteeUsers(dlg), (QVector<quint64>{Me, 1002, 1003}));
    // Row 1 is 1002; taking it out leaves 1001 and 1003.
    emit list->sig_XRectClicked(list->Row(1));
    QCOMPARE(InviteeUsers(dlg), (QVector<quint64>{Me, 1003}));
    // A null row must be ignored, with both remaining rows kept.
    emit list->sig_XRectClicked(nullptr);
    QCOMPARE(list->count(), 2);
    dlg->close();
}

// While the request runs the inputs and the cover ignore the member; Cancel still closes.
void CreateGroupTest::busyWhileCreating()
{
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(DemoTeam);
    Part<QLineEdit>(dlg, "inputEdit_")->setText(QStringLiteral("Slow"));
    ServiceFault hold;
    // The service keeps back its reply to any POST until releaseHeld, so the dialog stays busy for
    // as long as the checks need.
    hold.hold = true;
    Service().service.setFault(ServiceRole::Edge, "POST", QStringLiteral(".*"), hold);
    Part<QSkinButton>(dlg, "makeButton_")->click();
    // True directly after the click, without a turn of the event loop, so there is no gap in which
    // a second click could start another request.
    QVERIFY(dlg->IsBusy());
    for (const char* name : {"imageWidget_", "teamComboBox_", "inputEdit_", "joinButton_", "joinList_", "makeButton_"})
        QVERIFY2(!Part<QWidget>(dlg, name)->isEnabled(), name);
    QVERIFY(Part<QWidget>(dlg, "cancelButton_")->isEnabled());
    // The result is checked at the end: the picture chooser must not have been asked.
    ClickCover(dlg, dlg->CoverChangeRect());
    Part<QSkinButton>(dlg, "cancelButton_")->click();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kWaitMs);
    // Lets the reply go once the dialog is deleted. The short wait gives it time to be handled, so
    // a use of the deleted dialog would show up here.
    Service().service.releaseHeld();
    QTest::qWait(50);
    QCOMPARE(imageAsks_, 0);
}

// The feed area keeps one dialog: a second request brings it forward, a closed one is forgotten.
void CreateGroupTest::oneDialogAtATime()
{
    MainFeedWidget feed(nullptr);
    // This feed area is created directly, without a session; the one of the head bar is tested
    // further down.
    feed.CreateFeedGroup(OtherTeam);
    QPointer<FeedGroupNameDlg> first = feed.GetFeedGroupNameDlg();
    QVERIFY(first && first->isVisible());
    QCOMPARE(Teams(first)->currentData().toULongLong(), OtherTeam);
    feed.CreateFeedGroup(DemoTeam);
    QCOMPARE(feed.GetFeedGroupNameDlg(), first.data());
    // The second request asked for another team, but the open dialog keeps the team it was opened
    // with, and so the member's input.
    QCOMPARE(Teams(first)->currentData().toULongLong(), OtherTeam);
    first->close();
    // The feed area loses its dialog when the deferred deletion has run, so this needs a wait.
    // After that the next request makes a new one with the team then asked for.
    QTRY_VERIFY_WITH_TIMEOUT(!feed.GetFeedGroupNameDlg(), kWaitMs);
    HeadWidget::GetInstance()->CreateFeedGroup(DemoTeam); // outside a session: nothing
    feed.CreateFeedGroup(DemoTeam);
    QVERIFY(feed.GetFeedGroupNameDlg() && feed.GetFeedGroupNameDlg() != first.data());
    QCOMPARE(Teams(feed.GetFeedGroupNameDlg())->currentData().toULongLong(), DemoTeam);
    feed.GetFeedGroupNameDlg()->close();

    // Through the head bar during a session; the dialog goes with the feed area at its end.
    HeadWidget* head = HeadWidget::GetInstance();
    QVERIFY(head->Start());
    head->CreateFeedGroup(OtherTeam);
    // During the session the dialog belongs to the head bar's own feed area, not to the local one
    // above.
    QPointer<FeedGroupNameDlg> session = head->GetMainFeedWidget()->GetFeedGroupNameDlg();
    QVERIFY(session && session->isVisible());
    QCOMPARE(Teams(session)->currentData().toULongLong(), OtherTeam);
    // A made group is in the feed area's list once the dialog is gone.
    QSignalSpy made(session.data(), &FeedGroupNameDlg::sig_ReloadFeedGroupList);
    Part<QLineEdit>(session, "inputEdit_")->setText(QStringLiteral("Listed at once"));
    SeenBox box;
    AnswerNextBox(box, QMessageBox::Ok);
    Part<QSkinButton>(session, "makeButton_")->click();
    QTRY_VERIFY_WITH_TIMEOUT(session.isNull(), kWaitMs);
    QCOMPARE(made.size(), 1);
    // The new group's id is taken from the reload signal, since the service assigns it.
    const qulonglong created = made.first().at(1).toULongLong();
    // The list is loaded by a request of its own, which may still be running when the dialog is
    // gone.
    QTRY_VERIFY_WITH_TIMEOUT(head->FindFeedGroup(created), kWaitMs);
    QCOMPARE(head->FindFeedGroup(created)->groupname, QStringLiteral("Listed at once"));

    head->CreateFeedGroup(0);
    QPointer<FeedGroupNameDlg> open = head->GetMainFeedWidget()->GetFeedGroupNameDlg();
    QVERIFY(open);
    // Ends the session while a dialog is still open; it has to be deleted along with the feed area
    // and not stay behind.
    head->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(open.isNull(), kWaitMs);
}

// Saves a picture of a filled-in dialog for viewing. It checks that the file is written, not what
// the picture shows.
void CreateGroupTest::picture()
{
    QPointer<FeedGroupNameDlg> dlg = OpenDialog(DemoTeam);
    WhenModalShows<JoinOtherDlg>([](JoinOtherDlg* picker) {
        picker->Tree()->FindUserItem(DemoTeam, 1002)->setCheckState(0, Qt::Checked);
        picker->Tree()->FindUserItem(DemoTeam, 1003)->setCheckState(0, Qt::Checked);
        picker->findChild<QSkinButton*>(QStringLiteral("okButton_"))->click();
    });
    Part<QSkinButton>(dlg, "joinButton_")->click();
    Part<QLineEdit>(dlg, "inputEdit_")->setText(QStringLiteral("Design reviews"));
    // The window must be on screen first, so that the picture shows the finished layout.
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QVERIFY(SavePicture(dlg, QStringLiteral("feedgroup-create.png")));
    dlg->close();
}

// The caller owns the new object; main holds it in a unique_ptr for the length of its run.
QObject* NewCreateGroupTest()
{
    return new CreateGroupTest;
}

#include "tst_creategroup.moc"
