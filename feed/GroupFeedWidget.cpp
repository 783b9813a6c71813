#include "GroupFeedWidget.h"

#include "FeedGroupUserDlg.h"
#include "FeedListView.h"

#include "api/ApiCallbackCast.h"
#include "common/session/ShellServices.h"

GroupFeedWidget::GroupFeedWidget(QWidget* parent, qulonglong feedGroup)
    : CustomFeedWidget(parent)
    , feedGroup_(feedGroup)
{
    connect(GetList(), &FeedListView::sig_GroupFilesClicked, this, [this] {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowStorageFileView(team_, feedGroup_, 0, QString());
    });
    connect(GetList(), &FeedListView::sig_GroupFavoriteClicked, this, [this] { emit sig_ToggleFavorite(feedGroup_); });
    connect(GetList(), &FeedListView::sig_GroupMemberClicked, this, &GroupFeedWidget::OnMemberButtonClicked);
}

void GroupFeedWidget::OnMemberButtonClicked()
{
    if (!userDlg_) {
        userDlg_ = new FeedGroupUserDlg(this);
        userDlg_->setAttribute(Qt::WA_DeleteOnClose);
        userDlg_->SetGroup(FeedGroupDetail::From(GetModel()->GetGroupInfo()));
        connect(userDlg_, &QObject::destroyed, this, &GroupFeedWidget::OnDestroyedGroupUserDlg);
        connect(userDlg_, &FeedGroupUserDlg::sig_MembersJoined, this, [this] {
            ReloadFeedGroup();
            update();
        });
    }
    userDlg_->show();
}

void GroupFeedWidget::OnDestroyedGroupUserDlg(QObject* obj)
{
    if (obj == userDlg_)
        userDlg_ = nullptr;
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
    if (ret->code != 0 || ret->arg.feedgroup != page->feedGroup_)
        return;
    FeedListModel::GroupInfo group;
    group.info = ret->info;
    group.usercount = ret->usercount;
    group.membertype = ret->membertype;
    group.remove = ret->remove;
    group.replywrite = ret->replywrite;
    group.replyremove = ret->replyremove;
    page->team_ = ret->info.team;
    page->GetModel()->SetGroupInfo(group);
    page->GetList()->viewport()->update();
    page->titleWidget_->update();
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
