#pragma once

#include <QString>

struct RoomInfo;

// The head bar's own windows and counters: notices, the global search, the team invitation, the
// ordering of the favourite groups, the unread count and the new-message popup.
class ShellHeadBar
{
public:
    virtual int GetNoticeCount() const = 0;
    virtual void OpenNotices() = 0;
    virtual void RequestNoticeCount() = 0;
    // A post was shown: the notification panel marks its notices read.
    virtual void NotifyFeedRead(qulonglong post) = 0;
    // A group's page showed its record: the panel refreshes its notices.
    virtual void NotifyGroupRead(qulonglong feedGroup) = 0;
    // The member watches a post or stopped watching it: the panel refreshes its lists.
    virtual void NotifyFeedWatchChanged(qulonglong post) = 0;

    virtual void CloseSearchWidget() = 0;
    // The global search window on its groups or messages tab with the text and team; an open one is
    // only brought to the front.
    virtual void ShowSearchWidget(bool groupsTab, const QString& text, quint64 team) = 0;
    // Whether the member may invite to the team, and the team's invitation window.
    virtual bool CanInviteToTeam(qulonglong team) const = 0;
    virtual void ShowTeamInviteView(qulonglong team) = 0;
    // The ordering of the favourite groups, a window of the head bar.
    virtual void ShowFeedGroupOrdering() = 0;

    // The sum of the rooms' unread counts, for the head bar and the conversation tab.
    virtual void SetUnreadMessageCount(int total) = 0;
    // The head bar's count alone, while the list reloads; the tab keeps its last count.
    virtual void SetHeadUnreadMessageCount(int count) = 0;
    // The popup of a new message in the room; false when the session has no window to show it.
    virtual bool ShowMsgNotify(const RoomInfo& room) = 0;

protected:
    ~ShellHeadBar() = default;
};
