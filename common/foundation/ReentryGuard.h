#pragma once

// Clears a busy flag when the scope that set it ends, by any return or by an exception.
// The flag and its test belong to the user:
//
//     static bool busy = false;            // or a member, or the entry of `this` in a static map
//     if (!TryEnter(busy))
//         return;
//     ReentryGuard guard(&busy);
class ReentryGuard
{
public:
    explicit ReentryGuard(bool* flag)
        : flag_(flag)
    {}
    ~ReentryGuard() { *flag_ = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool* flag_;
};

// Sets the flag and returns true when it was clear; returns false, changing nothing, when busy.
inline bool TryEnter(bool& flag)
{
    if (flag)
        return false;
    flag = true;
    return true;
}
