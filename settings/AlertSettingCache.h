#pragma once

#include "FeedGroupAlert.h"

#include <QHash>

#include <mutex>
#include <optional>

// The process-wide memory of the member's notification switches: per feed group the alert record,
// per chat room whether its alert is on. It remembers what the service's replies last carried, so
// that a window deciding about a popup or painting a row need not ask. Entries outlive a log-out;
// a later write for the same id replaces them. Safe to use from any thread.
class AlertSettingCache
{
public:
    static AlertSettingCache* GetInstance();

    // A copy of the stored record, or nothing for a group never stored.
    std::optional<FeedGroupAlert> FindFeedGroupAlert(quint64 feedgroup) const;
    // True for a room never stored.
    bool IsRoomAlertOn(quint64 room) const;

    void SetFeedGroupAlert(quint64 feedgroup, const FeedGroupAlert& alert);
    void SetRoomAlert(quint64 room, bool on);

private:
    AlertSettingCache() = default;

    mutable std::mutex mutex_;
    QHash<quint64, FeedGroupAlert> feedGroups_;
    QHash<quint64, bool> rooms_;
};
