#pragma once

#include <QObject>
#include <QPointer>

// Clears a busy flag when the scope that set it ends, by any return or by an exception.
// The flag and its test belong to the object it guards:
//
//     bool busy_ = false;                  // a member
//     if (!TryEnter(busy_))
//         return;
//     ReentryGuard guard(this, &busy_);
//
// With an owner the flag is a member of that object, which a nested event loop in the scope may
// delete; the flag is then left alone.
class ReentryGuard
{
public:
    explicit ReentryGuard(bool* flag)
        : flag_(flag)
    {}
    ReentryGuard(QObject* owner, bool* flag)
        : owner_(owner)
        , guarded_(true)
        , flag_(flag)
    {}
    ~ReentryGuard()
    {
        if (!guarded_ || owner_)
            *flag_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    QPointer<QObject> owner_;
    bool guarded_ = false;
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
