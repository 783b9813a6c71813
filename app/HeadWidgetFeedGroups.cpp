// The feed-group windows the head bar opens for the feed-group list and the first-use guide.
#include "HeadWidget.h"

#include "common/foundation/EditionConfig.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/WindowPlacement.h"
#include "feed/groups/FeedGroupOrderingDlg.h"
#include "feed/list/MainFeedWidget.h"

void HeadWidget::ShowFeedGroupOrdering()
{
    if (!feedWidget_)
        return;
    if (orderingDlg_) {
        ActivateWindowToFront(orderingDlg_, true);
        return;
    }
    QVector<feedgroups_info> favorites;
    if (!feedWidget_->GetFavoriteFeedGroups(favorites)) {
        MsgBox::Information(this, GetEditionConfig()->GetProductName(), tr("There is no Favorite List."),
                            QMessageBox::Ok);
        return;
    }
    orderingDlg_ = new FeedGroupOrderingDlg(this);
    orderingDlg_->setAttribute(Qt::WA_DeleteOnClose);
    connect(orderingDlg_, &QObject::destroyed, this, &HeadWidget::OnDestroyedOrderingWidget);
    orderingDlg_->SetFeedGroups(favorites);
    orderingDlg_->show();
}

void HeadWidget::OnDestroyedOrderingWidget(QObject* obj)
{
    if (obj == orderingDlg_)
        orderingDlg_ = nullptr;
}

void HeadWidget::CreateFeedGroup(qulonglong team)
{
    if (feedWidget_)
        feedWidget_->CreateFeedGroup(team);
}
