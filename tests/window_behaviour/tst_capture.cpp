/*
 * Checks a desktop capture widget against a real X display: one plain red window is put up as
 * known content, and mouse events sent to the widget must cut the right piece out of the picture.
 * The red window stays open for the whole run, while init() makes a fresh ScreenCaptureWidget for
 * a test or data row and cleanup() removes it if it is still there. The widget is deleted on
 * close, so the QPointer turning null is how the tests see that a capture has ended. The result is
 * read from the recorded arguments of sig_CaptureImage, which outlive the widget.
 */
#include "TestRegistry.h"
#include "WindowFixtures.h"

#include "common/widgets/ScreenCaptureWidget.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QPixmap)

namespace {

// A window of one plain colour on the desktop, for the capture to find.
std::unique_ptr<QWidget> ColouredWindow(const QRect& geometry, const QColor& colour)
{
    auto window = std::make_unique<QWidget>();
    // Without a frame the requested geometry is exactly the coloured area: (100, 100) with 200x150
    // fills columns 100 to 299 and rows 100 to 249.
    window->setWindowFlags(Qt::FramelessWindowHint);
    window->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setGeometry(geometry);
    window->show();
    return window;
}

// The match is exact, with no tolerance for blending. An image without pixels passes, so the size
// has to be checked first.
bool AllOneColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

} // namespace

class TestScreenCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dragChoosesTheRegion_data();
    void dragChoosesTheRegion();
    void clickWithoutDragGivesNullPicture();
    void rightButtonAndEscapeEmitNothing();

private:
    std::unique_ptr<QWidget> red_;
    QPointer<ScreenCaptureWidget> capture_;
};

void TestScreenCapture::initTestCase()
{
    // A skip here keeps the test functions from running as well.
    if (!OnPlatform("xcb"))
        QSKIP("needs an X display to take the desktop's picture");
    qRegisterMetaType<QPixmap>();
    red_ = ColouredWindow(QRect(100, 100, 200, 150), QColor(220, 30, 30));
    QVERIFY(QTest::qWaitForWindowExposed(red_.get()));
    // The X server has the window's pixels once its first paint has been flushed.
    QTRY_VERIFY(QGuiApplication::primaryScreen()->grabWindow(0, 150, 150, 1, 1).toImage().pixelColor(0, 0) ==
                QColor(220, 30, 30));
}

void TestScreenCapture::init()
{
    capture_ = new ScreenCaptureWidget;
    capture_->setAttribute(Qt::WA_DeleteOnClose);
    capture_->show();
    capture_->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(capture_.data()));
}

void TestScreenCapture::cleanup()
{
    // Null after a test that saw the widget go, which delete accepts. Otherwise this removes a
    // widget left by a check that failed early, which would still cover the desktop in the next
    // test.
    delete capture_.data();
}

void TestScreenCapture::dragChoosesTheRegion_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // Both corners belong to the region: columns 120 to 159 and rows 130 to 159 make 40x30 pixels,
    // all inside the red window.
    QTest::newRow("top-left to bottom-right") << QPoint(120, 130) << QPoint(159, 159);
    QTest::newRow("bottom-right to top-left") << QPoint(159, 159) << QPoint(120, 130);
}

void TestScreenCapture::dragChoosesTheRegion()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    // Good only until the release below, after which the widget may be gone; the last check
    // therefore asks capture_.
    ScreenCaptureWidget* capture = capture_;
    QCOMPARE(capture->geometry(), QGuiApplication::primaryScreen()->virtualGeometry());
    QVERIFY(capture->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(capture->cursor().shape(), Qt::CrossCursor);
    QSignalSpy captured(capture, &ScreenCaptureWidget::sig_CaptureImage);

    SendMouse(capture, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A stop on the way, at (140, 145) after rounding, so that the selection has to follow a later
    // move and not keep the first one.
    SendMouse(capture, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(capture, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    // The selection keeps the direction of the drag: backwards it is a QRect of width -38 and
    // height -28, and yet the picture below must come out as 40x30.
    QCOMPARE(capture->Selection(), QRect(from, to));
    // The veil over the still picture, the red outline on it.
    const QImage veiled = capture->grab(QRect(80, 80, 260, 200)).toImage();
    if (from == QPoint(120, 130))
        SaveShot(QPixmap::fromImage(veiled), QStringLiteral("capture-veil"));
    // The grab starts at (80, 80), hence the subtraction. (120, 140) is on the left column of the
    // selection, where the outline's pure red replaces the window's 220, 30, 30.
    QCOMPARE(veiled.pixelColor(120 - 80, 140 - 80), QColor(255, 0, 0));
    // (150, 200) is on the red window but below the selection's last row, 159, so the veil must
    // darken it without hiding it.
    const QColor dimmed = veiled.pixelColor(150 - 80, 200 - 80);
    QVERIFY(dimmed.red() < 220 && dimmed.red() > 150);

    SendMouse(capture, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(captured.size(), 1);
    const QImage picture = captured.first().first().value<QPixmap>().toImage();
    QCOMPARE(picture.size(), QSize(40, 30));
    // An exact match shows that neither the veil nor the outline got into the picture.
    QVERIFY(AllOneColour(picture, QColor(220, 30, 30)));
    QTRY_VERIFY(!capture_);
}

void TestScreenCapture::clickWithoutDragGivesNullPicture()
{
    QSignalSpy captured(capture_.data(), &ScreenCaptureWidget::sig_CaptureImage);
    SendMouse(capture_, QEvent::MouseButtonPress, QPoint(150, 150), Qt::LeftButton, Qt::LeftButton);
    SendMouse(capture_, QEvent::MouseButtonRelease, QPoint(150, 150), Qt::LeftButton, Qt::NoButton);
    // A click still emits once, so a receiver learns that the capture is over, and the null pixmap
    // tells it that nothing was chosen.
    QCOMPARE(captured.size(), 1);
    QVERIFY(captured.first().first().value<QPixmap>().isNull());
    QTRY_VERIFY(!capture_);
}

void TestScreenCapture::rightButtonAndEscapeEmitNothing()
{
    QSignalSpy captured(capture_.data(), &ScreenCaptureWidget::sig_CaptureImage);
    // A complete drag with the right button must leave the widget open, ready for the left drag
    // that follows.
    SendMouse(capture_, QEvent::MouseButtonPress, QPoint(150, 150), Qt::RightButton, Qt::RightButton);
    SendMouse(capture_, QEvent::MouseMove, QPoint(170, 170), Qt::NoButton, Qt::RightButton);
    SendMouse(capture_, QEvent::MouseButtonRelease, QPoint(170, 170), Qt::RightButton, Qt::NoButton);
    QVERIFY(capture_->isVisible());
    SendMouse(capture_, QEvent::MouseButtonPress, QPoint(150, 150), Qt::LeftButton, Qt::LeftButton);
    SendMouse(capture_, QEvent::MouseMove, QPoint(170, 170), Qt::NoButton, Qt::LeftButton);
    // Escape comes in the middle of the left drag, before the release that would have emitted a
    // picture.
    QTest::keyClick(capture_, Qt::Key_Escape);
    QTRY_VERIFY(!capture_);
    QVERIFY(captured.isEmpty());
}

NORVANE_REGISTER_TEST(TestScreenCapture);
#include "tst_capture.moc"
