#pragma once

#include <QMessageBox>

#include <functional>

class QWidget;

// The message boxes a window opens over itself. Each box runs its own event loop on the stack as a
// child of the window, so the window must never be deleted while one runs: a close asked for
// meanwhile closes the boxes (they answer Cancel), hides the window and is carried out once the
// outermost box has returned. The window routes every box through Run and asks Defer before it
// closes. A window with a parent leaves it on a deferred end, so that the parent's own end cannot
// take it while its box runs. Another modal window over it that does not run through Run (a file
// picker) is closed, and the end is tried again a moment later.
class WindowBoxes
{
public:
    // How a deferred end is carried out: the window's own close(), or deleteLater() for a window
    // whose owner has let it go.
    enum class End
    {
        Close,
        Delete
    };

    // How long the end waits before it is tried again after closing another modal window.
    static int ModalRetryMs;

    explicit WindowBoxes(QWidget* window);

    // Runs box (one of MsgBox's modal calls with the window as parent) and answers what it did.
    // Once the window is closing no box opens and the answer is Cancel; after the outermost box the
    // deferred end is carried out, so the caller checks IsClosing() before it goes on.
    int Run(const std::function<int()>& box);
    bool IsClosing() const { return deferred_; }
    // False when no box is open: the window ends now. Otherwise its boxes are closed and the end
    // follows once they have returned.
    bool Defer(End end);

private:
    void Finish(End end);

    QWidget* window_;
    int open_ = 0;
    bool deferred_ = false;
    bool release_ = false;
};
