#pragma once

#include "FeedPageKind.h"

#include "api/ItemRecords.h"

#include <QObject>
#include <QString>
#include <QVector>

class QWidget;

// How the feed area's own windows reach it: its pages, the post view, the composer and the group
// windows ask the navigator of the session's feed area, never the shell (which would only hand the
// call back). The feed area makes its own (FeedAreaNavigator); while none exists (between
// sessions, a window tested alone) OfSession is null. Every call does nothing here, so a test
// stands in for the area by overriding the calls it watches.
class FeedNavigator : public QObject
{
    Q_OBJECT
public:
    // The navigator made last that still lives.
    static FeedNavigator* OfSession() { return live_.isEmpty() ? nullptr : live_.last(); }

    FeedNavigator();
    ~FeedNavigator() override;

    virtual void ShowFeedDetail(qulonglong post, bool scrollBottom);
    virtual void ShowGroupFeedPage(qulonglong team, qulonglong feedGroup);
    // The member's profile card, which the feed area keeps.
    virtual void ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent);
    virtual void SetCurrentPage(FeedPageKind kind, qulonglong team, qulonglong target);
    // The post shown before the given one in the detail view's history (0: none), taken off it.
    virtual qulonglong PopDetailHistory(qulonglong post);
    virtual void CloseFeedDetail();
    // The post asked for again where the area lists it, and in the open detail view when asked.
    virtual void ReloadFeed(qulonglong post, bool reloadDetail);

    virtual void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const;
    virtual bool GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const;
    // Any group row of the list, null when none holds the group.
    virtual const feedgroups_info* FindFeedGroup(qulonglong feedGroup) const;
    virtual void UpdateFeedGroupInfo(const feedgroups_info& info);
    // A group record that came with a post: the list and pages take it.
    virtual void OnGroupChanged(const feedgroups_info& info);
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

public slots:
    // A new post went out: the news feed shows it at once.
    virtual void LoadRecentFeeds();

private:
    // In the order they were made; a navigator may go before one made after it.
    static inline QVector<FeedNavigator*> live_;
};
