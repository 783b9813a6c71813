#pragma once

#include <QThread>

#include <atomic>

// The server-event long poll of a signed-in session, on a thread of its own with its own API
// object. It runs until its exit flag is set; the flag is read between polls.
class ResponseEventThread : public QThread
{
    Q_OBJECT
public:
    ResponseEventThread() = default;

    // Logs the code and sets the exit flag; the run ends at its next look at the flag.
    void exit(int returnCode = 0);
    bool ExitRequested() const { return exit_; }

protected:
    void run() override;

private:
    // Waits up to seconds for the exit flag, looking at it every step.
    void PauseUnlessExiting(int seconds);

    std::atomic<bool> exit_{false};
};
