#include "SessionStore.h"

#include <memory>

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
    teamsLoaded_ = false;
    emit sig_SessionEnded();
}

void SessionStore::SetTeamsLoaded()
{
    if (teamsLoaded_)
        return;
    teamsLoaded_ = true;
    emit sig_TeamsLoaded();
}

void SessionStore::WhenTeamsLoaded(QObject* context, std::function<void()> step)
{
    if (teamsLoaded_) {
        step();
        return;
    }
    // Both connections go at the first of the two signals.
    auto loaded = std::make_shared<QMetaObject::Connection>();
    auto ended = std::make_shared<QMetaObject::Connection>();
    *loaded = connect(this, &SessionStore::sig_TeamsLoaded, context, [loaded, ended, step = std::move(step)] {
        disconnect(*loaded);
        disconnect(*ended);
        step();
    });
    *ended = connect(this, &SessionStore::sig_SessionEnded, context, [loaded, ended] {
        disconnect(*loaded);
        disconnect(*ended);
    });
}
