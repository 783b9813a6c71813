#pragma once

#include <atomic>

// Base of a platform layer whose source a test can replace: Current() answers with the replacement
// when one is in force, else with the system's own source.
template<class Interface>
class ReplaceableSource
{
public:
    // A replacement stays in force until replaced again; nullptr restores the system's source.
    static void Replace(Interface* replacement) { replacement_.store(replacement, std::memory_order_release); }

protected:
    static Interface& Pick(Interface& system)
    {
        Interface* replacement = replacement_.load(std::memory_order_acquire);
        return replacement ? *replacement : system;
    }

private:
    static inline std::atomic<Interface*> replacement_{nullptr};
};
