/*
 * Drives a popup's slide through entrance, display time, optional wandering and closing, and
 * checks the animation running at each stage. A test gives a Raising its target rectangle and
 * display time with SetTarget, calls Start, and then looks the running QPropertyAnimation up among
 * the object's children, since that is where duration, curve and end values can be read. Jumping
 * an animation to its end saves waiting for it, but the steps between animations still need the
 * event loop, hence the QTRY macros. The entrance style comes from the shared user config, which
 * has to exist before the tests run.
 */
#include "TestRegistry.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/Raising.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// The one animation the slide runs at a time (a finished one lingers until its deferred deletion).
QPropertyAnimation* RunningAnimation(const Raising& raising)
{
    const QList<QPropertyAnimation*> animations = raising.findChildren<QPropertyAnimation*>();
    for (QPropertyAnimation* animation : animations) {
        if (animation->state() == QAbstractAnimation::Running)
            return animation;
    }
    return nullptr;
}

// Ends the running animation at once, as if its time had passed.
void FinishAnimation(const Raising& raising)
{
    // With nothing running this does nothing. Reaching the full duration stops the animation and
    // emits its finished signal within the call, so whatever is connected directly has run on
    // return.
    if (QPropertyAnimation* animation = RunningAnimation(raising))
        animation->setCurrentTime(animation->duration());
}

} // namespace

// Qt Test runs the slots in the order declared here. A push animation setting written by one test
// stays in the user config for the next, so a test that depends on it sets it first.
class TestRaising : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void entranceFollowsTheSetting_data();
    void entranceFollowsTheSetting();
    void showsForTheDisplayTimeThenCloses();
    void wanderingStaysOnTheDesktop_data();
    void wanderingStaysOnTheDesktop();
    void withoutPopupNothingRuns();
};

void TestRaising::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the remaining tests, so none of them
    // reaches GetUserConfig() without a config.
    QVERIFY(CreateEditionConfig());
    QVERIFY(CreateUserConfig(QStringLiteral("raising@example.com")));
}

void TestRaising::entranceFollowsTheSetting_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QEasingCurve::Type>("curve");
    QTest::addColumn<QRect>("start");
    const QRect target(500, 400, 200, 100);
    // QRect's right() is left + width - 1, so the target's right edge is 500 + 200 - 1 = 699. A
    // start running from x 699 to 698 is 0 wide and keeps the full height of 100.
    QTest::newRow("animated: grows from the right edge with an overshoot")
        << 1 << 2 << Raising::BouncingEntranceMs << QEasingCurve::InOutBack
        << QRect(QPoint(699, 400), QPoint(698, 499));
    // The same on the other axis: the bottom edge is 400 + 100 - 1 = 499, and a start from y 499
    // to 498 is 0 high and 200 wide.
    QTest::newRow("plain: grows upward from the bottom edge")
        << 0 << 3 << Raising::PlainEntranceMs << QEasingCurve::Linear << QRect(QPoint(500, 499), QPoint(699, 498));
}

void TestRaising::entranceFollowsTheSetting()
{
    QFETCH(int, setting);
    QFETCH(int, mode);
    QFETCH(int, duration);
    QFETCH(QEasingCurve::Type, curve);
    QFETCH(QRect, start);
    GetUserConfig()->SetPushAnimation(setting);
    QWidget popup;
    popup.setMinimumSize(50, 50);
    auto* raising = new Raising(&popup);
    const QRect target(500, 400, 200, 100);
    raising->SetTarget(target, 7000, 0);
    QCOMPARE(raising->Mode(), mode);
    QCOMPARE(raising->StartRect(), start);
    // A widget cannot be made smaller than its minimum size, so the 50 x 50 set above would keep
    // the popup from starting at zero width or height. SetTarget has to clear it.
    QCOMPARE(popup.minimumSize(), QSize(0, 0));
    raising->Start();
    QPropertyAnimation* entrance = RunningAnimation(*raising);
    QVERIFY(entrance);
    QCOMPARE(entrance->duration(), duration);
    QCOMPARE(entrance->easingCurve().type(), curve);
    QCOMPARE(entrance->startValue().toRect(), start);
    QCOMPARE(entrance->endValue().toRect(), target);
}

void TestRaising::showsForTheDisplayTimeThenCloses()
{
    GetUserConfig()->SetPushAnimation(0);
    QWidget popup;
    popup.show();
    auto* raising = new Raising(&popup);
    const QRect target(300, 200, 180, 90);
    constexpr int displayMs = 40;
    raising->SetTarget(target, displayMs, 0);
    raising->Start();
    FinishAnimation(*raising);
    QCOMPARE(popup.geometry(), target);
    // Once the display time has passed the closing runs back to the starting edge.
    QPropertyAnimation* closing = nullptr;
    // The end value tells the closing from the entrance, which ends at the target. The null check
    // comes first because no animation runs during the display time.
    QTRY_VERIFY((closing = RunningAnimation(*raising)) && closing->endValue().toRect() == raising->StartRect());
    QCOMPARE(closing->duration(), Raising::ClosingMs);
    QCOMPARE(closing->startValue().toRect(), target);
    QVERIFY(popup.isVisible());
    FinishAnimation(*raising);
    // Checked without returning to the event loop: the end of the closing hides the popup
    // directly.
    QVERIFY(!popup.isVisible());
}

void TestRaising::wanderingStaysOnTheDesktop_data()
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(120, 60);
    QTest::newRow("as large as the desktop") << desktop.size();
    // With a desktop of 1280 x 800 at the origin this popup is 1290 x 810, so no position fits it,
    // and a range of free positions worked out as desktop minus popup would be negative.
    QTest::newRow("larger than the desktop") << desktop.size() + QSize(10, 10);
}

void TestRaising::wanderingStaysOnTheDesktop()
{
    QFETCH(QSize, size);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QWidget popup;
    popup.show();
    auto* raising = new Raising(&popup);
    // The last argument is 0 in the other tests; with 1 the slide wanders after the entrance
    // before the popup goes away.
    raising->SetTarget(QRect(desktop.topLeft(), size), 10, 1);
    raising->Start();
    FinishAnimation(*raising);
    QTRY_VERIFY(RunningAnimation(*raising));
    QPropertyAnimation* wander = RunningAnimation(*raising);
    QCOMPARE(wander->duration(), Raising::WanderingMs);
    // Only the position moves; the popup keeps its size.
    QCOMPARE(wander->propertyName(), QByteArray("pos"));
    QCOMPARE(popup.size(), size);
    const QRect place(wander->endValue().toPoint(), size);
    QVERIFY(place.left() >= desktop.left());
    QVERIFY(place.top() >= desktop.top());
    // A popup as wide as the desktop or wider is held to the left and top edges only: at 1290 on
    // 1280, a left edge of 0 already puts the right edge at 1289, past 1279.
    QVERIFY(size.width() >= desktop.width() || place.right() <= desktop.right());
    FinishAnimation(*raising);
    QTRY_VERIFY(!popup.isVisible());
}

void TestRaising::withoutPopupNothingRuns()
{
    Raising raising(nullptr);
    raising.SetTarget(QRect(0, 0, 100, 100), 10, 0);
    // isNull() needs width and height both 0, so this is stricter than the flat start rectangles
    // above, which keep one side.
    QVERIFY(raising.StartRect().isNull());
    raising.Start();
    // Called by hand, since without a popup no animation may run that would lead to them. Each has
    // to cope with the null popup and start nothing.
    raising.OnStartClosing();
    raising.OnStartDebug();
    raising.OnClosingFinished();
    QVERIFY(!RunningAnimation(raising));
}

NORVANE_REGISTER_TEST(TestRaising);
#include "tst_raising.moc"
