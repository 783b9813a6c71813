// The signed-in program's hot keys: Caps Lock twice opens quick chat, Pause twice the main window,
// each only as its setting and the app lock allow. On an X display the keys are pressed through the
// X server's test extension, so they travel the whole way from the server's raw key events.
#include "FakeKeyPresses.h"
#include "HotKeysTests.h"
#include "ProgramService.h"
#include "ProgramSession.h"

#include "SessionFixture.h"

#include "app/LoginDlg.h"
#include "app/MainWindow.h"
#include "chat/QuickChatWidget.h"
#include "common/foundation/UserConfig.h"

#include <QGuiApplication>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <memory>

namespace {

// Presses keys as a person does, each press a given time after the one before.
class Typist
{
public:
    Typist()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        display_ = XOpenDisplay(nullptr);
        int unused = 0;
        if (display_ && !XTestQueryExtension(display_, &unused, &unused, &unused, &unused)) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
    }
    ~Typist()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    // Whether the presses go through the X server (else through the hook's fake source).
    bool ThroughX() const { return display_ != nullptr; }

    void Press(KeyPressSource::Key key, const QList<int>& gapsMs)
    {
        if (display_) {
            // The server holds each press back by its gap: the test itself waits for nothing.
            const KeyCode code = XKeysymToKeycode(display_, key == KeyPressSource::CapsLock ? XK_Caps_Lock : XK_Pause);
            for (int gap : gapsMs) {
                XTestFakeKeyEvent(display_, code, True, gap);
                XTestFakeKeyEvent(display_, code, False, 0);
            }
            XFlush(display_);
            return;
        }
        // The fake source tells each press's time itself: the gaps are exact, whatever the load.
        for (int gap : gapsMs) {
            fakeClock_ += quint32(gap);
            Keys().PressAt(key, fakeClock_);
        }
    }

private:
    Display* display_ = nullptr;
    quint32 fakeClock_ = 0;
};

// Watches the main window's hot-key messages as they arrive and, before each is handled, hides quick
// chat, so that every press that opens it shows it anew and is counted.
class HotKeyWatch : public QObject
{
public:
    HotKeyWatch()
    {
        MainWindow::GetInstance()->installEventFilter(this);
        QuickChatWidget::GetInstance()->installEventFilter(this);
    }
    ~HotKeyWatch() override
    {
        MainWindow::GetInstance()->removeEventFilter(this);
        QuickChatWidget::GetInstance()->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == WindowMessageEvent::EventType) {
            arrived.append(static_cast<WindowMessageEvent*>(event)->Message());
            QuickChatWidget::GetInstance()->HideAndReset();
        } else if (event->type() == QEvent::Show && watched == QuickChatWidget::GetInstance() && !arrived.isEmpty()) {
            quickChatOpenedAt.append(arrived.size() - 1);
        }
        return false;
    }

    QList<int> arrived;
    QList<int> quickChatOpenedAt; // the index of the message that opened it
};

// The lead press comes first and a gap longer than a double press before the measured ones, so
// that no press of an earlier row can pair with them.
constexpr int LeadGapMs = 300;

} // namespace

class HotKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void capsLockTwiceOpensQuickChat_data();
    void capsLockTwiceOpensQuickChat();
    void pauseTwiceBringsTheMainWindow_data();
    void pauseTwiceBringsTheMainWindow();
    void whileLocked();

private:
    // Presses key after the lead press with the gaps given, and waits until the main window has
    // handled every message.
    bool PressAfterLead(KeyPressSource::Key key, const QList<int>& gapsMs);

    Typist typist_;
    std::unique_ptr<HotKeyWatch> watch_;
};

void HotKeysTest::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !typist_.ThroughX())
        QSKIP("the X server has no test extension to press keys with");
    qInfo("keys pressed %s", typist_.ThroughX() ? "through the X server" : "through the hook's fake source");
    QVERIFY(SignInDemoMember(Service(), 0));
    // The main window's own hook hears the keys: the desktop's on X11, else the test's.
    QVERIFY2(KeyHook_IsAvailable(), qPrintable(KeyHook_UnavailableReason()));
}

void HotKeysTest::init()
{
    MainWindow* main = MainWindow::GetInstance();
    if (main->IsAppLocked())
        main->Unlock();
    GetUserConfig()->SetEnableQuickChat(true);
    GetUserConfig()->SetEnableQuickMain(false);
    QuickChatWidget::GetInstance()->HideAndReset();
    watch_ = std::make_unique<HotKeyWatch>();
}

void HotKeysTest::cleanupTestCase()
{
    watch_.reset();
    QVERIFY(SignOutProgram());
}

bool HotKeysTest::PressAfterLead(KeyPressSource::Key key, const QList<int>& gapsMs)
{
    QList<int> gaps{0};
    for (int i = 0; i < gapsMs.size(); ++i)
        gaps.append(i == 0 ? LeadGapMs : gapsMs[i]);
    const int expected = watch_->arrived.size() + gaps.size();
    typist_.Press(key, gaps);
    const bool arrived = QTest::qWaitFor([&] { return watch_->arrived.size() >= expected; }, WaitMs);
    // Only what the measured presses did counts.
    watch_->quickChatOpenedAt.removeAll(0);
    return arrived && watch_->arrived.size() == expected;
}

void HotKeysTest::capsLockTwiceOpensQuickChat_data()
{
    QTest::addColumn<QList<int>>("gaps"); // the first press's gap is the lead's
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<int>>("openedBy"); // which presses, counted from the lead's 0, open it
    QTest::newRow("100 ms apart") << QList<int>{0, 100} << true << QList<int>{2};
    QTest::newRow("300 ms apart") << QList<int>{0, 300} << true << QList<int>{};
    QTest::newRow("a third 100 ms later acts again") << QList<int>{0, 100, 100} << true << QList<int>{2, 3};
    // The second press did not act, but it is the first of the next pair.
    QTest::newRow("300 ms, then 100 ms") << QList<int>{0, 300, 100} << true << QList<int>{3};
    QTest::newRow("setting off") << QList<int>{0, 100} << false << QList<int>{};
}

void HotKeysTest::capsLockTwiceOpensQuickChat()
{
    QFETCH(QList<int>, gaps);
    QFETCH(bool, enabled);
    QFETCH(QList<int>, openedBy);
    GetUserConfig()->SetEnableQuickChat(enabled);
    QVERIFY(PressAfterLead(KeyPressSource::CapsLock, gaps));
    QVERIFY(std::all_of(watch_->arrived.cbegin(), watch_->arrived.cend(),
                        [](int message) { return message == MainWindow::kQuickChatHotKey; }));
    QCOMPARE(watch_->quickChatOpenedAt, openedBy);
    QCOMPARE(QuickChatWidget::GetInstance()->isVisible(), !openedBy.isEmpty());
}

void HotKeysTest::pauseTwiceBringsTheMainWindow_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("setting on") << true;
    QTest::newRow("setting off") << false;
}

void HotKeysTest::pauseTwiceBringsTheMainWindow()
{
    QFETCH(bool, enabled);
    MainWindow* main = MainWindow::GetInstance();
    GetUserConfig()->SetEnableQuickMain(enabled);
    main->hide();
    QVERIFY(PressAfterLead(KeyPressSource::Pause, {0, 100}));
    QVERIFY(watch_->quickChatOpenedAt.isEmpty());
    QCOMPARE(main->isVisible(), enabled);
}

void HotKeysTest::whileLocked()
{
    MainWindow* main = MainWindow::GetInstance();
    GetUserConfig()->SetEnableQuickMain(true);
    main->OnStartAppLock();
    QVERIFY(main->IsAppLocked());
    QVERIFY(main->GetLoginDlg() && main->GetLoginDlg()->IsAppLockMode());
    main->GetLoginDlg()->hide();
    // Caps Lock twice is ignored.
    QVERIFY(PressAfterLead(KeyPressSource::CapsLock, {0, 100}));
    QVERIFY(watch_->quickChatOpenedAt.isEmpty());
    QVERIFY(!QuickChatWidget::GetInstance()->isVisible());
    QVERIFY(main->GetLoginDlg()->isHidden());
    // Pause twice shows the lock screen (a new one in place of the hidden), not the main window.
    QVERIFY(PressAfterLead(KeyPressSource::Pause, {0, 100}));
    LoginDlg* lockScreen = main->GetLoginDlg();
    QVERIFY(lockScreen && lockScreen->IsAppLockMode());
    QVERIFY(lockScreen->isVisible());
    QVERIFY(!main->isVisible());
    QVERIFY(!QuickChatWidget::GetInstance()->isVisible());
}

QObject* NewHotKeysTest()
{
    return new HotKeysTest;
}

#include "tst_hotkeys.moc"
