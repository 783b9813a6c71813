/*
 * Drives the frame, popup list and dock widgets with synthetic events and checks what a user would
 * notice: cursor, geometry, window flags, painted pixels and visibility. Most tests build a plain
 * QWidget, attach a Frameless to it and send mouse events to the widget itself, so the frame has
 * to act on its host's events. Mouse positions are relative to the window, while the expected
 * window positions are on the desktop. Activation and its effects arrive through the event loop,
 * so those checks wait with QTRY_VERIFY instead of testing once.
 */
#include "TestRegistry.h"
#include "WindowFixtures.h"

#include "common/widgets/DockWidget.h"
#include "common/widgets/Frameless.h"
#include "common/widgets/PopupListWidget.h"

#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

class TestFrames : public QObject
{
    Q_OBJECT
private slots:
    void resizeCursorFollowsSizeLimits_data();
    void resizeCursorFollowsSizeLimits();
    void resizeStopsAtMinimumWidth();
    void dragByCaptionOnly();
    void captionButtonsAndContent();
    void paintsCaptionTitleAndBorder();
    void popupListReportsEnabledRows();
    void popupListClosesWhenDeactivated();
    void floatedDockBecomesWindow();
};

// Positions are for a 300x200 window, whose last column is 299 and last row 199, so 298 and 198
// lie one pixel inside the far edges. A fixed dimension takes its direction out of the cursor: the
// top-left corner with a fixed height offers only the horizontal resize.
void TestFrames::resizeCursorFollowsSizeLimits_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("fixedWidth");
    QTest::addColumn<bool>("fixedHeight");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::newRow("left edge") << QPoint(1, 100) << false << false << Qt::SizeHorCursor;
    QTest::newRow("left edge, fixed width") << QPoint(1, 100) << true << false << Qt::ArrowCursor;
    QTest::newRow("right edge") << QPoint(298, 100) << false << false << Qt::SizeHorCursor;
    QTest::newRow("bottom edge") << QPoint(150, 198) << false << false << Qt::SizeVerCursor;
    QTest::newRow("bottom edge, fixed height") << QPoint(150, 198) << false << true << Qt::ArrowCursor;
    QTest::newRow("top-left") << QPoint(1, 1) << false << false << Qt::SizeFDiagCursor;
    QTest::newRow("top-left, fixed height") << QPoint(1, 1) << false << true << Qt::SizeHorCursor;
    QTest::newRow("bottom-left") << QPoint(1, 198) << false << false << Qt::SizeBDiagCursor;
    QTest::newRow("top-right") << QPoint(298, 1) << false << false << Qt::SizeBDiagCursor;
    QTest::newRow("bottom-right") << QPoint(298, 198) << false << false << Qt::SizeFDiagCursor;
    QTest::newRow("inside") << QPoint(150, 100) << false << false << Qt::ArrowCursor;
}

void TestFrames::resizeCursorFollowsSizeLimits()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, fixedWidth);
    QFETCH(bool, fixedHeight);
    QFETCH(Qt::CursorShape, cursor);
    QWidget window;
    new Frameless(&window);
    window.resize(300, 200);
    window.setMinimumSize(300, 200);
    // A dimension is fixed when its maximum equals its minimum, 300 or 200; with 900 the window
    // can still grow.
    window.setMaximumSize(fixedWidth ? 300 : 900, fixedHeight ? 200 : 900);
    window.show();
    // No button is held: hovering alone must choose the cursor.
    SendMouse(&window, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.cursor().shape(), cursor);
    // The window grabs the mouse exactly while a resize cursor is showing, so that it also hears
    // of the pointer leaving the edge.
    QCOMPARE(QWidget::mouseGrabber() == &window, cursor != Qt::ArrowCursor);
    // Back in the middle the grab has to end, or other widgets would get no mouse events.
    SendMouse(&window, QEvent::MouseMove, QPoint(150, 100), Qt::NoButton, Qt::NoButton);
    QVERIFY(QWidget::mouseGrabber() != &window);
}

void TestFrames::resizeStopsAtMinimumWidth()
{
    QWidget window;
    new Frameless(&window);
    window.setMinimumSize(200, 100);
    window.setGeometry(100, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SendMouse(&window, QEvent::MouseButtonPress, QPoint(298, 100), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&window, QEvent::MouseMove, QPoint(250, 100), Qt::NoButton, Qt::LeftButton);
    // The right column goes to the pointer: x = 250 as the last column makes a width of 251. The
    // distance between the press at 298 and the old edge at 299 is not kept.
    QCOMPARE(window.width(), 251);
    // Far past the left edge: the window keeps its minimum width and its left edge.
    SendMouse(&window, QEvent::MouseMove, QPoint(-50, 100), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.geometry(), QRect(100, 100, 200, 200));
    // The release ends the grab and restores the arrow, even though the pointer is far outside the
    // window.
    SendMouse(&window, QEvent::MouseButtonRelease, QPoint(-50, 100), Qt::LeftButton, Qt::NoButton);
    QVERIFY(QWidget::mouseGrabber() != &window);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

void TestFrames::dragByCaptionOnly()
{
    QWidget window;
    auto* frame = new Frameless(&window);
    window.setGeometry(100, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Below the caption nothing moves.
    SendMouse(&window, QEvent::MouseButtonPress, QPoint(150, 100), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&window, QEvent::MouseMove, QPoint(170, 110), Qt::NoButton, Qt::LeftButton);
    SendMouse(&window, QEvent::MouseButtonRelease, QPoint(170, 110), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window.pos(), QPoint(100, 100));
    // Row 15 is within the caption. The pointer moves by (40, 30), which takes the window from
    // (100, 100) to (140, 130).
    SendMouse(&window, QEvent::MouseButtonPress, QPoint(150, 15), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&window, QEvent::MouseMove, QPoint(190, 45), Qt::NoButton, Qt::LeftButton);
    SendMouse(&window, QEvent::MouseButtonRelease, QPoint(190, 45), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window.pos(), QPoint(140, 130));
    frame->SetMovable(false);
    // The same drag again, which would add another (40, 30) if the frame were still movable.
    SendMouse(&window, QEvent::MouseButtonPress, QPoint(150, 15), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&window, QEvent::MouseMove, QPoint(190, 45), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), QPoint(140, 130));
}

void TestFrames::captionButtonsAndContent()
{
    QWidget window;
    auto* frame = new Frameless(&window);
    auto* minimise = new QPushButton(&window);
    auto* close = new QPushButton(&window);
    // The differing widths show that the layout uses the size of the button itself.
    minimise->resize(20, 20);
    close->resize(24, 20);
    // The returned value is the button's index in the order of adding.
    QCOMPARE(frame->AddCaptionButton(minimise), 0);
    QCOMPARE(frame->AddCaptionButton(close), 1);
    window.resize(300, 200);
    window.show();
    // Buttons are laid out from the right, the last one added outermost. The close button covers
    // columns 272 to 295, leaving 4 to the window's edge; the other ends at 268, leaving a gap of
    // 3.
    QCOMPARE(close->geometry(), QRect(272, 3, 24, 20));
    QCOMPARE(minimise->geometry(), QRect(249, 3, 20, 20));
    // The content leaves 4 pixels at the left, right and bottom, so it ends at 299 - 4 = 295 and
    // 199 - 4 = 195, and starts at row 30 below the caption.
    QCOMPARE(frame->ContentRect(), QRect(QPoint(4, 30), QPoint(295, 195)));
    frame->SetCaptionHeight(40);
    QCOMPARE(frame->CaptionRect(), QRect(0, 0, 300, 40));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    // Qt delivers moves without a pressed button only to widgets with mouse tracking, and the
    // resize cursor depends on them.
    QVERIFY(window.hasMouseTracking());
    QCOMPARE(frame->MapRectToGlobal(QRect(10, 10, 5, 5)), QRect(window.mapToGlobal(QPoint(10, 10)), QSize(5, 5)));
}

void TestFrames::paintsCaptionTitleAndBorder()
{
    REQUIRE_OFFSCREEN();
    QWidget window;
    auto* frame = new Frameless(&window);
    QSignalSpy activated(frame, &Frameless::sig_Activated);
    frame->SetCaptionImages(QStringLiteral(":/Norvane/image/bg_program_info.png"), QString());
    window.setWindowTitle(QStringLiteral("Frameless window"));
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    QTRY_VERIFY(frame->IsActive());
    // Becoming active must be announced once, not again for further events of the same activation.
    QCOMPARE(activated.size(), 1);
    const QImage shot = window.grab().toImage();
    SaveShot(QPixmap::fromImage(shot), QStringLiteral("frameless"));
    // One point on the left edge and the bottom-right corner, both in the border colour.
    QCOMPARE(shot.pixelColor(0, 100), QColor(65, 92, 135));
    QCOMPARE(shot.pixelColor(299, 199), QColor(65, 92, 135));
    // The caption is a picture, so only its bluish tone is tested and not an exact colour.
    QVERIFY(shot.pixelColor(150, 15).blue() > shot.pixelColor(150, 15).red());
}

void TestFrames::popupListReportsEnabledRows()
{
    PopupListWidget popup;
    popup.ListWidget()->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    popup.SetItemDisabled(1, true);
    QSignalSpy clicked(&popup, &PopupListWidget::sig_itemClicked);
    popup.show();
    // The slot is called directly, so the popup itself has to turn the disabled row away; it
    // neither reports the row nor closes.
    popup.OnItemClicked(popup.ListWidget()->item(1));
    QVERIFY(clicked.isEmpty());
    QVERIFY(popup.isVisible());
    popup.SetItemDisabled(1, false);
    popup.OnItemClicked(popup.ListWidget()->item(1));
    QCOMPARE(clicked.size(), 1);
    // The signal carries the row number, counted from 0.
    QCOMPARE(clicked.first().first().toInt(), 1);
    QVERIFY(!popup.isVisible());
}

void TestFrames::popupListClosesWhenDeactivated()
{
    REQUIRE_OFFSCREEN();
    // A second window for the activation to go to, which is what makes the popup lose it.
    QWidget desktop;
    desktop.setGeometry(0, 0, 400, 300);
    desktop.show();
    PopupListWidget popup;
    popup.ListWidget()->addItem(QStringLiteral("one"));
    // Selects the row beforehand, so that the empty selection after show() proves that showing
    // clears it.
    popup.ListWidget()->setCurrentRow(0);
    popup.resize(120, 80);
    popup.show();
    QTRY_VERIFY(popup.isActiveWindow());
    QVERIFY(popup.ListWidget()->selectedItems().isEmpty());
    QCOMPARE(popup.ListWidget()->geometry(), popup.rect());
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    desktop.activateWindow();
    QTRY_VERIFY(!popup.isVisible());
}

void TestFrames::floatedDockBecomesWindow()
{
    QMainWindow main;
    auto* dock = new DockWidget(QStringLiteral("Pane"), &main);
    main.addDockWidget(Qt::LeftDockWidgetArea, dock);
    main.show();
    QVERIFY(dock->styleSheet().startsWith(QStringLiteral("QDockWidget::title {text-align: center;")));
    QCOMPARE(dock->objectName(), QStringLiteral("ChangeViewCaption"));
    dock->setFloating(true);
    // Comparing with the whole mask requires all four flags; testing the masked value alone would
    // pass with any one of them.
    const Qt::WindowFlags asked = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                  Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    // Qt normally floats a dock as a tool window; this one must become an ordinary window.
    QCOMPARE(dock->windowType(), Qt::Window);
    QCOMPARE(dock->windowFlags() & asked, asked);
    QVERIFY(!(dock->windowFlags() & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)));
    // While floating, the title is the object name, not the "Pane" given to the constructor;
    // docked again, it is empty.
    QCOMPARE(dock->windowTitle(), QStringLiteral("ChangeViewCaption"));
    // Changing the window flags hides a widget in Qt, so the dock must have been shown again
    // afterwards.
    QVERIFY(dock->isVisible());
    dock->setFloating(false);
    QVERIFY(dock->windowTitle().isEmpty());
}

NORVANE_REGISTER_TEST(TestFrames);
#include "tst_frames.moc"
