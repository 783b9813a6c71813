#pragma once

// Qt's busy cursor on the application's override stack. Automatic mode shows it for the object's
// lifetime. Manual mode shows it between Set and Restore: windows keep one as a member, set it when
// a request goes out and test IsSet to ignore a repeated click while it is in flight.
//
// Each object holds at most one cursor of its own on the stack and pops only that one, so an owner
// with two requests in flight, or a Restore on a path that never set, cannot leave the busy cursor
// on or take away another owner's.
class WaitCursor
{
public:
    explicit WaitCursor(bool manual);
    // Pops the cursor this object still holds.
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Manual mode only: pushes the busy cursor unless this object already holds one; sets the mark.
    void Set();
    // Manual mode only: pops the cursor this object holds, if any, and clears the mark.
    void Restore();
    // The mark; always false in automatic mode.
    bool IsSet() const { return set_; }

private:
    bool set_ = false;
    bool manual_;
};
