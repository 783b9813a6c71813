// The head bar's one search window.
#include "HeadWidget.h"

#include "search/SearchWidget.h"

void HeadWidget::OnSearchWidgetAction()
{
    ShowSearchWidget(true, QString(), 0);
}

// Opens the search window or brings the existing one forward; does nothing without a feed area.
// For an open window the arguments are ignored.
void HeadWidget::ShowSearchWidget(bool groupsTab, const QString& text, quint64 team)
{
    if (!feedWidget_)
        return;
    if (searchWidget_) {
        // The open window keeps its own text, tab and results.
        if (searchWidget_->isHidden())
            searchWidget_->show();
        if (searchWidget_->isMinimized())
            searchWidget_->showNormal();
        searchWidget_->activateWindow();
        return;
    }
    QVector<feedgroups_info> groups;
    qulonglong pageTeam = 0;
    qulonglong pageFeedGroup = 0;
    GetCurrentFeedGroup(groups, pageTeam, pageFeedGroup);
    // An explicit team wins, then the team last chosen in a search window, then the page's own.
    // With page team 5 and searchTeam_ 7, passing 0 selects 7 and passing 9 selects 9.
    if (team != 0)
        pageTeam = team;
    else if (searchTeam_ != 0)
        pageTeam = searchTeam_;

    searchWidget_ = new SearchWidget;
    connect(searchWidget_, &QObject::destroyed, this, &HeadWidget::OnDestroyedSearchWidget);
    connect(searchWidget_, &SearchWidget::sig_TeamChosen, this, [this](qulonglong chosen) { searchTeam_ = chosen; });
    searchWidget_->setAttribute(Qt::WA_DeleteOnClose);
    searchWidget_->SetTeamList(groups, pageTeam);
    if (!text.isEmpty())
        searchWidget_->SetSearchText(text);
    searchWidget_->SelectTab(groupsTab ? 0 : 1);
    searchWidget_->show();
}

void HeadWidget::CloseSearchWidget()
{
    if (searchWidget_)
        searchWidget_->close();
}

void HeadWidget::OnDestroyedSearchWidget(QObject* obj)
{
    // Closing deletes the window, so the pointer must be cleared here before the next request
    // tests it.
    if (obj == searchWidget_)
        searchWidget_ = nullptr;
}
