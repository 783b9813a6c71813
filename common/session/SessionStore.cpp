#include "SessionStore.h"

SessionStore* SessionStore::GetInstance()
{
    static SessionStore store;
    return &store;
}

void SessionStore::BeginSession(const QString& memberId)
{
    EndSession();
    memberId_ = memberId;
    tokenOwner_ = memberId;
}

void SessionStore::EndSession()
{
    ++generation_;
    memberId_.clear();
    myUserIndex_ = 0;
    team_ = 0;
    tokenOwner_.clear();
}
