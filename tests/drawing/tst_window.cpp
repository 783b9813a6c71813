#include "TestRegistry.h"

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
