// The keyboard hook alone: which presses become which messages, and when it posts nothing.
#include "FakeKeyPresses.h"

#include <QCoreApplication>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int WaitMs = 10000;

// A window that keeps the messages posted to it.
class MessageWindow : public QObject
{
public:
    QList<int> messages;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != WindowMessageEvent::EventType)
            return QObject::event(event);
        messages.append(static_cast<WindowMessageEvent*>(event)->Message());
        return true;
    }
};

using Step = std::function<void(FakeKeyPresses&)>;

Step Press(KeyPressSource::Key key)
{
    return [key](FakeKeyPresses& keys) { keys.Press(key); };
}

Step Down(KeyPressSource::Key key, bool repeat)
{
    return [key, repeat](FakeKeyPresses& keys) { keys.Down(key, repeat); };
}

Step Up(KeyPressSource::Key key)
{
    return [key](FakeKeyPresses& keys) { keys.Up(key); };
}

// Presses Pause and waits for its message: everything posted before it has arrived by then.
bool Settle(FakeKeyPresses& keys, MessageWindow& window)
{
    const int before = window.messages.size();
    keys.Press(KeyPressSource::Pause);
    if (!QTest::qWaitFor([&] { return window.messages.size() > before; }, WaitMs))
        return false;
    window.messages.removeLast();
    return true;
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class KeyboardHookTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        keys_.available = true;
        KeyPressSource::Replace(&keys_);
    }
    void cleanup()
    {
        KeyHook_Finalize();
        KeyPressSource::Replace(nullptr);
    }

    void pressesPostMessages_data();
    void pressesPostMessages();
    void finalizeStopsTheKeys();
    void deletedWindowGetsNothing();
    void desktopWithoutRawKeys();

private:
    FakeKeyPresses keys_;
};

void KeyboardHookTest::pressesPostMessages_data()
{
    using K = KeyPressSource;
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QList<int>>("messages");
    QTest::newRow("Caps Lock") << QList<Step>{Press(K::CapsLock)} << QList<int>{KeyHookQuickChatMessage};
    QTest::newRow("Pause") << QList<Step>{Press(K::Pause)} << QList<int>{KeyHookMainMessage};
    QTest::newRow("two presses, two messages") << QList<Step>{Press(K::CapsLock), Press(K::CapsLock)}
                                               << QList<int>{KeyHookQuickChatMessage, KeyHookQuickChatMessage};
    // A held key: marked repeats and unmarked ones (the key never went up) are one press.
    QTest::newRow("held with repeats") << QList<Step>{Down(K::CapsLock, false), Down(K::CapsLock, true),
                                                      Down(K::CapsLock, false), Up(K::CapsLock)}
                                       << QList<int>{KeyHookQuickChatMessage};
    QTest::newRow("release alone") << QList<Step>{Up(K::CapsLock)} << QList<int>{};
    QTest::newRow("repeat alone") << QList<Step>{Down(K::CapsLock, true)} << QList<int>{};
    QTest::newRow("another key") << QList<Step>{[](FakeKeyPresses& keys) {
        emit keys.sig_Key(7, true, false, 0);
        emit keys.sig_Key(-1, true, false, 0);
    }} << QList<int>{};
}

void KeyboardHookTest::pressesPostMessages()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QList<int>, messages);
    MessageWindow window;
    QVERIFY(KeyHook_Initialize(&window));
    QVERIFY(KeyHook_IsAvailable());
    QVERIFY(KeyHook_UnavailableReason().isEmpty());
    QVERIFY(keys_.started);
    for (const Step& step : steps)
        step(keys_);
    // Posted, not sent: nothing has arrived before the event loop runs.
    QVERIFY(window.messages.isEmpty());
    QVERIFY(Settle(keys_, window));
    QCOMPARE(window.messages, messages);
}

void KeyboardHookTest::finalizeStopsTheKeys()
{
    MessageWindow first;
    QVERIFY(KeyHook_Initialize(&first));
    KeyHook_Finalize();
    QVERIFY(!keys_.started);
    QVERIFY(!KeyHook_IsAvailable());
    keys_.Press(KeyPressSource::CapsLock);
    // A second start posts to its own window only.
    MessageWindow second;
    QVERIFY(KeyHook_Initialize(&second));
    QVERIFY(KeyHook_Initialize(&second));
    QVERIFY(keys_.started);
    QVERIFY(Settle(keys_, second));
    QVERIFY(second.messages.isEmpty());
    QVERIFY(first.messages.isEmpty());
}

void KeyboardHookTest::deletedWindowGetsNothing()
{
    auto window = std::make_unique<MessageWindow>();
    QVERIFY(KeyHook_Initialize(window.get()));
    keys_.Press(KeyPressSource::CapsLock);
    // Deleted with a message on its way and before the next press.
    window.reset();
    keys_.Press(KeyPressSource::CapsLock);
    QCoreApplication::sendPostedEvents();
    QVERIFY(KeyHook_IsAvailable());
}

void KeyboardHookTest::desktopWithoutRawKeys()
{
    MessageWindow window;
    keys_.available = false;
    QVERIFY(!KeyHook_Initialize(&window));
    QVERIFY(!KeyHook_IsAvailable());
    QCOMPARE(KeyHook_UnavailableReason(), QStringLiteral("this test's desktop has no raw key events"));
    keys_.Press(KeyPressSource::CapsLock);
    // The desktop's own source off X11: it says why.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        KeyPressSource::Replace(nullptr);
        QVERIFY(!KeyHook_Initialize(&window));
        QVERIFY2(KeyHook_UnavailableReason().contains(QLatin1String("not an X11 one")),
                 qPrintable(KeyHook_UnavailableReason()));
    }
    // A later start that can watch the keys clears the reason.
    KeyPressSource::Replace(&keys_);
    keys_.available = true;
    QVERIFY(KeyHook_Initialize(&window));
    QVERIFY(KeyHook_UnavailableReason().isEmpty());
    QVERIFY(Settle(keys_, window));
    QVERIFY(window.messages.isEmpty());
}

QTEST_MAIN(KeyboardHookTest)

#include "tst_keyboardhook.moc"
