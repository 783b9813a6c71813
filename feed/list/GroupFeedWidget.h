#pragma once

#include "CustomFeedWidget.h"

#include <QPointer>

class FGConfigDlg;
class FeedGroupUserDlg;
struct get_feedgroup_Ret;

// The posts of one feed group, under the group's cover with its buttons.
class GroupFeedWidget : public CustomFeedWidget
{
    Q_OBJECT
public:
    GroupFeedWidget(QWidget* parent, qulonglong feedGroup);

    bool StartLoad() override;
    // Another group for the page, then its record and first page.
    void SetFeedGroup(qulonglong team, qulonglong feedGroup);
    qulonglong FeedGroup() const { return feedGroup_; }
    qulonglong Team() const { return team_; }
    // Asks for the group's record again; the header shows it when it comes.
    void ReloadFeedGroup();
    FGConfigDlg* GetConfigDlg() const;

signals:
    void sig_ToggleFavorite(qulonglong feedGroup);
    // The service sent a newer record of the group.
    void sig_GroupChanged(const feedgroups_info& info);
    // The page shows the group's record: its notices count as read.
    void sig_NotifyGroupRead(qulonglong feedGroup);
    // The member may no longer read the group: the area drops it and shows the news.
    void sig_AccessRefused(qulonglong feedGroup);

public slots:
    // The settings window of the group: the open one again, or one built from a fresh record.
    void OnConfigButtonClicked();
    // The page's one members window: made on the first click, shown again on later ones.
    void OnMemberButtonClicked();

protected:
    void SetFilter(get_feeds_Arg& arg) const override;
    Feed HeaderRow() const override;
    QString Title() const override;
    int GuideMode() const override { return 1; }
    quint64 GuideTeam() const override { return team_; }

private:
    void ApplyGroupInfo(const get_feedgroup_Ret& ret);
    void LeaveRefusedGroup(qulonglong feedGroup);
    static void _get_feedgroup_finished_callback(void* context, get_feedgroup_Ret* ret);
    static void _get_feedgroup_config_finished_callback(void* context, get_feedgroup_Ret* ret);

    Norvaneapi groupApi_;
    qulonglong team_ = 0;
    qulonglong feedGroup_;
    // The page's own windows. Guarded pointers, not destroyed() slots: the page deletes them with
    // itself, when it is no longer a group page whose slots may be called.
    QPointer<FGConfigDlg> configDlg_;
    bool configPending_ = false; // the record for the settings window is on its way
    QPointer<FeedGroupUserDlg> userDlg_;
};
