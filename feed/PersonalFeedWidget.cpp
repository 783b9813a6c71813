#include "PersonalFeedWidget.h"

#include "FeedListView.h"

#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"

PersonalFeedWidget::PersonalFeedWidget(qulonglong team, qulonglong user, QWidget* parent)
    : CustomFeedWidget(parent)
    , team_(team)
    , user_(user)
{
    connect(GetList(), &FeedListView::sig_FeedGroupClicked, this, [this](const QModelIndex& index) {
        const FeedListModel::Row* row = GetModel()->GetRow(index);
        if (row && row->feed.IsPost())
            emit sig_FeedGroupClicked(row->feed.team, row->feed.feedgroup);
    });
}

void PersonalFeedWidget::SetUser(qulonglong team, qulonglong user)
{
    team_ = team;
    user_ = user;
    GetList()->scrollToTop();
}

void PersonalFeedWidget::SetFilter(get_feeds_Arg& arg) const
{
    arg.user = user_;
}

Feed PersonalFeedWidget::HeaderRow() const
{
    Feed header;
    header.kind = FeedRowKind::MemberHeader;
    header.team = team_;
    header.user = user_;
    return header;
}

QString PersonalFeedWidget::Title() const
{
    if (user_ == SessionStore::GetInstance()->GetMyUserIndex())
        return tr("MyPage");
    return TeamPool::GetInstance()->GetUserName(team_, user_);
}
