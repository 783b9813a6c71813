/*
 * Narrows the common feed page to the posts of one member. The request is filtered by the user
 * alone; team_ serves the header row and the name in the title. SetUser changes both values and
 * scrolls up but starts no load, so that is left to the caller.
 */
#include "PersonalFeedWidget.h"

#include "FeedListView.h"

#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"

namespace {

// The team to show a member in: the given one, or for 0 the first team that holds the member.
qulonglong TeamOf(qulonglong team, qulonglong user)
{
    // A given team is taken as it is, without a look whether it holds the member.
    if (team != 0)
        return team;
    TeamPool* pool = TeamPool::GetInstance();
    QVector<quint64> teams;
    pool->GetTeamIndexList(teams);
    for (quint64 candidate : qAsConst(teams)) {
        if (pool->FindUser(candidate, user))
            return candidate;
    }
    return 0;
}

} // namespace

PersonalFeedWidget::PersonalFeedWidget(qulonglong team, qulonglong user, QWidget* parent)
    : CustomFeedWidget(parent)
    , team_(TeamOf(team, user))
    , user_(user)
{
    connect(GetList(), &FeedListView::sig_FeedGroupClicked, this, [this](const QModelIndex& index) {
        const FeedListModel::Row* row = GetModel()->GetRow(index);
        // The member header and other rows that are not posts open nothing.
        if (row && row->feed.IsPost())
            emit sig_FeedGroupClicked(row->feed.team, row->feed.feedgroup);
    });
}

void PersonalFeedWidget::SetUser(qulonglong team, qulonglong user)
{
    team_ = TeamOf(team, user);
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
