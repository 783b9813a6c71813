/*
 * Switches the feed area between the news list, the group, team and member pages laid over it, and
 * the detail view on top. The page functions ask ConfirmLeaveDetail before they change anything,
 * then create or refill their page, bring it forward with ShowOnlyPage and record it through
 * OpenPageOf, which has SetCurrentPage move the selection in the group list. Pages are made on
 * first use. openPage_ names the page last opened, savedTeam_ and savedTarget_ hold the selection
 * to return to from the detail view, and detailHistory_ the posts opened in it.
 */
#include "MainFeedWidget.h"

#include "FeedDetailView.h"
#include "FeedGroupListWidget.h"
#include "FeedListView.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"

#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"

#include <QPushButton>

// The current-page record, the page under the detail view and the history of the detail view.

namespace {

// Null for the kinds without a screen name, such as MemberPostsPage; SendPageScreen then reports
// nothing.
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
    // PreviousPage brings back the selection from before the detail view; the team and target
    // passed in do not reach the group list.
    if (kind == FeedPageKind::PreviousPage) {
        groupList_->SetSelection(savedTeam_, savedTarget_);
    } else {
        groupList_->SetSelection(team, target);
        // The detail view lies over a page, so it must not overwrite the selection to go back to.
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
    // The group page alone sends a value along, its team.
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
    // Asked before anything changes, so a refusal leaves page, record and history as they are.
    if (!ConfirmLeaveDetail())
        return;
    CloseFeedDetail();
    openPage_ = OpenPage();
    ShowOnlyPage(nullptr);
    // Adds the newer posts on top, or loads a first page into an empty list.
    LoadRecentFeeds();
    SetCurrentPage(FeedPageKind::NewsPage, 0, 0);
    ShowMainWindow();
    const UserConfig* config = GetUserConfig();
    // With this setting the whole list is replaced too, as newer posts on top would leave the old
    // rows standing.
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
    // openPage_ keeps the kind as asked, MemberPostsPage even for the signed-in member's own
    // posts; the call to SetCurrentPage is what tells MyPostsPage apart.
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
    // The news list is not hidden under a page, just covered, so the page must fill the whole
    // area.
    page->setGeometry(feedWidget_->rect());
    page->show();
    page->raise();
    // Raised last, as the page would otherwise cover the button.
    writeButton_->raise();
}

// In the order group, team, member, without those not yet created, so callers need no null test.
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

// The pages send likes and watches back here, and a page deletes itself when closed.
void MainFeedWidget::AdoptPage(CustomFeedWidget* page)
{
    page->setAttribute(Qt::WA_DeleteOnClose);
    connect(page, &CustomFeedWidget::sig_ToggleLike, this, &MainFeedWidget::ToggleLike);
    connect(page, &CustomFeedWidget::sig_ToggleWatch, this, &MainFeedWidget::ToggleWatch);
}

void MainFeedWidget::ShowGroupFeedPage(qulonglong team, qulonglong feedGroup)
{
    // A page still loading is left alone, so repeated clicks do not start it over.
    if (feedGroup == 0 || (groupPage_ && groupPage_->IsLoading()))
        return;
    if (!ConfirmLeaveDetail())
        return;
    if (!groupPage_) {
        groupPage_ = new GroupFeedWidget(feedWidget_, feedGroup);
        AdoptPage(groupPage_);
        connect(groupPage_, &GroupFeedWidget::sig_ToggleFavorite, this, &MainFeedWidget::ToggleFeedGroupFavorite);
        connect(groupPage_, &GroupFeedWidget::sig_GroupChanged, this, &MainFeedWidget::OnGroupChanged);
        // A refused group is removed first, then the news feed replaces its page.
        connect(groupPage_, &GroupFeedWidget::sig_AccessRefused, this, [this](qulonglong feedGroup) {
            RemoveFeedGroup(feedGroup);
            ShowNewsFeed();
        });
    } else if (groupPage_->FeedGroup() == feedGroup) {
        // The group already shown is topped up, not loaded from the start.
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
    if (!ConfirmLeaveDetail())
        return;
    if (!teamPage_) {
        teamPage_ = new TeamFeedWidget(feedWidget_, team);
        AdoptPage(teamPage_);
    } else if (teamPage_->GetTeam() == team) {
        teamPage_->LoadRecentFeeds();
    } else {
        // SetTeam is followed by an explicit load here, unlike SetFeedGroup on the group page.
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
    if (!ConfirmLeaveDetail())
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
            // Leaving here keeps OpenPageOf from recording a page that has just been closed.
            return;
        }
    }
    ShowOnlyPage(personalPage_);
    OpenPageOf(FeedPageKind::MemberPostsPage, team, user);
}

void MainFeedWidget::ShowFeedDetail(qulonglong post, bool scrollBottom)
{
    if (post == 0)
        return;
    // Opening the post already shown asks for no confirmation and adds no second history entry:
    // opening 5, 8, 8 leaves the history at 5, 8.
    const bool newPost = !detailView_ || detailView_->GetFeedIndex() != post;
    if (detailView_ && newPost && !detailView_->ConfirmLeave())
        return;
    if (newsModel_->HasNoFeeds())
        return;
    ShowMainWindow();
    if (detailView_) {
        // Set before the reload, so that the view has it by the time the post is loaded.
        detailView_->scrollBottom = scrollBottom;
        detailView_->SetFeedIndex(post);
        detailView_->ReloadFeed(newPost);
    } else {
        detailView_ = new FeedDetailView(post, feedWidget_);
        detailView_->scrollBottom = scrollBottom;
        detailView_->setAttribute(Qt::WA_DeleteOnClose);
        connect(detailView_, &QObject::destroyed, this, &MainFeedWidget::OnDestroyedFeedDetailView);
        connect(detailView_, &FeedDetailView::sig_FeedDeleted, this, &MainFeedWidget::OnFeedDeleted);
        connect(detailView_, &FeedDetailView::sig_FeedDataChanged, this, &MainFeedWidget::OnFeedDataChangedFromDetail);
        // The notification panel marks the post's notices read.
        connect(detailView_, &FeedDetailView::sig_NotifyFeedRead, this, [](qulonglong shown) {
            if (ShellServices* shell = ShellServices::GetInstance())
                shell->NotifyFeedRead(shown);
        });
    }
    detailView_->setGeometry(feedWidget_->rect());
    detailView_->show();
    detailView_->raise();
    if (newPost)
        detailHistory_.append(post);
}

qulonglong MainFeedWidget::GetDetailPost() const
{
    return detailView_ ? detailView_->GetFeedIndex() : 0;
}

// Null for post 0 as well, so an empty number never matches the view.
FeedDetailView* MainFeedWidget::DetailShowing(qulonglong post) const
{
    return detailView_ && post != 0 && detailView_->GetFeedIndex() == post ? detailView_ : nullptr;
}

bool MainFeedWidget::ConfirmLeaveDetail() const
{
    return !detailView_ || detailView_->ConfirmLeave();
}

void MainFeedWidget::CloseFeedDetail()
{
    detailHistory_.clear();
    FeedDetailView* view = detailView_;
    if (!view)
        return;
    // Cleared before close(), so code run by the closing finds no detail view. Disconnecting keeps
    // late signals of the old view, destroyed among them, from reaching this widget.
    detailView_ = nullptr;
    view->disconnect(this);
    view->hide();
    // Its close event gives the feed area its page back.
    view->close();
}

void MainFeedWidget::OnDestroyedFeedDetailView(QObject* obj)
{
    // Compares the address alone: the object is already being destroyed, and a newer view must
    // keep its place.
    if (obj == detailView_)
        detailView_ = nullptr;
}

qulonglong MainFeedWidget::PopDetailHistory(qulonglong post)
{
    // With a history of 5, 8, popping 8 returns 5, and popping 5 then returns 0, nothing to go
    // back to. A post that is not the last one changes nothing.
    if (detailHistory_.isEmpty() || detailHistory_.last() != post)
        return 0;
    detailHistory_.removeLast();
    return detailHistory_.isEmpty() ? 0 : detailHistory_.last();
}

void MainFeedWidget::DetailGoBack()
{
    if (detailView_)
        detailView_->OnPrevButtonClicked();
}

bool MainFeedWidget::CloseDetailFindBar()
{
    return detailView_ && detailView_->CloseFindBar();
}

bool MainFeedWidget::HideDetailReplyPopups()
{
    return detailView_ && detailView_->HideReplyEditPopups();
}

void MainFeedWidget::OnFeedDeleted(const Feed* feed)
{
    if (!feed)
        return;
    RemoveNewsFeedRow(feed->feed);
}

// The detail view's copy of a post reaches every list that shows it; its reply and like lists stay there.
void MainFeedWidget::OnFeedDataChangedFromDetail(Feed feed, bool updateDoc)
{
    if (feed.feed == 0)
        return;
    feed.likes.clear();
    feed.replies.clear();
    // The pages get the copy with its own text, before it takes on the row's shortened one below.
    for (CustomFeedWidget* page : Pages())
        page->UpdateFeed(feed);
    if (Feed* row = newsModel_->FindFeed(feed.feed)) {
        // A list row holds the start of a long text; the counters and states are what changed here.
        feed.content = row->content;
        // Goes with the content, or the row would claim a full text while holding just the start.
        feed.shortened = row->shortened;
        *row = feed;
        if (updateDoc)
            newsModel_->RefreshFeedRow(row);
        feedList_->viewport()->update();
    }
}

void MainFeedWidget::ModifyFeedDetail(qulonglong feedIndex)
{
    // Goes by way of the news list, so a post not listed there is not fetched.
    ReloadFeed(feedIndex, true);
}

void MainFeedWidget::UpdateFeedGroupName(qulonglong feedGroup, const QString& name)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::UpdateFeedGroupName"), "[feedgroup:%llu, name:%ls]", feedGroup,
             qUtf16Printable(name));
    // Touches the view just when its post belongs to the renamed group.
    if (detailView_ && detailView_->GetFeed().feedgroup == feedGroup)
        detailView_->SetFeedGroupName(name);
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
