#pragma once

#include <atomic>

// Where a platform layer finds its source: the system's own, unless a test has put in a replacement.
template<class Interface>
class SourceSlot
{
public:
    static Interface& Get(Interface& system)
    {
        Interface* replacement = replacement_.load(std::memory_order_acquire);
        return replacement ? *replacement : system;
    }
    // A replacement stays in force until replaced again; nullptr restores the system's source.
    static void Replace(Interface* replacement) { replacement_.store(replacement, std::memory_order_release); }

private:
    static inline std::atomic<Interface*> replacement_{nullptr};
};
