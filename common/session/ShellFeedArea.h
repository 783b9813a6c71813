#pragma once

#include "api/ItemRecords.h"

#include <QVector>

class QWidget;

// The feed area as the other areas open and read it (its own windows use its navigator): pages,
// posts, groups, and the profile cards it keeps.
class ShellFeedArea
{
public:
    virtual void ShowFeedDetail(qulonglong post, bool scrollBottom) = 0;
    virtual void ShowPersonalFeedPage(qulonglong team, qulonglong user) = 0;
    virtual void ShowGroupFeedPage(qulonglong team, qulonglong feedGroup) = 0;
    virtual void ReloadNewsFeed() = 0;
    virtual void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team,
                                     qulonglong& feedGroup) const = 0;
    virtual bool GetFeedGroupInfo(quint64 feedGroup, feedgroups_info& info) const = 0;
    virtual void UpdateFeedGroupInfo(const feedgroups_info& info) = 0;
    // true: the feed-group list on the left of the feed area.
    virtual void SetFeedGroupListSide(bool left) = 0;

    virtual void ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent) = 0;
    virtual void RefreshProfileDlgs() = 0;
    virtual void ShowProfileEdit() = 0;

protected:
    ~ShellFeedArea() = default;
};
