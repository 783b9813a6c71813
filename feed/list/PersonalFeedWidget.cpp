/*
 * Shows one member's posts by giving the CustomFeedWidget base a filter, a header row and a title
 * built from team_ and user_. The signed-in member's posts load at once; for another member the
 * look-up goes first, and its callback puts the record into TeamPool before it loads the posts.
 * The same two fields tell whether an answer still belongs to the page, so SetUser must run before
 * LoadUser.
 */
#include "PersonalFeedWidget.h"

#include "FeedListView.h"

#include "api/ApiCallbackCast.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"

#include <QPointer>

namespace {

constexpr int kForbidden = 403;

// The team to show a member in: the given one, or for 0 the first team that holds the member.
qulonglong TeamOf(qulonglong team, qulonglong user)
{
    if (team != 0)
        return team;
    TeamPool* pool = TeamPool::GetInstance();
    QVector<quint64> teams;
    pool->GetTeamIndexList(teams);
    // The pool's order decides: for a member of teams 7 and 9, listed in that order, the result is
    // 7.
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
{}

void PersonalFeedWidget::SetUser(qulonglong team, qulonglong user)
{
    team_ = TeamOf(team, user);
    user_ = user;
    GetList()->scrollToTop();
}

bool PersonalFeedWidget::StartLoad()
{
    return LoadUser();
}

bool PersonalFeedWidget::LoadUser()
{
    if (user_ == SessionStore::GetInstance()->GetMyUserIndex()) {
        LoadFirstFeeds();
        return true;
    }
    const team_info* team = TeamPool::GetInstance()->FindTeam(team_);
    if (!team)
        return false;
    BusyCursor().Set();
    GetModel()->Clear();
    titleWidget_->update();
    get_user_team_Arg arg;
    arg.team = team_;
    arg.user = user_;
    arg.spare = team->name; // the answer names neither the team nor its name
    if (!memberApi_.get_user_team(arg, this, Callback(&PersonalFeedWidget::_get_user_team_finished_callback))) {
        BusyCursor().Restore();
        return false;
    }
    return true;
}

void PersonalFeedWidget::_get_user_team_finished_callback(void* context, get_user_team_Ret* ret)
{
    auto* page = static_cast<PersonalFeedWidget*>(context);
    // The page moved to another member meanwhile.
    if (ret->arg.team != page->team_ || ret->arg.user != page->user_)
        return;
    page->BusyCursor().Restore();
    if (ret->code == kForbidden) {
        // The page can be deleted while the notice is up, so it is closed only if it still exists
        // afterwards.
        QPointer<PersonalFeedWidget> alive(page);
        if (page->Inform(tr("Notice"), tr("You do not have permission.")) && alive)
            page->close();
        return;
    }
    if (ret->code != 0)
        return;
    // The record is completed from the request: the team number from arg.team, the name from
    // arg.spare, where LoadUser put it.
    user_info record = ret->user;
    record.team = ret->arg.team;
    record.team_name = ret->arg.spare;
    // A record with index 0 names no member and stays out of the pool; the posts are loaded all
    // the same.
    if (record.index != 0)
        TeamPool::GetInstance()->SetUserInfo(record);
    page->LoadFirstFeeds();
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
