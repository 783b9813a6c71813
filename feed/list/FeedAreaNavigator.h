/*
 * Declares the navigator that the feed area supplies to users of the FeedNavigator interface,
 * overriding its requests with calls on a MainFeedWidget. The area is just forward-declared, so
 * including this header does not pull in the area's own; the .cpp does that.
 */
#pragma once

#include "feed/FeedNavigator.h"

class MainFeedWidget;

// The feed area's own navigator: each call goes to the area that made it.
class FeedAreaNavigator : public FeedNavigator
{
    Q_OBJECT
public:
    explicit FeedAreaNavigator(MainFeedWidget* area);

    void ShowFeedDetail(qulonglong post, bool scrollBottom) override;
    void ShowGroupFeedPage(qulonglong team, qulonglong feedGroup) override;
    void ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent) override;
    void SetCurrentPage(FeedPageKind kind, qulonglong team, qulonglong target) override;
    qulonglong PopDetailHistory(qulonglong post) override;
    void CloseFeedDetail() override;
    void ReloadFeed(qulonglong post, bool reloadDetail) override;

    // The const on these look-ups covers the navigator, not the area behind its pointer, so they
    // may call non-const methods of the area.
    void GetCurrentFeedGroup(QVector<feedgroups_info>& groups, qulonglong& team, qulonglong& feedGroup) const override;
    bool GetFeedGroupInfo(qulonglong feedGroup, feedgroups_info& info) const override;
    const feedgroups_info* FindFeedGroup(qulonglong feedGroup) const override;
    void UpdateFeedGroupInfo(const feedgroups_info& info) override;
    void OnGroupChanged(const feedgroups_info& info) override;
    void ReloadFeedGroupList() override;
    void ReloadFavoriteList() override;
    void RenameFeedGroupInViews(qulonglong feedGroup, const QString& name) override;
    void QuitFeedGroup(qulonglong feedGroup) override;
    void RepaintGroupFeedPage() override;
    void RefreshFeedGroup(qulonglong feedGroup) override;
    void CreateFeedGroup(qulonglong team) override;
    void LoadRecentFeeds() override;

private:
    // Borrowed, not owned. It has no default value, so a constructor has to set it.
    MainFeedWidget* area_;
};
