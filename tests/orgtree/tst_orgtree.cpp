/*
 * Drives a real department tree widget through building, searching, check marks, favourites
 * editing, dragging and painting, and compares the rows it ends up with. The data comes from the
 * process-wide TeamPool, which is refilled before each test, and a loopback service started once
 * answers the presence requests. A test usually changes the pool first, calls Build() to turn it
 * into rows, acts on the tree, and then looks the rows up again by team and index. That last step
 * matters because a rebuild makes new row objects, so a row pointer taken earlier may no longer be
 * the one shown. The rebuild runs in slices on the event loop; tests that want to watch it under
 * way set the slice length to 0.
 */
#include "LoopbackService.h"
#include "Norvaneapi.h"
#include "OrgTreeFixture.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "custom/CustomData.h"
#include "directory/DepartmentTreeItemDelegate.h"
#include "directory/DirectorySearch.h"
#include "routes/ServiceRoutes.h"
#include "routes/ServiceTokens.h"

#include <QClipboard>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QUrlQuery>
#include <QtTest>

using namespace Fixture;

// QTreeWidgetItem is not a QObject, so Qt does not declare its pointer type by itself.
// checkModePropagates() needs the declaration to take the row back out of the QVariant that the
// signal spy recorded.
Q_DECLARE_METATYPE(QTreeWidgetItem*)

namespace {

// An upper limit, not a delay: the waits poll their condition and go on as soon as it holds, so a
// generous value costs time only in a failing run.
constexpr int kWaitMs = 15000;

// Server roles differ here in their host alone; the port they share is set once through
// SetServicePort().
server_info Role(const QString& host)
{
    server_info info;
    info.host = host;
    info.scheme = 2;
    return info;
}

// The index decides the kind of record: zero makes a group, anything else a member. Record("/A/")
// is the group A itself, while Record("/A/", T, M2) is member 2006 placed inside it.
TreeItemData Record(const QString& path, quint64 team = 0, quint64 index = 0)
{
    TreeItemData record;
    record.type = index ? TreeItemData::UserRow : TreeItemData::DepartmentRow;
    record.favoritesPath = path;
    record.team = team;
    record.index = index;
    return record;
}

// Search hits as "name@position".
QStringList Hits(const QVector<TreeItemData*>& hits)
{
    QStringList out;
    for (const TreeItemData* hit : hits)
        out << QStringLiteral("%1@%2").arg(hit->name).arg(hit->matchPosition);
    return out;
}

// Writes records as "path:index" so that a whole list can be compared at once. Member 2006 in
// group A gives "/A/:2006"; a group has no index and ends in ":0".
QStringList Paths(const QVector<TreeItemData>& records)
{
    QStringList paths;
    for (const TreeItemData& record : records)
        paths << record.favoritesPath + QLatin1Char(':') + QString::number(record.index);
    return paths;
}

} // namespace

// QtTest calls the private slots in the order of their declaration, with init() and cleanup()
// around each test and around each row of a test's _data table. The service lives for the whole
// run, while the tree and the pool's content are made anew each time, so a test may change them
// freely.
class OrgTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void buildsFixtureTree();
    void leavesOutDeletedOrphanAndLoopingDepartments();
    void rebuildKeepsExpansionSelectionAndFavorites();
    void slicedRebuildShowsLatestData_data();
    void slicedRebuildShowsLatestData();
    void poolEmptiedDuringSlicedBuild();
    void replacedRowsAreOutOfReachWhileHidden();
    void clearTreeKeepsFavoritesRoot();
    void rebuildsOnlyWhenSomethingChanged_data();
    void rebuildsOnlyWhenSomethingChanged();
    void findsAndPaths();
    void checkModePropagates();
    void partlyCheckedBranchLooksPartlyChecked_data();
    void partlyCheckedBranchLooksPartlyChecked();
    void selectionStaysInOneTeam();
    void teamsKeepTheirOwnRows();
    void copiesNamesOnCtrlC();
    void toolTips();
    void profileChangeUpdatesRow();
    void searchFollowsProfileChangesAndFolding_data();
    void searchFollowsProfileChangesAndFolding();
    void searchHitsAndOrder_data();
    void searchHitsAndOrder();

    void favoritesStateMachine_data();
    void favoritesStateMachine();
    void setFavoritesBuildsGroups();
    void leafRecordsCarryPaths();
    void separatorInNameSurvivesReload();
    void longGroupNames();
    void addsDirectoryRowsToFavorites();
    void entryLimitRefusesAddition();
    void depthLimitRefusesDrop();
    void editSignals();

    void expandingAsksPresenceOnce();
    void searchQueuesPresence();
    void presenceReplyRules();

    void dropMembersIntoGroup();
    void dropPlacesAboveAndBelow();
    void groupNeverDropsIntoItself();
    void movingGroupRenamesOnClash();
    void rebuildsWaitForTheDrag();
    void dropsFilesOnMembers();
    void loadingStartsNoDrag();

    void rowHeights();
    void paintsRowsToPng();
    void longJobTitleIsElided();

private:
    // Call it after the pool and the check mode are as the test wants them, since it makes the
    // rows from what is there at that moment.
    void Build();
    // Looks the row up on each call, so it stays right after a rebuild. Inside the class it hides
    // the fixture's function of the same name, which is why tests that make a second team write
    // Fixture::Team(...).
    QTreeWidgetItem* Team() const { return tree_->FindTeamItem(T); }

    LoopbackService service_;
    DragTree* tree_ = nullptr;
    // The list handed to SetTeams(). Tests append to it or rename an entry, and init() sets it
    // back to the single team T.
    QVector<team_info> teams_;
    // The slice length found at start-up. The setting is static and would carry over from one test
    // to the next, so cleanup() puts this value back.
    int sliceMs_ = 0;
};

void OrgTreeTest::initTestCase()
{
    // Resources linked in from a static library are not registered until this runs. The check-box
    // test reads its sprite from a resource path.
    Q_INIT_RESOURCE(Norvane);
    // QSignalSpy can record an argument only if its type is known to the meta-type system at run
    // time, which the declaration at the top of the file does not do alone.
    qRegisterMetaType<QTreeWidgetItem*>();
    CreateEditionConfig();
    CustomData::RegisterMaker();
    QVERIFY(service_.loadDemoData(LoopbackService::defaultDemoData()));
    {
        // The inner block limits the lock to the insertion, so the mutex is free again before the
        // routes are registered and the service starts.
        QMutexLocker lock(&service_.stateMutex());
        // Ties the token "tok" to member 1001. The same string is set as the client's access token
        // below, so the tree's requests arrive in the name of the signed-in member.
        ServiceTokens::insertAccessToken(service_.state(), QStringLiteral("tok"), Me);
    }
    RegisterServiceRoutes(service_);
    QVERIFY(service_.start());
    // Read after start() has succeeded; QVERIFY leaves the function on failure, so the client is
    // not pointed at a service that did not start.
    Norvaneapi::SetServicePort(service_.port());
    Norvaneapi::SetExtraCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    Norvaneapi::SetServerInfo(
        Role(LoopbackService::host(ServiceRole::Auth)), Role(LoopbackService::host(ServiceRole::Edge)),
        Role(LoopbackService::host(ServiceRole::Event)), Role(LoopbackService::host(ServiceRole::File)));
    Norvaneapi::SetDispatcherInfo(api_version_1, LoopbackService::host(ServiceRole::Dispatcher));
    Norvaneapi::SetRequestTimeouts(10000, 10000);
    Norvaneapi::SetTokenType(QStringLiteral("Bearer"));
    Norvaneapi::SetAccessToken(QStringLiteral("tok"));
    // A static setting too, but one value suits the whole run, so it is set once and not restored
    // by cleanup().
    DepartmentTree::presenceDelayMs = 50;
    sliceMs_ = DepartmentTree::rebuildSliceMs;
}

// Fill() clears the pool before filling it, so members added by one test do not reach the next,
// and the request log starts empty for the tests that count requests. The tree is left without
// rows because several tests still change the pool, the check mode or the slice length before
// building.
void OrgTreeTest::init()
{
    teams_ = Fill();
    service_.clearRequests();
    tree_ = new DragTree;
    tree_->header()->hide();
    // Some tests select two rows at once with setSelected(), for example departments A and B
    // before Ctrl+C, which needs a mode that allows a multiple selection.
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->resize(360, 320);
    tree_->EnableDragDrop();
}

// Passes the teams, empties the favourites and sets their state to Idle. Idle is the state from
// which editing may begin: the state table refuses Editing from None and from Loading, so drag
// tests would not get going without it. With a slice length of 0 it returns while rows are still
// being built.
void OrgTreeTest::Build()
{
    tree_->SetTeams(teams_);
    tree_->SetFavorites({});
    tree_->SetFavoritesState(DepartmentTree::FavoritesIdle, QStringLiteral("test"));
    // The rebuild runs in time slices, which a loaded machine may not finish in one: a test gets
    // the whole tree, unless it slows the rebuild (slices of 0 ms) to watch it under way.
    if (DepartmentTree::rebuildSliceMs > 0 && !QTest::qWaitFor([this] { return !tree_->IsRebuilding(); }, kWaitMs))
        QFAIL("the tree's rebuild did not end");
}

// QtTest also calls this after a failed test, whose QCOMPARE or QVERIFY returned early. Tests can
// therefore set the slice length to 0 and need not restore it themselves.
void OrgTreeTest::cleanup()
{
    DepartmentTree::rebuildSliceMs = sliceMs_;
    delete tree_;
    tree_ = nullptr;
}

void OrgTreeTest::cleanupTestCase()
{
    service_.stop();
}

void OrgTreeTest::buildsFixtureTree()
{
    Build();
    // The favourites root, in first place, and team T.
    QCOMPARE(tree_->topLevelItemCount(), 2);
    QCOMPARE(tree_->topLevelItem(0), tree_->GetFavoritesRoot());
    QCOMPARE(tree_->topLevelItem(0)->text(0), QStringLiteral("Favorites"));
    // Members stand before departments under the same parent, which the row lists in the other
    // tests rely on as well.
    QCOMPARE(ChildNames(Team()), QStringList({"m1", "A"}));
    QTreeWidgetItem* a = tree_->FindDepartmentItem(T, A);
    // The order is not that of the indexes: m2 is 2006 and me is 1001.
    QCOMPARE(ChildNames(a), QStringList({"m2", "me", "B"}));
    QCOMPARE(ChildNames(tree_->FindDepartmentItem(T, B)), QStringList({"m3"}));
    const TreeItemData* m2 = DepartmentTreeItem::DataOf(tree_->FindUserItem(T, M2));
    QCOMPARE(m2->departmentName, QStringLiteral("A"));
    QCOMPARE(m2->parent, A);
    QCOMPARE(m2->message, QStringLiteral("Back after lunch"));
    // A member with department 0 sits directly under the team and carries the team's name as its
    // department name.
    QCOMPARE(DepartmentTreeItem::DataOf(tree_->FindUserItem(T, M1))->departmentName, QStringLiteral("T"));
}

// Puts departments into the pool that have no valid way up to the team, and checks that neither
// they nor their members get a row. The loops are the delicate case, since a walk up the parents
// would never end in them.
void OrgTreeTest::leavesOutDeletedOrphanAndLoopingDepartments()
{
    TeamPool* pool = TeamPool::GetInstance();
    // The department is stored live first and then again as deleted, so the second record has to
    // take the place of the first.
    pool->SetDepartmentInfo(Department(T, 1500, 0, QStringLiteral("Gone")));
    pool->SetDepartmentInfo(Department(T, 1500, 0, QStringLiteral("Gone"), true));
    // No department 7777 exists. Member 3000 is put into this orphan below and has to be left out
    // along with it.
    pool->SetDepartmentInfo(Department(T, 1600, 7777, QStringLiteral("Orphan")));
    // 1700 and 1701 name each other as parent, and 1800 names itself, which gives a loop of two
    // and a loop of one.
    pool->SetDepartmentInfo(Department(T, 1700, 1701, QStringLiteral("Loop1")));
    pool->SetDepartmentInfo(Department(T, 1701, 1700, QStringLiteral("Loop2")));
    pool->SetDepartmentInfo(Department(T, 1800, 1800, QStringLiteral("Self")));
    AddUser(User(T, 3000, 1600, QStringLiteral("lost")));
    // The department is fine here; it is the status "wait" instead of "approval" that keeps this
    // member out.
    AddUser(User(T, 3001, 0, QStringLiteral("waiting"), QStringLiteral("wait")));
    Build();
    QCOMPARE(ChildNames(Team()), QStringList({"m1", "A"}));
    for (quint64 department : {1500, 1600, 1700, 1701, 1800})
        QVERIFY(!tree_->FindDepartmentItem(T, department));
    QVERIFY(!tree_->FindUserItem(T, 3000));
    QVERIFY(!tree_->FindUserItem(T, 3001));
    AddUser(User(T, 3002, B, QStringLiteral("new"))); // a change: the second build frees the left-out rows again
    tree_->SetTeams(teams_);
    QCOMPARE(ChildNames(Team()), QStringList({"m1", "A"}));
    QVERIFY(tree_->FindUserItem(T, 3002));
}

// A rebuild replaces the directory rows but must look to the user as if nothing had moved: open
// branches, the selected member and the scroll position are carried over to the new rows. The
// favourites root is not replaced at all, so its address is compared too.
void OrgTreeTest::rebuildKeepsExpansionSelectionAndFavorites()
{
    // Gives the scroll bar a range. At 23 pixels a row, thirty members take 690 pixels, more than
    // twice the widget's height of 320, so the value 3 set below can be held.
    for (int i = 0; i < 30; ++i)
        AddUser(User(T, 5000 + i, 0, QStringLiteral("filler %1").arg(i)));
    Build();
    tree_->show();
    QTreeWidgetItem* group = tree_->AddFavoritesGroup(QStringLiteral("Close"), nullptr, -1);
    tree_->AddFavoritesUser(T, M2, group, -1);
    group->setExpanded(true);
    tree_->GetFavoritesRoot()->setExpanded(true);
    Team()->setExpanded(true);
    tree_->FindDepartmentItem(T, A)->setExpanded(true);
    tree_->FindUserItem(T, M2)->setSelected(true);
    tree_->verticalScrollBar()->setValue(3);
    // Kept as a pointer to show that the very same object is on top afterwards, and not an equal
    // copy.
    DepartmentTreeItem* root = tree_->GetFavoritesRoot();

    AddUser(User(T, 6000, B, QStringLiteral("arrived"))); // so that the rows are built again
    tree_->SetTeams(teams_);
    QVERIFY(tree_->FindUserItem(T, 6000));
    QCOMPARE(tree_->GetFavoritesRoot(), root);
    QCOMPARE(tree_->topLevelItem(0), root);
    QCOMPARE(ChildNames(tree_->FindFavoritesGroup(QStringLiteral("Close"), nullptr)), QStringList({"m2"}));
    QVERIFY(tree_->FindDepartmentItem(T, A)->isExpanded());
    QVERIFY(Team()->isExpanded());
    QVERIFY(tree_->FindFavoritesGroup(QStringLiteral("Close"), nullptr)->isExpanded());
    QVERIFY(tree_->FindUserItem(T, M2)->isSelected());
    QCOMPARE(tree_->verticalScrollBar()->value(), 3);
    QVERIFY(!tree_->IsRebuilding());
}

void OrgTreeTest::slicedRebuildShowsLatestData_data()
{
    QTest::addColumn<bool>("askAgain"); // the owner passes the teams again after the change
    QTest::addColumn<bool>("checkMode");
    QTest::addColumn<bool>("switchToCheckMode"); // during the build instead of the change; asked again after it
    QTest::newRow("asked again") << true << false << false;
    QTest::newRow("not asked again") << false << false << false;
    QTest::newRow("check marks") << true << true << false;
    // In this row m1 is not renamed, so the test expects its old name at the end and looks for
    // check boxes instead.
    QTest::newRow("check mode switched on") << false << false << true;
}

// With no time to spare in a pass, the rows are built over many passes: until the new rows are whole
// the view keeps the old ones, and a change that reaches the pool meanwhile is shown in the end.
void OrgTreeTest::slicedRebuildShowsLatestData()
{
    QFETCH(bool, askAgain);
    QFETCH(bool, checkMode);
    QFETCH(bool, switchToCheckMode);
    for (int i = 0; i < 30; ++i)
        AddUser(User(T, 5000 + i, A, QStringLiteral("filler %1").arg(i)));
    // Set before Build(), so that the first rows already have their check boxes and m3 can be
    // ticked.
    tree_->SetCheckMode(checkMode);
    Build();
    tree_->show();
    Team()->setExpanded(true);
    tree_->FindDepartmentItem(T, A)->setExpanded(true);
    tree_->FindUserItem(T, M2)->setSelected(true);
    if (checkMode)
        tree_->FindUserItem(T, M3)->setCheckState(0, Qt::Checked);
    // Taken from the finished tree. While the next build is under way, the same row object and the
    // same number of children must still be found.
    QTreeWidgetItem* shownM1 = tree_->FindUserItem(T, M1);
    const int shownRows = tree_->FindDepartmentItem(T, A)->childCount();

    // Changed only after Build(), which would otherwise have returned with the first tree
    // unfinished.
    DepartmentTree::rebuildSliceMs = 0;
    AddUser(User(T, 6000, B, QStringLiteral("arrived")));
    tree_->SetTeams(teams_);
    QCoreApplication::processEvents();
    QVERIFY(tree_->IsRebuilding());
    QCOMPARE(tree_->FindUserItem(T, M1), shownM1);
    QCOMPARE(tree_->FindDepartmentItem(T, A)->childCount(), shownRows);
    // The arrived member is in the pool, but finds answer from the rows that are shown, and those
    // are still the old ones.
    QVERIFY(!tree_->FindUserItem(T, 6000));

    if (switchToCheckMode)
        tree_->SetCheckMode(true);
    else
        AddUser(User(T, M1, 0, QStringLiteral("m1 renamed")));
    if (askAgain)
        tree_->SetTeams(teams_);
    QTRY_VERIFY_WITH_TIMEOUT(!tree_->IsRebuilding(), kWaitMs);
    // Teams are passed again after the first build has ended, and the check boxes are required
    // only after this second build.
    if (switchToCheckMode) {
        tree_->SetTeams(teams_);
        QTRY_VERIFY_WITH_TIMEOUT(!tree_->IsRebuilding(), kWaitMs);
    }
    QCOMPARE(tree_->FindUserItem(T, M1)->text(0),
             switchToCheckMode ? QStringLiteral("m1") : QStringLiteral("m1 renamed"));
    QVERIFY(tree_->FindUserItem(T, 6000));
    // The role holds a value only on rows built with a check box, so its validity tells in which
    // mode the row was made.
    QCOMPARE(tree_->FindUserItem(T, 6000)->data(0, Qt::CheckStateRole).isValid(), checkMode || switchToCheckMode);
    QVERIFY(Team()->isExpanded());
    QVERIFY(tree_->FindDepartmentItem(T, A)->isExpanded());
    QVERIFY(tree_->FindUserItem(T, M2)->isSelected());
    // The tick was set on the old row of m3 and has to reappear on the new one. Department B now
    // also holds the arrived member 6000, which is unchecked: one of two, hence partly checked.
    if (checkMode) {
        QCOMPARE(tree_->FindUserItem(T, M3)->checkState(0), Qt::Checked);
        QCOMPARE(tree_->FindDepartmentItem(T, B)->checkState(0), Qt::PartiallyChecked);
    }
    // The replaced rows are deleted in slices as well, and that can go on after the rebuild has
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(!tree_->IsDeletingRows(), kWaitMs);
}

// The members' records are read as their rows are built: a pool emptied meanwhile (a sign-out)
// leaves the remaining members out, and the build still ends.
void OrgTreeTest::poolEmptiedDuringSlicedBuild()
{
    for (int i = 0; i < 30; ++i)
        AddUser(User(T, 5000 + i, A, QStringLiteral("filler %1").arg(i)));
    // Set before Build() here, so that Build() does not wait and the pool can be cleared in the
    // middle of the first build.
    DepartmentTree::rebuildSliceMs = 0;
    Build();
    QVERIFY(tree_->IsRebuilding());
    TeamPool::GetInstance()->Clear();
    QTRY_VERIFY_WITH_TIMEOUT(!tree_->IsRebuilding(), kWaitMs);
    for (int i = 0; i < 30; ++i) {
        // Built before the team went, or left out after: never a row made from nothing.
        if (QTreeWidgetItem* row = tree_->FindUserItem(T, 5000 + i))
            QCOMPARE(row->text(0), QStringLiteral("filler %1").arg(i));
    }
    // With an empty team list the directory part must disappear, even though the pool was emptied
    // before the tree was asked.
    tree_->SetTeams({});
    QTRY_VERIFY_WITH_TIMEOUT(!tree_->IsRebuilding(), kWaitMs);
    QVERIFY(!Team());
}

// When a swap takes long, the replaced rows stay hidden in the view for one more pass: meanwhile the
// finds, the selection and the searches see only the new rows.
void OrgTreeTest::replacedRowsAreOutOfReachWhileHidden()
{
    Build();
    tree_->show();
    tree_->FindUserItem(T, M2)->setSelected(true);
    QTreeWidgetItem* oldTeam = Team();
    DepartmentTree::rebuildSliceMs = 0;
    AddUser(User(T, 6000, B, QStringLiteral("arrived")));
    tree_->SetTeams(teams_);
    // Handles events in small steps and stops as soon as the new rows can be found, which is the
    // short stretch between the swap and the removal of the old rows. A wait for the rebuild's end
    // would run past it. The limit of 1000 passes keeps a failing run from looping for ever.
    for (int pass = 0; pass < 1000 && !tree_->FindUserItem(T, 6000); ++pass)
        QCoreApplication::processEvents();
    QVERIFY(tree_->FindUserItem(T, 6000));
    QVERIFY(tree_->IsRebuilding());
    // The favourites root, the hidden old team row and the new one.
    QCOMPARE(tree_->topLevelItemCount(), 3);
    QVERIFY(oldTeam->isHidden());
    QVERIFY(Team() != oldTeam);
    QCOMPARE(DepartmentTree::GetTopItem(tree_->FindUserItem(T, 6000)), Team());
    // The hidden m2 was the selected row before. Exactly one selected row proves that the
    // selection moved over and did not stay on both.
    QCOMPARE(tree_->selectedItems(), QList<QTreeWidgetItem*>({tree_->FindUserItem(T, M2)}));
    QVector<TreeItemData*> hits;
    // Two m2 rows exist in the widget at this moment; one hit, which is the data of the new row,
    // shows that the search passes over the hidden team.
    SearchDepartmentTreeUsers(tree_, QStringLiteral("m2"), Me, hits);
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits.first(), DepartmentTreeItem::DataOf(tree_->FindUserItem(T, M2)));

    QTRY_VERIFY_WITH_TIMEOUT(!tree_->IsRebuilding(), kWaitMs);
    QCOMPARE(tree_->topLevelItemCount(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!tree_->IsDeletingRows(), kWaitMs);
}

// Clearing removes the directory rows while the favourites stay with their groups, under the same
// root object.
void OrgTreeTest::clearTreeKeepsFavoritesRoot()
{
    Build();
    tree_->AddFavoritesGroup(QStringLiteral("Kept"), nullptr, -1);
    tree_->ClearTree();
    QCOMPARE(tree_->topLevelItemCount(), 1);
    QCOMPARE(tree_->topLevelItem(0), tree_->GetFavoritesRoot());
    QVERIFY(!tree_->FindTeamItem(T));
    QVERIFY(!tree_->FindUserItem(T, M1));
    QCOMPARE(ChildNames(tree_->GetFavoritesRoot()), QStringList({"Kept"}));
}

void OrgTreeTest::rebuildsOnlyWhenSomethingChanged_data()
{
    // The number picks the case in the switch below; 0 falls to its default and changes nothing.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("nothing") << 0 << false;
    // Presence is stored in the pool like the rest, but it must not count as a reason to build the
    // rows again.
    QTest::newRow("presence only") << 1 << false;
    QTest::newRow("member changed") << 2 << true;
    QTest::newRow("department added") << 3 << true;
    QTest::newRow("team renamed") << 4 << true;
    QTest::newRow("tree cleared") << 5 << true;
    QTest::newRow("check mode") << 6 << true;
}

// Rows are made anew by a rebuild, so a mark left on the team row tells whether one ran.
void OrgTreeTest::rebuildsOnlyWhenSomethingChanged()
{
    QFETCH(int, change);
    QFETCH(bool, rebuilt);
    Build();
    // The mark sits in column 1, which the comparisons of the shown text in column 0 do not touch.
    // If it is gone after SetTeams(), the team row is a new object.
    Team()->setData(1, Qt::UserRole, QStringLiteral("built before"));
    TeamPool* pool = TeamPool::GetInstance();
    switch (change) {
    case 1:
        pool->SetPresence(T, M1, QStringLiteral("on_line"), QStringLiteral("test"));
        break;
    case 2:
        AddUser(User(T, M1, 0, QStringLiteral("m1 renamed")));
        break;
    case 3:
        pool->SetDepartmentInfo(Department(T, 1004, A, QStringLiteral("C")));
        break;
    case 4:
        // The pool keeps the old name "T". The row must show the renamed entry, so the name has to
        // come from the list passed to SetTeams().
        teams_[0].name = QStringLiteral("T renamed");
        break;
    case 5:
        // Neither the pool nor the list changes here, yet the rows are gone, so the tree must not
        // skip the build as being up to date.
        tree_->ClearTree();
        break;
    case 6:
        tree_->SetCheckMode(true);
        break;
    default:
        break;
    }
    tree_->SetTeams(teams_);
    QVERIFY(Team());
    QCOMPARE(Team()->data(1, Qt::UserRole).isNull(), rebuilt);
    QCOMPARE(ChildNames(tree_->FindDepartmentItem(T, A)).contains(QStringLiteral("C")), change == 3);
    QCOMPARE(tree_->FindUserItem(T, M1)->text(0), change == 2 ? QStringLiteral("m1 renamed") : QStringLiteral("m1"));
    QCOMPARE(Team()->text(0), change == 4 ? QStringLiteral("T renamed") : QStringLiteral("T"));
}

void OrgTreeTest::findsAndPaths()
{
    Build();
    QTreeWidgetItem* b = tree_->FindDepartmentItem(T, B);
    // The path runs from the outermost department down to the one asked for and leaves the team
    // out.
    QCOMPARE(tree_->GetDepartmentNames(T, B), QStringList({"A", "B"}));
    QCOMPARE(tree_->GetDepartmentPath(T, B, QStringLiteral(" > ")), QStringLiteral("A > B"));
    // The first flag puts the team in front, the second adds a separator at the end: true and
    // false give "T > A > B", false and true give "A/B/".
    QCOMPARE(DepartmentTree::GetItemPath(b, QStringLiteral(" > "), true, false), QStringLiteral("T > A > B"));
    QCOMPARE(DepartmentTree::GetItemPath(b, QStringLiteral("/"), false, true), QStringLiteral("A/B/"));
    // A member's own name is not part of its item path; m3 gives the path of department B.
    // GetGroupPathNames() below does end with the member itself.
    QCOMPARE(DepartmentTree::GetItemPath(tree_->FindUserItem(T, M3), QStringLiteral("/"), false, true),
             QStringLiteral("A/B/"));
    QCOMPARE(DepartmentTree::GetGroupPathNames(tree_->FindUserItem(T, M3), true), QStringList({"T", "A", "B", "m3"}));
    QCOMPARE(DepartmentTree::GetTopItem(b), Team());
    QVERIFY(tree_->GetDepartmentNames(T, 4242).isEmpty());

    QVector<quint64> users;
    DepartmentTree::CollectUserIndexes(tree_->FindDepartmentItem(T, A), users);
    // A department's own members come first, then those of its sub-departments: m2 and me of A,
    // then m3 of B.
    QCOMPARE(users, QVector<quint64>({M2, Me, M3}));
    tree_->FindDepartmentItem(T, A)->setSelected(true);
    tree_->FindUserItem(T, M1)->setSelected(true);
    users.clear();
    tree_->GetSelectedUsers(users);
    // Three members through the selected department A and one through m1 itself.
    QCOMPARE(users.size(), 4);
    quint64 team = 0;
    QVERIFY(tree_->GetSelectedItemTeam(team));
    QCOMPARE(team, T);
}

void OrgTreeTest::checkModePropagates()
{
    tree_->SetCheckMode(true);
    Build();
    // The signed-in member gets no row in check mode, so department A counts two members there, m2
    // and m3.
    QVERIFY(!tree_->FindUserItem(T, Me));
    // The team row starts without a check state and receives one only when a mark below it is
    // passed up, as seen after A is checked.
    QVERIFY(!Team()->data(0, Qt::CheckStateRole).isValid());
    QCOMPARE(tree_->FindDepartmentItem(T, A)->checkState(0), Qt::Unchecked);
    QCOMPARE(tree_->FindUserItem(T, M1)->checkState(0), Qt::Unchecked);

    QSignalSpy checked(tree_, &DepartmentTree::sig_ItemChecked);
    QTreeWidgetItem* a = tree_->FindDepartmentItem(T, A);
    a->setCheckState(0, Qt::Checked);
    QCOMPARE(tree_->FindUserItem(T, M2)->checkState(0), Qt::Checked);
    QCOMPARE(tree_->FindUserItem(T, M3)->checkState(0), Qt::Checked);
    QCOMPARE(tree_->FindDepartmentItem(T, B)->checkState(0), Qt::Checked);
    QCOMPARE(Team()->checkState(0), Qt::PartiallyChecked); // m1 is still unchecked
    // Checking A also checks the rows below it, and the test leaves open how many signals that
    // gives and in which order. It asks only that A is among them.
    QVERIFY(std::any_of(checked.cbegin(), checked.cend(),
                        [a](const QList<QVariant>& args) { return args.at(0).value<QTreeWidgetItem*>() == a; }));

    QSignalSpy unchecked(tree_, &DepartmentTree::sig_ItemUnchecked);
    // m3 is the only member of B, so B becomes unchecked with it. A still has m2 checked and ends
    // up partly checked: the change travels up one level at a time.
    tree_->FindUserItem(T, M3)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(tree_->FindDepartmentItem(T, B)->checkState(0), Qt::Unchecked);
    QCOMPARE(a->checkState(0), Qt::PartiallyChecked);
    QVERIFY(!unchecked.isEmpty());
}

void OrgTreeTest::partlyCheckedBranchLooksPartlyChecked_data()
{
    // The signed-in member has no row in check mode, so m2 and m3 together are the whole of
    // department A.
    QTest::addColumn<QVector<quint64>>("checkedMembers");
    QTest::addColumn<int>("expected"); // Qt::CheckState of department A and the look drawn for it
    QTest::newRow("none") << QVector<quint64>{} << int(Qt::Unchecked);
    QTest::newRow("one of two") << QVector<quint64>{M2} << int(Qt::PartiallyChecked);
    QTest::newRow("only the sub-department's") << QVector<quint64>{M3} << int(Qt::PartiallyChecked);
    QTest::newRow("every member") << QVector<quint64>{M2, M3} << int(Qt::Checked);
}

// Department A holds m2 and department B (m3). Its box as the tree paints it: a branch with only some
// members checked must not look like either ticked box (checked, or checked and disabled).
void OrgTreeTest::partlyCheckedBranchLooksPartlyChecked()
{
    QFETCH(QVector<quint64>, checkedMembers);
    QFETCH(int, expected);
    tree_->SetCheckMode(true);
    Build();
    tree_->show();
    Team()->setExpanded(true);
    tree_->FindDepartmentItem(T, A)->setExpanded(true);
    tree_->FindDepartmentItem(T, B)->setExpanded(true);
    // The box is compared pixel by pixel, so the window has to be on screen before it is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(tree_));
    for (quint64 member : checkedMembers)
        tree_->FindUserItem(T, member)->setCheckState(0, Qt::Checked);
    QTreeWidgetItem* a = tree_->FindDepartmentItem(T, A);
    QCOMPARE(int(a->checkState(0)), expected);

    QStyleOptionViewItem option;
    option.initFrom(tree_->viewport());
    option.widget = tree_;
    auto* painter = static_cast<DepartmentTreeItemDelegate*>(tree_->itemDelegate());
    // The delegate is asked where it draws the box, in viewport coordinates. The same rectangle is
    // cut from the grabbed viewport, so the comparison does not depend on indentation or margins.
    const QRect box = painter->GetCheckBoxRect(tree_->visualItemRect(a), option);
    QVERIFY(!box.isEmpty());
    // Images with different pixel formats are never equal, so both sides are brought to RGB32
    // before they are compared.
    const QImage drawn = tree_->viewport()->grab().toImage().copy(box).convertToFormat(QImage::Format_RGB32);
    // A frame of the check-box sprite as it would be drawn into that box.
    const auto frame = [&](int x) {
        // Painted on white and scaled to the size of the box, to repeat what the delegate leaves
        // on the row.
        QImage image(box.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.drawPixmap(image.rect(), LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check.png"), x, 0, 13, 13));
        return image;
    };
    // Each frame is 13 pixels wide and they start 14 pixels apart, at x 0, 14 and 28.
    const QImage unchecked = frame(0), checked = frame(14), checkedDisabled = frame(28);
    switch (expected) {
    case Qt::Unchecked:
        QCOMPARE(drawn, unchecked);
        break;
    case Qt::Checked:
        QCOMPARE(drawn, checked);
        break;
    default:
        // The look of a partly checked box is not pinned down here; it only has to differ from the
        // three frames it could be mistaken for.
        QVERIFY(drawn != unchecked);
        QVERIFY2(drawn != checked && drawn != checkedDisabled, "a partly checked branch is drawn ticked");
    }
}

void OrgTreeTest::selectionStaysInOneTeam()
{
    TeamPool::GetInstance()->SetTeamInfo(Fixture::Team(12, QStringLiteral("U")));
    AddUser(User(12, 4000, 0, QStringLiteral("u1")));
    teams_ << Fixture::Team(12, QStringLiteral("U"));
    Build();
    tree_->FindUserItem(12, 4000)->setSelected(true);
    // The Select flag adds to the selection and clears nothing by itself. That u1 is no longer
    // selected afterwards is therefore the tree's own rule at work.
    tree_->setCurrentItem(tree_->FindUserItem(T, M1), 0, QItemSelectionModel::Select);
    QVERIFY(tree_->FindUserItem(T, M1)->isSelected());
    QVERIFY(!tree_->FindUserItem(12, 4000)->isSelected());
}

void OrgTreeTest::teamsKeepTheirOwnRows()
{
    // A second team U with its own department D and member u1, which m2 belongs to as well.
    constexpr quint64 U = 12;
    constexpr quint64 D = 1900;
    constexpr quint64 U1 = 4000;
    TeamPool* pool = TeamPool::GetInstance();
    pool->SetTeamInfo(Fixture::Team(U, QStringLiteral("U")));
    pool->SetDepartmentInfo(Department(U, D, 0, QStringLiteral("D")));
    AddUser(User(U, U1, D, QStringLiteral("u1")));
    // The same user index now exists in two teams, so rows and finds have to go by team and index
    // together; the index alone would mix them up.
    AddUser(User(U, M2, 0, QStringLiteral("m2")));
    teams_ << Fixture::Team(U, QStringLiteral("U"));
    Build();

    QCOMPARE(ChildNames(Team()), QStringList({"m1", "A"}));
    QTreeWidgetItem* u = tree_->FindTeamItem(U);
    QCOMPARE(ChildNames(u), QStringList({"m2", "D"}));
    QCOMPARE(ChildNames(tree_->FindDepartmentItem(U, D)), QStringList({"u1"}));
    QVERIFY(!tree_->FindDepartmentItem(U, A));
    QVERIFY(!tree_->FindUserItem(U, M1));

    // The team menu's "Chatting (N people)" counts these.
    QVector<quint64> users;
    DepartmentTree::CollectUserIndexes(Team(), users);
    // m1, m2, me and m3; the m2 of team U is not counted here.
    QCOMPARE(users.size(), 4);
    users.clear();
    DepartmentTree::CollectUserIndexes(u, users);
    QCOMPARE(users, QVector<quint64>({M2, U1}));
    QCOMPARE(tree_->GetItemToolTip(u), QStringLiteral("U (2 people)"));

    QVector<TreeItemData*> hits;
    SearchDepartmentTreeUsers(tree_, QStringLiteral("m2"), Me, hits);
    QStringList found;
    for (const TreeItemData* hit : hits)
        found << QStringLiteral("%1/%2").arg(hit->team).arg(hit->index);
    // Both hits have the same name and position, so their order says nothing, and sorting keeps
    // the comparison independent of it.
    found.sort();
    QCOMPARE(found, QStringList({QStringLiteral("11/2006"), QStringLiteral("12/2006")}));
}

void OrgTreeTest::copiesNamesOnCtrlC()
{
    Build();
    // Seeds the clipboard, so that the first Ctrl+C, pressed with nothing selected, can be seen to
    // leave its content alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(tree_, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    tree_->FindDepartmentItem(T, A)->setSelected(true);
    tree_->FindDepartmentItem(T, B)->setSelected(true);
    QTest::keyClick(tree_, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("A,B"));
}

void OrgTreeTest::toolTips()
{
    Build();
    // The count includes sub-departments: m2 and me in A, plus m3 in B. The second line is the
    // path from the team down.
    QCOMPARE(tree_->GetItemToolTip(tree_->FindDepartmentItem(T, A)), QStringLiteral("A (3 people)\nT > A"));
    QCOMPARE(tree_->GetItemToolTip(tree_->FindUserItem(T, M1)),
             QStringLiteral("m1\nDuty: Analyst\nRank: Lead\nDirectPhone: +82-2-555-2000\nEmail: m1@example.test"));
    QCOMPARE(tree_->GetItemToolTip(Team()), QStringLiteral("T (4 people)"));
    // After the pool was emptied the row's own copy still gives the member's lines.
    TeamPool::GetInstance()->Clear();
    QCOMPARE(tree_->GetItemToolTip(tree_->FindUserItem(T, M1)),
             QStringLiteral("m1\nDuty: Analyst\nRank: Lead\nDirectPhone: +82-2-555-2000\nEmail: m1@example.test"));
}

void OrgTreeTest::profileChangeUpdatesRow()
{
    Build();
    // The dereference makes a copy, so the edits below reach the pool only through AddUser().
    user_info m1 = *TeamPool::GetInstance()->FindUser(T, M1);
    m1.message = QStringLiteral("On leave");
    m1.email = QStringLiteral("broken");
    m1.name = QStringLiteral("renamed");
    AddUser(m1);
    // Storing the member does not update the row by itself in this test; the signal is sent by
    // hand, as the tree listens to it.
    emit SessionStore::GetInstance()->sig_ProfileChanged(T, M1);
    const TreeItemData* row = DepartmentTreeItem::DataOf(tree_->FindUserItem(T, M1));
    QCOMPARE(row->message, QStringLiteral("On leave"));
    // "broken" is not an e-mail address, and the row ends up with an empty field instead of the
    // bad text.
    QCOMPARE(row->email, QString());
    // The signal refreshes the profile fields but not the name, which stays as it was when the row
    // was built.
    QCOMPARE(row->name, QStringLiteral("m1"));
}

void OrgTreeTest::searchFollowsProfileChangesAndFolding_data()
{
    QTest::addColumn<bool>("messageChanged"); // after the first search
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position"); // of m1's hit; -2 for none
    // A match in a field other than the name is reported with position -1, so -2 is free to stand
    // for no hit at all.
    QTest::newRow("old message") << false << "desk" << -1;
    QTest::newRow("old message gone") << true << "desk" << -2;
    QTest::newRow("new message") << true << "on leave" << -1;
    QTest::newRow("case of the name") << false << "STRA" << 0;
    // Letters are counted from 0, and the sharp s is the fifth letter of the name. It folds to
    // itself and not to "ss", so the next row finds nothing.
    QTest::newRow("sharp s as typed") << false << QStringLiteral("\u00DFe") << 4;
    QTest::newRow("sharp s unfolded") << false << "sse" << -2;
    // The fixture's phone number +82-2-555-2000 without its plus sign and hyphens is 8225552000.
    QTest::newRow("phone without marks") << false << "8225552000" << -1;
}

// The search reads a folded copy of the rows; it answers as a field-by-field search of the rows
// as they are now.
void OrgTreeTest::searchFollowsProfileChangesAndFolding()
{
    QFETCH(bool, messageChanged);
    QFETCH(QString, text);
    QFETCH(int, position);
    user_info m1 = *TeamPool::GetInstance()->FindUser(T, M1);
    m1.name = QStringLiteral("Stra\u00DFe");
    m1.message = QStringLiteral("At the desk");
    AddUser(m1);
    Build();
    QVector<TreeItemData*> users;
    QVector<TreeItemData*> departments;
    // This first search must come before the change. Otherwise the index would be filled from the
    // new message, and a stale entry could not show up.
    SearchDepartmentTree(tree_, QStringLiteral("desk"), users, departments); // fills the index
    if (messageChanged) {
        m1.message = QStringLiteral("On leave");
        AddUser(m1);
        emit SessionStore::GetInstance()->sig_ProfileChanged(T, M1);
    }
    users.clear();
    SearchDepartmentTree(tree_, text, users, departments);
    const auto hit = std::find_if(users.cbegin(), users.cend(), [](const TreeItemData* u) { return u->index == M1; });
    QCOMPARE(hit == users.cend() ? -2 : (*hit)->matchPosition, position);
}

void OrgTreeTest::searchHitsAndOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("users");       // of the directory search
    QTest::addColumn<QStringList>("departments"); // of the directory search
    QTest::addColumn<QStringList>("members");     // of the member search, without the signed-in member
    // The two members named "Kim Ara" come before "kim ara" because QString order puts capitals
    // before small letters. Park is found through a message and so comes last with -1.
    const QStringList kim{"Kim Ara@0", "Kim Ara@0", "kim ara@0", "Park@-1"};
    QTest::newRow("name, then message") << "kim" << kim << QStringList{"Kimchi Lab@0"} << kim;
    QTest::newRow("typed in capitals") << "KIM" << kim << QStringList{"Kimchi Lab@0"} << kim;
    // Member 4001 also has "ara" in the e-mail address, but the match in the name wins and gives
    // position 4.
    const QStringList ara{"Kim Ara@4", "Kim Ara@4", "kim ara@4"};
    QTest::newRow("inside the name") << "ara" << ara << QStringList() << ara;
    // Case is folded for accented letters too, and both spellings are found; the capital has the
    // lower code and stands first.
    const QStringList emile{QStringLiteral("\u00C9mile@0"), QStringLiteral("\u00E9mile@0")};
    QTest::newRow("accented, any case") << QStringLiteral("\u00C9MILE") << emile << QStringList() << emile;
    QTest::newRow("accents are kept") << "emile" << QStringList() << QStringList() << QStringList();
    // Lee's mobile number is (010)1234-5678. Without marks it contains 0101234, so the directory
    // search finds it, while the member search gives no hit for the same text.
    QTest::newRow("phone with other marks") << "010-1234" << QStringList{"Lee@-1"} << QStringList() << QStringList();
    // Without its marks the typed text is empty, and the directory search then lists each member,
    // even those without a number. The member search gives just Lee and m1, whose stored numbers
    // contain a hyphen.
    QTest::newRow("marks only: every member by phone") << "-"
                                                       << QStringList{"Kim Ara@-1",
                                                                      "Kim Ara@-1",
                                                                      "Lee@-1",
                                                                      "Noah@-1",
                                                                      "Park@-1",
                                                                      "kim ara@-1",
                                                                      "m1@-1",
                                                                      "m2@-1",
                                                                      "m3@-1",
                                                                      "me@-1",
                                                                      QStringLiteral("\u00C9mile@-1"),
                                                                      QStringLiteral("\u00E9mile@-1")}
                                                       << QStringList() << QStringList{"Lee@-1", "m1@-1"};
    // Noah's message holds this same control character between its letters. Typing it must find
    // that one row and not match across the borders of fields or rows.
    QTest::newRow("separator typed") << QStringLiteral("a\u0001b") << QStringList{"Noah@-1"} << QStringList()
                                     << QStringList{"Noah@-1"};
    QTest::newRow("cleared") << QString() << QStringList() << QStringList() << QStringList();
    // Position 0 first, then 1, then 2, and Park last, whose message holds the "m". Within a
    // position the names decide.
    const QStringList m{
        "m1@0",      "m2@0",      "m3@0",   QStringLiteral("\u00C9mile@1"), QStringLiteral("\u00E9mile@1"), "Kim Ara@2",
        "Kim Ara@2", "kim ara@2", "Park@-1"};
    QStringList mWithoutMe = m;
    // Puts "me" after m3, the fourth place among the names that match at position 0. This longer
    // list is the one expected of the directory search; the member search is given the signed-in
    // index and leaves that member out.
    mWithoutMe.insert(3, "me@0");
    QTest::newRow("positions, then names") << "m" << mWithoutMe << QStringList{"Kimchi Lab@2"} << m;
}

// Hits come by position (other fields last), then by name in QString order; favourites copies are
// never hits. The index is filled by an earlier search, as when the user types on.
void OrgTreeTest::searchHitsAndOrder()
{
    QFETCH(QString, text);
    QFETCH(QStringList, users);
    QFETCH(QStringList, departments);
    QFETCH(QStringList, members);
    TeamPool::GetInstance()->SetDepartmentInfo(Department(T, 1010, A, QStringLiteral("Kimchi Lab")));
    user_info kim = User(T, 4001, 0, QStringLiteral("Kim Ara"));
    kim.email = QStringLiteral("ara@example.test");
    AddUser(kim);
    AddUser(User(T, 4002, B, QStringLiteral("Kim Ara")));
    AddUser(User(T, 4003, A, QStringLiteral("kim ara")));
    AddUser(User(T, 4004, A, QStringLiteral("\u00C9mile")));
    AddUser(User(T, 4005, B, QStringLiteral("\u00E9mile")));
    user_info park = User(T, 4006, 0, QStringLiteral("Park"));
    park.message = QStringLiteral("Kim's desk");
    AddUser(park);
    user_info lee = User(T, 4007, A, QStringLiteral("Lee"));
    lee.mobile = QStringLiteral("(010)1234-5678");
    AddUser(lee);
    user_info noah = User(T, 4008, B, QStringLiteral("Noah"));
    noah.message = QStringLiteral("a\u0001b");
    AddUser(noah);
    Build();
    // Copies of two members are placed in the favourites, so a search that also walked through
    // that branch would report them twice.
    tree_->SetFavorites({Record(QStringLiteral("/"), T, 4001), Record(QStringLiteral("/"), T, Me)});
    QVector<TreeItemData*> directoryUsers;
    QVector<TreeItemData*> directoryDepartments;
    SearchDepartmentTree(tree_, QStringLiteral("x"), directoryUsers, directoryDepartments);
    // Emptied so that the comparisons below see the second search alone.
    directoryUsers.clear();
    directoryDepartments.clear();
    SearchDepartmentTree(tree_, text, directoryUsers, directoryDepartments);
    QCOMPARE(Hits(directoryUsers), users);
    QCOMPARE(Hits(directoryDepartments), departments);
    QVector<TreeItemData*> memberHits;
    SearchDepartmentTreeUsers(tree_, text, Me, memberHits);
    QCOMPARE(Hits(memberHits), members);
}

void OrgTreeTest::favoritesStateMachine_data()
{
    // The row names give the meaning of the numbers: 0 none, 1 idle, 2 loading, 3 editing.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("none to editing") << 0 << 3 << false;
    QTest::newRow("loading to editing") << 2 << 3 << false;
    QTest::newRow("editing to loading") << 3 << 2 << false;
    QTest::newRow("none to loading") << 0 << 2 << true;
    QTest::newRow("idle to editing") << 1 << 3 << true;
    QTest::newRow("editing to idle") << 3 << 1 << true;
    QTest::newRow("loading to none") << 2 << 0 << true;
}

void OrgTreeTest::favoritesStateMachine()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, accepted);
    // Goes through Idle first, because each starting state of the table can be entered from there;
    // Editing could not be set directly on a state such as None.
    QVERIFY(tree_->SetFavoritesState(DepartmentTree::FavoritesIdle, QStringLiteral("test")));
    QVERIFY(tree_->SetFavoritesState(from, QStringLiteral("test")));
    QCOMPARE(tree_->SetFavoritesState(to, QStringLiteral("test")), accepted);
    // A refused change must leave the state as it was, and not merely return false.
    QCOMPARE(tree_->GetFavoritesState(), accepted ? to : from);
}

void OrgTreeTest::setFavoritesBuildsGroups()
{
    tree_->SetTeams(teams_);
    // Covers the odd records as well: the empty parts in "//A//" are dropped, so m2 lands in the
    // same group A, and the signed-in member and the unknown member 9999 get no row.
    tree_->SetFavorites({Record(QStringLiteral("/A/")), Record(QStringLiteral("/A/B/")),
                         Record(QStringLiteral("/"), T, M1), Record(QStringLiteral("//A//"), T, M2),
                         Record(QStringLiteral("/"), T, Me), Record(QStringLiteral("/"), T, 9999)});
    QTreeWidgetItem* root = tree_->GetFavoritesRoot();
    QCOMPARE(ChildNames(root), QStringList({"m1", "A"}));
    QTreeWidgetItem* a = tree_->FindFavoritesGroup(QStringLiteral("A"), nullptr);
    QCOMPARE(ChildNames(a), QStringList({"m2", "B"}));
    const TreeItemData* m2 = DepartmentTreeItem::DataOf(a->child(0));
    QVERIFY(m2->inFavorites);
    QCOMPARE(m2->departmentName, QStringLiteral("A"));
    // A favourites row is found by the names of its groups plus team and index; with 0 and 0 the
    // path itself is looked for, and a missing group gives null.
    QCOMPARE(tree_->FindFavoritesItem({"A"}, T, M2), a->child(0));
    QVERIFY(!tree_->FindFavoritesItem({"A", "C"}, 0, 0));
}

void OrgTreeTest::leafRecordsCarryPaths()
{
    Build();
    tree_->SetFavorites(
        {Record(QStringLiteral("/"), T, M1), Record(QStringLiteral("/A/"), T, M2), Record(QStringLiteral("/A/B/"))});
    QVector<TreeItemData> leaves;
    // Only the ends of the branches are written out. Group A has content and so appears just as
    // part of the paths, while the empty group B needs a record of its own, or it would be lost on
    // saving.
    tree_->CollectLeafItemData(tree_->GetFavoritesRoot(), leaves);
    QCOMPARE(Paths(leaves), QStringList({"/:2000", "/A/:2006", "/A/B/:0"}));
    QCOMPARE(leaves.at(2).team, quint64(0));

    // What was saved loads back into the same branch.
    tree_->SetFavorites(leaves);
    // Collects a second time after loading, which shows that saving and loading repeatedly does
    // not change the tree.
    QVector<TreeItemData> again;
    tree_->CollectLeafItemData(tree_->GetFavoritesRoot(), again);
    QCOMPARE(Paths(again), Paths(leaves));
}

void OrgTreeTest::separatorInNameSurvivesReload()
{
    Build();
    QTreeWidgetItem* rd = tree_->AddFavoritesGroup(QStringLiteral("R/D"), nullptr, -1);
    tree_->AddFavoritesUser(T, M1, rd, -1);
    // The blank name ends up as an empty one, which still has to be told apart from no group at
    // all when it is saved.
    QTreeWidgetItem* blank = tree_->AddFavoritesGroup(QStringLiteral("   "), nullptr, -1);
    tree_->AddFavoritesGroup(QStringLiteral("100%"), blank, -1);
    QVector<TreeItemData> leaves;
    tree_->CollectLeafItemData(tree_->GetFavoritesRoot(), leaves);
    // A slash inside a name becomes %2F and a percent sign %25, so neither is taken for a
    // separator or an escape on loading. The blank group is written as %20, since an empty part of
    // a path would be dropped.
    QCOMPARE(Paths(leaves), QStringList({"/R%2FD/:2000", "/%20/100%25/:0"}));

    tree_->SetFavorites(leaves);
    QCOMPARE(ChildNames(tree_->GetFavoritesRoot()), QStringList({"R/D", ""}));
    QCOMPARE(ChildNames(tree_->FindFavoritesGroup(QStringLiteral("R/D"), nullptr)), QStringList({"m1"}));
    QCOMPARE(ChildNames(tree_->FindFavoritesGroup(QString(), nullptr)), QStringList({"100%"}));
}

void OrgTreeTest::longGroupNames()
{
    Build();
    // Sixty characters, of which the last fifteen differ from those of the next long name; the
    // first 45 are the same in both.
    const QString sixty = QString(45, QLatin1Char('x')) + QString(15, QLatin1Char('y'));
    QTreeWidgetItem* first = tree_->AddFavoritesGroup(sixty, nullptr, -1);
    QCOMPARE(first->text(0), QString(45, QLatin1Char('x')) + QStringLiteral("..."));
    // Shortened, this name equals the one already there, so the existing group is returned and no
    // second one is made.
    QCOMPARE(tree_->AddFavoritesGroup(QString(45, QLatin1Char('x')) + QString(15, QLatin1Char('z')), nullptr, -1),
             first);

    tree_->AddFavoritesGroup(QString(45, QLatin1Char('x')), nullptr, -1);
    // With a group now bearing the bare 45 letters, the same long name no longer leads back to the
    // first group but to a new one with a number at its end.
    QTreeWidgetItem* third = tree_->AddFavoritesGroup(sixty, nullptr, -1);
    QCOMPARE(third->text(0), QString(45, QLatin1Char('x')) + QStringLiteral(" (1)"));
    // Spaces at the ends are removed and the line break inside becomes a space, so a name stays on
    // one line.
    QCOMPARE(tree_->AddFavoritesGroup(QStringLiteral(" two\nlines "), nullptr, -1)->text(0),
             QStringLiteral("two lines"));
}

void OrgTreeTest::addsDirectoryRowsToFavorites()
{
    Build();
    QVERIFY(tree_->AddToFavorites({Team(), tree_->FindUserItem(T, M2)}, nullptr, false, QPoint()));
    // The team becomes a group holding its members and departments; m2 lies below it and is not added twice.
    QCOMPARE(ChildNames(tree_->GetFavoritesRoot()), QStringList({"T"}));
    QTreeWidgetItem* t = tree_->FindFavoritesGroup(QStringLiteral("T"), nullptr);
    QCOMPARE(ChildNames(t), QStringList({"m1", "A"}));
    QCOMPARE(ChildNames(tree_->FindFavoritesGroup(QStringLiteral("A"), t)), QStringList({"m2", "B"}));
    QVERIFY(tree_->GetFavoritesRoot()->isExpanded());

    // The two members keep the order in which they were passed and go above the existing group, as
    // members stand before groups in the favourites too.
    QVERIFY(tree_->AddToFavorites({tree_->FindUserItem(T, M3), tree_->FindUserItem(T, M1)}, nullptr, false, QPoint()));
    QCOMPARE(ChildNames(tree_->GetFavoritesRoot()), QStringList({"m3", "m1", "T"}));
}

void OrgTreeTest::entryLimitRefusesAddition()
{
    Build();
    for (int i = 0; i < 995; ++i)
        tree_->AddFavoritesGroup(QStringLiteral("g%1").arg(i), nullptr, -1);
    QTreeWidgetItem* many = tree_->FindDepartmentItem(T, A);
    for (int i = 0; i < 10; ++i)
        AddUser(User(T, 6000 + i, A, QStringLiteral("n%1").arg(i)));
    tree_->SetTeams(teams_);
    // SetTeams() built the rows again, so the row found before is no longer the one in the tree
    // and has to be looked up anew.
    many = tree_->FindDepartmentItem(T, A);
    QVERIFY(tree_->SetFavoritesState(DepartmentTree::FavoritesEditing, QStringLiteral("test")));
    QSignalSpy ended(tree_, &DepartmentTree::sig_FavoritesEditEnded);
    // Has to exist before the call. The refusal shows a modal dialog that holds up the call until
    // it is closed, and the closer's timer keeps firing inside the dialog's own event loop.
    ModalCloser closer;
    // Department A would bring the groups A and B, the members m2 and m3 and ten new ones: 995 and
    // 14 make 1009 entries. The addition is refused as a whole, so the count below is still 995
    // and no part of the branch was added.
    QVERIFY(!tree_->AddToFavorites({many}, nullptr, false, QPoint()));
    QCOMPARE(closer.closed, 1);
    QCOMPARE(ended.size(), 1);
    // The argument tells whether the favourites were changed, so a refusal has to end the edit
    // with false.
    QCOMPARE(ended.first().at(0).toBool(), false);
    QCOMPARE(tree_->GetFavoritesRoot()->childCount(), 995);
}

void OrgTreeTest::depthLimitRefusesDrop()
{
    Build();
    QTreeWidgetItem* deep = nullptr;
    for (int level = 0; level < 96; ++level)
        deep = tree_->AddFavoritesGroup(QStringLiteral("L%1").arg(level), deep, -1);
    QTreeWidgetItem* five = nullptr;
    for (int level = 0; level < 5; ++level)
        five = tree_->AddFavoritesGroup(QStringLiteral("F%1").arg(level), five, -1);
    QTreeWidgetItem* top = tree_->FindFavoritesGroup(QStringLiteral("F0"), nullptr);
    // The depth counts the group itself and runs down its longest branch, F0 to F4.
    QCOMPARE(DepartmentTree::GetGroupDepth(top), 5);
    ModalCloser closer;
    // The target lies 96 levels deep and the moved branch has 5, which makes 101 together. It is
    // the depth of the whole branch that counts; the group F0 on its own would add just one level.
    QVERIFY(!tree_->AddToFavorites({top}, deep, true, QPoint()));
    QCOMPARE(closer.closed, 1);
    QCOMPARE(top->parent(), tree_->GetFavoritesRoot());
}

void OrgTreeTest::editSignals()
{
    Build();
    QVERIFY(tree_->SetFavoritesState(DepartmentTree::FavoritesEditing, QStringLiteral("test")));
    QSignalSpy ended(tree_, &DepartmentTree::sig_FavoritesEditEnded);
    QTreeWidgetItem* group = tree_->AddFavoritesGroup(QStringLiteral("G"), nullptr, -1);
    QCOMPARE(tree_->AddFavoritesGroup(QStringLiteral("G"), nullptr, -1), group); // existing: no signal
    // The signed-in member cannot be a favourite; this attempt gives the first false in the list
    // below.
    QVERIFY(!tree_->AddFavoritesUser(T, Me, group, -1));
    QSignalSpy changed(tree_->model(), &QAbstractItemModel::dataChanged);
    QVERIFY(tree_->RenameFavoritesItem(group, QStringLiteral("H")));
    QCOMPARE(changed.count(), 1); // the view repaints the new name
    QCOMPARE(group->text(0), QStringLiteral("H"));
    QCOMPARE(tree_->model()->data(tree_->indexFromItem(group)).toString(), QStringLiteral("H"));
    QVERIFY(!tree_->RenameFavoritesItem(group, QString()));
    QVERIFY(tree_->RemoveFavoritesItem(group));
    QVERIFY(!tree_->RemoveFavoritesItem(tree_->GetFavoritesRoot()));
    QList<bool> results;
    for (const QList<QVariant>& args : qAsConst(ended))
        results << args.at(0).toBool();
    // In order: group added, own member refused, group renamed, empty name refused, group removed,
    // removal of the root refused. The repeated addition of "G" leaves no entry.
    QCOMPARE(results, QList<bool>({true, false, true, false, true, false}));
}

void OrgTreeTest::expandingAsksPresenceOnce()
{
    Build();
    Team()->setExpanded(true);
    QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 1, kWaitMs);
    // Drops the request for the team's own member, so that the next one seen belongs to department
    // A.
    service_.clearRequests();
    tree_->FindDepartmentItem(T, A)->setExpanded(true);
    QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 1, kWaitMs);
    const RecordedRequest request = service_.requests().first();
    QCOMPARE(request.path, QByteArray("/v1/user/pcstatus/team/11"));
    // Only the members directly in A are asked for. m3 lies in B, which is still collapsed.
    QCOMPARE(QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("users"), QUrl::FullyDecoded),
             QStringLiteral("2006,1001"));
    // The answer lands in the pool.
    QTRY_COMPARE_WITH_TIMEOUT(TeamPool::GetInstance()->GetUserPresence(T, M2), QStringLiteral("on_line"), kWaitMs);

    // Rows expanded again by a rebuild ask nothing; nor does a department without member rows, so the
    // next request is the one of department B.
    TeamPool::GetInstance()->SetDepartmentInfo(Department(T, 1900, 0, QStringLiteral("Empty")));
    tree_->SetTeams(teams_);
    // Cleared after the rebuild and before the two expansions, so a request caused by either of
    // the first two would be counted or change the list of users below.
    service_.clearRequests();
    tree_->FindDepartmentItem(T, 1900)->setExpanded(true);
    tree_->FindDepartmentItem(T, B)->setExpanded(true);
    QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 1, kWaitMs);
    QCOMPARE(QUrlQuery(QString::fromLatin1(service_.requests().first().query))
                 .queryItemValue(QStringLiteral("users"), QUrl::FullyDecoded),
             QStringLiteral("2013"));
}

void OrgTreeTest::searchQueuesPresence()
{
    Build();
    // While a search is marked as running, branches that open ask nothing at once; their members
    // are gathered for later.
    tree_->SetSearchInProgress(true);
    Team()->setExpanded(true);
    tree_->FindDepartmentItem(T, A)->setExpanded(true);
    tree_->FindDepartmentItem(T, B)->setExpanded(true);
    tree_->SetSearchInProgress(false);
    QCOMPARE(service_.requests().size(), 0);
    // The timer is started afresh and its run sends what was gathered.
    tree_->StopProfileUpdateTimer();
    tree_->StartProfileUpdateTimer();
    QTRY_COMPARE_WITH_TIMEOUT(service_.requests().size(), 1, kWaitMs);
    QCOMPARE(QUrlQuery(QString::fromLatin1(service_.requests().first().query))
                 .queryItemValue(QStringLiteral("users"), QUrl::FullyDecoded),
             QStringLiteral("2000,2006,1001,2013"));
}

void OrgTreeTest::presenceReplyRules()
{
    Build();
    TeamPool* pool = TeamPool::GetInstance();
    get_user_pcstatus_team_Ret ret;
    ret.team_index = T;
    ret.users.insert(QString::number(M1), QStringLiteral("left_seat"));
    // Feeds made-up replies straight to the callback, without the service. A code other than 0 and
    // a team that the pool does not know must each leave the presence as it was; the third reply
    // differs from them in just those values and is stored.
    ret.code = 3;
    DepartmentTree::_get_user_pcstatus_team_finished_callback(tree_, &ret);
    QCOMPARE(pool->GetUserPresence(T, M1), QStringLiteral("off_line"));
    ret.code = 0;
    ret.team_index = 77;
    DepartmentTree::_get_user_pcstatus_team_finished_callback(tree_, &ret);
    QCOMPARE(pool->GetUserPresence(T, M1), QStringLiteral("off_line"));
    ret.team_index = T;
    DepartmentTree::_get_user_pcstatus_team_finished_callback(tree_, &ret);
    QCOMPARE(pool->GetUserPresence(T, M1), QStringLiteral("left_seat"));
}

void OrgTreeTest::dropMembersIntoGroup()
{
    Build();
    tree_->show();
    tree_->GetFavoritesRoot()->setExpanded(true);
    QTreeWidgetItem* group = tree_->AddFavoritesGroup(QStringLiteral("G"), nullptr, -1);
    Team()->setExpanded(true);
    tree_->FindUserItem(T, M1)->setSelected(true);
    QSignalSpy ended(tree_, &DepartmentTree::sig_FavoritesEditEnded);
    // The calls follow the order of a real drag: BeginDrag() takes the selected rows and enters
    // the Editing state, DragOver() sends the events, EndDrag() closes the edit.
    tree_->BeginDrag();
    QCOMPARE(tree_->GetFavoritesState(), int(DepartmentTree::FavoritesEditing));
    QVERIFY(!tree_->DragOver(Team(), 0.5, false)); // not a favourites row
    QVERIFY(tree_->DragOver(group, 0.5, true));
    tree_->EndDrag();
    QCOMPARE(ChildNames(group), QStringList({"m1"}));
    QVERIFY(group->isExpanded());
    QVERIFY(!ended.isEmpty());
    QCOMPARE(ended.last().at(0).toBool(), false);
    QCOMPARE(ChildNames(Team()), QStringList({"m1", "A"})); // the directory keeps its row
}

void OrgTreeTest::dropPlacesAboveAndBelow()
{
    Build();
    tree_->show();
    tree_->GetFavoritesRoot()->setExpanded(true);
    tree_->SetFavorites(
        {Record(QStringLiteral("/"), T, M1), Record(QStringLiteral("/"), T, M2), Record(QStringLiteral("/"), T, M3)});
    // The target rows have to be laid out under an open parent, or visualItemRect() gives
    // DragOver() no place to point at.
    tree_->GetFavoritesRoot()->setExpanded(true);
    QTreeWidgetItem* root = tree_->GetFavoritesRoot();
    QCOMPARE(ChildNames(root), QStringList({"m1", "m2", "m3"}));

    root->child(2)->setSelected(true); // m3 onto the upper half of m1
    tree_->BeginDrag();
    QVERIFY(tree_->DragOver(root->child(0), 0.2, true));
    tree_->EndDrag();
    QCOMPARE(ChildNames(root), QStringList({"m3", "m1", "m2"}));

    // setSelected() adds to the selection, so it is cleared to let this drag carry exactly one
    // row.
    tree_->clearSelection();
    root->child(0)->setSelected(true); // m3 onto the lower half of m2
    tree_->BeginDrag();
    QVERIFY(tree_->DragOver(root->child(2), 0.8, true));
    tree_->EndDrag();
    QCOMPARE(ChildNames(root), QStringList({"m1", "m2", "m3"}));

    // A group on the bottom third of a collapsed group goes after it; of an expanded one, inside it.
    QTreeWidgetItem* g1 = tree_->AddFavoritesGroup(QStringLiteral("G1"), nullptr, -1);
    QTreeWidgetItem* g2 = tree_->AddFavoritesGroup(QStringLiteral("G2"), nullptr, -1);
    tree_->clearSelection();
    g1->setSelected(true);
    tree_->BeginDrag();
    // 0.9 of the height lies in the bottom third of the row. G2 is collapsed, so G1 is placed
    // behind it as a sibling.
    QVERIFY(tree_->DragOver(g2, 0.9, true));
    tree_->EndDrag();
    QCOMPARE(ChildNames(root), QStringList({"m1", "m2", "m3", "G2", "G1"}));
    g1->setExpanded(true);
    tree_->clearSelection();
    g2->setSelected(true);
    tree_->BeginDrag();
    // The same height over G1, which was expanded just before, now puts G2 inside it.
    QVERIFY(tree_->DragOver(g1, 0.9, true));
    tree_->EndDrag();
    QCOMPARE(ChildNames(root), QStringList({"m1", "m2", "m3", "G1"}));
    QCOMPARE(ChildNames(g1), QStringList({"G2"}));
}

void OrgTreeTest::groupNeverDropsIntoItself()
{
    Build();
    tree_->show();
    QTreeWidgetItem* outer = tree_->AddFavoritesGroup(QStringLiteral("Outer"), nullptr, -1);
    QTreeWidgetItem* inner = tree_->AddFavoritesGroup(QStringLiteral("Inner"), outer, -1);
    tree_->GetFavoritesRoot()->setExpanded(true);
    outer->setExpanded(true);
    outer->setSelected(true);
    tree_->BeginDrag();
    // A drop is sent although the move is refused, so the test also covers that the drop handling
    // itself does not tear the branch off the tree.
    QVERIFY(!tree_->DragOver(inner, 0.5, true));
    tree_->EndDrag();
    QCOMPARE(inner->parent(), outer);
    QCOMPARE(outer->parent(), tree_->GetFavoritesRoot());
}

void OrgTreeTest::movingGroupRenamesOnClash()
{
    Build();
    tree_->show();
    QTreeWidgetItem* a = tree_->AddFavoritesGroup(QStringLiteral("A"), nullptr, -1);
    QTreeWidgetItem* target = tree_->AddFavoritesGroup(QStringLiteral("T"), nullptr, -1);
    tree_->AddFavoritesGroup(QStringLiteral("A"), target, -1);
    tree_->GetFavoritesRoot()->setExpanded(true);
    a->setSelected(true);
    tree_->BeginDrag();
    // The target already has a group "A". The moved group is kept as a second one with a number,
    // not merged into the first.
    QVERIFY(tree_->DragOver(target, 0.5, true));
    tree_->EndDrag();
    QCOMPARE(ChildNames(target), QStringList({"A", "A (1)"}));
}

void OrgTreeTest::rebuildsWaitForTheDrag()
{
    Build();
    tree_->show();
    tree_->FindUserItem(T, M1)->setSelected(true);
    tree_->BeginDrag();
    QTreeWidgetItem* m1 = tree_->FindUserItem(T, M1);
    AddUser(User(T, 7000, 0, QStringLiteral("newcomer")));
    // Both calls are made during the drag, when new rows would take away those being dragged. They
    // are held back and take effect by the time EndDrag() returns.
    tree_->SetTeams(teams_);
    tree_->SetFavorites({Record(QStringLiteral("/Later/"))});
    QCOMPARE(tree_->FindUserItem(T, M1), m1); // the rows of the running drag stay
    QVERIFY(!tree_->FindUserItem(T, 7000));
    QVector<quint64> users;
    // The drag's own data, the selected member, must also come through unharmed.
    tree_->GetSelectedUsers(users);
    QCOMPARE(users, QVector<quint64>({M1}));
    tree_->EndDrag();
    QVERIFY(tree_->FindUserItem(T, 7000));
    QVERIFY(tree_->FindFavoritesGroup(QStringLiteral("Later"), nullptr));
}

void OrgTreeTest::dropsFilesOnMembers()
{
    Build();
    tree_->show();
    Team()->setExpanded(true);
    tree_->FindDepartmentItem(T, A)->setExpanded(true);
    // Files come from outside the tree, so there is no BeginDrag() here; the addresses in the mime
    // data are what tells this drop apart from a move of rows.
    QMimeData files;
    files.setUrls(
        {QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    QList<QList<QUrl>> dropped;
    connect(tree_, &DepartmentTree::sig_DropFile, this, [&dropped](QList<QUrl>& urls) { dropped << urls; });
    // Dropping files on the signed-in member's own row is refused, and no signal may follow.
    QVERIFY(!tree_->DragOver(tree_->FindUserItem(T, Me), 0.5, true, &files));
    QCOMPARE(dropped.size(), 0);
    QVERIFY(tree_->DragOver(tree_->FindUserItem(T, M2), 0.5, true, &files));
    QCOMPARE(dropped.size(), 1);
    // The signal carries just the files, so the row dropped on becomes the current one and tells
    // who is to get them.
    QCOMPARE(tree_->currentItem(), tree_->FindUserItem(T, M2));
    // The files were given as b.txt and a.txt; the signal has them sorted.
    QCOMPARE(dropped.first().first().fileName(), QStringLiteral("a.txt"));
}

void OrgTreeTest::loadingStartsNoDrag()
{
    Build();
    tree_->show();
    Team()->setExpanded(true);
    tree_->FindUserItem(T, M1)->setSelected(true);
    // Editing cannot be entered from Loading, so a drag, which needs the Editing state, must not
    // start and must leave Loading in place.
    QVERIFY(tree_->SetFavoritesState(DepartmentTree::FavoritesLoading, QStringLiteral("test")));
    // With the state Loading the drag never starts, so this returns without a drag loop.
    QMetaObject::invokeMethod(
        tree_, [this] { tree_->startDrag(Qt::CopyAction); }, Qt::DirectConnection);
    QVERIFY(!tree_->IsDragging());
    QCOMPARE(tree_->GetFavoritesState(), int(DepartmentTree::FavoritesLoading));
}

void OrgTreeTest::rowHeights()
{
    Build();
    auto* delegate = qobject_cast<DepartmentTreeItemDelegate*>(tree_->itemDelegate());
    QVERIFY(delegate);
    const QStyleOptionViewItem option;
    QCOMPARE(delegate->sizeHint(option, tree_->indexFromItem(Team())).height(), 20);
    QCOMPARE(delegate->sizeHint(option, tree_->indexFromItem(tree_->FindDepartmentItem(T, A))).height(), 20);
    QCOMPARE(delegate->sizeHint(option, tree_->indexFromItem(tree_->FindUserItem(T, M1))).height(), 23);
    // An invalid index gives an invalid size, the same as a default QSize.
    QCOMPARE(delegate->sizeHint(option, QModelIndex()), QSize(-1, -1));
}

void OrgTreeTest::paintsRowsToPng()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->SetPresence(T, M1, QStringLiteral("on_line"), QStringLiteral("test"));
    pool->SetPresence(T, M2, QStringLiteral("left_seat"), QStringLiteral("test"));
    user_info m3 = *pool->FindUser(T, M3);
    // Far wider than the row, so that the picture also shows how a long message is cut off.
    m3.message = QString(80, QLatin1Char('w'));
    AddUser(m3);
    // m1 has a picture in memory: a two-coloured square, shown round.
    user_info m1 = *pool->FindUser(T, M1);
    m1.profile_image = QStringLiteral("https://127.0.0.1/p/m1.png");
    AddUser(m1);
    QPixmap picture(150, 150);
    picture.fill(QColor(40, 120, 200));
    {
        // The painter lives in its own block because it must have finished with the pixmap before
        // the pixmap is handed on.
        QPainter painter(&picture);
        painter.fillRect(0, 75, 150, 75, QColor(240, 180, 60));
    }
    PixPool* pixPool = PixPool::GetInstance();
    // The key is made from team, member and thumbnail size, the same parts the row uses, so the
    // picture is found in memory.
    pixPool->AddPixmap(pixPool->GetProfileThumbKey(T, M1, DepartmentTree::ProfileThumbSize), picture, false, true);
    Build();
    tree_->SetFavorites({Record(QStringLiteral("/Team leads/"), T, M1), Record(QStringLiteral("/Team leads/"), T, M2),
                         Record(QStringLiteral("/Night shift/"))});
    tree_->show();
    tree_->GetFavoritesRoot()->setExpanded(true);
    tree_->FindFavoritesGroup(QStringLiteral("Team leads"), nullptr)->setExpanded(true);
    Team()->setExpanded(true);
    tree_->FindDepartmentItem(T, A)->setExpanded(true);
    tree_->FindDepartmentItem(T, B)->setExpanded(true);
    QVERIFY(QTest::qWaitForWindowExposed(tree_));

    // A member dragged from the directory over the "Night shift" group shows the drop colour there.
    tree_->setCurrentItem(tree_->FindUserItem(T, M3));
    tree_->BeginDrag();
    QTreeWidgetItem* night = tree_->FindFavoritesGroup(QStringLiteral("Night shift"), nullptr);
    // Without a drop, DragOver() sends a leave event after the move; the drop colour is still
    // expected in the picture grabbed next.
    QVERIFY(tree_->DragOver(night, 0.5, false));
    const QImage shot = tree_->grab().toImage();
    QVERIFY(shot.save(QStringLiteral("orgtree.png")));
    // The shot is of the whole tree, while row rectangles count from the viewport's corner, so
    // they are shifted by the viewport's position.
    const QRect nightRect = tree_->visualItemRect(night).translated(tree_->viewport()->pos());
    // Samples near the right end of the row, away from the name, so that a background pixel is
    // read and not a letter.
    QCOMPARE(shot.pixelColor(nightRect.right() - 2, nightRect.center().y()), QColor(153, 209, 255));
    const QRect m3Rect = tree_->visualItemRect(tree_->FindUserItem(T, M3)).translated(tree_->viewport()->pos());
    QCOMPARE(shot.pixelColor(m3Rect.right() - 1, m3Rect.top() + 1), QColor(218, 240, 255));
    tree_->EndDrag();
}

void OrgTreeTest::longJobTitleIsElided()
{
    TeamPool* pool = TeamPool::GetInstance();
    user_info m1 = *pool->FindUser(T, M1);
    m1.job_title = QString(60, QLatin1Char('W'));
    // An empty message leaves the long job title as the text that has to be shortened.
    m1.message.clear();
    AddUser(m1);
    Build();
    tree_->show();
    Team()->setExpanded(true);
    QVERIFY(QTest::qWaitForWindowExposed(tree_));
    // This shot is of the viewport alone, so the row rectangle can be used as it is, without the
    // shift needed for a shot of the whole tree.
    const QImage shot = tree_->viewport()->grab().toImage();
    const QRect row = tree_->visualItemRect(tree_->FindUserItem(T, M1));
    // Elided before the row's end ("…" inside it), the text leaves the last columns of the row blank.
    for (int x = row.right() - 2; x <= row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            QVERIFY2(shot.pixelColor(x, y).lightness() > 200, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

// Creates the QApplication that widgets need and runs the tests. The moc output is included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(OrgTreeTest)
#include "tst_orgtree.moc"
