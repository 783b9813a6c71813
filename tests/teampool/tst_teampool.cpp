/*
 * Checks the TeamPool singleton through its public calls: storing teams, members and departments,
 * reading them back in listing order, presence, placeholders, and applying a directory reply whole
 * or in slices. Small helpers build records and parse replies, and UserNames and Snapshot turn the
 * pool's contents into text that can be compared. The tests share one pool, so init() empties it
 * before each of them. The last test works on a PresenceTable of its own instead.
 */
#include "common/foundation/Log.h"
#include "common/foundation/Logger.h"
#include "common/session/PresenceTable.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include <limits>

namespace {

// loadState lands in spare1, which IsAllTeamsLoaded judges: allTeamsLoaded shows that 1 counts as
// loaded and 2 does not.
team_info Team(quint64 index, const QString& name, int loadState = 0)
{
    team_info t;
    t.index = index;
    t.name = name;
    t.spare1 = loadState; // load state
    t.status = QStringLiteral("approval");
    return t;
}

// Approved by default, because GetUserPresence answers an empty text for a member with another
// status.
user_info User(quint64 team, quint64 index, const QString& name, const QString& status = QStringLiteral("approval"))
{
    user_info u;
    u.team = team;
    u.index = index;
    u.name = name;
    u.status = status;
    return u;
}

// Text that does not parse gives an empty object, so a slip in a test's JSON shows up as a reply
// without fields, not as a parse error.
QJsonObject Reply(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// Keeps the order in which the pool lists the members, since several tests check that order and
// not just the set of names.
QStringList UserNames(quint64 team)
{
    QVector<user_info> users;
    TeamPool::GetInstance()->GetTeamUsers(team, users);
    QStringList names;
    for (const user_info& u : users)
        names << u.name;
    return names;
}

// A team with members directly under it and a two-level department tree.
const QByteArray kFullReply = R"({
  "index": 7, "name": "Harbour Works", "time": 1766400000,
  "users": [
    {"index": 1, "name": "Ada Quill", "email": "ada@harbour.test", "account": "ada", "status": "approval",
     "pc_status": "on_line", "position": "Director"}
  ],
  "department": [
    {"index": 100, "name": "Operations", "parent": 0,
     "users": [{"index": 2, "name": "Bo Lind", "status": "approval", "pc_status": "left_seat"}],
     "department": [
       {"index": 110, "name": "Night Shift", "parent": 100,
        "users": [{"index": 3, "name": "Cy Moss", "status": "approval", "email": "@nowhere"}]}
     ]},
    {"index": 200, "name": "Sales", "parent": 0,
     "users": [{"index": "4", "name": "Di Roe", "status": "wait", "pc_status": "on_line"}]}
  ]
})";

// Every stored record of a team, field by field, in the pool's listing order.
QString Snapshot(quint64 team)
{
    TeamPool* pool = TeamPool::GetInstance();
    QStringList lines;
    // A team that is gone adds no line here, but departments and members still stored under its
    // index are listed all the same.
    if (const team_info* t = pool->FindTeam(team))
        lines << QStringLiteral("team %1 %2 %3").arg(t->name).arg(t->spare2).arg(t->spare3);
    QVector<user_team_info> departments;
    pool->GetTeamDepartments(team, departments);
    // The texts go in with a single arg call, so a percent sign followed by a digit in a name is
    // not taken for a place marker.
    for (const user_team_info& d : departments)
        lines << QStringLiteral("dept %1 %2 %3 %4").arg(d.index).arg(d.name, QString::number(d.parent), d.team_name);
    QVector<user_info> users;
    pool->GetTeamUsers(team, users);
    // The last column is asked of the pool and not read from the record, so a difference in
    // presence alone also makes two snapshots differ.
    for (const user_info& u : users)
        lines << QStringList{QString::number(u.index),
                             u.name,
                             u.email,
                             u.account,
                             u.status,
                             u.position,
                             u.team_name,
                             u.phone,
                             u.mobile,
                             u.message,
                             u.profile_image,
                             u.job_title,
                             QString::number(u.department.index),
                             u.department.name,
                             pool->GetUserPresence(team, u.index)}
                     .join(QLatin1Char('|'));
    return lines.join(QLatin1Char('\n'));
}

// A department named again later in the same reply, a member listed twice, a department whose
// index is 0, and a team whose records a previous reply left behind.
const QByteArray kTrickyReply = R"({
  "index": 7, "name": "Harbour Works", "time": 5,
  "users": [{"index": 1, "name": "Ada", "status": "approval", "pc_status": "on_line", "account": ""},
            {"index": 2, "name": "Bo", "status": "approval"}],
  "department": [
    {"index": 100, "name": "Operations", "users": [{"index": 3, "name": "Cy", "status": "approval"}],
     "department": [{"index": 0, "name": "Zero", "parent": 100,
                     "users": [{"index": 4, "name": "", "email": "x@y", "status": "approval"}]}]},
    {"index": 100, "name": "Ops renamed", "users": [{"index": 2, "name": "Bo moved", "status": "wait"},
                                                    {"index": 5, "name": "Eve", "status": "approval"}]}
  ]
})";

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data only supplies the rows
// for the slot named before the suffix, so the two names have to stay in step, as do the column
// names and the QFETCH lines.
class TestTeamPool : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void makeKey_data();
    void makeKey();
    void readsBeforeAnyLoad();
    void placeholderIsOneRecord();

    void teamListSortsByCodeUnits();
    void addedAndRemovedTeams();
    void allTeamsLoaded();

    void userNormalisation_data();
    void userNormalisation();
    void restoredUserKeepsPlaceAndAccount();
    void memberOfTwoTeamsIsTwoRecords();

    void presence_data();
    void presence();
    void ownPresenceIsLogged();

    void fullReplyFillsTree();
    void fullReplyForUnknownTeamIsIgnored();
    void fullReplyToleratesBadElements();
    void fullReplyMemberValues_data();
    void fullReplyMemberValues();
    void slicedReplyMatchesOneCall_data();
    void slicedReplyMatchesOneCall();
    void slicedReplyStopsWhenTeamGoes();

    void removeTeamKeepsMembersUntilClear();
    void clearAndRetranslatePlaceholders();
    void pointersSurviveGrowth();
    void presenceOfManyMembersInSeveralTeams();
    void presenceTableReservingNothing();
};

// Qt Test calls this before each test function and again before each data row. The pool and the
// session store outlive a test, so without it records would leak into the next one, as would the
// own user index 77 that ownPresenceIsLogged sets.
void TestTeamPool::init()
{
    TeamPool::GetInstance()->Clear();
    SessionStore::GetInstance()->SetMyUserIndex(0);
}

void TestTeamPool::makeKey_data()
{
    QTest::addColumn<quint64>("team");
    QTest::addColumn<quint64>("other");
    QTest::addColumn<QString>("key");
    const quint64 max = std::numeric_limits<quint64>::max();
    QTest::newRow("zeros") << quint64(0) << quint64(0) << "[0|0]";
    QTest::newRow("plain") << quint64(12) << quint64(345) << "[12|345]";
    // Indexes must be written as unsigned numbers: through a signed type this largest value would
    // come out as -1.
    QTest::newRow("largest") << max << max << "[18446744073709551615|18446744073709551615]";
}

void TestTeamPool::makeKey()
{
    QFETCH(quint64, team);
    QFETCH(quint64, other);
    QFETCH(QString, key);
    QCOMPARE(TeamPool::MakeKey(team, other), key);
}

// The answers for something absent differ by kind: look-ups give null, a team name and a presence
// are empty, while the names of a user, a department and the placeholder's team are a single
// blank.
void TestTeamPool::readsBeforeAnyLoad()
{
    TeamPool* pool = TeamPool::GetInstance();
    QVERIFY(!pool->HasTeams());
    QCOMPARE(pool->GetTeamCount(), 0);
    QVERIFY(!pool->FindTeam(1));
    QVERIFY(!pool->FindUser(1, 2));
    QVERIFY(!pool->FindDepartment(1, 2));
    // With no teams there is none left to load, so the answer is true; HasTeams is what tells an
    // empty pool from a loaded one.
    QVERIFY(pool->IsAllTeamsLoaded());
    QCOMPARE(pool->GetTeamName(1), QString());
    QCOMPARE(pool->GetUserName(1, 2), QStringLiteral(" "));
    QCOMPARE(pool->GetUserDepartmentName(1, 2), QStringLiteral(" "));
    QCOMPARE(pool->GetEmptyUserInfo(1, 2, 0).team_name, QStringLiteral(" "));
    QCOMPARE(pool->GetUserPresence(1, 2), QString());
    QVector<user_info> users;
    pool->GetTeamUsers(1, users);
    QVERIFY(users.isEmpty());
}

// GetEmptyUserInfo hands out a reference to one shared record whatever its arguments are.
// Comparing addresses proves this, where comparing contents would also accept equal copies.
void TestTeamPool::placeholderIsOneRecord()
{
    TeamPool* pool = TeamPool::GetInstance();
    user_info stored = User(1, 2, QStringLiteral("Stored"));
    pool->SetUserInfo(stored);
    const user_info* placeholder = &pool->GetEmptyUserInfo(0, 0, 0);
    // Member 2 of team 1 is stored, yet the call still answers with the placeholder and does not
    // look the member up.
    QCOMPARE(&pool->GetEmptyUserInfo(1, 2, 1), placeholder);
    QCOMPARE(&pool->GetEmptyUserInfo(9, 9, 0), placeholder);
    QCOMPARE(placeholder->index, quint64(0));
    QCOMPARE(placeholder->name, QStringLiteral(" "));
}

// Comparing by code units puts capitals before small letters: B is 66, Z is 90 and a is 97, hence
// Beta, Zeta, alpha. An order that ignores case would start with alpha.
void TestTeamPool::teamListSortsByCodeUnits()
{
    TeamPool* pool = TeamPool::GetInstance();
    QVector<team_info> fresh{Team(1, QStringLiteral("alpha")), Team(2, QStringLiteral("Zeta")),
                             Team(3, QStringLiteral("Beta"))};
    pool->SetTeamList(fresh);
    // SetTeamList sorts the caller's vector as well, so positions in it that were noted before the
    // call no longer hold.
    QCOMPARE(fresh.first().name, QStringLiteral("Beta"));
    QVector<team_info> list;
    pool->GetTeamList(list);
    QStringList names;
    for (const team_info& t : list)
        names << t.name;
    QCOMPARE(names, (QStringList{"Beta", "Zeta", "alpha"}));
    QVector<quint64> indexes;
    pool->GetTeamIndexList(indexes);
    // The index list follows the order of the names, not of the numbers: Beta is 3, Zeta is 2 and
    // alpha is 1.
    QCOMPARE(indexes, (QVector<quint64>{3, 2, 1}));
    QCOMPARE(pool->GetTeamName(2), QStringLiteral("Zeta"));
}

void TestTeamPool::addedAndRemovedTeams()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->SetTeamInfo(Team(5, QStringLiteral("E")));
    pool->SetTeamInfo(Team(2, QStringLiteral("B")));
    pool->SetTeamInfo(Team(9, QStringLiteral("I")));

    QVector<quint64> added, removed;
    // Added teams are those of the argument that the pool lacks, in the argument's order: 2 is
    // known, which leaves 7 and then 1.
    pool->GetAddedTeams({Team(7, "G"), Team(2, "B"), Team(1, "A")}, added);
    QCOMPARE(added, (QVector<quint64>{7, 1}));
    pool->GetRemovedTeams({Team(5, "E")}, removed);
    // Removed teams are those of the pool that the argument lacks. They come as 2, 9 although they
    // were stored as 5, 2, 9; names and indexes sort alike here, so the check does not tell which
    // of them sets the order.
    QCOMPARE(removed, (QVector<quint64>{2, 9}));

    added.clear();
    removed.clear();
    // An empty argument means that no team is left: nothing is added and every team of the pool is
    // reported as removed.
    pool->GetAddedTeams({}, added);
    pool->GetRemovedTeams({}, removed);
    QVERIFY(added.isEmpty());
    QCOMPARE(removed, (QVector<quint64>{2, 5, 9}));
}

void TestTeamPool::allTeamsLoaded()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->SetTeamInfo(Team(1, "A", 1));
    pool->SetTeamInfo(Team(2, "B", 2));
    QVERIFY(!pool->IsAllTeamsLoaded());
    // FindTeam gives access to the stored record itself, so a write through the pointer changes
    // the pool without a further SetTeamInfo.
    pool->FindTeam(2)->spare1 = 1;
    QVERIFY(pool->IsAllTeamsLoaded());
}

// An email is kept only if it has an @ that is not its first character: in "a@x" it stands at
// position 1 and the text stays, while "@x.test" and "ada.x.test" are stored as empty. An empty
// name becomes "no_name".
void TestTeamPool::userNormalisation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedEmail");
    QTest::newRow("kept") << "Ada"
                          << "ada@x.test"
                          << "Ada"
                          << "ada@x.test";
    QTest::newRow("one character before @") << "Ada"
                                            << "a@x"
                                            << "Ada"
                                            << "a@x";
    QTest::newRow("starts with @") << "Ada"
                                   << "@x.test"
                                   << "Ada"
                                   << "";
    QTest::newRow("no @") << "Ada"
                          << "ada.x.test"
                          << "Ada"
                          << "";
    QTest::newRow("no name") << ""
                             << ""
                             << "no_name"
                             << "";
}

void TestTeamPool::userNormalisation()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, storedName);
    QFETCH(QString, storedEmail);
    user_info user = User(1, 2, name);
    user.email = email;
    TeamPool::GetInstance()->SetUserInfo(user);
    QCOMPARE(user.name, storedName); // the caller's record is normalised too
    QCOMPARE(user.email, storedEmail);
    const user_info* stored = TeamPool::GetInstance()->FindUser(1, 2);
    QVERIFY(stored);
    QCOMPARE(stored->name, storedName);
    QCOMPARE(stored->email, storedEmail);
}

void TestTeamPool::restoredUserKeepsPlaceAndAccount()
{
    TeamPool* pool = TeamPool::GetInstance();
    // The indexes are stored out of order, so that the listing check below can tell the order of
    // storing from the order of the numbers.
    for (quint64 index : {30, 10, 20}) {
        user_info u = User(1, index, QStringLiteral("U%1").arg(index));
        u.account = QStringLiteral("acct%1").arg(index);
        u.phone = QStringLiteral("555");
        pool->SetUserInfo(u);
    }
    // This record has no account, so it takes over the stored "acct10", in the caller's copy too.
    // The account is the exception: the phone it also lacks is not carried over. The member stays
    // second in the list, where index 10 was first stored.
    user_info again = User(1, 10, QStringLiteral("Renamed"));
    pool->SetUserInfo(again);
    QCOMPARE(again.account, QStringLiteral("acct10"));
    QCOMPARE(UserNames(1), (QStringList{"U30", "Renamed", "U20"}));
    QCOMPARE(pool->FindUser(1, 10)->account, QStringLiteral("acct10"));
    QCOMPARE(pool->FindUser(1, 10)->phone, QString()); // replaced as a whole

    // An account that is not empty wins over the stored one.
    user_info newAccount = User(1, 20, QStringLiteral("U20"));
    newAccount.account = QStringLiteral("fresh");
    pool->SetUserInfo(newAccount);
    QCOMPARE(pool->FindUser(1, 20)->account, QStringLiteral("fresh"));
}

// Members and presence are both held per team and user index together. Setting user 42 on line in
// team 1 therefore leaves user 42 of team 2 at "off_line", the answer for an approved member
// without a presence.
void TestTeamPool::memberOfTwoTeamsIsTwoRecords()
{
    TeamPool* pool = TeamPool::GetInstance();
    user_info a = User(1, 42, QStringLiteral("In one"));
    user_info b = User(2, 42, QStringLiteral("In two"));
    pool->SetUserInfo(a);
    pool->SetUserInfo(b);
    pool->SetPresence(1, 42, QStringLiteral("on_line"), QStringLiteral("test"));
    QCOMPARE(pool->GetUserName(1, 42), QStringLiteral("In one"));
    QCOMPARE(pool->GetUserName(2, 42), QStringLiteral("In two"));
    QCOMPARE(pool->GetUserPresence(1, 42), QStringLiteral("on_line"));
    QCOMPARE(pool->GetUserPresence(2, 42), QStringLiteral("off_line"));
    QCOMPARE(UserNames(1), QStringList{"In one"});
    QCOMPARE(UserNames(2), QStringList{"In two"});
}

// The status is judged first: a member who is absent, or whose status is not exactly "approval",
// gets an empty text whatever was reported. Only for an approved member does the stored presence
// count, and there a missing or empty one reads as "off_line".
void TestTeamPool::presence_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("setPresence");
    QTest::addColumn<QString>("presence");
    QTest::addColumn<QString>("expected");
    QTest::newRow("approved, nothing stored") << true << "approval" << false << ""
                                              << "off_line";
    QTest::newRow("approved, on line") << true << "approval" << true << "on_line"
                                       << "on_line";
    QTest::newRow("approved, empty text stored") << true << "approval" << true << ""
                                                 << "off_line";
    QTest::newRow("not approved") << true << "wait" << true << "on_line"
                                  << "";
    QTest::newRow("status differs in case") << true << "Approval" << true << "on_line"
                                            << "";
    // The presence is set although no such member is stored; the report alone must not make the
    // member answer.
    QTest::newRow("absent member") << false << "" << true << "on_line"
                                   << "";
}

void TestTeamPool::presence()
{
    QFETCH(bool, stored);
    QFETCH(QString, status);
    QFETCH(bool, setPresence);
    QFETCH(QString, presence);
    QFETCH(QString, expected);
    TeamPool* pool = TeamPool::GetInstance();
    if (stored) {
        user_info u = User(3, 4, QStringLiteral("P"), status);
        pool->SetUserInfo(u);
    }
    if (setPresence)
        pool->SetPresence(3, 4, presence, QStringLiteral("test"));
    QCOMPARE(pool->GetUserPresence(3, 4), expected);
}

// A presence change leaves a line in the log only if it concerns the signed-in user. Here that is
// 77, so the call for 76 must leave no trace.
void TestTeamPool::ownPresenceIsLogged()
{
    SetLogTraceLevel(2);
    // Lines from earlier tests would spoil the count of one at the end, so the old log goes first.
    QFile::remove(Logger::FilePath());
    SessionStore::GetInstance()->SetMyUserIndex(77);
    TeamPool::GetInstance()->SetPresence(5, 76, QStringLiteral("on_line"), QStringLiteral("Other::caller"));
    TeamPool::GetInstance()->SetPresence(5, 77, QString(), QStringLiteral("MainWindow::OnPoll"));
    SetLogTraceLevel(0);

    QFile log(Logger::FilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The presence set was empty, which is why nothing stands between the last comma and the
    // bracket.
    QVERIFY2(text.contains(QStringLiteral("SetPresence(5, 77, ) func[MainWindow::OnPoll]")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Other::caller")));
    QCOMPARE(text.count(QStringLiteral("TeamPool::SetPresence")), 1);
}

void TestTeamPool::fullReplyFillsTree()
{
    TeamPool* pool = TeamPool::GetInstance();
    // The team has to be in the pool before its reply is applied, since a reply does not create
    // one.
    pool->SetTeamInfo(Team(7, QStringLiteral("Old name")));
    pool->UpdateTeamWithInfoMap(Reply(kFullReply));

    const team_info* team = pool->FindTeam(7);
    QCOMPARE(team->name, QStringLiteral("Harbour Works"));
    // The reply's single time value is stored twice, in spare2 and in spare3.
    QCOMPARE(team->spare2, quint64(1766400000)); // time
    QCOMPARE(team->spare3, quint64(1766400000)); // presence time
    QCOMPARE(team->spare1, 0);                   // the shell's to set

    QVector<user_team_info> departments;
    pool->GetTeamDepartments(7, departments);
    QStringList order;
    for (const user_team_info& d : departments)
        order << d.name;
    // Departments are listed depth first: the children of Operations come before its sibling
    // Sales.
    QCOMPARE(order, (QStringList{"Operations", "Night Shift", "Sales"}));
    QCOMPARE(pool->FindDepartment(7, 110)->parent, quint64(100));
    QCOMPARE(pool->FindDepartment(7, 110)->team_name, QStringLiteral("Harbour Works"));

    // Members follow the same walk, with those directly under the team ahead of those in
    // departments.
    QCOMPARE(UserNames(7), (QStringList{"Ada Quill", "Bo Lind", "Cy Moss", "Di Roe"}));
    // A member directly under the team has department index 0 and an empty department name, unlike
    // an unknown member, whose department name is the placeholder.
    QCOMPARE(pool->FindUser(7, 1)->department.index, quint64(0));
    QCOMPARE(pool->GetUserDepartmentName(7, 1), QString());
    QCOMPARE(pool->GetUserDepartmentName(7, 3), QStringLiteral("Night Shift"));
    QCOMPARE(pool->FindUser(7, 1)->team_name, QStringLiteral("Harbour Works"));
    QCOMPARE(pool->FindUser(7, 1)->email, QStringLiteral("ada@harbour.test"));
    // "@nowhere" starts with the @, so it is dropped just as in SetUserInfo.
    QCOMPARE(pool->FindUser(7, 3)->email, QString());
    QVERIFY(pool->HasUser(7, 4)); // index sent as digits

    QCOMPARE(pool->GetUserPresence(7, 1), QStringLiteral("on_line"));
    QCOMPARE(pool->GetUserPresence(7, 2), QStringLiteral("left_seat"));
    QCOMPARE(pool->GetUserPresence(7, 3), QStringLiteral("off_line"));
    QCOMPARE(pool->GetUserPresence(7, 4), QString()); // not approved
}

// A reply for a team that the pool does not hold leaves nothing behind, neither the team nor its
// members or departments. Empty replies are harmless in both overloads, the JSON object and the
// variant map.
void TestTeamPool::fullReplyForUnknownTeamIsIgnored()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->UpdateTeamWithInfoMap(Reply(kFullReply));
    pool->UpdateTeamWithInfoMap(QJsonObject());
    pool->UpdateTeamWithInfoMap(QVariantMap());
    QVERIFY(!pool->HasTeams());
    QVERIFY(!pool->HasUser(7, 1));
    QVERIFY(!pool->HasDepartment(7, 100));
}

void TestTeamPool::fullReplyToleratesBadElements()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->SetTeamInfo(Team(8, QStringLiteral("T")));
    // An element that is no object reads as one without fields: 17 becomes member 0 and "x"
    // becomes department 0. Index 5 comes twice, and the later record replaces the earlier one.
    // Where a list is expected, any other value counts as an empty list.
    pool->UpdateTeamWithInfoMap(Reply(R"({"index": 8, "users": [17, {"index": 5}, {"index": 5, "name": "Dup"}],
        "department": ["x", {"index": 9, "users": "not a list", "department": {"not": "a list"}}]})"));
    // The reply carries no name, and that clears the stored "T" instead of keeping it.
    QCOMPARE(pool->GetTeamName(8), QString());
    QCOMPARE(pool->GetUserName(8, 0), QStringLiteral("no_name")); // the element that is no object
    QCOMPARE(pool->GetUserName(8, 5), QStringLiteral("Dup"));
    QCOMPARE(UserNames(8), (QStringList{"no_name", "Dup"}));
    QVERIFY(pool->HasDepartment(8, 0));
    QVERIFY(pool->HasDepartment(8, 9));
}

// These rows fix how loosely typed values are read: digits in a string count as an index, a number
// serves as a name, null counts as no name, and an index that is not a number becomes 0.
void TestTeamPool::fullReplyMemberValues_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<quint64>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("presence");
    QTest::newRow("plain") << QByteArray(R"({"index": 5, "name": "Ada", "status": "approval", "pc_status": "mobile"})")
                           << quint64(5) << "Ada"
                           << "mobile";
    QTest::newRow("index as digits") << QByteArray(R"({"index": "42", "name": "Bo", "status": "approval"})")
                                     << quint64(42) << "Bo"
                                     << "off_line";
    // A double holds every whole number only up to 2^53, so an index this large keeps its value
    // only as text that is converted straight to quint64.
    QTest::newRow("index beyond a double's integers")
        << QByteArray(R"({"index": "18446744073709551615", "name": "Cy", "status": "approval"})")
        << std::numeric_limits<quint64>::max() << "Cy"
        << "off_line";
    QTest::newRow("name as number") << QByteArray(R"({"index": 6, "name": 17, "status": "approval"})") << quint64(6)
                                    << "17"
                                    << "off_line";
    QTest::newRow("name null") << QByteArray(R"({"index": 6, "name": null, "status": "approval"})") << quint64(6)
                               << "no_name"
                               << "off_line";
    // Without a status the member is not approved, so the reported "on_line" is not given out.
    QTest::newRow("no status") << QByteArray(R"({"index": 6, "name": "Di", "pc_status": "on_line"})") << quint64(6)
                               << "Di"
                               << "";
    QTest::newRow("index not a number") << QByteArray(R"({"index": "x6", "name": "Eun", "status": "approval"})")
                                        << quint64(0) << "Eun"
                                        << "off_line";
}

// The reply object as parsed and its variant map read alike, by the variant conversion's rules.
void TestTeamPool::fullReplyMemberValues()
{
    QFETCH(QByteArray, member);
    QFETCH(quint64, index);
    QFETCH(QString, name);
    QFETCH(QString, presence);
    const QJsonObject reply = Reply("{\"index\": 9, \"users\": [" + member + "]}");
    QVERIFY(!reply.isEmpty());
    TeamPool* pool = TeamPool::GetInstance();
    for (const bool asMap : {false, true}) {
        // Emptied on each pass, or the map's pass could succeed on records that the object's pass
        // left behind.
        pool->Clear();
        pool->SetTeamInfo(Team(9, QStringLiteral("T")));
        if (asMap)
            pool->UpdateTeamWithInfoMap(reply.toVariantMap());
        else
            pool->UpdateTeamWithInfoMap(reply);
        QCOMPARE(UserNames(9), QStringList{name});
        QVERIFY(pool->HasUser(9, index));
        QCOMPARE(pool->GetUserPresence(9, index), presence);
    }
}

void TestTeamPool::slicedReplyMatchesOneCall_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("slice");
    for (const auto& [name, json] : {std::pair{"tree", kFullReply}, std::pair{"tricky", kTrickyReply}})
        for (const int slice : {1, 2, 3, 1000})
            QTest::addRow("%s, %d a slice", name, slice) << json << slice;
}

// A reply read apart and applied a few records at a time leaves the pool as one call leaves it,
// over what an earlier reply left behind.
void TestTeamPool::slicedReplyMatchesOneCall()
{
    QFETCH(QByteArray, json);
    QFETCH(int, slice);
    TeamPool* pool = TeamPool::GetInstance();
    // Both runs must start from the same leftovers. The new replies touch these: member 2 comes
    // again without the account "bo.kept", department 100 comes again under another name, and the
    // tricky reply also names department 0.
    auto prepare = [pool] {
        pool->Clear();
        pool->SetTeamInfo(Team(7, QStringLiteral("Old name")));
        pool->UpdateTeamWithInfoMap(Reply(R"({"index": 7, "name": "Before", "time": 1,
            "users": [{"index": 2, "name": "Bo", "account": "bo.kept", "status": "approval"}],
            "department": [{"index": 0, "name": "Stale zero"}, {"index": 100, "name": "Stale ops"}]})"));
    };
    prepare();
    pool->UpdateTeamWithInfoMap(Reply(json));
    const QString expected = Snapshot(7);
    // Guards the comparison below, which two equally empty snapshots would pass as well.
    QVERIFY(expected.contains(QStringLiteral("Harbour Works")));

    prepare();
    DirectoryReply reply = ReadDirectoryReply(Reply(json));
    const quint64 before = pool->GetRevision();
    int calls = 0;
    // The limit turns an apply that never finishes into a failed test instead of a hang. Only
    // calls that return false are counted, because the body does not run after the last one.
    while (!pool->ApplyDirectoryReply(reply, slice))
        QVERIFY(++calls < 100);
    QCOMPARE(Snapshot(7), expected);
    QVERIFY(pool->GetRevision() > before);
    // The division rounds up to the number of calls needed, and the final 1 is the call that
    // returned true. With 7 entries and slices of 3 that is (7 + 2) / 3 = 3 calls, 2 of them
    // counted.
    QCOMPARE(calls, (reply.entries.size() + slice - 1) / slice - 1);
}

void TestTeamPool::slicedReplyStopsWhenTeamGoes()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->SetTeamInfo(Team(7, QStringLiteral("Old name")));
    DirectoryReply reply = ReadDirectoryReply(Reply(kFullReply));
    QVERIFY(!pool->ApplyDirectoryReply(reply, 2));
    // The first two entries bring in just one member, so the reply is plainly unfinished when the
    // team goes.
    QCOMPARE(UserNames(7), (QStringList{"Ada Quill"}));
    pool->RemoveTeam(7);
    // With its team gone the reply counts as finished: the call returns true and applies nothing
    // more, so a loop that waits for true comes to an end. What earlier slices stored stays.
    QVERIFY(pool->ApplyDirectoryReply(reply, 2));
    QCOMPARE(UserNames(7), (QStringList{"Ada Quill"}));
    QVERIFY(!pool->HasDepartment(7, 110));

    // A reply without content is done at the first call.
    DirectoryReply empty = ReadDirectoryReply(QJsonObject());
    QVERIFY(pool->ApplyDirectoryReply(empty, 1));
}

// RemoveTeam takes away the team's own record and no more; members and their presence can still be
// read by team and user index. Only Clear drops them, so a missing team does not mean that its
// members are gone.
void TestTeamPool::removeTeamKeepsMembersUntilClear()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->SetTeamInfo(Team(7, QStringLiteral("Harbour")));
    pool->UpdateTeamWithInfoMap(Reply(kFullReply));
    pool->RemoveTeam(7);
    pool->RemoveTeam(12345); // absent: nothing happens
    QVERIFY(!pool->HasTeam(7));
    QVERIFY(pool->FindUser(7, 2));
    QCOMPARE(pool->GetUserPresence(7, 2), QStringLiteral("left_seat"));
    pool->Clear();
    QVERIFY(!pool->FindUser(7, 2));
    QVERIFY(!pool->HasDepartment(7, 100));
    QVERIFY(UserNames(7).isEmpty());
}

void TestTeamPool::clearAndRetranslatePlaceholders()
{
    TeamPool* pool = TeamPool::GetInstance();
    // The placeholder names stay blank until this call gives them their texts; Clear makes them
    // blank again.
    pool->RetranslatePlaceholders();
    QCOMPARE(pool->GetUserName(1, 1), QStringLiteral("unknown_user"));
    QCOMPARE(pool->GetUserDepartmentName(1, 1), QStringLiteral("unknown_department"));
    QCOMPARE(pool->GetEmptyUserInfo(1, 1, 0).team_name, QStringLiteral("unknown_team"));
    QCOMPARE(pool->GetTeamName(1), QString()); // an absent team stays nameless
    pool->Clear();
    QCOMPARE(pool->GetUserName(1, 1), QStringLiteral(" "));
    QCOMPARE(pool->GetEmptyUserInfo(1, 1, 0).team_name, QStringLiteral(" "));

    pool->RetranslatePlaceholders();
    // The instance is fetched anew after the release, as the local pointer may no longer be used.
    // The new pool must start with blank placeholders and not inherit the texts set just before.
    TeamPool::ReleaseInstance();
    QCOMPARE(TeamPool::GetInstance()->GetUserName(1, 1), QStringLiteral(" "));
}

// Callers may hold on to what FindUser and FindTeam return while more records come in. A store
// that moves its records as it grows would break this, and nearly 5000 further members and teams
// give it ample occasion.
void TestTeamPool::pointersSurviveGrowth()
{
    TeamPool* pool = TeamPool::GetInstance();
    pool->SetTeamInfo(Team(1, QStringLiteral("T")));
    user_info first = User(1, 1, QStringLiteral("First"));
    pool->SetUserInfo(first);
    const user_info* user = pool->FindUser(1, 1);
    team_info* team = pool->FindTeam(1);
    for (quint64 i = 2; i < 5000; ++i) {
        user_info u = User(1, i, QStringLiteral("M"));
        pool->SetUserInfo(u);
        pool->SetTeamInfo(Team(i, QStringLiteral("T")));
    }
    // The first comparison is of addresses, so an equal copy at a new place would fail.
    QCOMPARE(user, pool->FindUser(1, 1));
    QCOMPARE(user->name, QStringLiteral("First"));
    QCOMPARE(team, pool->FindTeam(1));
}

// Presence is kept apart from the member records: thousands of members over teams whose indexes
// collide, held or only reported, each answer on their own, also once the store has grown.
void TestTeamPool::presenceOfManyMembersInSeveralTeams()
{
    TeamPool* pool = TeamPool::GetInstance();
    // The third team index is 2^40, whose lower 32 bits are all zero, so cutting it to 32 bits
    // would lose it.
    const QVector<quint64> teams{1, 2, quint64(1) << 40};
    // Runs, the largest indexes and scattered ones.
    const auto user = [](int i) {
        // The remainder of i picks the kind of index: 1 gives small numbers, 2 counts down from
        // the top of the range, and 0 scatters by a multiplication that may wrap, which is well
        // defined for unsigned numbers. The final | 1 keeps scattered indexes odd and so never 0.
        // Each team gets the same indexes.
        if (i % 3 == 1)
            return quint64(i);
        if (i % 3 == 2)
            return ~quint64(0) - quint64(i);
        return (quint64(i) * 6364136223846793005ULL + 1442695040888963407ULL) | 1;
    };
    // Has to mirror the storing loop below, with the same order of precedence. In the first team,
    // index 1, i = 6 gives "busy 7", i = 9 gives "on_line", and i = 4 gives "off_line" as nothing
    // was reported. For i = 21 the answer is empty despite a report, because 21 is a multiple of 7
    // and that member is stored as "wait".
    const auto expected = [&teams](int t, int i) -> QString {
        if (i >= 3000)
            return QString(); // reported, never held
        if (i % 7 == 0)
            return QString(); // not approved
        if (i % 3 == 0)
            return i % 2 ? QStringLiteral("on_line") : QStringLiteral("busy %1").arg(teams[t] + quint64(i));
        return QStringLiteral("off_line");
    };
    for (int t = 0; t < teams.size(); ++t) {
        for (int i = 0; i < 3100; ++i) {
            // From 3000 on a presence is reported but no member stored, and such a report must
            // stay without an answer.
            if (i < 3000) {
                user_info u = User(teams[t], user(i), QStringLiteral("M"),
                                   i % 7 ? QStringLiteral("approval") : QStringLiteral("wait"));
                pool->SetUserInfo(u);
            }
            if (i % 3 == 0 || i >= 3000) {
                const QString text =
                    i % 2 ? QStringLiteral("on_line") : QStringLiteral("busy %1").arg(teams[t] + quint64(i));
                pool->SetPresence(teams[t], user(i), text, QStringLiteral("test"));
            }
        }
    }
    for (int t = 0; t < teams.size(); ++t) {
        for (int i = 0; i < 3100; ++i)
            QCOMPARE(pool->GetUserPresence(teams[t], user(i)), expected(t, i));
        // No member has index 4000: the small indexes stay below 3100, the scattered ones are odd,
        // and the rest lie near the top of the range.
        QCOMPARE(pool->GetUserPresence(teams[t], 4000), QString());
    }
    // User 1 is held in the teams above but not in team 3, so a look-up that ignored the team
    // would answer here.
    QCOMPARE(pool->GetUserPresence(3, user(1)), QString());
    pool->Clear();
    QCOMPARE(pool->GetUserPresence(1, user(1)), QString());
}

// Room for no members lists no team: a look-up in that team answers "unknown" instead of reading a
// cell of an empty table.
void TestTeamPool::presenceTableReservingNothing()
{
    PresenceTable table;
    table.Reserve(5, 0);
    QVERIFY(!table.Find(5, 1).known);
    // Storing a member must still work after a reservation for none, and it must not make the
    // neighbouring index 2 known.
    table.SetMember(5, 1, true);
    QVERIFY(table.Find(5, 1).held);
    QVERIFY(!table.Find(5, 2).known);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// below; without it the program would not link.
QTEST_MAIN(TestTeamPool)
#include "tst_teampool.moc"
