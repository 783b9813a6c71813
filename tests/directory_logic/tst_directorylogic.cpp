/*
 * Checks the conversion of favorites, the timing of their saves and the member search as plain
 * logic, without any window. Groups and records are compared as text: Describe flattens groups
 * into one string, so an expected result fits in a single table cell. The schedule tests drive
 * MarkEdited, BeginSave and EndSave by hand and set the static save delay, a value shared by all
 * schedules in the process. The slots ending in _data fill the tables that the slots of the same
 * name run through row by row.
 */
#include "directory/DirectorySearch.h"
#include "directory/FavoritesRecords.h"
#include "directory/FavoritesSaveSchedule.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

TreeItemData Record(const QString& path, quint64 team = 0, quint64 index = 0)
{
    TreeItemData record;
    record.favoritesPath = path;
    record.team = team;
    record.index = index;
    return record;
}

bookmark_info Group(const QString& path, const QVector<bookmark_user_info>& users = {})
{
    bookmark_info group;
    group.path = path;
    group.users = users;
    return group;
}

// Writes each group as path=team.user,team.user and puts a space between groups, so the order of
// groups and of users counts in a comparison. A group without users still shows as its path and an
// equals sign, and an empty list gives an empty string.
QString Describe(const QVector<bookmark_info>& groups)
{
    QStringList parts;
    for (const bookmark_info& group : groups) {
        QStringList users;
        for (const bookmark_user_info& user : group.users)
            users << QStringLiteral("%1.%2").arg(user.team_idx).arg(user.user_idx);
        parts << group.path + QLatin1Char('=') + users.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(' '));
}

TreeItemData Member(const QString& name, const QString& email = {}, const QString& phone = {},
                    const QString& mobile = {})
{
    TreeItemData row;
    row.type = TreeItemData::UserRow;
    row.name = name;
    row.email = email;
    row.phone = phone;
    row.mobile = mobile;
    return row;
}

} // namespace

// Lets QVariant carry the record, which QTest needs for a table column of this type. The
// declaration has to come before the first addColumn that uses it.
Q_DECLARE_METATYPE(TreeItemData)

class DirectoryLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void recordsToBookmarks_data();
    void recordsToBookmarks();
    void bookmarksRoundTrip();
    void scheduleBatchesEdits();
    void scheduleKeepsFailedAndNewerEdits();
    void match_data();
    void match();
    void hint();
};

void DirectoryLogicTest::recordsToBookmarks_data()
{
    QTest::addColumn<QVector<TreeItemData>>("records");
    QTest::addColumn<QString>("groups");
    QTest::newRow("empty branch") << QVector<TreeItemData>{} << QString();
    QTest::newRow("members in the root") << QVector<TreeItemData>{Record("/", 1, 10), Record("/", 1, 11)}
                                         << QStringLiteral("/=1.10,1.11");
    // A record with both indexes zero stands for the group itself, which is how a group without
    // members survives.
    QTest::newRow("empty group") << QVector<TreeItemData>{Record("/A/B/")} << QStringLiteral("/A/B/=");
    QTest::newRow("group and sub-group") << QVector<TreeItemData>{Record("/A/", 1, 10), Record("/A/", 1, 11),
                                                                  Record("/A/C/", 2, 12)}
                                         << QStringLiteral("/A/=1.10,1.11 /A/C/=2.12");
    // One zero index is enough to drop a member: of these three records only 1.11 has both parts.
    QTest::newRow("zero indexes left out")
        << QVector<TreeItemData>{Record("/A/", 0, 10), Record("/A/", 1, 0), Record("/A/", 1, 11)}
        << QStringLiteral("/A/=1.11");
}

void DirectoryLogicTest::recordsToBookmarks()
{
    QFETCH(QVector<TreeItemData>, records);
    QFETCH(QString, groups);
    QCOMPARE(Describe(RecordsToBookmarks(records)), groups);
}

void DirectoryLogicTest::bookmarksRoundTrip()
{
    // Three groups become four records: two members of /A/, one bare record for the empty /A/B/
    // and one member of /C/. The bare record is therefore the one at position 2.
    const QVector<bookmark_info> groups{Group("/A/", {{1, 10}, {1, 11}}), Group("/A/B/"), Group("/C/", {{2, 5}})};
    const QVector<TreeItemData> records = BookmarksToRecords(groups);
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.at(2).favoritesPath, QStringLiteral("/A/B/"));
    QCOMPARE(records.at(2).index, quint64(0));
    QCOMPARE(Describe(RecordsToBookmarks(records)), Describe(groups));
}

void DirectoryLogicTest::scheduleBatchesEdits()
{
    FavoritesSaveSchedule::saveDelayMs = 100;
    FavoritesSaveSchedule schedule;
    QSignalSpy due(&schedule, &FavoritesSaveSchedule::sig_SaveDue);
    schedule.MarkEdited();
    schedule.MarkEdited();
    schedule.MarkEdited();
    // The three edits ran without a return to the event loop, so they share one delay and end in
    // one signal.
    QVERIFY(due.wait(5000));
    QCOMPARE(due.count(), 1);
    // The number handed out here goes back to EndSave, which uses it to tell whether newer edits
    // came in meanwhile.
    const quint64 edit = schedule.BeginSave();
    QVERIFY(!schedule.IsDelayRunning());
    schedule.EndSave(edit, true);
    QVERIFY(!schedule.IsDirty());
    QVERIFY(!schedule.IsDelayRunning());
    FavoritesSaveSchedule::saveDelayMs = FavoritesSaveSchedule::DefaultSaveDelayMs;
}

void DirectoryLogicTest::scheduleKeepsFailedAndNewerEdits()
{
    // A minute is far longer than the test takes, so the delay cannot run out and the checks see
    // only what the calls themselves did.
    FavoritesSaveSchedule::saveDelayMs = 60000;
    FavoritesSaveSchedule schedule;
    schedule.MarkEdited();
    quint64 edit = schedule.BeginSave();
    schedule.EndSave(edit, false);
    QVERIFY(schedule.IsDirty());
    QVERIFY2(schedule.IsDelayRunning(), "a failed save is tried again");

    // A save may begin while the delay is still running; there is no need to wait for the signal.
    edit = schedule.BeginSave();
    schedule.MarkEdited(); // made while the save is on its way
    schedule.EndSave(edit, true);
    QVERIFY2(schedule.IsDirty(), "the newer edit still waits");
    QVERIFY(schedule.IsDelayRunning());

    edit = schedule.BeginSave();
    schedule.EndSave(edit, true);
    QVERIFY(!schedule.IsDirty());
    FavoritesSaveSchedule::saveDelayMs = FavoritesSaveSchedule::DefaultSaveDelayMs;
}

void DirectoryLogicTest::match_data()
{
    QTest::addColumn<TreeItemData>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cleanPhones");
    // Zero or more is the offset of the text in the name, -1 a match with no place in the name,
    // and -2 no match. "MIN" is found at offset 4 of "Kim Minsu".
    QTest::addColumn<int>("position");
    QTest::newRow("name, any case") << Member("Kim Minsu") << "MIN" << true << 4;
    QTest::newRow("e-mail only") << Member("Lee", "kim@example.test") << "kim" << true << -1;
    QTest::newRow("no match") << Member("Lee", "lee@example.test") << "park" << true << -2;
    QTest::newRow("phone typed with hyphens") << Member("Lee", {}, {}, "(010)1234-5678") << "010-1234" << true << -1;
    // Nothing is left of the text once its marks are removed, and that counts as a match even for
    // a member with no phone.
    QTest::newRow("marks only match every member") << Member("Lee") << "-()" << true << -1;
    // Compared raw, "010-1234" is not part of "(010)1234-5678", because a closing parenthesis
    // follows the 010.
    QTest::newRow("raw phones in the member search")
        << Member("Lee", {}, {}, "(010)1234-5678") << "010-1234" << false << -2;
}

void DirectoryLogicTest::match()
{
    QFETCH(TreeItemData, row);
    QFETCH(QString, text);
    QFETCH(bool, cleanPhones);
    QFETCH(int, position);
    QCOMPARE(MatchMemberRow(row, row.name, text, RemovePhoneMarks(text), cleanPhones), position);
}

void DirectoryLogicTest::hint()
{
    QCOMPARE(MakeFellowSearchHint(QString()),
             QStringLiteral("Fellow search  (Name, Department, Duty, Rank, E-mail, Phone)"));
    QCOMPARE(MakeFellowSearchHint(QStringLiteral("kept")), QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(DirectoryLogicTest)
#include "tst_directorylogic.moc"
