#pragma once

#include "api/ItemRecords.h"

#include <QString>
#include <QVector>

class MainFeedWidget;
class QWidget;

// How the feed area's own windows reach it: its pages, the post view, the composer and the group
// windows ask the navigator of the session's feed area, never the shell (which would only hand the
// call back). The feed area owns it; while none exists (between sessions, a window tested alone)
// OfSession is null. The calls are virtual so a test can stand in for the area.
class FeedNavigator
{
public:
    // The navigator of the feed area that was made last and still lives.
    static FeedNavigator* OfSession() { return ofSession_; }

    explicit FeedNavigator(MainFeedWidget* area);
    virtual ~FeedNavigator();
    FeedNavigator(const FeedNavigator&) = delete;
    FeedNavigator& operator=(const FeedNavigator&) = delete;

    virtual QWidget* GetFeedArea() const;
    virtual void ShowFeedDetail(qulonglong post, bool scrollBottom);
    virtual void ShowGroupFeedPage(qulonglong team, qulonglong feedGroup);
    // The member's profile card, which the feed area keeps.
    virtual void ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent);
    virtual void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const;
    virtual bool GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const;
    virtual void UpdateFeedGroupInfo(const feedgroups_info& info);
    virtual void ReloadFeedGroupList();
    virtual void ReloadFavoriteList();
    // A new name spread to the news feed, the open post and the team and personal pages.
    virtual void RenameFeedGroupInViews(qulonglong feedGroup, const QString& name);
    // A left group dropped from the feed area.
    virtual void QuitFeedGroup(qulonglong feedGroup);
    // The open group page reloading its group.
    virtual void RepaintGroupFeedPage();
    // The group asked for again: its row, pages and the member's rights brought up to date.
    virtual void RefreshFeedGroup(qulonglong feedGroup);
    // The new-group dialog with the team chosen (0: none).
    virtual void CreateFeedGroup(qulonglong team);

private:
    MainFeedWidget* area_;
    FeedNavigator* previous_;
    static inline FeedNavigator* ofSession_ = nullptr;
};
