#pragma once

#include <QString>

class QWidget;

// The shell's view of the signed-in session: whether it runs, the app lock and its windows, the
// member's presence checks.
class ShellSessionState
{
public:
    virtual bool IsSessionStarted() const = 0;
    virtual bool IsAppLocked() const = 0;
    // This client's own address as the connection test of the sign-in saw it.
    virtual QString GetLocalIp() const = 0;
    // Shows the window when the member unlocks the program.
    virtual void ShowWhenUnlocked(QWidget* window) = 0;
    // A window made while the app lock is on appears minimised after the unlock.
    virtual void ShowMinimizedWhenUnlocked(QWidget* window) = 0;
    virtual QString GetMyName() const = 0;
    virtual void ShowLoginDlg() = 0;
    virtual void CheckMyPresence(quint64 team) = 0;
    // Seconds without input after which the PC counts as idle, from the next check on.
    virtual void SetIdleThreshold(qint64 seconds) = 0;

protected:
    ~ShellSessionState() = default;
};
