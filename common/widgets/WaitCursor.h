#pragma once

// Qt's busy cursor on the application's override stack. Automatic mode shows it for the object's
// lifetime. Manual mode shows it between Set and Restore: windows keep one as a member, set it when
// a request goes out and test IsSet to ignore a repeated click while it is in flight.
class WaitCursor
{
public:
    explicit WaitCursor(bool manual);
    // Automatic mode pops its cursor; manual mode pops every cursor its Sets left in place.
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Manual mode only: each Set pushes one more cursor and sets the mark.
    void Set();
    // Manual mode only: pops one cursor and clears the mark.
    void Restore();
    // The mark; always false in automatic mode.
    bool IsSet() const { return set_; }

private:
    bool set_ = false;
    bool manual_;
    int pushed_ = 0; // cursors pushed by Set and not yet popped by Restore
};
