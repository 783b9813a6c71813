#pragma once

#include "platform/KeyboardHook.h"

#include <QElapsedTimer>

// The hot keys a test presses, in place of the desktop's raw key events. With available false it
// stands for a desktop that cannot tell a program of other programs' keys.
class FakeKeyPresses final : public KeyPressSource
{
public:
    bool Start(QString* reason) override
    {
        if (!available)
            *reason = QStringLiteral("this test's desktop has no raw key events");
        started = available;
        return available;
    }
    void Stop() override { started = false; }

    FakeKeyPresses() { clock_.start(); }

    void Down(Key key, bool repeat = false) { emit sig_Key(key, true, repeat, Now()); }
    void Up(Key key) { emit sig_Key(key, false, false, Now()); }
    // A press as a person makes it: down, then up.
    void Press(Key key)
    {
        Down(key);
        Up(key);
    }
    // A press at the time given, on the source's own clock (ms, wrapping at 32 bits).
    void PressAt(Key key, quint32 time)
    {
        emit sig_Key(key, true, false, time);
        emit sig_Key(key, false, false, time);
    }

    bool available = true;
    bool started = false;

private:
    quint32 Now() const { return quint32(clock_.elapsed()); }

    QElapsedTimer clock_;
};
