/*
 * Runs the windows for a feed group's members and settings against a local service that answers
 * real requests. Each case opens a window, clicks in it as a member would, and then checks the
 * rows, the message boxes and the requests the service recorded. Replies can be scripted or held
 * back, which lets a case choose their content and order. Message boxes and the invitation picker
 * block inside the click that opens them, so their answers have to be arranged before that click.
 * The team pool and the service are shared by all cases; the service's state is put back after
 * each one.
 */
#include "ApiTestSupport.h"
#include "BoxAnswerer.h"
#include "FakeShellServices.h"

#include "SavePicture.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/QSkinButton.h"
#include "directory/JoinList.h"
#include "directory/JoinListItemDelegate.h"
#include "directory/JoinOtherDlg.h"
#include "feed/FeedNavigator.h"
#include "feed/groups/FGConfigBanishPage.h"
#include "feed/groups/FGConfigDlg.h"
#include "feed/groups/FGConfigSelectManagerPage.h"
#include "feed/groups/FGUserBanishList.h"
#include "feed/groups/FGUserBanishListItem.h"
#include "feed/groups/FGUserBanishListItemDelegate.h"
#include "feed/groups/FGUserSearchRetList.h"
#include "feed/groups/FGUserSearchRetListItem.h"
#include "feed/groups/FGUserSearchRetListItemDelegate.h"
#include "feed/groups/FeedGroupUserDlg.h"
#include "feed/groups/FeedGroupUserList.h"
#include "feed/groups/FeedGroupUserListItem.h"
#include "feed/groups/FeedGroupUserListItemDelegate.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

constexpr quint64 DemoTeam = 10;
constexpr quint64 Me = 1001;
constexpr quint64 Announcements = 500; // the demo member administers it; 1002 to 1008 are members
constexpr quint64 DesktopClient = 501; // the demo member is a plain member; 1003 and 1006 administer it
constexpr quint64 Closed = 1009;       // a team member who takes no group invitations
constexpr quint64 Priya = 1010;        // a team member in no group
constexpr quint64 Stranger = 4242;     // a member the team pool does not hold

// Built on first use and shared by all cases, because a function's static object is created once.
ServiceFixture& Service()
{
    static ServiceFixture fixture;
    return fixture;
}

// The service's state as it was before the first case. It is copied and written back under the
// service's state mutex.
QJsonObject SavedState;

// What the group windows ask of the feed area, kept for the test.
class RecordingNavigator : public FeedNavigator
{
public:
    QVector<qulonglong> refreshed;
    QVector<QPair<qulonglong, qulonglong>> profiles;

    void RefreshFeedGroup(qulonglong feedGroup) override { refreshed.append(feedGroup); }
    void ShowProfileDlg(qulonglong team, qulonglong user, QWidget*) override { profiles.append({team, user}); }
};

// The pool is a singleton and is not emptied between cases, so a member added inside a case stays
// known to the later ones.
void AddUser(quint64 user, const QString& name)
{
    user_info record;
    record.team = DemoTeam;
    record.index = user;
    record.name = name;
    record.status = QStringLiteral("approval");
    record.department.team = DemoTeam;
    record.department.index = 77;
    record.department.name = QStringLiteral("Sales");
    TeamPool::GetInstance()->SetUserInfo(record);
}

void FillPool()
{
    TeamPool* pool = TeamPool::GetInstance();
    team_info team;
    team.index = DemoTeam;
    team.name = QStringLiteral("Norvane Demo");
    team.status = QStringLiteral("approval");
    pool->SetTeamInfo(team);
    // The last three are there for the sorting case. Stranger must stay out of this table, because
    // two cases need a member whom the pool cannot name.
    const QVector<QPair<quint64, const char*>> people{
        {Me, "Demo User"},           {1002, "Mina Park"},  {1003, "Arun Rao"},
        {1004, "Lena Vogt"},         {1005, "Jonas Berg"}, {1006, "Sofia Lindqvist"},
        {1007, "\u00c9mile Durand"}, {1008, "Hana Kim"},   {Closed, "Tom\u00e1s Ruiz"},
        {Priya, "Priya Nair"},       {3001, "Zed"},        {3002, "adam"},
        {3003, "\u00c9mile"}};
    // The names are UTF-8 bytes; reading them as Latin-1 would split an accented letter into two
    // wrong characters.
    for (const auto& [user, name] : people)
        AddUser(user, QString::fromUtf8(name));
    SessionStore::GetInstance()->SetMyUserIndex(Me);
}

// Member type 2 is an administrator and 1 a plain member. The count of 3 is not the size of the
// demo group: the members window replaces it with the size of the reply, while the settings window
// counts down from it.
FeedGroupDetail Detail(quint64 group)
{
    FeedGroupDetail detail;
    detail.info.team = DemoTeam;
    detail.info.feedgroup = group;
    detail.info.groupname = group == Announcements ? QStringLiteral("Announcements") : QStringLiteral("Desktop client");
    detail.usercount = 3;
    detail.membertype = group == Announcements ? 2 : 1;
    return detail;
}

// Cases compare exact numbers of requests, so the path part should name the group wherever another
// group's request could also match.
QList<RecordedRequest> Requests(const QByteArray& method, const char* pathPart)
{
    return Service().requests(method, pathPart);
}

// (user, membertype) pairs in reply order.
using Members = QVector<QPair<quint64, int>>;

// User numbers travel as JSON strings; one sent as a JSON number would read as 0 here. The set
// drops order and duplicates, so comparisons say who was sent and not in which order.
QSet<quint64> BodyUsers(const RecordedRequest& request)
{
    QSet<quint64> users;
    for (const QJsonValue& user :
         QJsonDocument::fromJson(request.body).object().value(QStringLiteral("users")).toArray())
        users.insert(user.toString().toULongLong());
    return users;
}

// The next member list the service gives is this one.
void NextMembers(const Members& members)
{
    QJsonArray users;
    for (const auto& [user, type] : members)
        users.append(
            QJsonObject{{QStringLiteral("user"), QString::number(user)}, {QStringLiteral("membertype"), type}});
    // A fault with status 200 serves as a scripted success: the service gives this body in place
    // of its own list.
    ServiceFault fault;
    fault.status = 200;
    fault.body = QJsonDocument(QJsonObject{{QStringLiteral("users"), users}}).toJson(QJsonDocument::Compact);
    // It is used up by one request, so a later load gets the service's real list again. It has to
    // be set before the window or tab that loads the list is opened.
    fault.times = 1;
    Service().service.setFault(ServiceRole::Edge, "GET", QStringLiteral(".*/feedgroup/users/.*"), fault);
}

// The next message box: its text kept, answered with the given button.
struct SeenBox
{
    QString text;
    // Tells a box that never came from one with an empty text.
    bool seen = false;
};
// Returns at once and answers later, when a box appears. The record is held by reference and must
// outlive that moment, so callers keep it in the scope that also does the click.
void AnswerNextBox(SeenBox& seen, int answer)
{
    WhenBoxShows([&seen, answer](MsgBox* box) {
        seen.text = MsgBoxText(box);
        seen.seen = true;
        // Ends the box's modal loop with the button's code, which is what the waiting code gets as
        // the answer.
        box->done(answer);
    });
}

// A members window as the group page opens it; deleted on close.
QPointer<FeedGroupUserDlg> OpenMembers(quint64 group)
{
    auto* dlg = new FeedGroupUserDlg(nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->SetGroup(Detail(group));
    dlg->show();
    // The window deletes itself when it closes. The QPointer then turns null, which is how cases
    // see that it has gone.
    return dlg;
}

QPointer<FGConfigDlg> OpenSettings(quint64 group)
{
    const FeedGroupDetail detail = Detail(group);
    // The detail is a local whose address is passed, so it can be read only until this function
    // returns.
    auto* dlg = new FGConfigDlg(&detail, nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    return dlg;
}

template<class Page>
Page* ShowPage(FGConfigDlg* dlg, int tab)
{
    // Clicking the tab is also what makes the page load its members, so a scripted reply has to be
    // in place before this call.
    QTest::mouseClick(dlg->TabButton(tab), Qt::LeftButton);
    // Gives null if the tab holds a page of another type.
    return qobject_cast<Page*>(dlg->PageOf(tab));
}

void ClickAt(QAbstractItemView* list, const QPoint& at)
{
    // QTest sends the click to the widget without moving the real cursor. The cursor is set first
    // so that code asking for its position sees the same point. Both use viewport coordinates.
    QCursor::setPos(list->viewport()->mapToGlobal(at));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Takes every row, those hidden by a search included; cases about searching filter on isHidden
// themselves.
template<class List>
QStringList Names(List* list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names.append(list->Row(row)->name);
    return names;
}

// The member must be in the list, since the row is looked up from the item that was found.
QModelIndex TickRow(FGUserSearchRetList* list, quint64 user)
{
    return list->model()->index(list->row(list->FindItem(user)), 0);
}

// Keeps the order of the chosen list, so comparisons also catch a member who was added twice.
QVector<quint64> ChosenUsers(FGConfigSelectManagerPage* page)
{
    QVector<quint64> users;
    for (const JoinItemData& record : page->ChosenList()->Records())
        users.append(record.user);
    return users;
}

} // namespace

class FGMembersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ownRowFirst_data();
    void ownRowFirst();
    void pictureOpensOnlyThatMembersProfile();
    void searchHighlightsPlainName();
    void inviteRefusals_data();
    void inviteRefusals();
    void closedPickerLeavesReplyToWindow();
    void sortOrder_data();
    void sortOrder();
    void banishListHidesSelfAndAdmins();
    void banishRemovesRepliedMember();
    void banishAnsweredNoSendsNothing();
    void administrators_data();
    void administrators();
    void keepingOwnRoleWhenAsked();
    void checkBoxTogglesOnce();
    void managerSearch();
    void pictures();

private:
    FakeShellServices* shell_ = nullptr;
    // Made anew for each case, so the recorded refreshes and profiles belong to that case alone.
    RecordingNavigator* navigator_ = nullptr;
};

void FGMembersTest::initTestCase()
{
    QVERIFY(Service().start());
    FillPool();
    // The service must be running and the state unchanged by any case when the copy is taken; the
    // lock keeps the service from changing it meanwhile.
    QMutexLocker lock(&Service().service.stateMutex());
    SavedState = Service().service.state();
}

void FGMembersTest::init()
{
    Service().reset();
    shell_ = new FakeShellServices;
    navigator_ = new RecordingNavigator;
}

// Each case starts from the demo data again (inviting and removing change it).
void FGMembersTest::cleanup()
{
    // Windows left open by a failed or early returning case are closed first, while the navigator
    // and the shell they may still call exist.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(window))
            window->close();
    }
    delete navigator_;
    navigator_ = nullptr;
    delete shell_;
    shell_ = nullptr;
    // Held to the end of the function, so the service cannot read a half-written state.
    QMutexLocker lock(&Service().service.stateMutex());
    Service().service.state() = SavedState;
}

void FGMembersTest::ownRowFirst_data()
{
    QTest::addColumn<Members>("reply");
    QTest::addColumn<int>("ownKind");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("administrator, last in the reply")
        << Members{{1002, 1}, {1003, 2}, {Me, 2}} << int(FeedGroupUserListItem::SelfAdmin)
        << QStringList{"Demo User", "Mina Park", "Arun Rao"};
    QTest::newRow("member, in the middle")
        << Members{{1003, 2}, {Me, 1}, {1002, 1}} << int(FeedGroupUserListItem::SelfMember)
        << QStringList{"Demo User", "Arun Rao", "Mina Park"};
    // The value -1 stands for no own row at all. This reply has two members while the window
    // starts with a count of 3, so it also shows that the count follows the reply.
    QTest::newRow("not in the reply") << Members{{1002, 1}, {1003, 1}} << -1 << QStringList{"Mina Park", "Arun Rao"};
}

// The member's own row leads, whatever place the reply gives it; the header counts the reply.
void FGMembersTest::ownRowFirst()
{
    QFETCH(Members, reply);
    QFETCH(int, ownKind);
    QFETCH(QStringList, names);
    // Must come before the window opens, since opening it sends the request.
    NextMembers(reply);
    QPointer<FeedGroupUserDlg> dlg = OpenMembers(Announcements);
    FeedGroupUserList* list = dlg->List();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), reply.size(), kWaitMs);
    QCOMPARE(Names(list), names);
    QCOMPARE(dlg->Group().usercount, unsigned(reply.size()));
    int selfRows = 0;
    for (int row = 0; row < list->count(); ++row) {
        const int kind = list->Row(row)->kind;
        // Adds 1 for either kind of own row. Together with the check on the later rows this rules
        // out a second own row further down.
        selfRows += kind == FeedGroupUserListItem::SelfMember || kind == FeedGroupUserListItem::SelfAdmin;
        if (row > 0)
            QVERIFY(kind == FeedGroupUserListItem::OtherMember || kind == FeedGroupUserListItem::OtherAdmin);
    }
    QCOMPARE(selfRows, ownKind < 0 ? 0 : 1);
    if (ownKind >= 0)
        QCOMPARE(list->Row(0)->kind, ownKind);
}

// A member the pool does not know keeps his or her own index: the picture opens no profile at all,
// least of all someone else's; a known member's picture opens that profile and ends the window.
void FGMembersTest::pictureOpensOnlyThatMembersProfile()
{
    // The unknown member sits between two known ones, so a row that took over a neighbour's index
    // would open a profile and be noticed.
    NextMembers({{Me, 2}, {Stranger, 1}, {1002, 1}});
    QPointer<FeedGroupUserDlg> dlg = OpenMembers(Announcements);
    FeedGroupUserList* list = dlg->List();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 3, kWaitMs);
    // Clicks are aimed at rectangles of laid-out rows, which can be relied on once the window is
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QCOMPARE(list->Row(1)->user, Stranger);
    // A member missing from the pool is shown under the pool's placeholder name, while the row
    // keeps the number from the reply.
    QCOMPARE(list->Row(1)->name, TeamPool::GetInstance()->GetEmptyUserInfo(DemoTeam, Stranger, 0).name);
    const auto iconOf = [list](int row) { return list->Delegate()->IconRect(list->model()->index(row, 0)).center(); };
    ClickAt(list, iconOf(1));
    QVERIFY(navigator_->profiles.isEmpty());
    QVERIFY(dlg->isVisible());
    ClickAt(list, iconOf(2) + QPoint(60, 0)); // the name, not the picture
    QVERIFY(navigator_->profiles.isEmpty());
    ClickAt(list, iconOf(2));
    QCOMPARE(navigator_->profiles, (QVector<QPair<qulonglong, qulonglong>>{{DemoTeam, 1002}}));
    // Deletion on close happens in the event loop and not inside the click, hence the wait for the
    // pointer to turn null.
    QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
}

// The search word filters without regard to case; a name is laid out as text, never as markup.
void FGMembersTest::searchHighlightsPlainName()
{
    // The name holds valid markup, so a delegate that drew names as rich text would show a bold
    // "ar" and lose the brackets.
    AddUser(3100, QStringLiteral("<b>ar</b> Bold"));
    NextMembers({{Me, 2}, {3100, 1}, {1002, 1}, {1003, 1}});
    QPointer<FeedGroupUserDlg> dlg = OpenMembers(Announcements);
    FeedGroupUserList* list = dlg->List();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 4, kWaitMs);
    // The spaces around the word are dropped and case is ignored: "ar" is found in "Park" and
    // "Arun" but not in "Demo User".
    dlg->SearchEdit()->setText(QStringLiteral("  AR "));
    QTest::keyClick(dlg->SearchEdit(), Qt::Key_Return);
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->Row(row)->isHidden())
            shown.append(list->Row(row)->name);
    }
    QCOMPARE(shown, (QStringList{"<b>ar</b> Bold", "Mina Park", "Arun Rao"}));
    // Searched again so that the picture is taken while the matching part of each name is
    // highlighted.
    dlg->SearchEdit()->setText(QStringLiteral("ar"));
    QTest::keyClick(dlg->SearchEdit(), Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    const QImage shot = list->viewport()->grab().toImage();
    // The markup row shows its angle brackets: its name is drawn wider than "ar Bold" would be.
    QVERIFY(!shot.isNull());
    // Measured with the size and weight the name is expected to be drawn in; if the delegate's
    // name font changes, these two values have to follow.
    QFont font = list->font();
    font.setPointSize(9);
    font.setWeight(75);
    const QRect nameRow = list->visualItemRect(list->Row(1));
    // The name starts 10 pixels to the right of the picture.
    const int left = list->Delegate()->IconRect(list->model()->index(1, 0)).right() + 10;
    int rightmostInk = 0;
    for (int x = left; x < shot.width(); ++x) {
        // Only the upper half of the row is scanned, starting 7 pixels down, so a lower line of
        // text cannot be mistaken for the name.
        for (int y = nameRow.top() + 7; y < nameRow.center().y(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            // Dark in both red and green counts as ink; blue is ignored, so a strong blue counts
            // too while a light background does not.
            if (c.red() < 128 && c.green() < 128)
                rightmostInk = x;
        }
    }
    // The bound stops at the B of "Bold" to leave room for differences in text rendering. It is
    // still 11 characters against the 7 of "ar Bold", so a name drawn without its brackets falls
    // short.
    QVERIFY(rightmostInk - left >= QFontMetrics(font).horizontalAdvance(QStringLiteral("<b>ar</b> B")));
    // A word of spaces is trimmed to nothing and lifts the filter, so no row may stay hidden.
    dlg->SearchEdit()->setText(QStringLiteral("   "));
    QTest::keyClick(dlg->SearchEdit(), Qt::Key_Return);
    for (int row = 0; row < list->count(); ++row)
        QVERIFY(!list->Row(row)->isHidden());
}

void FGMembersTest::inviteRefusals_data()
{
    QTest::addColumn<QVector<quint64>>("chosen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QVector<quint64>>("resent");
    const QString some =
        QStringLiteral("Someone can not be invited. Are you sure you want to proceed except this user?");
    // An empty last column means that no second request may be sent. The member who refuses stands
    // first in one row and last in the next, so his place in the request must not matter.
    QTest::newRow("some refused, go on") << QVector<quint64>{Closed, Priya} << int(QMessageBox::Yes) << some
                                         << QVector<quint64>{Priya};
    QTest::newRow("some refused, stop") << QVector<quint64>{Priya, Closed} << int(QMessageBox::No) << some
                                        << QVector<quint64>();
    QTest::newRow("all refused") << QVector<quint64>{Closed} << int(QMessageBox::Ok)
                                 << QStringLiteral("This user can not be invited.") << QVector<quint64>();
}

// A refusal of some invitees offers to go on without them; with none left nothing is sent again.
void FGMembersTest::inviteRefusals()
{
    QFETCH(QVector<quint64>, chosen);
    QFETCH(int, answer);
    QFETCH(QString, box);
    QFETCH(QVector<quint64>, resent);
    QPointer<FeedGroupUserDlg> dlg = OpenMembers(Announcements);
    QTRY_COMPARE_WITH_TIMEOUT(dlg->List()->count(), 8, kWaitMs);
    SeenBox seen;
    QPointer<JoinOtherDlg> picker;
    // Arranged before the click, because the picker runs its own event loop inside it and no later
    // line of this function runs until it ends.
    WhenModalShows<JoinOtherDlg>([&](JoinOtherDlg* shown) {
        picker = shown;
        // Set up before the signal is emitted, so that the question about the refusal finds its
        // answer waiting.
        WhenBoxShows([&, shown](MsgBox* question) {
            seen.text = MsgBoxText(question);
            seen.seen = true;
            question->done(answer);
            // A picker the flow leaves open is closed by the member.
            if (resent.isEmpty())
                QTimer::singleShot(0, shown, &JoinOtherDlg::reject);
        });
        // The signal gets a copy, so the fetched list is still unchanged when the request body is
        // compared with it.
        QVector<quint64> users = chosen;
        // Emitting the picker's own signal takes the place of choosing people by hand; what
        // follows is the window's normal path.
        emit shown->sig_JoinUsers(users, shown);
    });
    QTest::mouseClick(dlg->InviteButton(), Qt::LeftButton); // returns when the picker has gone
    QVERIFY(seen.seen);
    QCOMPARE(seen.text, box);
    QVERIFY(!picker);
    const QList<RecordedRequest> posts = Requests("POST", "/feedgroup/join/500");
    // The first request goes out with everybody. Only after a Yes is there a second, and it leaves
    // out those who were refused.
    QCOMPARE(posts.size(), resent.isEmpty() ? 1 : 2);
    QCOMPARE(BodyUsers(posts.first()), QSet<quint64>(chosen.cbegin(), chosen.cend()));
    if (resent.isEmpty())
        return;
    QCOMPARE(BodyUsers(posts.last()), QSet<quint64>(resent.cbegin(), resent.cend()));
    // The 8 members plus Priya.
    QTRY_COMPARE_WITH_TIMEOUT(dlg->List()->count(), 9, kWaitMs); // reloaded after the success only
    // One load at opening and one after the accepted invitation; the refused request caused none.
    QCOMPARE(Requests("GET", "/feedgroup/users/500").size(), 2);
}

// Closed before the repeated request's answer, the picker is not touched by it: its message
// appears over the members window.
void FGMembersTest::closedPickerLeavesReplyToWindow()
{
    QPointer<FeedGroupUserDlg> dlg = OpenMembers(Announcements);
    QTRY_COMPARE_WITH_TIMEOUT(dlg->List()->count(), 8, kWaitMs);
    WhenModalShows<JoinOtherDlg>([&](JoinOtherDlg* shown) {
        WhenBoxShows([shown](MsgBox* question) {
            // The repeated request is answered only once the picker has gone.
            ServiceFault late;
            late.hold = true;
            late.status = 413;
            late.body = "{}";
            late.times = 1;
            Service().service.setFault(ServiceRole::Edge, "POST", QStringLiteral(".*/feedgroup/join/.*"), late);
            question->done(QMessageBox::Yes);
            // Posted to the event loop, so the question box can finish and the repeated request
            // can go out before the picker closes.
            QTimer::singleShot(0, shown, &JoinOtherDlg::reject);
        });
        QVector<quint64> users{Closed, Priya};
        emit shown->sig_JoinUsers(users, shown);
    });
    QTest::mouseClick(dlg->InviteButton(), Qt::LeftButton);
    // The second request must have reached the service before it is released; otherwise there
    // would be nothing held to let go.
    QTRY_COMPARE_WITH_TIMEOUT(Requests("POST", "/feedgroup/join/500").size(), 2, kWaitMs);
    SeenBox seen;
    QWidget* boxParent = nullptr;
    // The handler is in place before the reply is released, since the message box can appear as
    // soon as the reply arrives.
    WhenBoxShows([&](MsgBox* box) {
        seen.text = MsgBoxText(box);
        seen.seen = true;
        boxParent = box->parentWidget();
        box->done(QMessageBox::Ok);
    });
    Service().service.releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(seen.seen, kWaitMs);
    // Status 413 is what the window turns into this message.
    QCOMPARE(seen.text, QStringLiteral("Too many users in group."));
    // The picker is gone, so the box must hang on the members window that opened it.
    QCOMPARE(boxParent, dlg.data());
}

void FGMembersTest::sortOrder_data()
{
    QTest::addColumn<Members>("reply");
    // The expected order is also the order of the user numbers, so this reply arrives sorted and
    // the other two do not.
    QTest::newRow("as named") << Members{{3001, 1}, {3002, 1}, {3003, 1}};
    QTest::newRow("reversed") << Members{{3003, 1}, {3002, 1}, {3001, 1}};
    QTest::newRow("mixed") << Members{{3002, 1}, {3003, 1}, {3001, 1}};
}

// Both settings lists order by UTF-16 code units: upper case, then lower case, then accented letters.
void FGMembersTest::sortOrder()
{
    QFETCH(Members, reply);
    // The first letters are U+005A, U+0061 and U+00C9, which rise in this order. A locale-aware
    // sort would put adam first.
    const QStringList expected{QStringLiteral("Zed"), QStringLiteral("adam"), QString::fromUtf8("\u00c9mile")};
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    NextMembers(reply);
    auto* managers = ShowPage<FGConfigSelectManagerPage>(dlg, 4);
    QTRY_COMPARE_WITH_TIMEOUT(managers->MemberList()->count(), 3, kWaitMs);
    QCOMPARE(Names(managers->MemberList()), expected);
    // The two pages load separately and a scripted reply serves one request, so it is set again
    // for the second page.
    NextMembers(reply);
    auto* banish = ShowPage<FGConfigBanishPage>(dlg, 5);
    QTRY_COMPARE_WITH_TIMEOUT(banish->MemberList()->count(), 3, kWaitMs);
    QCOMPARE(Names(banish->MemberList()), expected);
}

void FGMembersTest::banishListHidesSelfAndAdmins()
{
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    // The own member is a plain member in this reply, so the row is hidden for being one's own and
    // not for being an administrator. 1003 and 1004 are hidden as administrators, which leaves
    // three.
    NextMembers({{1003, 2}, {1002, 1}, {Me, 1}, {1004, 2}, {Stranger, 1}, {1005, 1}});
    auto* page = ShowPage<FGConfigBanishPage>(dlg, 5);
    const QString placeholder = TeamPool::GetInstance()->GetEmptyUserInfo(DemoTeam, Stranger, 0).name;
    QStringList expected{QStringLiteral("Jonas Berg"), QStringLiteral("Mina Park"), placeholder};
    // Sorting QStrings with the default comparison also goes by code units, so the placeholder
    // lands where the list puts it, whatever its text is.
    std::sort(expected.begin(), expected.end());
    QTRY_COMPARE_WITH_TIMEOUT(Names(page->MemberList()), expected, kWaitMs);
}

// Two removals answered out of turn each take out their own member's row, and each lowers the count.
void FGMembersTest::banishRemovesRepliedMember()
{
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    auto* page = ShowPage<FGConfigBanishPage>(dlg, 5);
    FGUserBanishList* list = page->MemberList();
    // The 8 members without oneself, who is the group's administrator.
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 7, kWaitMs);
    // Fetched without clicking its tab, so the page exists but has not been shown or loaded.
    auto* managers = qobject_cast<FGConfigSelectManagerPage*>(dlg->PageOf(4));
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    ServiceFault hold;
    hold.hold = true;
    // Holds every removal until released, so both are under way at once and neither reply has
    // changed the list when the second click is made.
    Service().service.setFault(ServiceRole::Edge, "DELETE", QStringLiteral(".*/feedgroup/user/.*"), hold);
    const auto banish = [&](const QString& name) {
        // The row is looked up by name at each call, since row numbers shift once a member is
        // gone.
        const int row = Names(list).indexOf(name);
        SeenBox seen;
        AnswerNextBox(seen, QMessageBox::Yes);
        ClickAt(list, list->Delegate()->GetBanishButtonRect(list->model()->index(row, 0)).center());
        QVERIFY(seen.seen);
    };
    banish(QStringLiteral("Arun Rao"));
    banish(QStringLiteral("Mina Park"));
    QTRY_COMPARE_WITH_TIMEOUT(Requests("DELETE", "/feedgroup/user/500/").size(), 2, kWaitMs);
    // The hold is lifted before the waiting replies are let go, so no later removal would be
    // caught by it.
    Service().service.clearFaults();
    Service().service.releaseHeld();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 5, kWaitMs);
    QVERIFY(!Names(list).contains(QStringLiteral("Arun Rao")));
    QVERIFY(!Names(list).contains(QStringLiteral("Mina Park")));
    // The member's number is the end of the path, so one request for each shows that neither was
    // sent twice or for the other's row.
    QCOMPARE(Requests("DELETE", "/feedgroup/user/500/1003").size(), 1);
    QCOMPARE(Requests("DELETE", "/feedgroup/user/500/1002").size(), 1);
    // The administrators page, never shown, loads its members for each removal; the header counts down.
    QTRY_COMPARE_WITH_TIMEOUT(Requests("GET", "/feedgroup/users/500").size(), 3, kWaitMs);
    // This list keeps oneself, so 8 - 2 = 6 where the other list has 5.
    QTRY_COMPARE_WITH_TIMEOUT(managers->MemberList()->count(), 6, kWaitMs);
    // The window was opened with a count of 3, so two removals leave 1, whatever the lists hold.
    QCOMPARE(dlg->GetUserCount(), 1u);
}

void FGMembersTest::banishAnsweredNoSendsNothing()
{
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    auto* page = ShowPage<FGConfigBanishPage>(dlg, 5);
    FGUserBanishList* list = page->MemberList();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 7, kWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    SeenBox seen;
    AnswerNextBox(seen, QMessageBox::No);
    ClickAt(list, list->Delegate()->GetBanishButtonRect(list->model()->index(0, 0)).center());
    QVERIFY(seen.seen);
    // A click 200 pixels left of the button, in the same row. No answer is arranged for it,
    // because no box may appear.
    ClickAt(list, list->Delegate()->GetBanishButtonRect(list->model()->index(0, 0)).center() - QPoint(200, 0));
    // The path names no group, so a removal sent to any group would be counted.
    QCOMPARE(Requests("DELETE", "/feedgroup/user/").size(), 0);
    QCOMPARE(list->count(), 7);
}

void FGMembersTest::administrators_data()
{
    QTest::addColumn<QVector<quint64>>("tick");
    QTest::addColumn<bool>("removeSelf");
    QTest::addColumn<QVector<quint64>>("sent");
    QTest::addColumn<bool>("refreshed");
    // Ticking adds to the administrators already chosen, so oneself is sent along with 1002. Only
    // giving up the own role makes the feed area refresh.
    QTest::newRow("another administrator") << QVector<quint64>{1002} << false << QVector<quint64>{Me, 1002} << false;
    QTest::newRow("handing over") << QVector<quint64>{1004, 1005} << true << QVector<quint64>{1004, 1005} << true;
    QTest::newRow("nobody chosen") << QVector<quint64>{} << true << QVector<quint64>{} << false;
}

// Apply sends the whole chosen set; giving up one's own role has the feed area reload the group.
void FGMembersTest::administrators()
{
    QFETCH(QVector<quint64>, tick);
    QFETCH(bool, removeSelf);
    QFETCH(QVector<quint64>, sent);
    QFETCH(bool, refreshed);
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    auto* page = ShowPage<FGConfigSelectManagerPage>(dlg, 4);
    FGUserSearchRetList* list = page->MemberList();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 8, kWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    // Oneself is the group's one administrator, so the chosen list starts with that single entry.
    QCOMPARE(ChosenUsers(page), QVector<quint64>{Me});
    QCOMPARE(list->FindItem(Me)->checkState(), Qt::Checked);
    QVERIFY(!list->FindItem(Stranger));
    for (quint64 user : tick) {
        const QModelIndex index = TickRow(list, user);
        // A row below the visible part has its tick box outside the viewport, where a click would
        // miss it.
        list->scrollTo(index);
        ClickAt(list, list->Delegate()->GetCheckBoxRect(index).center());
    }
    if (removeSelf) {
        SeenBox asked;
        AnswerNextBox(asked, QMessageBox::Yes);
        JoinList* chosen = page->ChosenList();
        // Taking oneself off the chosen list asks first, and a Yes must also clear the tick in the
        // member list: the two lists show one choice.
        ClickAt(chosen, chosen->Delegate()->RemoveMarkRect(chosen->IndexFromUser(Me)).center());
        QVERIFY(asked.seen);
        QCOMPARE(list->FindItem(Me)->checkState(), Qt::Unchecked);
    }
    SeenBox result;
    AnswerNextBox(result, QMessageBox::Ok);
    QTest::mouseClick(page->ApplyButton(), Qt::LeftButton);
    // With nobody chosen the box appears inside the click itself, so it is checked without
    // waiting, and no request may have gone out.
    if (sent.isEmpty()) {
        QVERIFY(result.seen);
        QCOMPARE(result.text, QStringLiteral("There is no designated administrator. Please try again."));
        QCOMPARE(Requests("PUT", "/feedgroup/admins/").size(), 0);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(result.seen, kWaitMs);
    QCOMPARE(result.text, QStringLiteral("Administrator settings was success."));
    const QList<RecordedRequest> puts = Requests("PUT", "/feedgroup/admins/500");
    QCOMPARE(puts.size(), 1);
    // The body is the complete new set and not the difference: with 1002 added, 1001 and 1002 are
    // both sent.
    QCOMPARE(BodyUsers(puts.first()), QSet<quint64>(sent.cbegin(), sent.cend()));
    QCOMPARE(navigator_->refreshed, refreshed ? QVector<qulonglong>{Announcements} : QVector<qulonglong>());
    // Success closes the settings window, which then deletes itself.
    QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
}

// Unticking oneself asks first; No keeps the own tick and the own chosen row.
void FGMembersTest::keepingOwnRoleWhenAsked()
{
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    auto* page = ShowPage<FGConfigSelectManagerPage>(dlg, 4);
    FGUserSearchRetList* list = page->MemberList();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 8, kWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    SeenBox asked;
    AnswerNextBox(asked, QMessageBox::No);
    // The question appears within this click, so its answer is already known on the next line.
    ClickAt(list, list->Delegate()->GetCheckBoxRect(TickRow(list, Me)).center());
    QVERIFY(asked.seen);
    QCOMPARE(asked.text, QStringLiteral("do you release yourself in from administrator group?"));
    // Both lists must be as before; a tick cleared before the question would have to come back.
    QCOMPARE(list->FindItem(Me)->checkState(), Qt::Checked);
    QCOMPARE(ChosenUsers(page), QVector<quint64>{Me});
}

// One click on a tick toggles it once; a click beside it does nothing; a member is chosen once.
void FGMembersTest::checkBoxTogglesOnce()
{
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    auto* page = ShowPage<FGConfigSelectManagerPage>(dlg, 4);
    FGUserSearchRetList* list = page->MemberList();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 8, kWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QSignalSpy clicks(list, &FGUserSearchRetList::sig_CheckBoxClicked);
    const QModelIndex mina = TickRow(list, 1002);
    const QRect box = list->Delegate()->GetCheckBoxRect(mina);
    ClickAt(list, box.center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(list->FindItem(1002)->checkState(), Qt::Checked);
    // The point lies in the same row but 150 pixels right of the box, so neither the signal nor
    // the tick may change.
    ClickAt(list, box.center() + QPoint(150, 0));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(list->FindItem(1002)->checkState(), Qt::Checked);
    // Off and on again: three clicks on the box in all, ending ticked. A click handled twice would
    // raise the signal count above three.
    ClickAt(list, box.center());
    ClickAt(list, box.center());
    QCOMPARE(clicks.size(), 3);
    QCOMPARE(list->FindItem(1002)->checkState(), Qt::Checked);
    // 1002 was added, removed and added again, and must stand in the chosen list once.
    QCOMPARE(ChosenUsers(page), (QVector<quint64>{Me, 1002}));
}

// Return in the search edit filters and never presses Apply; a reload after a removal shows all rows
// while the edit keeps its text.
void FGMembersTest::managerSearch()
{
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    auto* page = ShowPage<FGConfigSelectManagerPage>(dlg, 4);
    FGUserSearchRetList* list = page->MemberList();
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 8, kWaitMs);
    // The spaces and capitals check that the word is trimmed and compared without regard to case.
    page->SearchEdit()->setText(QStringLiteral(" MINA "));
    QTest::keyClick(page->SearchEdit(), Qt::Key_Return);
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->Row(row)->isHidden())
            shown.append(list->Row(row)->name);
    }
    QCOMPARE(shown, QStringList{QStringLiteral("Mina Park")});
    // In a dialog the Return key can press the default button, so a key press that the edit lets
    // through could apply the settings.
    QCOMPARE(Requests("PUT", "/feedgroup/admins/").size(), 0);
    QVERIFY(dlg);
    page->RefreshSelectableUserList();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("GET", "/feedgroup/users/500").size(), 2, kWaitMs);
    // Mina Park is not first in the sorted list, so the filter hides row 0. Its showing again
    // marks the point where the reloaded rows have replaced the filtered ones.
    QTRY_VERIFY_WITH_TIMEOUT(!list->Row(0)->isHidden() && list->count() == 8, kWaitMs);
    for (int row = 0; row < list->count(); ++row)
        QVERIFY(!list->Row(row)->isHidden());
    QCOMPARE(page->SearchEdit()->text(), QStringLiteral(" MINA "));
}

// Grabs for looking at.
void FGMembersTest::pictures()
{
    QPointer<FeedGroupUserDlg> members = OpenMembers(Announcements);
    QTRY_COMPARE_WITH_TIMEOUT(members->List()->count(), 8, kWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(members));
    QVERIFY(SavePicture(members, QStringLiteral("fgmembers-members")));
    members->close();
    QPointer<FGConfigDlg> dlg = OpenSettings(Announcements);
    auto* managers = ShowPage<FGConfigSelectManagerPage>(dlg, 4);
    QTRY_COMPARE_WITH_TIMEOUT(managers->MemberList()->count(), 8, kWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    // Waiting for the count first makes sure the picture shows loaded rows and not an empty list.
    QVERIFY(SavePicture(dlg, QStringLiteral("fgmembers-admins")));
    auto* banish = ShowPage<FGConfigBanishPage>(dlg, 5);
    QTRY_COMPARE_WITH_TIMEOUT(banish->MemberList()->count(), 7, kWaitMs);
    QVERIFY(SavePicture(dlg, QStringLiteral("fgmembers-banish")));
}

int main(int argc, char** argv)
{
    // Resources linked from a static library are not registered by themselves; this has to run
    // before a widget asks for an icon.
    Q_INIT_RESOURCE(Norvane);
    QApplication app(argc, argv);
    // Lets lists of user numbers be carried by queued signals and recorded by signal spies.
    qRegisterMetaType<QVector<quint64>>();
    FGMembersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fgmembers.moc"
