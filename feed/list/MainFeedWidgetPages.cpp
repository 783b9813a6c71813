/*
 * Switches the feed area between the news list, a page laid over it for a group, team or member,
 * and a detail view above either. A request for a page first asks an open detail view for leave,
 * then builds or refills the page, brings it forward with ShowOnlyPage and ends in OpenPageOf,
 * which closes the detail view and records the page. SetCurrentPage moves the group selection, the
 * button mark and the keyboard along with it. The selection and button saved there let
 * PreviousPage return to what lay under the detail view.
 */
#include "MainFeedWidget.h"

#include "FeedListView.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/groups/FeedGroupListWidget.h"

#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"

#include <QPushButton>
#include <QStyle>

#include <algorithm>

// The current-page record, the page under the detail view and the history of the detail view.

namespace {

// Null for kinds that have no screen of their own, such as MemberPostsPage and PreviousPage;
// SendPageScreen then sends nothing.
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

// PreviousPage ignores team and target and takes the saved pair. With group 8 of team 3 shown, 3
// and 8 are saved; DetailPage may select something else but saves nothing, so PreviousPage selects
// 3 and 8 again.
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
    MarkNavButton(kind);
    // For PreviousPage this looks for the page that is visible, so the page returned to must
    // already be showing when SetCurrentPage is called.
    FocusPage(kind);
    SendPageScreen(kind, team);
    RepaintFeedGroupList();
    RestartScrollTimers();
}

// The news and my-posts buttons show which of them is the page shown; the detail view keeps the
// mark of the page under it, and stepping back restores it.
void MainFeedWidget::MarkNavButton(FeedPageKind kind)
{
    QPushButton* current = nullptr;
    if (kind == FeedPageKind::NewsPage)
        current = newsFeedButton_;
    else if (kind == FeedPageKind::MyPostsPage)
        current = myPageButton_;
    else if (kind == FeedPageKind::PreviousPage)
        current = savedNavButton_;
    // A group, team or member page saves null here, so stepping back to it from the detail view
    // marks neither button.
    if (kind != FeedPageKind::DetailPage && kind != FeedPageKind::PreviousPage)
        savedNavButton_ = current;
    currentNavButton_ = current;
    for (QPushButton* button : {newsFeedButton_, myPageButton_}) {
        button->setProperty("current", button == current);
        // Qt does not apply style sheet rules on a dynamic property again when the property
        // changes; taking the style off and putting it back does.
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

// The keyboard goes to the list of the page shown.
void MainFeedWidget::FocusPage(FeedPageKind kind)
{
    CustomFeedWidget* page = nullptr;
    switch (kind) {
    case FeedPageKind::MyPostsPage:
    case FeedPageKind::MemberPostsPage:
        page = personalPage_;
        break;
    case FeedPageKind::GroupPage:
        page = groupPage_;
        break;
    case FeedPageKind::TeamPage:
        page = teamPage_;
        break;
    case FeedPageKind::DetailPage:
        if (detailView_)
            detailView_->setFocus(Qt::OtherFocusReason);
        // Returns even without a detail view, so the list underneath does not take the keyboard
        // instead.
        return;
    case FeedPageKind::PreviousPage: {
        // PreviousPage does not say which page it means. ShowOnlyPage hides all pages but one, so
        // the visible one is the answer, and none visible means the news list.
        const QVector<CustomFeedWidget*> pages = Pages();
        const auto shown =
            std::find_if(pages.cbegin(), pages.cend(), [](CustomFeedWidget* p) { return p->isVisible(); });
        page = shown == pages.cend() ? nullptr : *shown;
        break;
    }
    default:
        break;
    }
    if (page)
        page->FocusList();
    else
        feedList_->setFocus(Qt::OtherFocusReason);
}

void MainFeedWidget::SendPageScreen(FeedPageKind kind, qulonglong team) const
{
    const char* name = ScreenName(kind);
    ShellServices* shell = ShellServices::GetInstance();
    if (!name || !shell)
        return;
    QVariantMap values;
    // Only a group page sends its team along; the other screens go out with no values.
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
    // Asked before anything changes: if the member stays in the detail view, page, selection and
    // list remain as they are.
    if (!ConfirmLeaveDetail())
        return;
    CloseFeedDetail();
    openPage_ = OpenPage();
    ShowOnlyPage(nullptr);
    // Asks for posts above the top row, or for the first page if the list has none.
    LoadRecentFeeds();
    SetCurrentPage(FeedPageKind::NewsPage, 0, 0);
    ShowMainWindow();
    const UserConfig* config = GetUserConfig();
    // The request above only adds rows on top. With this setting on, the first page is asked for
    // as well, and its answer replaces the rows already listed.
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
    // The member's own posts are recorded in openPage_ as MemberPostsPage like anyone else's; only
    // the kind given to SetCurrentPage becomes MyPostsPage, which marks the button. Member pages
    // and the news list select nothing in the group list, hence the zeros.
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
    // The news list is not hidden; the page covers it by taking the whole feed area, so the size
    // is set anew each time the page comes forward.
    page->setGeometry(feedWidget_->rect());
    page->show();
    page->raise();
    // The page has just been raised over its siblings, so the write button has to follow to stay
    // reachable.
    writeButton_->raise();
}

// The pages built so far, hidden ones included. Null pages are left out here, so callers loop
// without checking; the casts give the braced list a single element type.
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

// Called once for each page built, not when a page is reused, or its signals would be connected
// twice and a like would toggle back.
void MainFeedWidget::AdoptPage(CustomFeedWidget* page)
{
    // close() therefore destroys a page, while the hide() in ShowOnlyPage keeps it for the next
    // visit.
    page->setAttribute(Qt::WA_DeleteOnClose);
    connect(page, &CustomFeedWidget::sig_ToggleLike, this, &MainFeedWidget::ToggleLike);
    connect(page, &CustomFeedWidget::sig_ToggleWatch, this, &MainFeedWidget::ToggleWatch);
    connect(page, &CustomFeedWidget::sig_FeedGroupClicked, this, &MainFeedWidget::ShowGroupFeedPage);
}

void MainFeedWidget::ShowGroupFeedPage(qulonglong team, qulonglong feedGroup)
{
    // While the page is loading, every request is dropped, one for another group too.
    if (feedGroup == 0 || (groupPage_ && groupPage_->IsLoading()))
        return;
    if (!ConfirmLeaveDetail())
        return;
    if (!groupPage_) {
        groupPage_ = new GroupFeedWidget(feedWidget_, feedGroup);
        AdoptPage(groupPage_);
        connect(groupPage_, &GroupFeedWidget::sig_ToggleFavorite, this, &MainFeedWidget::ToggleFeedGroupFavorite);
        connect(groupPage_, &GroupFeedWidget::sig_GroupChanged, this, &MainFeedWidget::OnGroupChanged);
        connect(groupPage_, &GroupFeedWidget::sig_NotifyGroupRead, this, [](qulonglong feedGroup) {
            if (ShellServices* shell = ShellServices::GetInstance())
                shell->NotifyGroupRead(feedGroup);
        });
        // The group is removed first, so it is gone from the lists before the news feed takes the
        // page's place.
        connect(groupPage_, &GroupFeedWidget::sig_AccessRefused, this, [this](qulonglong feedGroup) {
            RemoveFeedGroup(feedGroup);
            ShowNewsFeed();
        });
    } else if (groupPage_->FeedGroup() == feedGroup) {
        // The same group again keeps its rows and only fetches what is newer.
        groupPage_->LoadRecentFeeds();
    } else {
        groupPage_->SetFeedGroup(team, feedGroup);
    }
    ShowOnlyPage(groupPage_);
    OpenPageOf(FeedPageKind::GroupPage, team, feedGroup);
}

// Also reached without a click: when the first news load comes back empty, ApplyFeedsPage sends a
// member of exactly one team here.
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
        teamPage_->SetTeam(team);
        // A page showing team 4 that is asked for team 5 starts over with the first posts; asked
        // for team 4 again, it only looks for newer ones.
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
    } else if (personalPage_->GetUser() == user) {
        personalPage_->LoadRecentFeeds();
    } else {
        personalPage_->SetUser(team, user);
        // A member of a team no longer held has no page to show.
        if (!personalPage_->LoadUser()) {
            // AdoptPage set the page to be deleted on close, so it must not be used after this.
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
    if (post == 0)
        return;
    // Showing the same post again is a refresh: it needs no leave from the view and adds nothing
    // to the history.
    const bool newPost = !detailView_ || detailView_->GetFeedIndex() != post;
    if (detailView_ && newPost && !detailView_->ConfirmLeave())
        return;
    if (newsModel_->HasNoFeeds())
        return;
    ShowMainWindow();
    if (detailView_) {
        // Set before the reload below, so the flag is already in place when loading starts.
        detailView_->scrollBottom = scrollBottom;
        detailView_->SetFeedIndex(post);
        detailView_->ReloadFeed(newPost);
    } else {
        detailView_ = new FeedDetailView(post, feedWidget_);
        detailView_->scrollBottom = scrollBottom;
        detailView_->setAttribute(Qt::WA_DeleteOnClose);
        // Covers a view that closes by itself; CloseFeedDetail cuts this connection before it
        // closes one.
        connect(detailView_, &QObject::destroyed, this, &MainFeedWidget::OnDestroyedFeedDetailView);
        connect(detailView_, &FeedDetailView::sig_FeedDeleted, this, &MainFeedWidget::OnFeedDeleted);
        connect(detailView_, &FeedDetailView::sig_FeedDataChanged, this, &MainFeedWidget::OnFeedDataChangedFromDetail);
        // The notification panel marks the post's notices read.
        connect(detailView_, &FeedDetailView::sig_NotifyFeedRead, this, [](qulonglong shown) {
            if (ShellServices* shell = ShellServices::GetInstance())
                shell->NotifyFeedRead(shown);
        });
        connect(detailView_, &FeedDetailView::sig_FeedWatchStateChange, this, [](qulonglong post) {
            if (ShellServices* shell = ShellServices::GetInstance())
                shell->NotifyFeedWatchChanged(post);
        });
    }
    detailView_->setGeometry(feedWidget_->rect());
    detailView_->show();
    detailView_->raise();
    // Opening posts 5, 7 and 7 again leaves 5, 7 in the history.
    if (newPost)
        detailHistory_.append(post);
}

qulonglong MainFeedWidget::GetDetailPost() const
{
    return detailView_ ? detailView_->GetFeedIndex() : 0;
}

FeedDetailView* MainFeedWidget::DetailShowing(qulonglong post) const
{
    return detailView_ && post != 0 && detailView_->GetFeedIndex() == post ? detailView_ : nullptr;
}

// No detail view counts as consent. ConfirmLeave may refuse, so callers ask before they change
// anything.
bool MainFeedWidget::ConfirmLeaveDetail() const
{
    return !detailView_ || detailView_->ConfirmLeave();
}

void MainFeedWidget::CloseFeedDetail()
{
    // Cleared even when no view is open, so the next post opened starts a new history.
    detailHistory_.clear();
    FeedDetailView* view = detailView_;
    if (!view)
        return;
    // The member is emptied and the signals cut before the close, so code run by the close event
    // finds no detail view and no late signal from the old one arrives here.
    detailView_ = nullptr;
    view->disconnect(this);
    view->hide();
    // Its close event gives the feed area its page back.
    view->close();
}

void MainFeedWidget::OnDestroyedFeedDetailView(QObject* obj)
{
    // Only the address is compared: the end of an older view must not clear the pointer to a newer
    // one.
    if (obj == detailView_)
        detailView_ = nullptr;
}

// Takes post off the history and returns the one before it. From 5, 7, post 7 leaves 5 and returns
// 5; from 5 alone, post 5 returns 0. If post is not the last entry, nothing changes and the result
// is 0 as well.
qulonglong MainFeedWidget::PopDetailHistory(qulonglong post)
{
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
    // This takes the post out of the open pages too, not just the news list.
    RemoveNewsFeedRow(feed->feed);
}

// The detail view's copy of a post reaches every list that shows it; its reply and like lists stay there.
void MainFeedWidget::OnFeedDataChangedFromDetail(Feed feed, bool updateDoc)
{
    if (feed.feed == 0)
        return;
    for (CustomFeedWidget* page : Pages())
        page->UpdateFeedFromDetail(feed, updateDoc);
    if (Feed* row = newsModel_->FindFeed(feed.feed)) {
        row->TakeFromDetail(feed);
        // Without updateDoc the row is not refreshed in the model; the repaint below is enough to
        // show the new values.
        if (updateDoc)
            newsModel_->RefreshFeedRow(row);
        feedList_->viewport()->update();
    }
}

void MainFeedWidget::ModifyFeedDetail(qulonglong feedIndex)
{
    // True also reloads the detail view, provided it shows this very post.
    ReloadFeed(feedIndex, true);
}

// Renames the group in the open detail view only. The news rows, the member page and the team page
// each have their own update method, so a rename has to go through all of them.
void MainFeedWidget::UpdateFeedGroupName(qulonglong feedGroup, const QString& name)
{
    WriteLog(2, QStringLiteral("MainFeedWidget::UpdateFeedGroupName"), "[feedgroup:%llu, name:%ls]", feedGroup,
             qUtf16Printable(name));
    if (detailView_ && detailView_->GetFeed().feedgroup == feedGroup)
        detailView_->SetFeedGroupName(name);
}

void MainFeedWidget::UpdateFeedGroupNameInPersonal(qulonglong feedGroup, const QString& name)
{
    if (personalPage_ && feedGroup != 0)
        personalPage_->SetFeedGroupName(feedGroup, name);
}

void MainFeedWidget::UpdateFeedGroupNameInTeam(qulonglong feedGroup, const QString& name)
{
    if (teamPage_ && feedGroup != 0)
        teamPage_->SetFeedGroupName(feedGroup, name);
}

void MainFeedWidget::RefreshGroupFeedPage()
{
    // Schedules a repaint and asks for no posts.
    update();
}

void MainFeedWidget::RestartScrollTimers()
{
    feedList_->RestartScrollTimer();
    // Hidden pages are restarted along with the visible one.
    for (CustomFeedWidget* page : Pages())
        page->RestartScrollTimer();
}
