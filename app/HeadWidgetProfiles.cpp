/*
 * Passes profile requests on to the feed area and drops them without notice while feedWidget_ is
 * null.
 */
#include "HeadWidget.h"

#include "feed/list/MainFeedWidget.h"

void HeadWidget::ShowProfileDlg(qulonglong team, qulonglong user, QWidget* parent)
{
    if (feedWidget_)
        feedWidget_->ShowProfileDlg(team, user, parent);
}

void HeadWidget::RefreshProfileDlgs()
{
    if (feedWidget_)
        feedWidget_->RefreshProfileDlgs();
}

void HeadWidget::ShowProfileEdit()
{
    if (feedWidget_)
        feedWidget_->ShowProfileEdit();
}
