#include "AlertSettingCache.h"

AlertSettingCache* AlertSettingCache::GetInstance()
{
    // Created once and never destroyed: windows may still ask while the program ends.
    static AlertSettingCache* instance = new AlertSettingCache;
    return instance;
}

std::optional<FeedGroupAlert> AlertSettingCache::FindFeedGroupAlert(quint64 feedgroup) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = feedGroups_.constFind(feedgroup);
    if (found == feedGroups_.constEnd())
        return std::nullopt;
    return *found;
}

bool AlertSettingCache::IsRoomAlertOn(quint64 room) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return rooms_.value(room, true);
}

void AlertSettingCache::SetFeedGroupAlert(quint64 feedgroup, const FeedGroupAlert& alert)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    feedGroups_.insert(feedgroup, alert);
}

void AlertSettingCache::SetRoomAlert(quint64 room, bool on)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    rooms_.insert(room, on);
}
