/*
 * Drives the department window through its widgets and signals against a loopback service, and
 * checks both what the window shows and which requests reach the service. Before a case runs, the
 * shared team pool is refilled, stored bookmarks and faults are dropped, and a new window is
 * loaded and left idle. An edit of the favourites goes from the tree's selection through a delayed
 * save to a PUT, which the cases follow in the request log and in the service's state. Answers
 * come back through the event loop, so most checks on them poll with a time limit.
 */
#include "ApiTestSupport.h"
#include "BoxAnswerer.h"
#include "SavePicture.h"
#include "chat/QuickChatListItem.h"
#include "chat/QuickChatListWidget.h"
#include "chat/RoomListDlg.h"
#include "chat/UserListItemDelegate.h"
#include "chat/UserListWidget.h"
#include "chat/UserListWidgetItem.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MsgBox.h"
#include "custom/CustomData.h"
#include "directory/DepartmentDlg.h"
#include "directory/DepartmentFavoritesNameDlg.h"
#include "directory/DepartmentTree.h"
#include "directory/TeamComboBox.h"
#include "routes/ServiceRoutes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

constexpr quint64 T = 11;
constexpr quint64 Me = 1001;
constexpr quint64 Sales = 1002;  // m1 .. m3 and the signed-in member
// The two sizes sit on either side of the limit that inviteLimit checks.
constexpr quint64 Big99 = 1010;  // 99 others
constexpr quint64 Big100 = 1011; // 100 others

void AddDepartment(quint64 index, const QString& name)
{
    user_team_info department;
    department.team = T;
    department.index = index;
    department.name = name;
    TeamPool::GetInstance()->SetDepartmentInfo(department);
}

void AddUser(quint64 index, quint64 department, const QString& name, const QString& email = {},
             const QString& mobile = {})
{
    user_info user;
    user.team = T;
    user.index = index;
    user.name = name;
    user.email = email;
    user.mobile = mobile;
    user.status = QStringLiteral("approval");
    user.department.index = department;
    user.department.team = T;
    TeamPool::GetInstance()->SetUserInfo(user);
}

// The pool is a singleton that outlives a case, and cases alter its records:
// callPhoneMenuRingsTheColleague sets accounts, userListPhotoClick a message. Filling it anew
// keeps such changes out of the next case.
void FillPool()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->Clear();
    team_info team;
    team.index = T;
    team.name = QStringLiteral("Norvane Labs");
    team.status = QStringLiteral("approval");
    pool->SetTeamInfo(team);
    AddDepartment(Sales, QStringLiteral("Sales"));
    AddDepartment(Big99, QStringLiteral("Ninety-nine"));
    AddDepartment(Big100, QStringLiteral("Hundred"));
    AddUser(2001, Sales, QStringLiteral("Mina Kim"), QStringLiteral("mina@example.test"),
            QStringLiteral("010-555-2001"));
    AddUser(2002, Sales, QStringLiteral("Minho Park"), QStringLiteral("minho@example.test"));
    // The name lacks "min" but the address has it, which makes this member the e-mail hit in
    // hitsListDepartmentsFirst.
    AddUser(2003, Sales, QStringLiteral("Jisoo Lee"), QStringLiteral("jmin@example.test"));
    AddUser(Me, Sales, QStringLiteral("Me Myself"));
    // Numbers are padded to three digits: i = 42 gives "Crew 042" with index 3042, the pair that
    // rebuildWhileHitsShown looks up.
    for (int i = 0; i < 99; ++i)
        AddUser(3000 + i, Big99, QStringLiteral("Crew %1").arg(i, 3, 10, QLatin1Char('0')));
    for (int i = 0; i < 100; ++i)
        AddUser(4000 + i, Big100, QStringLiteral("Staff %1").arg(i, 3, 10, QLatin1Char('0')));
    // SavedBookmarks reads the service's state under this same index.
    SessionStore::GetInstance()->SetMyUserIndex(Me);
}

} // namespace

// Lets the pointer be carried in a QVariant, as QSignalSpy does with signal arguments;
// initTestCase registers the type at run time.
Q_DECLARE_METATYPE(QListWidgetItem*)

class DirectoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editsGiveOnePut();
    void failedPutKeepsEditAndRetries();
    void reloadKeepsPendingEdit();
    void inviteLimit_data();
    void inviteLimit();
    void ownRowOpensEmptyChat();
    void callPhoneMenuRingsTheColleague();
    void memberMenuOpensInsideTheScreen_data();
    void memberMenuOpensInsideTheScreen();
    void hitsListDepartmentsFirst();
    void rebuildWhileHitsShown();
    void searchInProgressPicture();
    void nameDialog_data();
    void nameDialog();
    void teamComboFaces();
    void userListPhotoClick();

private:
    QList<RecordedRequest> BookmarkRequests(const QByteArray& method) const;
    // The requests to make a room.
    QList<RecordedRequest> RoomRequests() const;
    QJsonArray SavedBookmarks();
    void SelectOnly(quint64 user);
    void AddFavorite(quint64 user);

    // Must stay declared before service_, whose initialiser refers into it; members are built in
    // the order of declaration.
    ServiceFixture fixture_;
    LoopbackService& service_ = fixture_.service;
    // Made in init and deleted in cleanup, so it is null between cases.
    DepartmentDlg* dlg_ = nullptr;
    RoomListDlg* rooms_ = nullptr;
};

void DirectoryTest::initTestCase()
{
    // Runs the resource initialiser explicitly, since a linker may drop it when the resources sit
    // in a static library.
    Q_INIT_RESOURCE(Norvane);
    qRegisterMetaType<QVector<quint64>>();
    qRegisterMetaType<QList<QUrl>>();
    qRegisterMetaType<QListWidgetItem*>();
    CreateEditionConfig();
    CustomData::RegisterMaker();
    QVERIFY(fixture_.start());
    fixture_.reset();
    // Both delays are statics and hold for the whole run. A case that changes one has to put it
    // back, as reloadKeepsPendingEdit does with the second.
    DepartmentTree::presenceDelayMs = 50;
    FavoritesSaveSchedule::saveDelayMs = 300;
}

// Qt Test calls this before each data row as well, so both rows of inviteLimit get a window and a
// request log of their own.
void DirectoryTest::init()
{
    {
        // The service shares this state, so it is touched under the mutex. The inner block gives
        // the lock back before the window sends requests that are answered from it.
        QMutexLocker lock(&service_.stateMutex());
        service_.state().insert(QStringLiteral("bookmarks"), QJsonObject());
    }
    service_.clearFaults();
    FillPool();
    dlg_ = new DepartmentDlg;
    rooms_ = new RoomListDlg(dlg_);
    dlg_->SetRoomList(rooms_);
    dlg_->resize(320, 560);
    dlg_->show();
    dlg_->ReloadTeams();
    // The reload fetches the favourites in the background. Waiting for the idle state before the
    // log is cleared keeps that first GET out of it, so a case that counts GETs starts from zero.
    QTRY_COMPARE_WITH_TIMEOUT(dlg_->Tree()->GetFavoritesState(), int(DepartmentTree::FavoritesIdle), kWaitMs);
    service_.clearRequests();
}

void DirectoryTest::cleanup()
{
    delete dlg_;
    dlg_ = nullptr;
}

QList<RecordedRequest> DirectoryTest::RoomRequests() const
{
    // Anchored at both ends: "/v1/room/11" counts, "/v1/room/11/x" does not.
    const QRegularExpression path(QStringLiteral("^/v\\d+/room/\\d+$"));
    QList<RecordedRequest> out;
    for (const RecordedRequest& request : service_.requests())
        if (request.method == "POST" && path.match(QString::fromUtf8(request.path)).hasMatch())
            out.append(request);
    return out;
}

// Compares the end of the path, so a version or prefix in front does not matter. The result is a
// snapshot of the log; a wait has to call this again on each poll.
QList<RecordedRequest> DirectoryTest::BookmarkRequests(const QByteArray& method) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : service_.requests()) {
        if (request.method == method && request.path.endsWith("/user/bookmark"))
            found << request;
    }
    return found;
}

// Reads what the service holds, not what the window shows, and so proves that a PUT was applied.
// Missing keys turn into empty objects and arrays in Qt's JSON classes, so a member with nothing
// saved gives size 0.
QJsonArray DirectoryTest::SavedBookmarks()
{
    QMutexLocker lock(&service_.stateMutex());
    return service_.state().value(QStringLiteral("bookmarks")).toObject().value(QString::number(Me)).toArray();
}

// Clears the old selection first, because the window's actions take the tree's selection as their
// input. If the row is missing, QVERIFY marks the case as failed but leaves only this helper.
void DirectoryTest::SelectOnly(quint64 user)
{
    DepartmentTree* tree = dlg_->Tree();
    tree->clearSelection();
    QTreeWidgetItem* row = tree->FindUserItem(T, user);
    QVERIFY(row);
    row->setSelected(true);
}

// Calls the action's slot directly, so no menu has to open. The save itself follows later, after
// FavoritesSaveSchedule::saveDelayMs.
void DirectoryTest::AddFavorite(quint64 user)
{
    SelectOnly(user);
    dlg_->OnAddFavoritesAction();
}

// Three edits within one save delay are saved together: the service gets a single PUT with three
// users under the path "/", not one PUT per edit.
void DirectoryTest::editsGiveOnePut()
{
    AddFavorite(2001);
    AddFavorite(2002);
    AddFavorite(2003);
    QVERIFY(dlg_->HasUnsavedFavorites());
    QVERIFY(BookmarkRequests("PUT").isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!dlg_->HasUnsavedFavorites(), kWaitMs);
    QCOMPARE(BookmarkRequests("PUT").size(), 1);
    const QJsonArray saved = SavedBookmarks();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.at(0)[QStringLiteral("path")].toString(), QStringLiteral("/"));
    QCOMPARE(saved.at(0)[QStringLiteral("users")].toArray().size(), 3);
    QCOMPARE(dlg_->Tree()->GetFavoritesState(), int(DepartmentTree::FavoritesIdle));
}

void DirectoryTest::failedPutKeepsEditAndRetries()
{
    ServiceFault fault;
    fault.status = 500;
    // Only the first PUT gets the 500. The second goes through, hence the count of two below.
    fault.times = 1;
    service_.setFault(ServiceRole::Auth, "PUT", QStringLiteral(".*/user/bookmark"), fault);
    AddFavorite(2002);
    QTRY_VERIFY_WITH_TIMEOUT(BookmarkRequests("PUT").size() >= 1, kWaitMs);
    // The edit has to stay marked as unsaved after the failed PUT. Were the mark cleared there,
    // the count below would be 1 and the service would hold no bookmark.
    QTRY_VERIFY_WITH_TIMEOUT(!dlg_->HasUnsavedFavorites(), kWaitMs);
    QCOMPARE(BookmarkRequests("PUT").size(), 2);
    QCOMPARE(SavedBookmarks().size(), 1);
    QVERIFY(dlg_->Tree()->FindFavoritesUser(T, 2002, nullptr));
}

void DirectoryTest::reloadKeepsPendingEdit()
{
    // Longer than the usual 300 ms, so that the edit is still waiting when the reload runs.
    FavoritesSaveSchedule::saveDelayMs = 1500;
    AddFavorite(2003);
    dlg_->ReloadTeams();
    QVERIFY2(BookmarkRequests("GET").isEmpty(), "a reload must not fetch over an unsaved edit");
    QVERIFY(dlg_->Tree()->FindFavoritesUser(T, 2003, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(!dlg_->HasUnsavedFavorites(), kWaitMs);
    QCOMPARE(SavedBookmarks().size(), 1);
    // init does not set this delay, so the usual value is restored here for the cases that follow.
    FavoritesSaveSchedule::saveDelayMs = 300;

    // Saved, a reload fetches again and keeps the member.
    dlg_->ReloadTeams();
    // The GET is awaited before the state, since the state could still read idle from before the
    // reload.
    QTRY_COMPARE_WITH_TIMEOUT(BookmarkRequests("GET").size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(dlg_->Tree()->GetFavoritesState(), int(DepartmentTree::FavoritesIdle), kWaitMs);
    QVERIFY(dlg_->Tree()->FindFavoritesUser(T, 2003, nullptr));
}

void DirectoryTest::inviteLimit_data()
{
    // With 99 others a room is requested, with 100 it is refused. The rows are neighbours on
    // purpose: a limit that is off by one in either direction fails one of them.
    QTest::addColumn<quint64>("department");
    QTest::addColumn<bool>("opens");
    QTest::newRow("99 others") << Big99 << true;
    QTest::newRow("100 others") << Big100 << false;
}

void DirectoryTest::inviteLimit()
{
    QFETCH(quint64, department);
    QFETCH(bool, opens);
    // The room the service makes is listed later by its first message; here it answers at once.
    ServiceFault made;
    made.status = 200;
    made.body = QByteArrayLiteral(R"({"room":"4242"})");
    service_.setFault(ServiceRole::Edge, "POST", QStringLiteral(".*/room/\\d+"), made);
    DepartmentTree* tree = dlg_->Tree();
    tree->clearSelection();
    tree->FindDepartmentItem(T, department)->setSelected(true);
    QString message;
    if (!opens) {
        // Has to be set up before OnChattingSelectedUser, because the box comes up inside that
        // call and message is checked right after it returns.
        WhenBoxShows([&message](MsgBox* box) {
            // The text is taken through the box's own copy action and the clipboard; reject then
            // closes the box so that the call below can return.
            box->OnTextCopy();
            message = QGuiApplication::clipboard()->text();
            box->reject();
        });
    }
    dlg_->OnChattingSelectedUser();
    if (opens) {
        QTRY_COMPARE_WITH_TIMEOUT(RoomRequests().size(), 1, kWaitMs);
        const QJsonObject body = QJsonDocument::fromJson(RoomRequests().first().body).object();
        QCOMPARE(body.value(QStringLiteral("users")).toArray().size(), 99);
    } else {
        QVERIFY2(message.contains(QStringLiteral("You can not invite more than 100 people.")), qPrintable(message));
        QVERIFY(RoomRequests().isEmpty());
    }
}

void DirectoryTest::ownRowOpensEmptyChat()
{
    // The signed-in member alone: a room of nobody else is never asked for.
    SelectOnly(Me);
    // The signal is emitted by hand, so neither the pointer's position nor the focus plays a part.
    emit dlg_->Tree()->itemDoubleClicked(dlg_->Tree()->FindUserItem(T, Me), 0);
    QVERIFY(RoomRequests().isEmpty());
}

// The telephony edition: with both desk numbers in the customer directory, the menu of a
// colleague's row offers the two rings, and one reaches the make-call service.
void DirectoryTest::callPhoneMenuRingsTheColleague()
{
    // initTestCase made the edition configuration without these settings. They are set first and
    // the configuration is made again, so that the directory and the make-call service are looked
    // for on the loopback service.
    qputenv("NORVANE_DIRECTORY_URL", service_.url(ServiceRole::Auth, CustomerDirectoryPath()).toString().toUtf8());
    qputenv("NORVANE_MAKECALL_URL", service_.url(ServiceRole::Auth, QString()).toString().toUtf8());
    qputenv("NORVANE_CA_FILE", LoopbackService::caFile().toUtf8());
    CreateEditionConfig();
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // The loopback authority is added to the default ones, not put in their place. New TLS
    // connections in Qt start from this default configuration, so it stays in force for the rest
    // of the run.
    ssl.addCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile(), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(ssl);
    // The account ties a pool member to a directory record: "demo" leads to extension 4101 and
    // "mina" to 4102, the two numbers in the query checked at the end. Member 2002 keeps an empty
    // account.
    for (const auto& [user, account] : {std::pair<quint64, const char*>{Me, "demo"}, {2001, "mina"}}) {
        user_info record = *TeamPool::GetInstance()->FindUser(T, user);
        record.account = QString::fromLatin1(account);
        TeamPool::GetInstance()->SetUserInfo(record);
    }
    CustomData* custom = GetEditionConfig()->GetCustomData();
    custom->LoadUserDirectory();
    // The directory loads in the background; a menu opened before the extension is there would
    // lack the call entries.
    QTRY_VERIFY_WITH_TIMEOUT(!custom->GetUserInfo(T, 2001).extension.isEmpty(), kWaitMs);

    // Gives the menu's texts as one flat list, with sub-menu entries indented by two spaces so
    // that the nesting can still be compared.
    const auto menuFor = [this](quint64 user) {
        SelectOnly(user);
        QTreeWidgetItem* row = dlg_->Tree()->FindUserItem(T, user);
        // Opens closed parents and brings the row into view; without that visualItemRect has no
        // useful rectangle to take a centre from.
        dlg_->Tree()->scrollToItem(row);
        const QRect rect = dlg_->Tree()->visualItemRect(row);
        emit dlg_->Tree()->sig_RButtonClicked(dlg_->Tree()->viewport()->mapToGlobal(rect.center()), row);
        QStringList texts;
        QMenu* menu = nullptr;
        // Menus of earlier calls may still be children of the window, so the visible one is
        // picked. It is hidden again at the end, so that the next call does not find two.
        for (QMenu* shown : dlg_->findChildren<QMenu*>())
            if (shown->isVisible())
                menu = shown;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            texts << action->text();
            if (action->menu())
                for (QAction* call : action->menu()->actions())
                    texts << QStringLiteral("  ") + call->text();
        }
        if (menu)
            menu->hide();
        return texts;
    };
    // Compares the first five entries only; what comes after them in the menu is free to change.
    QCOMPARE(menuFor(2001).mid(0, 5),
             QStringList({"Chatting", "Call Phone", "  Call Hotline", "  Call Mobile", "PersonalFeedPage"}));
    QVERIFY(!menuFor(Me).contains(QStringLiteral("Call Phone")));
    // Minho Park has no directory record, so no number to ring.
    QVERIFY(!menuFor(2002).contains(QStringLiteral("Call Phone")));

    SelectOnly(2001);
    // The shortcut rings the selected colleague without the menu, from the signed-in member's 4101
    // to 4102.
    QTest::keyClick(dlg_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture_.requests("makecall.asmx").isEmpty(), kWaitMs);
    QCOMPARE(fixture_.requests("makecall.asmx").first().query, QByteArray("calling=4101&receive=4102"));
    // The directory records belong to the edition configuration, which outlives the window, so the
    // session is ended before the next case.
    custom->StopCallMonitor();
}

void DirectoryTest::memberMenuOpensInsideTheScreen_data()
{
    // A negative part counts back from the right or bottom edge, any other part from the left or
    // top: (-2, 200) is a point close to the right edge, 200 pixels below the top.
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("right edge") << QPoint(-2, 200);
    QTest::newRow("bottom edge") << QPoint(200, -2);
    QTest::newRow("bottom right corner") << QPoint(-2, -2);
}

// A right click near the screen's edge: the colleague's menu opens towards the screen, all of it
// on the available area, with its corner at the click.
void DirectoryTest::memberMenuOpensInsideTheScreen()
{
    QFETCH(QPoint, offset);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is left + width - 1, so 1 is added to get the edge itself. For an area that
    // starts at 0 and is 1920 wide, -2 gives 1919 + 1 - 2 = 1918; bottom() works the same way.
    const QPoint at(offset.x() < 0 ? area.right() + 1 + offset.x() : area.left() + offset.x(),
                    offset.y() < 0 ? area.bottom() + 1 + offset.y() : area.top() + offset.y());
    SelectOnly(2001);
    // The window goes where the colleague's row lies under that point, as it would on a desktop
    // where the directory stands at the screen's edge.
    QTreeWidgetItem* row = dlg_->Tree()->FindUserItem(T, 2001);
    dlg_->Tree()->scrollToItem(row);
    const QPoint home = dlg_->pos();
    const QPoint centre = dlg_->Tree()->viewport()->mapToGlobal(dlg_->Tree()->visualItemRect(row).center());
    // Shifts the window by the distance from the row's centre to the target. With home at x = 100,
    // the centre at 260 and the target at 1918, the window goes to 1758 and the centre lands on
    // 1918.
    dlg_->move(home + at - centre);
    // A window system may carry out a move after move() has returned, so this polls until the row
    // really lies under the point.
    QTRY_COMPARE_WITH_TIMEOUT(dlg_->Tree()->itemAt(dlg_->Tree()->viewport()->mapFromGlobal(at)), row, kWaitMs);
    emit dlg_->Tree()->sig_RButtonClicked(at, row);
    // The menu is a window of its own and stays where it opened, so its geometry can still be
    // checked after this move.
    dlg_->move(home);
    QMenu* menu = nullptr;
    for (QMenu* shown : dlg_->findChildren<QMenu*>())
        if (shown->isVisible())
            menu = shown;
    QVERIFY(menu);
    const QRect shown = menu->geometry();
    menu->hide();
    QVERIFY2(
        area.contains(shown),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // The menu opens away from the near edge: its right side meets the click when the offset is
    // negative, its left side otherwise. The 1 is added for the same reason as above.
    QCOMPARE(offset.x() < 0 ? shown.right() + 1 : shown.left(), at.x());
    QCOMPARE(offset.y() < 0 ? shown.bottom() + 1 : shown.top(), at.y());
}

void DirectoryTest::hitsListDepartmentsFirst()
{
    dlg_->SearchEdit()->setText(QStringLiteral("min"));
    QuickChatListWidget* hits = dlg_->HitList();
    QVERIFY(hits->isVisible());
    QStringList names;
    for (int i = 0; i < hits->count(); ++i)
        names << hits->Row(i)->name;
    // Name matches by position, then the member matched by e-mail; the signed-in member is no hit.
    QCOMPARE(names, QStringList({"Mina Kim", "Minho Park", "Jisoo Lee"}));
    QCOMPARE(hits->height(), 3 * 80 + 4);

    dlg_->SearchEdit()->setText(QStringLiteral("e"));
    // All three department names contain an "e", and so does "Crew"; the department still has to
    // come first.
    QCOMPARE(hits->Row(0)->type, int(QuickChatListItem::DepartmentItem));
    // The list stops growing at 400: by the sum above, five rows would already need 5 * 80 + 4 =
    // 404.
    QCOMPARE(hits->height(), 400);

    // Part of a mobile number is enough, and FillPool gives one member such a number.
    dlg_->SearchEdit()->setText(QStringLiteral("555-2001"));
    QCOMPARE(hits->count(), 1);
    QCOMPARE(hits->Row(0)->itemIndex, quint64(2001));

    // Return hands over the tree record of the hit; the window then closes the list and makes the
    // matching tree row current.
    emit hits->sig_ReturnPressed(hits->Row(0)->treeItemData);
    QVERIFY(!hits->isVisible());
    QCOMPARE(dlg_->Tree()->currentItem(), dlg_->Tree()->FindUserItem(T, 2001));
}

void DirectoryTest::rebuildWhileHitsShown()
{
    dlg_->SearchEdit()->setText(QStringLiteral("Staff"));
    QuickChatListWidget* hits = dlg_->HitList();
    QCOMPARE(hits->count(), 100);
    // Kept as a bare value. The reload replaces the tree's rows, so whoever receives it has to
    // look it up among the live ones before using it.
    void* stale = hits->Row(0)->treeItemData;
    dlg_->ReloadTeams();
    QVERIFY(!hits->isVisible());
    QCOMPARE(hits->count(), 0);
    emit hits->sig_ReturnPressed(stale); // a record of the old tree names no row
    dlg_->ClearTree();

    // A rebuild of the tree behind the window's back: the hit rows still name their rows themselves.
    dlg_->ReloadTeams();
    dlg_->SearchEdit()->setText(QStringLiteral("Crew 042"));
    QCOMPARE(hits->count(), 1);
    QVector<team_info> teams;
    TeamPool::GetInstance()->GetTeamList(teams);
    // Rebuilt directly on the tree, because ReloadTeams would also empty the hit list, as the
    // checks above show.
    dlg_->Tree()->ClearTree();
    dlg_->Tree()->SetTeams(teams);
    // Paints at once, while the rows that the hits were made from are gone, so a hit that still
    // reached into the old tree would be caught here.
    hits->viewport()->repaint();
    emit hits->sig_ReturnPressed(hits->Row(0)->treeItemData);
    QCOMPARE(dlg_->Tree()->currentItem(), dlg_->Tree()->FindUserItem(T, 3042));
}

void DirectoryTest::searchInProgressPicture()
{
    // Gives the favourites group a member to show in the picture; the wait lets the save finish
    // before the window is grabbed.
    AddFavorite(2002);
    QTRY_VERIFY_WITH_TIMEOUT(!dlg_->HasUnsavedFavorites(), kWaitMs);
    dlg_->Tree()->FindTeamItem(T)->setExpanded(true);
    dlg_->Tree()->FindDepartmentItem(T, Sales)->setExpanded(true);
    dlg_->Tree()->GetFavoritesRoot()->setExpanded(true);
    QVERIFY(SavePicture(dlg_, QStringLiteral("directory-tree")));
    dlg_->SearchEdit()->setText(QStringLiteral("mi"));
    QVERIFY(dlg_->HitList()->isVisible());
    const QPixmap shot = dlg_->grab();
    QVERIFY(SavePicture(shot, QStringLiteral("directory-search")));
    const QImage picture = shot.toImage();
    // The first hit row is highlighted under the search box.
    const QPoint inHit = dlg_->HitList()->geometry().topLeft() + QPoint(200, 40);
    // The point is 40 pixels below the list's top, halfway down the first row of 80.
    QCOMPARE(picture.pixelColor(inHit), QColor(218, 240, 255));
}

// The last column is what GetName returns once the dialog has closed, refused or not: spaces alone
// leave nothing, "a/b" is kept as typed, a line break becomes a space and 60 characters are cut to
// 50.
void DirectoryTest::nameDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name");
    QTest::newRow("spaces only") << "   " << false << QString();
    QTest::newRow("slash") << "a/b" << false << "a/b";
    QTest::newRow("line break") << "two\nwords" << true << "two words";
    QTest::newRow("long paste") << QString(60, QLatin1Char('x')) << true << QString(50, QLatin1Char('x'));
}

void DirectoryTest::nameDialog()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    DepartmentFavoritesNameDlg dialog(dlg_);
    // Found by object name, as is okBtn_ below, so renaming either widget breaks this case at run
    // time, not at build time.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit_"));
    edit->setText(typed);
    bool refused = false;
    if (!accepted) {
        WhenBoxShows([&refused](MsgBox* box) {
            refused = true;
            box->reject();
        });
    }
    // exec() blocks in an event loop of its own, so the click is queued beforehand and fires once
    // that loop runs.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QAbstractButton*>(QStringLiteral("okBtn_"))->click();
        // A refused name leaves the dialog open. It is then rejected from a further timer, without
        // which exec() would not return.
        if (dialog.isVisible())
            QTimer::singleShot(0, &dialog, &QDialog::reject);
    });
    const int answer = dialog.exec();
    // The dialog ends with QMessageBox::Ok, a different value from QDialog::Accepted, so the
    // answer is compared with the former.
    QCOMPARE(answer == QMessageBox::Ok, accepted);
    QCOMPARE(refused, !accepted);
    QCOMPARE(dialog.GetName(), name);
}

void DirectoryTest::teamComboFaces()
{
    QWidget panel;
    panel.resize(300, 150);
    // Builds the record that an entry carries as its data; the entries below cover a plain number,
    // such a record with and without a group, and no data.
    const auto group = [](quint64 team, quint64 feedgroup, const QString& name) {
        feedgroups_info record;
        record.team = team;
        record.feedgroup = feedgroup;
        record.groupname = name;
        return QVariant::fromValue(record);
    };
    auto* boxes = new QVBoxLayout(&panel);
    QVector<TeamComboBox*> combos;
    // Box i shows entry i, so one picture has each kind of entry painted in a closed box.
    for (int i = 0; i < 4; ++i) {
        auto* box = new TeamComboBox(&panel);
        box->addItem(QStringLiteral("Pick a group"), 7); // a general entry
        box->addItem(QStringLiteral("Norvane Labs"), group(T, 0, QString()));
        box->addItem(QString(), group(T, 42, QStringLiteral("Release notes")));
        box->addItem(QStringLiteral("no data"));
        box->setCurrentIndex(i);
        boxes->addWidget(box);
        combos << box;
    }
    QVERIFY(combos.at(0)->IsShowTeamName());
    panel.show();
    const QPixmap shot = panel.grab();
    QVERIFY(SavePicture(shot, QStringLiteral("team-combo")));
    const QImage picture = shot.toImage();
    // The box without data stays blank: no frame is drawn.
    const QRect blank = combos.at(3)->geometry();
    // Compared with the panel's own background near its corner, so the check does not depend on
    // the theme's colour.
    QCOMPARE(picture.pixelColor(blank.topLeft() + QPoint(1, 1)), picture.pixelColor(QPoint(1, 1)));
    // The box with a group entry does have its frame. Without this check, a panel on which nothing
    // was painted would pass as well.
    QCOMPARE(picture.pixelColor(combos.at(2)->geometry().topLeft()), QColor(205, 205, 205));
}

void DirectoryTest::userListPhotoClick()
{
    // The record is changed in place through the pointer, with no SetUserInfo afterwards.
    user_info* mina = TeamPool::GetInstance()->FindUser(T, 2001);
    mina->message = QStringLiteral("In the lab all afternoon, ask me about the release");
    UserListWidget list;
    list.resize(360, 200);
    // No pool record has the index 99999, so the list also has to paint a row whose member cannot
    // be found.
    for (quint64 user : {quint64(2001), quint64(2002), quint64(99999)}) {
        auto* item = new UserListWidgetItem(&list);
        item->team = T;
        item->user = user;
    }
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(SavePicture(&list, QStringLiteral("user-list")));
    QSignalSpy clicked(&list, &UserListWidget::sig_UserIconClicked);
    QListWidgetItem* first = list.item(0);
    const QRect photo = UserListItemDelegate::GetPhotoRect(list.visualItemRect(first));
    // itemClicked carries no position, so the cursor has to be over the photo before the signal is
    // emitted.
    QCursor::setPos(list.viewport()->mapToGlobal(photo.center()));
    emit list.itemClicked(first);
    QCOMPARE(clicked.count(), 1);
    // 80 pixels to the right of the photo's centre is outside the photo, so the count stays at 1.
    QCursor::setPos(list.viewport()->mapToGlobal(photo.center() + QPoint(80, 0)));
    emit list.itemClicked(first);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(DirectoryTest)
#include "tst_directory.moc"
