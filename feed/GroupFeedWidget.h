#pragma once

#include "CustomFeedWidget.h"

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

signals:
    void sig_ToggleFavorite(qulonglong feedGroup);

public slots:
    // The page's one members window: made on the first click, shown again on later ones.
    void OnMemberButtonClicked();
    void OnDestroyedGroupUserDlg(QObject* obj);

protected:
    void SetFilter(get_feeds_Arg& arg) const override;
    Feed HeaderRow() const override;
    QString Title() const override;
    int GuideMode() const override { return 1; }
    quint64 GuideTeam() const override { return team_; }

private:
    static void _get_feedgroup_finished_callback(void* context, get_feedgroup_Ret* ret);

    Norvaneapi groupApi_;
    qulonglong team_ = 0;
    qulonglong feedGroup_;
    FeedGroupUserDlg* userDlg_ = nullptr;
};
