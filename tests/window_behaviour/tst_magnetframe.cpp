#include "TestRegistry.h"
#include "WindowFixtures.h"

#include "common/widgets/MagnetFrame.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// Counts the moves the window system reports for a window.
class SystemMoveCounter : public QObject
{
public:
    explicit SystemMoveCounter(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move && event->spontaneous())
            ++count;
        return false;
    }
};

// A window that may refuse to close and go down into the task bar instead, as the main window does
// where no notification area could bring it back.
class GroupMember : public QWidget
{
public:
    bool minimiseOnClose = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!minimiseOnClose)
            return QWidget::closeEvent(event);
        event->ignore();
        showMinimized();
    }
};

// A group window: its frame, its frame-move counter, shown.
struct GroupWindow
{
    explicit GroupWindow(const QRect& geometry)
    {
        window->setGeometry(geometry);
        new MagnetFrame(window.get());
        counter = new SystemMoveCounter(window.get());
        window->show();
    }
    QRect frame() const { return window->frameGeometry(); }
    std::unique_ptr<GroupMember> window = std::make_unique<GroupMember>();
    SystemMoveCounter* counter = nullptr;
};

// Moves the frame as a window manager would for a person dragging it, and waits until the window
// has been told.
bool MoveLikeTheUser(GroupWindow& group, const QPoint& frameTopLeft)
{
    const int before = group.counter->count;
    group.window->windowHandle()->setFramePosition(frameTopLeft);
    return QTest::qWaitFor([&] { return group.counter->count > before; });
}

void SendTitleBarMouse(QWidget* window, QEvent::Type type)
{
    QMouseEvent event(type, QPointF(10, -10), window->mapToGlobal(QPoint(10, -10)), Qt::LeftButton,
                      type == QEvent::NonClientAreaMouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

class TestMagnetFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void snapsWithinTwentyPixels_data();
    void snapsWithinTwentyPixels();
    void attachesOnlyWindowsTouchingTheAnchor();
    void attachedWindowsFollowTheAnchor_data();
    void attachedWindowsFollowTheAnchor();
    void dockedWindowIsNotSnappedAgain();
    void minimiseRestoreAndCloseWithTheAnchor();
    void destroyedWindowIsForgotten();

private:
    // The offscreen platform warns on every raise, which the group does often.
    static void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (!message.contains(QLatin1String("does not support raise()")))
            previousHandler_(type, context, message);
    }
    static QtMessageHandler previousHandler_;
    // The anchor of the group is the first window with a frame, for the whole run.
    std::unique_ptr<GroupWindow> anchor_;
};

void TestMagnetFrame::initTestCase()
{
    REQUIRE_OFFSCREEN();
    MagnetFrame::DragSettleMs = 30;
    previousHandler_ = qInstallMessageHandler(&TestMagnetFrame::DropRaiseWarnings);
    anchor_ = std::make_unique<GroupWindow>(QRect(100, 100, 300, 200));
    anchor_->window->move(100, 100);
    QVERIFY(QTest::qWaitForWindowExposed(anchor_->window.get()));
    QCOMPARE(anchor_->frame(), QRect(100, 100, 304, 204));
}

QtMessageHandler TestMagnetFrame::previousHandler_ = nullptr;

void TestMagnetFrame::cleanupTestCase()
{
    anchor_.reset();
    if (previousHandler_)
        qInstallMessageHandler(previousHandler_);
}

void TestMagnetFrame::cleanup()
{
    MagnetFrame::ClearAll();
    if (anchor_ && anchor_->frame().topLeft() != QPoint(100, 100)) {
        anchor_->window->move(100, 100);
        MagnetFrame::ClearAll();
    }
}

void TestMagnetFrame::snapsWithinTwentyPixels_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("snaps");
    QTest::newRow("20 below") << 20 << true;
    QTest::newRow("21 below") << 21 << false;
    QTest::newRow("20 overlapping") << -20 << true;
}

void TestMagnetFrame::snapsWithinTwentyPixels()
{
    QFETCH(int, gap);
    QFETCH(bool, snaps);
    GroupWindow companion(QRect(700, 600, 200, 100));
    QVERIFY(QTest::qWaitForWindowExposed(companion.window.get()));
    const QRect anchor = anchor_->frame();
    QVERIFY(MoveLikeTheUser(companion, QPoint(anchor.left() + 10, anchor.bottom() + gap)));
    QCOMPARE(companion.frame().top(), snaps ? anchor.bottom() : anchor.bottom() + gap);
    // Snapping below also closes the 10-pixel gap of the left edges.
    QCOMPARE(companion.frame().left(), snaps ? anchor.left() : anchor.left() + 10);
}

void TestMagnetFrame::attachesOnlyWindowsTouchingTheAnchor()
{
    GroupWindow right(QRect(800, 600, 150, 100));
    GroupWindow farther(QRect(800, 800, 150, 100));
    // The program places them: one on the anchor's right column, one on the first one's right column.
    right.window->move(anchor_->frame().right(), 120);
    farther.window->move(right.frame().right(), 120);
    QVERIFY(MagnetFrame::IsAttached(right.window.get()));
    QCOMPARE(MagnetFrame::FindAttached(right.window.get()), QPoint(303, 20));
    QVERIFY(!MagnetFrame::IsAttached(farther.window.get()));
    QCOMPARE(MagnetFrame::FindAttached(farther.window.get()), QPoint());

    right.window->hide();
    MagnetFrame::UpdatePositions();
    QVERIFY(!MagnetFrame::IsAttached(right.window.get()));
}

void TestMagnetFrame::attachedWindowsFollowTheAnchor_data()
{
    QTest::addColumn<bool>("titleBarReported");
    QTest::newRow("title-bar press reported") << true;
    QTest::newRow("window manager moves unannounced") << false;
}

void TestMagnetFrame::attachedWindowsFollowTheAnchor()
{
    QFETCH(bool, titleBarReported);
    GroupWindow right(QRect(800, 600, 150, 100));
    GroupWindow farther(QRect(800, 800, 150, 100));
    right.window->move(anchor_->frame().right(), 100);
    farther.window->move(right.frame().right(), 100);
    const QPoint fartherBefore = farther.frame().topLeft();

    if (titleBarReported)
        SendTitleBarMouse(anchor_->window.get(), QEvent::NonClientAreaMouseButtonPress);
    QVERIFY(MoveLikeTheUser(*anchor_, QPoint(150, 130)));
    QCOMPARE(anchor_->frame().topLeft(), QPoint(150, 130));
    QCOMPARE(right.frame().topLeft(), QPoint(150 + 303, 130));
    QCOMPARE(farther.frame().topLeft(), fartherBefore);
    QVERIFY(MoveLikeTheUser(*anchor_, QPoint(170, 140)));
    QCOMPARE(right.frame().topLeft(), QPoint(170 + 303, 140));
    if (titleBarReported)
        SendTitleBarMouse(anchor_->window.get(), QEvent::NonClientAreaMouseButtonRelease);

    // Once the drag is over, the attachments are those of the new places.
    QTRY_VERIFY(MagnetFrame::IsAttached(right.window.get()));
    QVERIFY(!MagnetFrame::IsAttached(farther.window.get()));
}

void TestMagnetFrame::dockedWindowIsNotSnappedAgain()
{
    GroupWindow below(QRect(800, 600, 150, 100));
    below.window->move(100, anchor_->frame().bottom());
    QVERIFY(MagnetFrame::IsAttached(below.window.get()));
    // Slid along the anchor's bottom edge, 12 pixels from its left edge: it stays there.
    QVERIFY(MoveLikeTheUser(below, QPoint(112, anchor_->frame().bottom())));
    QCOMPARE(below.frame().topLeft(), QPoint(112, 303));
}

void TestMagnetFrame::minimiseRestoreAndCloseWithTheAnchor()
{
    GroupWindow right(QRect(800, 600, 150, 100));
    GroupWindow loose(QRect(900, 800, 150, 100));
    right.window->move(anchor_->frame().right(), 100);
    QVERIFY(MagnetFrame::IsAttached(right.window.get()));

    anchor_->window->showMinimized();
    QTRY_VERIFY(right.window->isMinimized());
    QVERIFY(!loose.window->isMinimized());
    anchor_->window->showNormal();
    QTRY_VERIFY(!right.window->isMinimized());

    anchor_->window->close();
    QVERIFY(right.window->isHidden());
    QVERIFY(loose.window->isVisible());
    anchor_->window->show();
    QTRY_VERIFY(right.window->isVisible());

    // A close the anchor turns into a minimise takes the docked window down with it, not out of sight.
    anchor_->window->minimiseOnClose = true;
    const auto closesAgain = qScopeGuard([this] { anchor_->window->minimiseOnClose = false; });
    anchor_->window->close();
    QTRY_VERIFY(right.window->isMinimized());
    QVERIFY(!right.window->isHidden());
    anchor_->window->showNormal();
    QTRY_VERIFY(!right.window->isMinimized());

    // The window system may announce a show of the docked window after the group went down: a
    // window that shows minimised restores nobody, or the two would bring each other back for ever.
    anchor_->window->showMinimized();
    QTRY_VERIFY(right.window->isMinimized());
    QShowEvent shown;
    QCoreApplication::sendEvent(right.window.get(), &shown);
    QCoreApplication::processEvents();
    QVERIFY(anchor_->window->isMinimized());
    QVERIFY(right.window->isMinimized());
    anchor_->window->showNormal();
    QTRY_VERIFY(!right.window->isMinimized());
}

void TestMagnetFrame::destroyedWindowIsForgotten()
{
    auto right = std::make_unique<GroupWindow>(QRect(800, 600, 150, 100));
    right->window->move(anchor_->frame().right(), 100);
    QWidget* gone = right->window.get();
    QVERIFY(MagnetFrame::IsAttached(gone));
    right.reset();
    QVERIFY(!MagnetFrame::AttachedWindows().contains(gone));
    // The group carries on without it.
    QVERIFY(MoveLikeTheUser(*anchor_, QPoint(140, 110)));
    anchor_->window->showMinimized();
    anchor_->window->showNormal();
    QTRY_VERIFY(!anchor_->window->isMinimized());
}

NORVANE_REGISTER_TEST(TestMagnetFrame);
#include "tst_magnetframe.moc"
