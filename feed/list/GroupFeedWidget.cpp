/*
 * Runs the post list of one feed group and the two windows opened from its header. The group's
 * record and its posts load separately: the record's reply fills the model's group info, from
 * which the title and the windows read, while SetFilter narrows the post requests to the group.
 * Replies carry the group they were asked for and are dropped when feedGroup_ has moved on. A
 * forbidden reply for the current group makes the page tell the user and close.
 */
#include "GroupFeedWidget.h"

#include "FeedListView.h"
#include "feed/groups/FGConfigDlg.h"
#include "feed/groups/FeedGroupUserDlg.h"

#include "api/ApiCallbackCast.h"
#include "common/session/ShellServices.h"

#include <QPointer>

namespace {

constexpr int kAborted = 6;
constexpr int kForbidden = 403;

} // namespace

GroupFeedWidget::GroupFeedWidget(QWidget* parent, qulonglong feedGroup)
    : CustomFeedWidget(parent)
    , feedGroup_(feedGroup)
{
    connect(GetList(), &FeedListView::sig_GroupFilesClicked, this, [this] {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowStorageFileView(team_, feedGroup_, 0, QString());
    });
    connect(GetList(), &FeedListView::sig_GroupFavoriteClicked, this, [this] { emit sig_ToggleFavorite(feedGroup_); });
    connect(GetList(), &FeedListView::sig_GroupConfigClicked, this, &GroupFeedWidget::OnConfigButtonClicked);
    connect(GetList(), &FeedListView::sig_GroupMemberClicked, this, &GroupFeedWidget::OnMemberButtonClicked);
}

void GroupFeedWidget::OnMemberButtonClicked()
{
    // Closing the window deletes it and clears the guarded pointer, so a later click builds a new
    // one with the record held then.
    if (!userDlg_) {
        userDlg_ = new FeedGroupUserDlg(this);
        userDlg_->setAttribute(Qt::WA_DeleteOnClose);
        userDlg_->SetGroup(GetModel()->GetGroupInfo());
        connect(userDlg_, &FeedGroupUserDlg::sig_MembersJoined, this, [this] {
            ReloadFeedGroup();
            update();
        });
    }
    userDlg_->show();
}

FGConfigDlg* GroupFeedWidget::GetConfigDlg() const
{
    return configDlg_;
}

bool GroupFeedWidget::StartLoad()
{
    ReloadFeedGroup();
    return CustomFeedWidget::StartLoad();
}

void GroupFeedWidget::SetFeedGroup(qulonglong team, qulonglong feedGroup)
{
    team_ = team;
    feedGroup_ = feedGroup;
    // The open settings and members windows belong to the group shown before; they are forgotten
    // at once, so the buttons build the new group's.
    if (configDlg_) {
        configDlg_->close();
        // close() leaves the deletion to the event loop, so the guarded pointer would not be null
        // yet by itself.
        configDlg_ = nullptr;
    }
    if (userDlg_) {
        userDlg_->close();
        userDlg_ = nullptr;
    }
    // Emptied after the settings window is closed, since that window was given a pointer to the
    // model's record. Until the new record arrives, the title has no name to show rather than the
    // former group's.
    GetModel()->SetGroupInfo(FeedListModel::GroupInfo());
    GetList()->scrollToTop();
    ReloadFeedGroup();
    LoadFirstFeeds();
}

void GroupFeedWidget::ReloadFeedGroup()
{
    get_feedgroup_Arg arg;
    arg.feedgroup = feedGroup_;
    groupApi_.get_feedgroup(arg, this, Callback(&GroupFeedWidget::_get_feedgroup_finished_callback));
}

void GroupFeedWidget::_get_feedgroup_finished_callback(void* context, get_feedgroup_Ret* ret)
{
    auto* page = static_cast<GroupFeedWidget*>(context);
    // A record of the group shown before a retarget is not this page's.
    if (ret->arg.feedgroup != page->feedGroup_)
        return;
    // Other codes leave the record already shown in place.
    if (ret->code == kForbidden)
        page->LeaveRefusedGroup(ret->arg.feedgroup);
    else if (ret->code == 0)
        page->ApplyGroupInfo(*ret);
}

void GroupFeedWidget::ApplyGroupInfo(const get_feedgroup_Ret& ret)
{
    // The constructor is given no team, so team_ stays 0 until SetFeedGroup or this record sets
    // it.
    team_ = ret.info.team;
    GetModel()->SetGroupInfo(FeedGroupDetail::FromReply(ret));
    GetList()->viewport()->update();
    titleWidget_->update();
    emit sig_GroupChanged(ret.info);
    emit sig_NotifyGroupRead(ret.info.feedgroup);
}

// The group is gone from the member's reach: said once, then the page leaves.
void GroupFeedWidget::LeaveRefusedGroup(qulonglong feedGroup)
{
    // The page may be deleted while the message is up, so the guard is tested before a member is
    // touched again.
    QPointer<GroupFeedWidget> alive(this);
    if (!Inform(tr("Error"), tr("You do not have permission.")) || !alive)
        return;
    emit sig_AccessRefused(feedGroup);
    close();
}

void GroupFeedWidget::OnConfigButtonClicked()
{
    if (configDlg_) {
        configDlg_->show();
        configDlg_->raise();
        configDlg_->activateWindow();
        return;
    }
    if (configPending_)
        return;
    get_feedgroup_Arg arg;
    arg.feedgroup = feedGroup_;
    configPending_ =
        groupApi_.get_feedgroup(arg, this, Callback(&GroupFeedWidget::_get_feedgroup_config_finished_callback));
}

void GroupFeedWidget::_get_feedgroup_config_finished_callback(void* context, get_feedgroup_Ret* ret)
{
    auto* page = static_cast<GroupFeedWidget*>(context);
    // Cleared ahead of the checks, so that a dropped or failed reply does not block the button.
    page->configPending_ = false;
    if (ret->arg.feedgroup != page->feedGroup_ || ret->code == kAborted)
        return;
    if (ret->code == kForbidden) {
        page->LeaveRefusedGroup(ret->arg.feedgroup);
        return;
    }
    if (ret->code != 0) {
        page->Inform(tr("Error"), tr("The group's settings could not be loaded. Please try again."));
        return;
    }
    page->ApplyGroupInfo(*ret);
    // ApplyGroupInfo has to run first: the window gets the address of the model's record, not of
    // the reply's, and so finds the fresh values there.
    page->configDlg_ = new FGConfigDlg(&page->GetModel()->GetGroupInfo(), page);
    page->configDlg_->setAttribute(Qt::WA_DeleteOnClose);
    // Its header and the feed-group list take the new record from the page.
    connect(page->configDlg_, &FGConfigDlg::sig_GroupChanged, page, [page] {
        page->ReloadFeedGroup();
        page->update();
    });
    page->configDlg_->show();
}

void GroupFeedWidget::SetFilter(get_feeds_Arg& arg) const
{
    arg.group = feedGroup_;
}

Feed GroupFeedWidget::HeaderRow() const
{
    Feed header;
    header.kind = FeedRowKind::GroupHeader;
    header.team = team_;
    return header;
}

QString GroupFeedWidget::Title() const
{
    return GetModel()->GetGroupInfo().info.groupname;
}
