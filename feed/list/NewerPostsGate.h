#pragma once

// Asks for the posts newer than a list's first one at most once at a time. A burst of new-post
// events while a page is on its way, or while the list's first page is, becomes one more request
// after it; a page that comes back full and moved the list's top asks again, until every new post
// is listed.
class NewerPostsGate
{
public:
    // A request is wanted; true: send it now. firstPageLoading: the list's first page is on its way
    // and the request waits for it.
    bool Want(bool firstPageLoading);
    // The request could not be sent.
    void NotSent() { inFlight_ = false; }
    // Its answer came: true asks again (events came meanwhile, or a full page that moved the top).
    bool Answered(bool ok, bool fullAndMoved);
    // The list's first page came: true sends the request that waited for it.
    bool FirstPageIn();
    bool InFlight() const { return inFlight_; }

private:
    bool inFlight_ = false;
    bool again_ = false;
};
