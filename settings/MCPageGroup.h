#pragma once

#include "MCPage.h"

#include "api/Norvaneapi.h"

#include <QHash>

#include <list>

class FeedGroupsAlertItemWidget;
class FeedGroupsAlertList;
class QLabel;
class QSkinCheckButton;

// The "Groups" tab: per feed group, the switches of new-post and comment notifications and of
// watching its posts, each sent to the service as it is changed; and, behind Ctrl+Alt+Shift+D,
// leaving the posts of silenced groups out of the news feed.
class MCPageGroup : public MCPage
{
    Q_OBJECT
public:
    MCPageGroup(QWidget* parent, SettingsPrompts* prompts);

    void LoadSettings() override;
    FeedGroupsAlertList* List() const { return groupAlertList_; }
    // Saves sent whose replies have not come yet.
    int SavesAwaited() const { return int(pending_.size()); }

    static void _put_feedgroup_finished_callback(void* context, put_feedgroup_Ret* ret);

protected slots:
    void OnFeedGroupAlertChanged(feedgroups_info info);
    void OnHideGroupCheckClicked();
    void OnHiddenMenuAction();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the service last confirmed of a group and the saves still awaited. Replies may come in
    // any order: a reply older than the confirmed state is dropped, and the group is settled (stored,
    // or its row put back when the newest save failed) once no save of it is awaited.
    struct GroupState
    {
        feedgroups_info confirmed;
        quint64 confirmedSequence = 0;
        quint64 latestSequence = 0;
        int awaited = 0;
        bool latestFailed = false;
    };
    // The context of one save.
    struct PendingSave
    {
        MCPageGroup* page;
        quint64 sequence;
    };
    void Finish(quint64 sequence, const put_feedgroup_Arg& arg, bool ok);
    void Settle(GroupState& state);
    void Store(const feedgroups_info& info);
    FeedGroupsAlertItemWidget* FindRow(quint64 feedgroup) const;

    Norvaneapi api_;
    QSkinCheckButton* hideGroupsCheck_ = nullptr;
    QLabel* groupAlertLabel_ = nullptr;
    FeedGroupsAlertList* groupAlertList_ = nullptr;
    QHash<quint64, GroupState> groups_;
    std::list<PendingSave> pending_;
    quint64 nextSequence_ = 1;
};
