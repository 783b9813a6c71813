#include "SessionGeneration.h"

#include <atomic>

namespace {

std::atomic<quint64> current{1};

} // namespace

SessionGeneration::SessionGeneration()
    : number_(Current())
{}

bool SessionGeneration::IsCurrent() const
{
    return number_ == Current();
}

quint64 SessionGeneration::Current()
{
    return current.load(std::memory_order_acquire);
}

void SessionGeneration::Advance()
{
    current.fetch_add(1, std::memory_order_acq_rel);
}
