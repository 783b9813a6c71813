#include "MainFeedWidget.h"

#include "common/widgets/WindowPlacement.h"
#include "feed/groups/FeedGroupNameDlg.h"

void MainFeedWidget::CreateFeedGroup(qulonglong team)
{
    if (feedGroupNameDlg_) {
        ActivateWindowToFront(feedGroupNameDlg_, true);
        return;
    }
    feedGroupNameDlg_ = new FeedGroupNameDlg(this);
    feedGroupNameDlg_->setAttribute(Qt::WA_DeleteOnClose);
    connect(feedGroupNameDlg_, &FeedGroupNameDlg::sig_ReloadFeedGroupList, this,
            &MainFeedWidget::OnReloadFeedGroupList);
    connect(feedGroupNameDlg_, &QObject::destroyed, this, &MainFeedWidget::OnFeedGroupNameDlgDestroyed);
    feedGroupNameDlg_->SetDefaultTeam(team);
    feedGroupNameDlg_->show();
}

void MainFeedWidget::OnFeedGroupNameDlgDestroyed(QObject* obj)
{
    if (obj == feedGroupNameDlg_)
        feedGroupNameDlg_ = nullptr;
}
