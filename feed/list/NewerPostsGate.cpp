#include "NewerPostsGate.h"

bool NewerPostsGate::Want(bool firstPageLoading)
{
    if (inFlight_ || firstPageLoading) {
        again_ = true;
        return false;
    }
    inFlight_ = true;
    return true;
}

bool NewerPostsGate::Answered(bool ok, bool fullAndMoved)
{
    inFlight_ = false;
    // A failing service is not asked again on its own; the next event asks.
    const bool more = ok && (again_ || fullAndMoved);
    again_ = false;
    return more;
}

bool NewerPostsGate::FirstPageIn()
{
    if (!again_ || inFlight_)
        return false;
    again_ = false;
    return true;
}
