#pragma once

#include <QObject>
#include <QString>

class QTimer;
struct _XDisplay;

// Notices of the desktop session that decide whether the member is at the PC: the session locked
// and unlocked, the system going to sleep and waking, the display switched off and on.
// The system's sources are the login manager (sleep) on the system bus, the freedesktop screen
// saver (lock) on the session bus and the X11 display power state. Tests emit the signals
// themselves, without Start().
class SessionEvents : public QObject
{
    Q_OBJECT
public:
    enum DisplayState
    {
        DisplayOff = 0,
        DisplayOn = 1,
        DisplayDimmed = 2
    };

    // The one instance, on the GUI thread.
    static SessionEvents* Instance();

    // Starts listening to the system's sources; a later call does nothing.
    void Start();

    // How often the display power state is read; tests and the system may change it.
    static constexpr int DefaultDisplayPollMs = 3000;

signals:
    void sig_SessionLock(bool locked);
    // true right before the system sleeps, false when it has woken.
    void sig_Suspend(bool suspending);
    // A DisplayState.
    void sig_Display(int state);

private slots:
    void OnPrepareForSleep(bool sleeping);
    void OnScreenSaverActive(bool active);

private:
    SessionEvents() = default;
    void PollDisplay();

    bool started_ = false;
    QTimer* displayTimer_ = nullptr;
    int lastDisplay_ = DisplayOn;
    _XDisplay* dpmsDisplay_ = nullptr; // kept for the program's life, like the instance
};
