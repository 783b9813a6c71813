/*
 * Checks the logic behind an organisation tree: favourites path encoding, drop zones, user
 * tooltips and row ordering. The table-driven tests come in pairs, where the slot ending in _data
 * fills rows and the slot of the same base name runs once per row. QFETCH finds columns by name
 * and type, so a column and its fetch must change together. The tests share no state and can run
 * in any order.
 */
#include "api/ItemRecords.h"
#include "directory/DepartmentTreeItem.h"
#include "directory/FavoritesDropZone.h"
#include "directory/FavoritesPath.h"
#include "directory/UserToolTip.h"

#include <QtTest>

// Lets Qt's meta-type system handle DropZone, which the test table needs to store the zone column
// and hand it back through QFETCH.
Q_DECLARE_METATYPE(DropZone)

class OrgTreeLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void pathRoundTrip_data();
    void pathRoundTrip();
    void splitsLegacyPaths_data();
    void splitsLegacyPaths();
    void dropZones_data();
    void dropZones();
    void userToolTip();
    void rowOrder();
};

void OrgTreeLogicTest::pathRoundTrip_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("path");
    QTest::newRow("root") << QStringList() << "/";
    QTest::newRow("nested") << QStringList({"A", "B"}) << "/A/B/";
    QTest::newRow("separator") << QStringList({"R/D"}) << "/R%2FD/";
    // The percent sign must be escaped as well as the slash: a name that is literally %2F is
    // written as %252F, otherwise it would read back as a slash.
    QTest::newRow("percent") << QStringList({"50%", "%2F"}) << "/50%25/%252F/";
    // An empty name cannot be written as nothing between two slashes, since splitting drops empty
    // parts, so it travels as %20.
    QTest::newRow("blank") << QStringList({"", "x"}) << "/%20/x/";
}

void OrgTreeLogicTest::pathRoundTrip()
{
    QFETCH(QStringList, names);
    QFETCH(QString, path);
    QCOMPARE(MakeFavoritesPath(names), path);
    QStringList back = SplitFavoritesPath(path);
    // A blank name reads back as a blank, which the group maker trims to the empty name.
    for (QString& name : back)
        name = name.trimmed();
    QCOMPARE(back, names);
}

void OrgTreeLogicTest::splitsLegacyPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("doubled slashes") << "//A//" << QStringList({"A"});
    // Raw blanks are trimmed and blank parts dropped, yet an encoded %20 survives in the round
    // trip, so the blank check has to look at the text before decoding.
    QTest::newRow("blank parts") << "/ A /  /B/" << QStringList({"A", "B"});
    // The percent sign is followed by a space and not by two hex digits, so it stays as literal
    // text.
    QTest::newRow("stray percent") << "/100% sure/" << QStringList({"100% sure"});
    QTest::newRow("empty") << "" << QStringList();
}

void OrgTreeLogicTest::splitsLegacyPaths()
{
    QFETCH(QString, path);
    QFETCH(QStringList, names);
    QCOMPARE(SplitFavoritesPath(path), names);
}

void OrgTreeLogicTest::dropZones_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("members");
    QTest::addColumn<bool>("containers");
    QTest::addColumn<int>("y");
    QTest::addColumn<DropZone>("zone");
    // Rows are 21 pixels high from y 0: a third is 7, a half 10.
    QTest::newRow("root") << 1 << false << false << true << 10 << DropZone::Into;
    // Dragged members go into the group wherever the pointer is on its row: y 1 would otherwise
    // fall in the top third.
    QTest::newRow("group, members") << 2 << false << true << true << 1 << DropZone::Into;
    // The boundary belongs to the upper part, so y 7 still gives Above.
    QTest::newRow("group top third") << 2 << false << false << true << 7 << DropZone::Above;
    QTest::newRow("group middle") << 2 << false << false << true << 10 << DropZone::Into;
    QTest::newRow("collapsed group bottom") << 2 << false << false << true << 18 << DropZone::Below;
    // Same y as the collapsed case, but expansion turns Below into Into.
    QTest::newRow("expanded group bottom") << 2 << true << false << true << 18 << DropZone::Into;
    QTest::newRow("group, nothing") << 2 << false << false << false << 10 << DropZone::None;
    // Members have no middle zone: y 10 is the last pixel giving Above and y 11 the first giving
    // Below.
    QTest::newRow("member upper half") << 3 << false << true << false << 10 << DropZone::Above;
    QTest::newRow("member lower half") << 3 << false << true << false << 11 << DropZone::Below;
    QTest::newRow("member, containers") << 3 << false << true << true << 5 << DropZone::None;
    // The row ends at y 20, so y 30 misses it, although members over a group would otherwise give
    // Into.
    QTest::newRow("outside") << 2 << false << true << false << 30 << DropZone::None;
    QTest::newRow("other type") << 0 << false << true << false << 5 << DropZone::None;
}

void OrgTreeLogicTest::dropZones()
{
    QFETCH(int, type);
    QFETCH(bool, expanded);
    QFETCH(bool, members);
    QFETCH(bool, containers);
    QFETCH(int, y);
    QFETCH(DropZone, zone);
    QCOMPARE(FavoritesDropZone(type, expanded, members, containers, QRect(0, 0, 200, 21), QPoint(50, y)), zone);
}

void OrgTreeLogicTest::userToolTip()
{
    user_info user;
    user.name = QStringLiteral("Ada");
    user.position = QStringLiteral("Lead");
    user.mobile = QStringLiteral("010");
    QCOMPARE(MakeUserToolTip(user), QStringLiteral("Ada\nRank: Lead\nCellPhone: 010"));
    TreeItemData row;
    row.name = QStringLiteral("Ada");
    QCOMPARE(MakeUserToolTip(row), QStringLiteral("Ada"));
}

void OrgTreeLogicTest::rowOrder()
{
    TreeItemData team;
    team.type = TreeItemData::TeamRow;
    TreeItemData department;
    department.type = TreeItemData::DepartmentRow;
    TreeItemData a;
    a.type = TreeItemData::UserRow;
    a.name = QStringLiteral("a");
    TreeItemData b = a;
    b.name = QStringLiteral("B");
    const DepartmentTreeItem teamRow(team), departmentRow(department), aRow(a), bRow(b), aAgain(a);
    QVERIFY(aRow < departmentRow);
    QVERIFY(departmentRow < teamRow);
    QVERIFY(!(teamRow < aRow));
    QVERIFY(bRow < aRow); // code unit order: "B" before "a"
    // Equal rows must not compare as less in a strict ordering, which sorting algorithms rely on.
    QVERIFY(!(aRow < aAgain));
}

QTEST_GUILESS_MAIN(OrgTreeLogicTest)
#include "tst_orgtreelogic.moc"
