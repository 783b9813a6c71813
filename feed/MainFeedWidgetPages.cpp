#include "MainFeedWidget.h"

#include "FeedGroupListWidget.h"
#include "FeedListView.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"

#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"

#include <QPushButton>

// The current-page record, the page under the detail view and the history of the detail view.

namespace {

const char* ScreenName(FeedPageKind kind)
{
    switch (kind) {
    case FeedPageKind::NewsPage:
        return "Groupfeed_New";
    case FeedPageKind::MyPostsPage:
        return "Groupfeed_Myposts";
    case FeedPageKind::GroupPage:
        return "Groupfeed_Groupfeed";
    case FeedPageKind::TeamPage:
        return "Groupfeed_Team";
    case FeedPageKind::DetailPage:
        return "Detailview";
    default:
        return nullptr;
    }
}

} // namespace

void MainFeedWidget::SetCurrentPage(FeedPageKind kind, qulonglong team, qulonglong target)
{
    if (kind == FeedPageKind::PreviousPage) {
        groupList_->SetSelection(savedTeam_, savedTarget_);
    } else {
        groupList_->SetSelection(team, target);
        if (kind != FeedPageKind::DetailPage) {
            savedTeam_ = team;
            savedTarget_ = target;
        }
    }
    currentPageKind_ = kind;
    SendPageScreen(kind, team);
    RepaintFeedGroupList();
    RestartScrollTimers();
}

void MainFeedWidget::SendPageScreen(FeedPageKind kind, qulonglong team) const
{
    const char* name = ScreenName(kind);
    ShellServices* shell = ShellServices::GetInstance();
    if (!name || !shell)
        return;
    QVariantMap values;
    if (kind == FeedPageKind::GroupPage)
        values.insert(QStringLiteral("cd1"), team);
    shell->SendAnalyticsScreen(QString::fromLatin1(name), values);
}

void MainFeedWidget::ShowMainWindow() const
{
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowMainWindow();
}

void MainFeedWidget::ShowNewsFeed()
{
    CloseFeedDetail();
    openPage_ = OpenPage();
    ShowOnlyPage(nullptr);
    LoadRecentFeeds();
    SetCurrentPage(FeedPageKind::NewsPage, 0, 0);
    ShowMainWindow();
    const UserConfig* config = GetUserConfig();
    if (config && config->GetHideNoNotiGroupsOnNewsFeed())
        LoadNewsFeed(false);
}

// The steps every page shares: the detail view goes, the page comes forward, the main window too.
void MainFeedWidget::OpenPageOf(FeedPageKind kind, qulonglong team, qulonglong target)
{
    CloseFeedDetail();
    openPage_.kind = kind;
    openPage_.team = team;
    openPage_.target = target;
    if (kind == FeedPageKind::GroupPage)
        SetCurrentPage(kind, team, target);
    else if (kind == FeedPageKind::TeamPage)
        SetCurrentPage(kind, team, 0);
    else if (target == SessionStore::GetInstance()->GetMyUserIndex())
        SetCurrentPage(FeedPageKind::MyPostsPage, 0, 0);
    else
        SetCurrentPage(FeedPageKind::MemberPostsPage, 0, 0);
    ShowMainWindow();
}

// The page over the news list, alone; null brings the news list back.
void MainFeedWidget::ShowOnlyPage(CustomFeedWidget* page)
{
    for (CustomFeedWidget* other : Pages()) {
        if (other != page)
            other->hide();
    }
    if (!page) {
        feedList_->show();
        return;
    }
    page->setGeometry(feedWidget_->rect());
    page->show();
    page->raise();
    writeButton_->raise();
}

QVector<CustomFeedWidget*> MainFeedWidget::Pages() const
{
    QVector<CustomFeedWidget*> pages;
    for (CustomFeedWidget* page :
         {static_cast<CustomFeedWidget*>(groupPage_), static_cast<CustomFeedWidget*>(teamPage_),
          static_cast<CustomFeedWidget*>(personalPage_)})
        if (page)
            pages.append(page);
    return pages;
}

void MainFeedWidget::AdoptPage(CustomFeedWidget* page)
{
    page->setAttribute(Qt::WA_DeleteOnClose);
    connect(page, &CustomFeedWidget::sig_ToggleLike, this, &MainFeedWidget::ToggleLike);
    connect(page, &CustomFeedWidget::sig_ToggleWatch, this, &MainFeedWidget::ToggleWatch);
}

void MainFeedWidget::ShowGroupFeedPage(qulonglong team, qulonglong feedGroup)
{
    if (feedGroup == 0 || (groupPage_ && groupPage_->IsLoading()))
        return;
    if (!groupPage_) {
        groupPage_ = new GroupFeedWidget(feedWidget_, feedGroup);
        AdoptPage(groupPage_);
        connect(groupPage_, &GroupFeedWidget::sig_ToggleFavorite, this, &MainFeedWidget::ToggleFeedGroupFavorite);
        connect(groupPage_, &GroupFeedWidget::sig_GroupChanged, this, &MainFeedWidget::OnGroupChanged);
        connect(groupPage_, &GroupFeedWidget::sig_AccessRefused, this, [this](qulonglong feedGroup) {
            RemoveFeedGroup(feedGroup);
            ShowNewsFeed();
        });
    } else if (groupPage_->FeedGroup() == feedGroup) {
        groupPage_->LoadRecentFeeds();
    } else {
        groupPage_->SetFeedGroup(team, feedGroup);
    }
    ShowOnlyPage(groupPage_);
    OpenPageOf(FeedPageKind::GroupPage, team, feedGroup);
}

void MainFeedWidget::ShowTeamFeedPage(qulonglong team)
{
    if (team == 0 || (teamPage_ && teamPage_->IsLoading()))
        return;
    if (!teamPage_) {
        teamPage_ = new TeamFeedWidget(feedWidget_, team);
        AdoptPage(teamPage_);
    } else if (teamPage_->GetTeam() == team) {
        teamPage_->LoadRecentFeeds();
    } else {
        teamPage_->SetTeam(team);
        teamPage_->LoadFirstFeeds();
    }
    ShowOnlyPage(teamPage_);
    OpenPageOf(FeedPageKind::TeamPage, team, 0);
}

void MainFeedWidget::ShowPersonalFeedPage(qulonglong team, qulonglong user)
{
    if (personalPage_ && personalPage_->IsLoading())
        return;
    if (!personalPage_) {
        personalPage_ = new PersonalFeedWidget(team, user, feedWidget_);
        AdoptPage(personalPage_);
        connect(personalPage_, &PersonalFeedWidget::sig_FeedGroupClicked, this, &MainFeedWidget::ShowGroupFeedPage);
    } else if (personalPage_->GetUser() == user) {
        personalPage_->LoadRecentFeeds();
    } else {
        personalPage_->SetUser(team, user);
        // A member of a team no longer held has no page to show.
        if (!personalPage_->LoadUser()) {
            personalPage_->close();
            ShowNewsFeed();
            return;
        }
    }
    ShowOnlyPage(personalPage_);
    OpenPageOf(FeedPageKind::MemberPostsPage, team, user);
}

void MainFeedWidget::ShowFeedDetail(qulonglong post, bool scrollBottom)
{
    Q_UNUSED(scrollBottom) // the detail view takes it once it exists
    if (post == 0 || newsModel_->HasNoFeeds())
        return;
    if (detailPost_ != post)
        detailHistory_.append(post);
    detailPost_ = post;
    const Feed* row = newsModel_->FindFeed(post);
    SetCurrentPage(FeedPageKind::DetailPage, 0, row ? row->feedgroup : 0);
    ShowMainWindow();
}

void MainFeedWidget::CloseFeedDetail()
{
    if (detailPost_ == 0)
        return;
    detailPost_ = 0;
    detailHistory_.clear();
    SetCurrentPage(FeedPageKind::PreviousPage, 0, 0);
}

qulonglong MainFeedWidget::PopDetailHistory(qulonglong post)
{
    if (detailHistory_.isEmpty() || detailHistory_.last() != post)
        return 0;
    detailHistory_.removeLast();
    return detailHistory_.isEmpty() ? 0 : detailHistory_.last();
}

void MainFeedWidget::DetailGoBack()
{
    if (detailPost_ == 0)
        return;
    const qulonglong previous = PopDetailHistory(detailPost_);
    if (previous == 0)
        CloseFeedDetail();
    else
        detailPost_ = previous;
}

bool MainFeedWidget::CloseDetailFindBar()
{
    return false; // the detail view has no find bar open
}

bool MainFeedWidget::HideDetailReplyPopups()
{
    return false; // nor reply pop-ups
}

void MainFeedWidget::UpdateFeedGroupName(qulonglong feedGroup, const QString& name)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::UpdateFeedGroupName"), "[feedgroup:%llu, name:%ls]", feedGroup,
             qUtf16Printable(name));
}

void MainFeedWidget::UpdateFeedGroupNameInPersonal(qulonglong feedGroup, const QString& name)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::UpdateFeedGroupNameInPersonal"), "[feedgroup:%llu, name:%ls]",
             feedGroup, qUtf16Printable(name));
}

void MainFeedWidget::UpdateFeedGroupNameInTeam(qulonglong feedGroup, const QString& name)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::UpdateFeedGroupNameInTeam"), "[feedgroup:%llu, name:%ls]", feedGroup,
             qUtf16Printable(name));
}

void MainFeedWidget::RefreshGroupFeedPage()
{
    update();
}

void MainFeedWidget::RestartScrollTimers()
{
    feedList_->RestartScrollTimer();
    for (CustomFeedWidget* page : Pages())
        page->RestartScrollTimer();
}
