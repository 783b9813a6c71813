#include "TestRegistry.h"

#include "common/widgets/MenuPlacement.h"
#include "common/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

namespace {

QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void moveIntoScreen_data();
    void moveIntoScreen();
    void offScreen_data();
    void offScreen();
    void leftHalf_data();
    void leftHalf();
    void expandForFrame();
    void findRectContaining();
    void menuOpensWhereItFits_data();
    void menuOpensWhereItFits();
    void topLevelParent();
    void activateToFront();
};

void TestWindowPlacement::moveIntoScreen_data()
{
    const QRect area = Available();
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("inside") << QRect(area.topLeft() + QPoint(10, 10), QSize(200, 100)) << false
                            << area.topLeft() + QPoint(10, 10);
    QTest::newRow("50 over the right edge") << QRect(QPoint(area.right() - 149, area.top() + 20), QSize(200, 100))
                                            << true << QPoint(area.right() - 199, area.top() + 20);
    QTest::newRow("off the left and top")
        << QRect(area.topLeft() - QPoint(30, 40), QSize(200, 100)) << true << area.topLeft();
    QTest::newRow("below the bottom") << QRect(QPoint(area.left() + 5, area.bottom() - 20), QSize(200, 100)) << true
                                      << QPoint(area.left() + 5, area.bottom() - 99);
    QTest::newRow("far away") << QRect(QPoint(area.right() + 5000, area.bottom() + 5000), QSize(200, 100)) << true
                              << QPoint(area.right() - 199, area.bottom() - 99);
}

void TestWindowPlacement::moveIntoScreen()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, moved);
    QFETCH(QPoint, topLeft);
    QWidget window;
    window.setGeometry(geometry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(geometry);
    QCOMPARE(MoveWidgetIntoScreen(&window), moved);
    QCOMPARE(window.geometry().topLeft(), topLeft);
    QCOMPARE(window.size(), geometry.size());
    QVERIFY(!MoveWidgetIntoScreen(nullptr));
}

void TestWindowPlacement::offScreen_data()
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("off");
    QTest::newRow("inside") << QRect(desktop.topLeft() + QPoint(10, 10), QSize(100, 100)) << false;
    QTest::newRow("one pixel overlap") << QRect(QPoint(desktop.right(), desktop.bottom()), QSize(100, 100)) << false;
    QTest::newRow("just past the right") << QRect(QPoint(desktop.right() + 1, 0), QSize(100, 100)) << true;
    QTest::newRow("above") << QRect(QPoint(0, desktop.top() - 300), QSize(100, 100)) << true;
}

void TestWindowPlacement::offScreen()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, off);
    QWidget window;
    window.setGeometry(geometry);
    QCOMPARE(IsWidgetOffScreen(&window), off);
    QVERIFY(!IsWidgetOffScreen(nullptr));
}

void TestWindowPlacement::leftHalf_data()
{
    const QRect area = Available();
    const int middle = (area.left() + area.right()) / 2;
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("left");
    QTest::newRow("left edge") << QRect(area.left(), area.top(), 100, 100) << true;
    QTest::newRow("right edge") << QRect(area.right() - 99, area.top(), 100, 100) << false;
    // Centre x = (left + right) / 2 = middle: on the left half.
    QTest::newRow("centred") << QRect(middle - 50, area.top(), 101, 100) << true;
    QTest::newRow("one right of centre") << QRect(middle - 49, area.top(), 101, 100) << false;
}

void TestWindowPlacement::leftHalf()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, left);
    QWidget window;
    window.setGeometry(geometry);
    QCOMPARE(IsOnLeftHalfOfScreen(&window), left);
    QVERIFY(!IsOnLeftHalfOfScreen(nullptr));
}

void TestWindowPlacement::expandForFrame()
{
    QCOMPARE(ExpandRectForWindowFrame(QRect(QPoint(100, 100), QPoint(299, 199))),
             QRect(QPoint(92, 97), QPoint(308, 202)));
}

void TestWindowPlacement::findRectContaining()
{
    QVERIFY(!FindRectContaining({}, QPoint(0, 0)));
    const QVector<QRect> rects{QRect(0, 0, 10, 10), QRect(50, 50, 10, 10)};
    QVERIFY(FindRectContaining(rects, QPoint(59, 59)));
    QVERIFY(FindRectContaining(rects, QPoint(0, 9)));
    QVERIFY(!FindRectContaining(rects, QPoint(10, 10)));
}

void TestWindowPlacement::menuOpensWhereItFits_data()
{
    // An area that does not start at the origin, as with a panel on the left or at the top.
    const QRect area(100, 50, 1000, 700);
    const QSize menu(200, 300);
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("room right and below") << area << menu << QPoint(400, 200) << QPoint(400, 200);
    QTest::newRow("exactly fits") << area << menu << QPoint(900, 450) << QPoint(900, 450);
    QTest::newRow("right edge: opens to the left") << area << menu << QPoint(1090, 200) << QPoint(890, 200);
    QTest::newRow("bottom edge: opens upwards") << area << menu << QPoint(400, 740) << QPoint(400, 440);
    QTest::newRow("corner: left and up") << area << menu << QPoint(1099, 749) << QPoint(899, 449);
    QTest::newRow("no room either side") << QRect(0, 0, 300, 400) << menu << QPoint(150, 200) << QPoint(100, 100);
    QTest::newRow("larger than the area") << area << QSize(1200, 900) << QPoint(500, 300) << QPoint(100, 50);
}

void TestWindowPlacement::menuOpensWhereItFits()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(QPoint, topLeft);
    QCOMPARE(MenuPositionInArea(at, size, area), topLeft);
}

void TestWindowPlacement::topLevelParent()
{
    QVERIFY(!TopLevelParent(nullptr));
    QWidget top;
    auto* middle = new QWidget(&top);
    auto* leaf = new QWidget(middle);
    QCOMPARE(TopLevelParent(leaf), &top);
    QCOMPARE(TopLevelParent(&top), &top);
}

void TestWindowPlacement::activateToFront()
{
    QWidget hidden;
    ActivateWindowToFront(&hidden, false);
    QVERIFY(hidden.isVisible());

    QWidget minimised;
    minimised.showMinimized();
    ActivateWindowToFront(&minimised, true);
    QVERIFY(!minimised.isMinimized());
    QVERIFY(minimised.isVisible());
    ActivateWindowToFront(nullptr, true);
}

NORVANE_REGISTER_TEST(TestWindowPlacement);
#include "tst_window.moc"
