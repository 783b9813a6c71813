#include "TestRegistry.h"
#include "WindowFixtures.h"

#include "common/widgets/ScreenFit.h"
#include "platform/SystemTray.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace {

constexpr long kRequestDock = 0;
// The slot of the small panels: the icon's width, the panel's height.
constexpr int kSlotWidth = 22;
constexpr int kSlotHeight = 26;

// A notification area as the small X11 panels are: a panel along the bottom edge that the desktop's
// work area leaves out; it owns the tray selection, takes the dock request of an icon and embeds the
// icon's window at the origin of a slot of its own, sized to the slot.
class FakeTrayEmbedder
{
public:
    explicit FakeTrayEmbedder(const QRect& panel)
        : display_(XOpenDisplay(nullptr))
    {
        if (!display_)
            return;
        const int screen = DefaultScreen(display_);
        const Window root = RootWindow(display_, screen);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0x808080;
        panel_ = XCreateWindow(display_, root, panel.x(), panel.y(), panel.width(), panel.height(), 0, CopyFromParent,
                               InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        slot_ = XCreateWindow(display_, panel_, 4, 4, kSlotWidth, kSlotHeight, 0, CopyFromParent, InputOutput,
                              CopyFromParent, CWBackPixel, &attributes);
        XMapWindow(display_, slot_);
        XMapWindow(display_, panel_);
        root_ = root;
        workArea_ = XInternAtom(display_, "_NET_WORKAREA", False);
        const long area[] = {0, 0, DisplayWidth(display_, screen), panel.top()};
        XChangeProperty(display_, root, workArea_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(area), 4);
        const Atom selection =
            XInternAtom(display_, QByteArray("_NET_SYSTEM_TRAY_S" + QByteArray::number(screen)), False);
        opcode_ = XInternAtom(display_, "_NET_SYSTEM_TRAY_OPCODE", False);
        XSetSelectionOwner(display_, selection, panel_, CurrentTime);
        // Programs that are already running learn of the new notification area from the root window.
        XEvent manager{};
        manager.xclient.type = ClientMessage;
        manager.xclient.window = root;
        manager.xclient.message_type = XInternAtom(display_, "MANAGER", False);
        manager.xclient.format = 32;
        manager.xclient.data.l[0] = CurrentTime;
        manager.xclient.data.l[1] = long(selection);
        manager.xclient.data.l[2] = long(panel_);
        XSendEvent(display_, root, False, StructureNotifyMask, &manager);
        XSync(display_, False);
        requests_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
        QObject::connect(requests_.get(), &QSocketNotifier::activated, [this] { EmbedRequestedIcons(); });
    }
    ~FakeTrayEmbedder()
    {
        if (!display_)
            return;
        XDestroyWindow(display_, panel_);
        XDeleteProperty(display_, root_, workArea_);
        XCloseDisplay(display_);
    }
    FakeTrayEmbedder(const FakeTrayEmbedder&) = delete;
    FakeTrayEmbedder& operator=(const FakeTrayEmbedder&) = delete;

    bool IsRunning() const { return display_ != nullptr; }
    Window Slot() const { return slot_; }

    // The icon's window last embedded; 0 before the first dock request.
    WId EmbeddedIcon() const { return WId(icon_); }

private:
    // Embeds each icon whose dock request has arrived: a program makes its icon's window anew when
    // the notification area changes.
    void EmbedRequestedIcons()
    {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != ClientMessage || event.xclient.message_type != opcode_ ||
                event.xclient.data.l[1] != kRequestDock)
                continue;
            icon_ = Window(event.xclient.data.l[2]);
            XReparentWindow(display_, icon_, slot_, 0, 0);
            XResizeWindow(display_, icon_, kSlotWidth, kSlotHeight);
            XMapWindow(display_, icon_);
            XSync(display_, False);
        }
    }

public:
    // Where the embedded icon's window is in its parent, and whether that parent is the slot.
    QPoint IconPosition(bool* inSlot)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display_, icon_, &root, &parent, &children, &count);
        if (children)
            XFree(children);
        *inSlot = parent == slot_;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        XGetGeometry(display_, icon_, &root, &x, &y, &width, &height, &border, &depth);
        return QPoint(x, y);
    }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
    Atom workArea_ = 0;
    Window panel_ = 0;
    Window slot_ = 0;
    Window icon_ = 0;
    Atom opcode_ = 0;
    std::unique_ptr<QSocketNotifier> requests_;
};

QWidget* TrayIconWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (SystemTray::IsTrayIconWindow(window))
            return window;
    return nullptr;
}

} // namespace

class TestTrayEmbedding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qApp->installEventFilter(&fit_); }
    void cleanupTestCase() { qApp->removeEventFilter(&fit_); }
    void iconStaysAtTheOriginOfItsSlot();

private:
    ScreenFit fit_;
};

// The program fits its own windows into the screen; the tray icon's window belongs to the notification
// area once embedded, and moving it as a window of ours would leave the slot empty.
void TestTrayEmbedding::iconStaysAtTheOriginOfItsSlot()
{
    if (!OnPlatform("xcb"))
        QSKIP("embeds a window; runs on a real X display");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    FakeTrayEmbedder tray(QRect(screen.right() - 200, screen.bottom() - 33, 200, 34));
    QVERIFY(tray.IsRunning());
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());

    QPixmap red(kSlotWidth, kSlotHeight);
    red.fill(Qt::red);
    QSystemTrayIcon icon{QIcon(red)};
    icon.show();
    QTRY_VERIFY(TrayIconWindow() && tray.EmbeddedIcon() == TrayIconWindow()->winId());

    // A window of ours shown after the icon is embedded: once it is placed, the icon would have been.
    QWidget probe;
    probe.resize(300, 200);
    probe.move(screen.right() - 50, screen.top() + 10);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QTRY_VERIFY_WITH_TIMEOUT(!ScreenFit::IsBeingPlaced(&probe), 10000);
    QTRY_VERIFY(screen.contains(probe.frameGeometry()));

    bool inSlot = false;
    QCOMPARE(tray.IconPosition(&inSlot), QPoint(0, 0));
    QVERIFY(inSlot);
    QTRY_COMPARE(QGuiApplication::primaryScreen()->grabWindow(WId(tray.Slot())).toImage().pixelColor(11, 11),
                 QColor(Qt::red));
}

NORVANE_REGISTER_TEST(TestTrayEmbedding);

#include "tst_trayembedding.moc"
