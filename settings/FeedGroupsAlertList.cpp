#include "FeedGroupsAlertList.h"

#include "FeedGroupsAlertItemWidget.h"
#include "FeedGroupsAlertListItemDelegate.h"

FeedGroupsAlertList::FeedGroupsAlertList(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new FeedGroupsAlertListItemDelegate(this));
    connect(this, &QListWidget::itemClicked, this, &FeedGroupsAlertList::OnItemClicked);
}

FeedGroupsAlertItemWidget* FeedGroupsAlertList::RowWidget(int row) const
{
    return qobject_cast<FeedGroupsAlertItemWidget*>(itemWidget(item(row)));
}

void FeedGroupsAlertList::OnItemClicked(QListWidgetItem* clickeditem)
{
    FeedGroupsAlertItemWidget* header = qobject_cast<FeedGroupsAlertItemWidget*>(itemWidget(clickeditem));
    if (!header || !header->IsTeamHeader())
        return;
    for (int i = 0; i < count(); ++i) {
        const FeedGroupsAlertItemWidget* row = RowWidget(i);
        if (row && !row->IsTeamHeader() && row->team == header->team)
            setRowHidden(i, header->expanded);
    }
    header->expanded = !header->expanded;
    header->update();
}

void FeedGroupsAlertList::wheelEvent(QWheelEvent* event)
{
    if (pressedRow_) {
        pressedRow_->HidePopups();
        pressedRow_ = nullptr;
    }
    QListWidget::wheelEvent(event);
}
