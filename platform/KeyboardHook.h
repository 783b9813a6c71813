#pragma once

#include "ReplaceableSource.h"

#include <QEvent>
#include <QObject>
#include <QString>

// A window message for a window of this program, delivered as a posted Qt event: what a message
// posted to a native window handle stands for here.
class WindowMessageEvent : public QEvent
{
public:
    static inline const QEvent::Type EventType = QEvent::Type(QEvent::registerEventType());

    // time: when what the message tells of happened, on a millisecond clock that wraps at 32 bits.
    WindowMessageEvent(int message, quint32 time)
        : QEvent(EventType)
        , message_(message)
        , time_(time)
    {}
    int Message() const { return message_; }
    quint32 Time() const { return time_; }

private:
    int message_;
    quint32 time_;
};

// Where the keyboard hook learns of the hot keys: the desktop's raw key events, or a test's.
class KeyPressSource : public QObject, public ReplaceableSource<KeyPressSource>
{
    Q_OBJECT
public:
    enum Key
    {
        CapsLock,
        Pause
    };

    // Starts reporting the two keys, whichever window has the keyboard; false, with why in reason,
    // when this desktop does not tell a program of keys typed into other programs.
    virtual bool Start(QString* reason) = 0;
    virtual void Stop() = 0;

    static KeyPressSource& Current();

signals:
    // A Key went down (pressed) or up at time (ms, one clock per source, wrapping at 32 bits);
    // repeat marks a press the keyboard repeats while held.
    void sig_Key(int key, bool pressed, bool repeat, quint32 time);
};

// The messages the hook posts: Caps Lock for quick chat, Pause for the main window.
constexpr int KeyHookQuickChatMessage = 2025;
constexpr int KeyHookMainMessage = 2026;

// Watches Caps Lock and Pause without taking them from any program (they keep working everywhere)
// and posts a WindowMessageEvent to window for every press, with the time of the press; a held key's
// repeats are no presses.
// False when this desktop cannot tell (KeyHook_UnavailableReason says why): the hot keys are off.
bool KeyHook_Initialize(QObject* window);
// Stops watching; nothing more is posted.
void KeyHook_Finalize();
// Whether the hook is watching the keys now.
bool KeyHook_IsAvailable();
// Why the last KeyHook_Initialize could not watch the keys; empty when it could.
QString KeyHook_UnavailableReason();
