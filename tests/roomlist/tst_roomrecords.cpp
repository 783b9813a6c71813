/*
 * Checks room records and the room list around one shared RoomListDlg and two process-wide
 * singletons, TeamPool and SessionStore. The pool is filled and the signed-in member set before
 * the dialog is built, and both are cleared after it is destroyed. Tests that use the dialog's
 * model clear it first, add their own rooms, then apply a change and compare the row, title, image
 * or lookup that results. A test that alters the pool must fill it again before it ends, because
 * later tests expect the original names.
 */
#include "RoomListTests.h"

#include "chat/ChattingDlg.h"
#include "chat/DepartmentPathFit.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomListItemDelegate.h"
#include "chat/RoomListModel.h"
#include "chat/RoomListView.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/TextMeasure.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QVector<quint64>)

namespace {

// FillPool makes kMe the signed-in member but adds no pool entry for it; the pool holds 100 to 119
// only.
constexpr quint64 kTeam = 77;
constexpr quint64 kMe = 1;

// The defaults describe an active group room. The tests pass state 0 for a room that was left and
// roomtype 1 for a one-to-one room.
RoomInfo Room(quint64 room, int newcount, quint64 created, int state = 1, int roomtype = 2)
{
    RoomInfo r;
    r.team = kTeam;
    r.room = room;
    r.newcount = newcount;
    r.created = created;
    r.state = state;
    r.roomtype = roomtype;
    return r;
}

QVector<quint64> RoomOrder(const RoomListModel& model)
{
    QVector<quint64> order;
    for (const RoomInfo& room : model.GetRooms())
        order.append(room.room);
    return order;
}

// Members 100.. named "M00", "M01", ...; 200.. unknown to the pool.
void FillPool()
{
    TeamPool* pool = TeamPool::GetInstance();
    // Clearing first makes a refill undo whatever a test renamed.
    pool->Clear();
    team_info team;
    team.index = kTeam;
    team.name = QStringLiteral("Records");
    team.status = QStringLiteral("approval");
    pool->SetTeamInfo(team);
    for (quint64 i = 0; i < 20; ++i) {
        user_info user;
        user.team = kTeam;
        user.index = 100 + i;
        // Names run against the indexes: 100 becomes M19, 101 becomes M18 and 119 becomes M00. A
        // list sorted by name therefore never matches member order by accident.
        user.name = QStringLiteral("M%1").arg(19 - i, 2, 10, QLatin1Char('0'));
        user.status = QStringLiteral("approval");
        pool->SetUserInfo(user);
    }
    SessionStore::GetInstance()->SetMyUserIndex(kMe);
}

// The signed-in member always comes first, so Members(2, 1) gives {1, 100, 101, 200}. More than 20
// known members would run past the filled pool.
QVector<quint64> Members(int known, int unknown)
{
    QVector<quint64> users{kMe};
    for (int i = 0; i < known; ++i)
        users.append(100 + quint64(i));
    for (int i = 0; i < unknown; ++i)
        users.append(200 + quint64(i));
    return users;
}

} // namespace

// The room record, its merges and orders, titles, finding a room by members, fitting a
// department path and cascading chat windows: what needs no service.
class RoomRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase before the other slots and cleanupTestCase after them. A slot
    // ending in _data supplies the rows for the slot with the same name, so the two names must
    // change together.
    void initTestCase();
    void cleanupTestCase();
    void mergeCopiesTheMasksFields_data();
    void mergeCopiesTheMasksFields();
    void mergeOfUnlistedRoomKeepsMask();
    void sortOrders_data();
    void sortOrders();
    void titles_data();
    void titles();
    void titleCacheFollowsChanges();
    void keptRowShowsWhatChanged_data();
    void keptRowShowsWhatChanged();
    void findRoomByMembers_data();
    void findRoomByMembers();
    void departmentPath_data();
    void departmentPath();
    void cascading();

private:
    // Shared by the whole run, so rooms and settings left by one test are still there in the next.
    std::unique_ptr<RoomListDlg> rooms_;
};

void RoomRecordsTest::initTestCase()
{
    FillPool();
    rooms_.reset(new RoomListDlg);
}

void RoomRecordsTest::cleanupTestCase()
{
    // The dialog goes before the pool is emptied, so it never works on missing members.
    rooms_.reset();
    TeamPool::GetInstance()->Clear();
    SessionStore::GetInstance()->SetMyUserIndex(0);
}

void RoomRecordsTest::mergeCopiesTheMasksFields_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("changed");
    // Even an empty mask is expected to cause one repaint of the row.
    QTest::newRow("nothing") << 0 << QStringList();
    QTest::newRow("last message of an event") << int(UpdateLastMsg) << QStringList{"msg"};
    QTest::newRow("unread reset") << int(UpdateUnread) << QStringList{"newcount"};
    QTest::newRow("new last message") << 0x03A << QStringList{"created", "msg", "content", "file", "msgtype"};
    QTest::newRow("room left") << 0x180 << QStringList{"name", "state"};
    // 0x3C0 holds the two bits of 0x180 above, which bring name and state, plus 0x40 and 0x200,
    // which account for newcount and users.
    QTest::newRow("the window's own copy") << 0x3C0 << QStringList{"newcount", "name", "state", "users"};
    QTest::newRow("read anew") << int(UpdateAll) << QStringList{"created",  "msg",  "content", "file", "msgtype",
                                                                "newcount", "name", "state",   "users"};
}

void RoomRecordsTest::mergeCopiesTheMasksFields()
{
    QFETCH(int, mask);
    QFETCH(QStringList, changed);
    RoomListModel* model = rooms_->GetRoomListModel();
    model->Clear();
    // Apart from the room number, which finds the row, the stored and source records differ in
    // every field compared below. A field copied or skipped by mistake therefore shows up.
    RoomInfo stored = Room(5, 0, 10);
    stored.roomtype = 1;
    stored.user = 100;
    stored.len = 3;
    stored.newmsg = 4;
    stored.msg = 1;
    stored.content = QStringLiteral("old");
    stored.name = QStringLiteral("Old");
    stored.users = {kMe, 100};
    model->AddRoom(stored);

    RoomInfo source = Room(5, 7, 20, 0, 2);
    source.user = 101;
    source.alert = true;
    source.len = 9;
    source.shortened = true;
    source.newmsg = 8;
    source.team = kTeam + 1;
    source.msg = 2;
    source.msgtype = 2;
    source.content = QStringLiteral("new");
    source.file.name = QStringLiteral("a.png");
    source.name = QStringLiteral("New");
    source.users = {kMe, 101, 102};
    source.updateMask = mask;
    // Created after AddRoom, so only signals from the merge are counted.
    QSignalSpy repainted(model, &QAbstractItemModel::dataChanged);
    rooms_->UpdateRoomInfo(source);
    // The merge clears the mask in the caller's own record, marking the changes as taken.
    QCOMPARE(source.updateMask, 0);
    QCOMPARE(repainted.count(), 1);

    const RoomInfo& row = model->GetRooms().first();
    QCOMPARE(row.created, changed.contains("created") ? quint64(20) : quint64(10));
    QCOMPARE(row.msg, changed.contains("msg") ? quint64(2) : quint64(1));
    QCOMPARE(row.content, changed.contains("content") ? QStringLiteral("new") : QStringLiteral("old"));
    QCOMPARE(row.file.name, changed.contains("file") ? QStringLiteral("a.png") : QString());
    QCOMPARE(row.msgtype, changed.contains("msgtype") ? 2 : 0);
    QCOMPARE(row.newcount, changed.contains("newcount") ? 7 : 0);
    QCOMPARE(row.name, changed.contains("name") ? QStringLiteral("New") : QStringLiteral("Old"));
    QCOMPARE(row.state, changed.contains("state") ? 0 : 1);
    QCOMPARE(row.users.size(), changed.contains("users") ? 3 : 2);
    // No bit covers these.
    QCOMPARE(row.team, kTeam);
    // These stay as stored even in the UpdateAll row, although the source carries other values for
    // each of them.
    QCOMPARE(row.roomtype, 1);
    QCOMPARE(row.alert, false);
    QCOMPARE(row.user, quint64(100));
    QCOMPARE(row.len, 3);
    QCOMPARE(row.shortened, false);
    QCOMPARE(row.newmsg, quint64(4));
}

void RoomRecordsTest::mergeOfUnlistedRoomKeepsMask()
{
    rooms_->GetRoomListModel()->Clear();
    RoomInfo source = Room(9, 1, 1);
    source.updateMask = UpdateAll;
    rooms_->UpdateRoomInfo(source);
    // With no row to merge into, the mask stays set and no row is added, so the caller can tell
    // this case from a completed merge.
    QCOMPARE(source.updateMask, int(UpdateAll));
    QCOMPARE(rooms_->GetRoomListModel()->rowCount(), 0);
}

void RoomRecordsTest::sortOrders_data()
{
    QTest::addColumn<bool>("stateOrder");
    QTest::addColumn<QVector<RoomInfo>>("rooms");
    QTest::addColumn<QVector<quint64>>("order");
    // Rooms 2 and 3 both have unread messages, so their times decide: 100 comes before 50 despite
    // the counts 1 and 9. Rooms 4 and 1 follow with 900 and 500.
    QTest::newRow("unread first, whatever the count; then the latest")
        << false << QVector<RoomInfo>{Room(1, 0, 500), Room(2, 1, 100), Room(3, 9, 50), Room(4, 0, 900)}
        << QVector<quint64>{2, 3, 4, 1};
    // Room 1 is the newest and one-to-one, yet comes last because its state is 0. Among the active
    // rooms, room 3 leads as one-to-one with time 50, then 4 and 2 by time.
    QTest::newRow("active, then one-to-one, then the latest")
        << true
        << QVector<RoomInfo>{Room(1, 0, 900, 0, 1), Room(2, 0, 100, 1, 2), Room(3, 0, 50, 1, 1), Room(4, 0, 800, 1, 2)}
        << QVector<quint64>{3, 4, 2, 1};
    // Read as signed, the top bit would make room 2 negative and put it last.
    QTest::newRow("times compared unsigned")
        << false << QVector<RoomInfo>{Room(1, 0, 1), Room(2, 0, quint64(1) << 63)} << QVector<quint64>{2, 1};
}

void RoomRecordsTest::sortOrders()
{
    QFETCH(bool, stateOrder);
    QFETCH(QVector<RoomInfo>, rooms);
    QFETCH(QVector<quint64>, order);
    RoomListModel model;
    model.SetStateOrder(stateOrder);
    for (const RoomInfo& room : qAsConst(rooms))
        model.AddRoom(room);
    model.SortRooms();
    QCOMPARE(RoomOrder(model), order);
}

void RoomRecordsTest::titles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVector<quint64>>("users");
    QTest::addColumn<QString>("title");
    // Known names sort as M19, M18, ... for members 100, 101, ...
    QTest::newRow("own name wins") << QStringLiteral("Ops") << Members(3, 0) << QStringLiteral("Ops");
    QTest::newRow("nobody") << QString() << QVector<quint64>() << QStringLiteral("no chatting member");
    QTest::newRow("the signed-in member is left out") << QString() << Members(1, 0) << QStringLiteral("M19");
    QTest::newRow("nine others: no dots")
        << QString() << Members(9, 0) << QStringLiteral("M11,M12,M13,M14,M15,M16,M17,M18,M19");
    // The dots appear from ten others on, even though all ten names are shown and nothing is cut.
    QTest::newRow("ten others end in dots")
        << QString() << Members(10, 0) << QStringLiteral("M10,M11,M12,M13,M14,M15,M16,M17,M18,M19...");
    // Sorting comes before cutting. Members 100 to 111 are M19 down to M08; the first ten after
    // sorting are M08 to M17, so M18 and M19 drop out. Cutting first would have given M10 to M19.
    QTest::newRow("twelve others: ten sorted names")
        << QString() << Members(12, 0) << QStringLiteral("M08,M09,M10,M11,M12,M13,M14,M15,M16,M17...");
    // Asked from the pool, so the expected title follows whatever name it gives an unknown member.
    const QString placeholder = TeamPool::GetInstance()->GetEmptyUserInfo(kTeam, 200, 1).name;
    QTest::newRow("unknown members after the sorted known ones")
        << QString() << QVector<quint64>{200, 101, kMe, 100} << QStringLiteral("M18,M19,%1").arg(placeholder);
}

void RoomRecordsTest::titles()
{
    QFETCH(QString, name);
    QFETCH(QVector<quint64>, users);
    QFETCH(QString, title);
    QCOMPARE(RoomListDlg::MakeRoomTitle(kTeam, name, users), title);
}

void RoomRecordsTest::titleCacheFollowsChanges()
{
    RoomListModel* model = rooms_->GetRoomListModel();
    model->Clear();
    RoomInfo room = Room(3, 0, 0);
    room.users = Members(2, 0);
    model->AddRoom(room);
    QCOMPARE(model->TitleOf(model->GetRooms().first()), QStringLiteral("M18,M19"));
    QCOMPARE(model->MemberNamesOf(model->GetRooms().first()), QStringLiteral("M18,M19"));
    // A merge of the members makes the title again.
    RoomInfo invited = room;
    invited.users = Members(3, 0);
    invited.updateMask = UpdateName | UpdateMembers;
    rooms_->UpdateRoomInfo(invited);
    QCOMPARE(model->TitleOf(model->GetRooms().first()), QStringLiteral("M17,M18,M19"));
    // A renamed member shows after the profile change.
    user_info renamed = *TeamPool::GetInstance()->FindUser(kTeam, 102);
    renamed.name = QStringLiteral("Zed");
    TeamPool::GetInstance()->SetUserInfo(renamed);
    // Changing the pool alone leaves the kept title as it was; the signal below is what makes the
    // model build it again.
    QCOMPARE(model->TitleOf(model->GetRooms().first()), QStringLiteral("M17,M18,M19"));
    emit SessionStore::GetInstance()->sig_ProfileChanged(kTeam, 102);
    // Member 102 was M17 and sorted first; as Zed it sorts last.
    QCOMPARE(model->TitleOf(model->GetRooms().first()), QStringLiteral("M18,M19,Zed"));
    FillPool();
}

void RoomRecordsTest::keptRowShowsWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    // Each string is both the row's name and the value the test branches on. "width" has no branch
    // of its own and falls to the final else.
    for (const char* change :
         {"last message", "emoji message", "unread count", "read", "members", "team name", "width"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// A row keeps its texts, last-message line, label and badges between paints: after a change it
// must paint as a row that keeps nothing.
void RoomRecordsTest::keptRowShowsWhatChanged()
{
    QFETCH(QString, change);
    RoomListModel* model = rooms_->GetRoomListModel();
    model->Clear();
    RoomInfo room = Room(3, 4, 1766000000);
    room.users = Members(3, 0);
    room.msgtype = 1;
    room.content = QStringLiteral("The trucks wait at the harbour");
    model->AddRoom(room);
    auto* list = rooms_->findChild<RoomListView*>(QStringLiteral("roomList_"));
    QVERIFY(list);
    rooms_->resize(320, 400);
    rooms_->show();
    QVERIFY(QTest::qWaitForWindowExposed(rooms_.get()));
    // Forces a layout, then draws the viewport on white, so pixels the list leaves alone are equal
    // in every image.
    const auto paint = [list] {
        list->doItemsLayout();
        QImage image(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        list->viewport()->render(&image);
        return image;
    };
    // This first paint also gives the delegate something to keep, without which the later
    // comparison would prove nothing.
    const QImage before = paint();

    // Points at the model's own row, so the edits below go straight in without a merge or its
    // signals.
    RoomInfo* shown = model->RoomAt(model->index(0));
    team_info team = *TeamPool::GetInstance()->FindTeam(kTeam);
    if (change == QLatin1String("last message")) {
        shown->content = QStringLiteral("The ferry is late again");
    } else if (change == QLatin1String("emoji message")) {
        shown->content = QStringLiteral("fine \U0001F600");
    } else if (change == QLatin1String("unread count")) {
        shown->newcount = 12;
    } else if (change == QLatin1String("read")) {
        shown->newcount = 0;
    } else if (change == QLatin1String("members")) {
        shown->users = Members(5, 0);
    } else if (change == QLatin1String("team name")) {
        team.name = QStringLiteral("Harbour Logistics Department");
        TeamPool::GetInstance()->SetTeamInfo(team);
    } else {
        rooms_->resize(260, 400);
        // The viewport may take its new width only after events are processed, so wait until it
        // has shrunk.
        QTRY_VERIFY(list->viewport()->width() < 300);
    }
    // No merge ran, so the kept title has to be dropped by hand. The other kept parts must notice
    // the change themselves.
    model->ForgetTitle(shown->room);
    const QImage kept = paint();
    list->GetDelegate()->SetKeeping(false);
    const QImage fresh = paint();
    // Restored before the checks, because a failing QVERIFY returns at once and would leave the
    // shared dialog and pool altered for later tests.
    list->GetDelegate()->SetKeeping(true);
    rooms_->hide();
    FillPool();

    // Proves that the change is visible at all; otherwise a stale row would also pass the next
    // check.
    QVERIFY(fresh != before);
    QVERIFY(kept == fresh);
}

void RoomRecordsTest::findRoomByMembers_data()
{
    QTest::addColumn<QVector<quint64>>("users");
    QTest::addColumn<quint64>("room");
    // Room 0 in the expected column means that none was found.
    QTest::newRow("the same members in any order") << QVector<quint64>{102, kMe, 100, 101} << quint64(20);
    QTest::newRow("one fewer") << QVector<quint64>{kMe, 100, 101} << quint64(0);
    QTest::newRow("one more") << QVector<quint64>{kMe, 100, 101, 102, 103} << quint64(0);
    // These are exactly room 21's members, so only its state rules it out; in the next row only
    // the room type rules out room 22.
    QTest::newRow("an exited room never") << QVector<quint64>{kMe, 104, 105} << quint64(0);
    QTest::newRow("a one-to-one room never") << QVector<quint64>{kMe, 106} << quint64(0);
}

void RoomRecordsTest::findRoomByMembers()
{
    QFETCH(QVector<quint64>, users);
    QFETCH(quint64, room);
    RoomListModel* model = rooms_->GetRoomListModel();
    model->Clear();
    // Same members as room 20 but in another team, and added first, so a search that ignored the
    // team could return 19.
    RoomInfo other = Room(19, 0, 0);
    other.team = kTeam + 1;
    other.users = {kMe, 100, 101, 102};
    model->AddRoom(other);
    RoomInfo group = Room(20, 0, 0);
    group.users = {kMe, 100, 101, 102};
    model->AddRoom(group);
    RoomInfo exited = Room(21, 0, 0, 0, 2);
    exited.users = {kMe, 104, 105};
    model->AddRoom(exited);
    RoomInfo single = Room(22, 0, 0, 1, 1);
    single.users = {kMe, 106};
    model->AddRoom(single);
    QCOMPARE(rooms_->FindRoomByMembers(kTeam, users), room);
}

void RoomRecordsTest::departmentPath_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("widest"); // the candidate text the rectangle is made to fit exactly
    QTest::addColumn<QString>("path");
    const QStringList four{"Alpha", "Bravo", "Charlie", "Delta"};
    QTest::newRow("none") << QStringList() << QString() << QString();
    QTest::newRow("all fit") << four << "Alpha > Bravo > Charlie > Delta"
                             << "Alpha > Bravo > Charlie > Delta";
    // Inner names go from the deepest up: Charlie first, then Bravo. The first name goes only
    // after them, and Delta stays in every row.
    QTest::newRow("an inner name gives way") << four << "Alpha > Bravo > ... > Delta"
                                             << "Alpha > Bravo > ... > Delta";
    QTest::newRow("two inner names give way") << four << "Alpha > ... > Delta"
                                              << "Alpha > ... > Delta";
    QTest::newRow("only the deepest is left") << four << "... > Delta"
                                              << "... > Delta";
    QTest::newRow("one name") << QStringList{"Alpha"} << "Alpha"
                              << "Alpha";
}

void RoomRecordsTest::departmentPath()
{
    QFETCH(QStringList, names);
    QFETCH(QString, widest);
    QFETCH(QString, path);
    // Measured at run time, so the rows do not depend on one machine's font. An empty candidate
    // has nothing to measure and takes 50.
    const int width = widest.isEmpty() ? 50 : TextRect(9, false, QRect(0, 0, 2000, 20), Qt::AlignLeft, widest).width();
    // Wider by one where "wider than" decides, so the candidate itself fits.
    QCOMPARE(FitDepartmentPath(names, QRect(0, 0, width + 1, 20)), path);
}

void RoomRecordsTest::cascading()
{
    std::vector<std::unique_ptr<ChattingDlg>> windows;
    const QRect start(100, 100, 400, 400);
    // Opened one after another with the same first geometry, whatever the room order.
    for (quint64 room : {30, 10, 20}) {
        auto window = std::make_unique<ChattingDlg>(kTeam);
        RoomInfo record = Room(room, 0, 0);
        window->SetRoomInfo(record);
        // The unique_ptr owns the window, so a close must not delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setGeometry(start);
        // The window is registered under its room, so SetRoomInfo has to come first;
        // GetChattingDlg below looks it up by that number.
        rooms_->AddChattingDlg(window.get());
        rooms_->CascadeChattingDlg(window.get());
        windows.push_back(std::move(window));
    }
    QCOMPARE(windows[0]->geometry(), start);
    // Each window moves 5 pixels on from the one opened before it: 100, 105, 110. Sorting by room
    // would have put room 10 first instead of room 30.
    QCOMPARE(windows[1]->geometry(), start.translated(5, 5));
    QCOMPARE(windows[2]->geometry(), start.translated(10, 10));
    auto apart = std::make_unique<ChattingDlg>(kTeam);
    apart->SetRoomInfo(Room(40, 0, 0));
    apart->setGeometry(QRect(300, 150, 400, 400));
    rooms_->AddChattingDlg(apart.get());
    rooms_->CascadeChattingDlg(apart.get());
    // Nothing else starts at this corner, so the window keeps its place.
    QCOMPARE(apart->geometry(), QRect(300, 150, 400, 400));
    // A destroyed window leaves the map.
    apart.reset();
    QVERIFY(!rooms_->GetChattingDlg(40));
    QCOMPARE(rooms_->GetChattingDlg(10), windows[1].get());
}

// The object has no parent, so the caller owns it.
QObject* NewRoomRecordsTest()
{
    return new RoomRecordsTest;
}

#include "tst_roomrecords.moc"
