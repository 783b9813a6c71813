/*
 * Feeds rectangles to the snapping and docking functions and compares the answers for one fixed
 * target; no window is opened. Docked means sharing a row or column of pixels at an edge, not
 * lying side by side, and QRect's inclusive right() and bottom() give those edges. snap() ties the
 * two halves together: a position returned by SnapPosition must also satisfy IsDockedTo.
 */
#include "TestRegistry.h"

#include "common/foundation/DockGeometry.h"

#include <QtTest>

// addColumn and QFETCH carry values by metatype, and std::optional<QPoint> is not a built-in one.
Q_DECLARE_METATYPE(std::optional<QPoint>)

namespace {

// The window everything snaps to: columns 100..299, rows 100..199.
const QRect Target(100, 100, 200, 100);

} // namespace

class TestDockGeometry : public QObject
{
    Q_OBJECT
private slots:
    void snap_data();
    void snap();
    void docked_data();
    void docked();
};

void TestDockGeometry::snap_data()
{
    QTest::addColumn<QRect>("moving");
    QTest::addColumn<std::optional<QPoint>>("snapped");
    const std::optional<QPoint> none;
    // The reach of 20 is inclusive: a top at 219 is 20 past the bottom row 199 and moves onto it,
    // while 220 stays free.
    QTest::newRow("top 20 below the bottom") << QRect(100, 219, 150, 80) << std::optional<QPoint>(QPoint(100, 199));
    QTest::newRow("top 21 below the bottom") << QRect(100, 220, 150, 80) << none;
    QTest::newRow("top 20 inside the bottom") << QRect(100, 179, 150, 80) << std::optional<QPoint>(QPoint(100, 199));
    // A window snapping below also lines up its side edges when they are within reach, here 115 to
    // 100.
    QTest::newRow("below, left edges 15 apart") << QRect(115, 219, 150, 80) << std::optional<QPoint>(QPoint(100, 199));
    // The left edges are 30 apart, too far. The right edge is 130 + 165 - 1 = 294, 5 short of 299,
    // so x becomes 135.
    QTest::newRow("below, left 30 and right 5 apart")
        << QRect(130, 210, 165, 80) << std::optional<QPoint>(QPoint(135, 199));
    QTest::newRow("below, no edge near") << QRect(150, 210, 60, 80) << std::optional<QPoint>(QPoint(150, 199));
    // The bottom row is 1 + 80 - 1 = 80; bringing it to row 100 puts the top at 21.
    QTest::newRow("bottom 20 above the top") << QRect(100, 1, 150, 80) << std::optional<QPoint>(QPoint(100, 21));
    QTest::newRow("left 20 right of the right") << QRect(319, 100, 100, 100) << std::optional<QPoint>(QPoint(299, 100));
    QTest::newRow("left 21 right of the right") << QRect(320, 100, 100, 100) << none;
    QTest::newRow("right 20 left of the left, tops 10 apart")
        << QRect(-19, 110, 100, 50) << std::optional<QPoint>(QPoint(1, 100));
    // Only 11 pixels past both the right and the bottom edge, but with no column or row in common
    // there is no side to dock to.
    QTest::newRow("diagonal, no range shared") << QRect(310, 210, 50, 50) << none;
}

void TestDockGeometry::snap()
{
    QFETCH(QRect, moving);
    QFETCH(std::optional<QPoint>, snapped);
    QCOMPARE(SnapPosition(moving, Target), snapped);
    if (snapped)
        QVERIFY(IsDockedTo(QRect(*snapped, moving.size()), Target));
}

void TestDockGeometry::docked_data()
{
    QTest::addColumn<QRect>("other");
    QTest::addColumn<bool>("below");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("left");
    QTest::newRow("sharing the bottom row") << QRect(250, 199, 100, 50) << true << false << false << false;
    QTest::newRow("sharing the top row") << QRect(150, 51, 100, 50) << false << true << false << false;
    QTest::newRow("sharing the right column") << QRect(299, 150, 50, 100) << false << false << true << false;
    QTest::newRow("sharing the left column") << QRect(51, 150, 50, 30) << false << false << false << true;
    // Row 200 directly follows the target's last row, 199, but no row is shared.
    QTest::newRow("one pixel apart") << QRect(100, 200, 100, 50) << false << false << false << false;
    // The row is shared, but the columns start at 300, just after the target's last one, 299.
    QTest::newRow("on the bottom row, past the right") << QRect(300, 199, 100, 50) << false << false << false << false;
}

void TestDockGeometry::docked()
{
    QFETCH(QRect, other);
    QFETCH(bool, below);
    QFETCH(bool, above);
    QFETCH(bool, right);
    QFETCH(bool, left);
    QCOMPARE(IsDockedBelow(other, Target), below);
    QCOMPARE(IsDockedAbove(other, Target), above);
    QCOMPARE(IsDockedRight(other, Target), right);
    QCOMPARE(IsDockedLeft(other, Target), left);
    QCOMPARE(IsDockedTo(other, Target), below || above || right || left);
}

NORVANE_REGISTER_TEST(TestDockGeometry);
#include "tst_dockgeometry.moc"
