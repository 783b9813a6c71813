#include "TestRegistry.h"
#include "WindowFixtures.h"

#include "common/widgets/MagnetFrame.h"
#include "common/widgets/ScreenFit.h"
#include "common/widgets/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace {

// The desktop the program is tried on: one 1280 x 800 screen.
const QRect kScreen(0, 0, 1280, 800);

QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Places the window's frame as a window manager does, and waits until the window has been told.
bool PlaceLikeTheWindowManager(QWidget* window, const QPoint& frameTopLeft)
{
    window->windowHandle()->setFramePosition(frameTopLeft);
    return QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == frameTopLeft; });
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    // The filter lives for these tests only: the others of the area place windows off the screen on purpose.
    void initTestCase() { qApp->installEventFilter(&fit_); }
    void cleanupTestCase() { qApp->removeEventFilter(&fit_); }
    void fitRect_data();
    void fitRect();
    void windowFitsOnFirstShow();
    void laterShowsKeepThePlace();
    void dockedGroupMovesTogether();
    void dockedGroupFitsOnceThePlacingIsDone();

private:
    ScreenFit fit_;
};

void TestScreenFit::fitRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("fitted");
    QTest::newRow("inside stays") << QRect(100, 100, 900, 600) << QSize() << QRect(100, 100, 900, 600);
    QTest::newRow("main window with its docked directory, off the right")
        << QRect(100, 50, 1237, 600) << QSize() << QRect(43, 50, 1237, 600);
    QTest::newRow("search window below the bottom")
        << QRect(300, 400, 700, 650) << QSize() << QRect(300, 150, 700, 650);
    QTest::newRow("taller than the screen") << QRect(200, 100, 500, 900) << QSize(300, 400) << QRect(200, 0, 500, 800);
    QTest::newRow("minimum wider than the screen keeps the left edge")
        << QRect(0, 0, 1600, 500) << QSize(1400, 0) << QRect(0, 0, 1400, 500);
    QTest::newRow("above and left") << QRect(-50, -20, 400, 300) << QSize() << QRect(0, 0, 400, 300);
}

void TestScreenFit::fitRect()
{
    QFETCH(QRect, rect);
    QFETCH(QSize, minimum);
    QFETCH(QRect, fitted);
    QCOMPARE(FitRectIntoArea(rect, kScreen, minimum), fitted);
    QVERIFY(kScreen.contains(fitted) || minimum.width() > kScreen.width());
}

void TestScreenFit::windowFitsOnFirstShow()
{
    const QRect area = Available();
    QDialog dialog;
    dialog.setMinimumSize(200, 150);
    dialog.resize(area.width() + 300, area.height() + 200);
    dialog.move(area.right() - 100, area.bottom() - 50);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(area.contains(dialog.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(dialog.frameGeometry().x())
                                                                   .arg(dialog.frameGeometry().y())
                                                                   .arg(dialog.frameGeometry().width())
                                                                   .arg(dialog.frameGeometry().height())));
}

void TestScreenFit::laterShowsKeepThePlace()
{
    const QRect area = Available();
    const int settle = std::exchange(ScreenFit::PlacementSettleMs, -1); // no placing by a window manager here
    const auto restore = qScopeGuard([settle] { ScreenFit::PlacementSettleMs = settle; });
    QWidget window;
    window.resize(300, 200);
    window.move(area.topLeft() + QPoint(10, 10));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.hide();
    // Where the member put it afterwards stays, even partly off the screen.
    window.move(area.right() - 100, area.top() + 10);
    window.show();
    QTRY_COMPARE(window.pos(), QPoint(area.right() - 100, area.top() + 10));
}

void TestScreenFit::dockedGroupMovesTogether()
{
    const QRect area = Available();
    const int settle = std::exchange(ScreenFit::PlacementSettleMs, -1); // the group is moved by hand here
    const auto restore = qScopeGuard([settle] { ScreenFit::PlacementSettleMs = settle; });
    QWidget main;
    main.resize(area.width() / 2, area.height() / 2);
    main.move(area.left() + area.width() / 3, area.top() + 20);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget panel;
    panel.resize(area.width() / 3, main.height());
    panel.move(main.frameGeometry().right(), main.frameGeometry().top());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The panel runs off the screen; the first show does not pull it away from its window.
    QTRY_COMPARE(panel.frameGeometry().left(), main.frameGeometry().right());
    QVERIFY(!area.contains(panel.frameGeometry()));
    QVERIFY(MoveWindowGroupIntoScreen({&main, &panel}));
    QTRY_VERIFY(area.contains(panel.frameGeometry()));
    QVERIFY(area.contains(main.frameGeometry()));
    QCOMPARE(panel.frameGeometry().left(), main.frameGeometry().right());
    QVERIFY(!MoveWindowGroupIntoScreen({&main, &panel}));
}

// At a first start the main window is shown, the directory docked on its right, and only then does
// the window manager place both: it centres the main window, leaving no room on its right, and puts
// the directory where it was mapped. Once the placing is done, the two sit side by side on the screen.
void TestScreenFit::dockedGroupFitsOnceThePlacingIsDone()
{
    const QRect area = Available();
    QWidget main;
    new MagnetFrame(&main);
    if (MagnetFrame::Anchor() != &main)
        QSKIP("another window of this run is the group's anchor");
    main.resize(area.width() * 2 / 3, area.height() / 2);
    main.move(area.topLeft());
    main.show();
    QWidget directory;
    new MagnetFrame(&directory);
    directory.resize(area.width() / 4, main.height());
    directory.move(main.frameGeometry().right(), main.frameGeometry().top());
    directory.show();
    QVERIFY(ScreenFit::IsBeingPlaced(&main) && ScreenFit::IsBeingPlaced(&directory));

    const QPoint mapped = directory.frameGeometry().topLeft();
    QVERIFY(PlaceLikeTheWindowManager(
        &main, QPoint(area.center().x() - main.frameGeometry().width() / 2, area.top() + area.height() / 5)));
    QVERIFY(PlaceLikeTheWindowManager(&directory, mapped));
    // Meanwhile the window manager's moves are not taken for the member's.
    QVERIFY(MagnetFrame::IsAttached(&directory));

    QTRY_VERIFY(!ScreenFit::IsBeingPlaced(&main) && !ScreenFit::IsBeingPlaced(&directory));
    QTRY_VERIFY(area.contains(directory.frameGeometry()));
    QVERIFY(area.contains(main.frameGeometry()));
    QCOMPARE(directory.frameGeometry().left(), main.frameGeometry().right());
    QCOMPARE(directory.frameGeometry().top(), main.frameGeometry().top());
    QVERIFY(MagnetFrame::IsAttached(&directory));
}

NORVANE_REGISTER_TEST(TestScreenFit);

#include "tst_screenfit.moc"
