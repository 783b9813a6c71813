#include "MCPageGroup.h"

#include "AlertSettingCache.h"
#include "FeedGroupsAlertItemWidget.h"
#include "FeedGroupsAlertList.h"
#include "SettingsPrompts.h"

#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"
#include "common/widgets/QSkinCheckButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

MCPageGroup::MCPageGroup(QWidget* parent, SettingsPrompts* prompts)
    : MCPage(parent, prompts)
    , api_(nullptr)
{
    setObjectName(QStringLiteral("MCPageGroup"));
    setFixedSize(560, 400);
    setStyleSheet(QStringLiteral("QDialog#MCPageGroup{ background-color: rgb(255, 255, 255); }"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(15);
    layout->setContentsMargins(20, 35, 20, 50);

    hideGroupsCheck_ = new QSkinCheckButton(this);
    hideGroupsCheck_->setObjectName(QStringLiteral("hideGroupsCheck_"));
    hideGroupsCheck_->setText(tr("Exclude groups that have not been notified from recent posts"));
    groupAlertLabel_ = new QLabel(tr("Group feed Notifications"), this);
    groupAlertLabel_->setObjectName(QStringLiteral("groupAlertLabel_"));
    groupAlertLabel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    groupAlertLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    groupAlertList_ = new FeedGroupsAlertList(this);
    groupAlertList_->setObjectName(QStringLiteral("groupAlertList_"));
    groupAlertList_->setFrameShape(QFrame::NoFrame);
    groupAlertList_->setFrameShadow(QFrame::Plain);
    groupAlertList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    groupAlertList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(hideGroupsCheck_);
    layout->addWidget(groupAlertLabel_);
    layout->addWidget(groupAlertList_);

    SetWidgetFont(hideGroupsCheck_, 9, false, true);
    QFont normal = hideGroupsCheck_->font();
    normal.setWeight(QFont::Normal);
    hideGroupsCheck_->setFont(normal);
    hideGroupsCheck_->hide();
    hideGroupsCheck_->setChecked(GetUserConfig()->GetHideNoNotiGroupsOnNewsFeed());
    connect(hideGroupsCheck_, &QAbstractButton::clicked, this, &MCPageGroup::OnHideGroupCheckClicked);

    auto* hidden = new QAction(this);
    hidden->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Shift+D")));
    connect(hidden, &QAction::triggered, this, &MCPageGroup::OnHiddenMenuAction);
    addAction(hidden);

    SetWidgetFont(groupAlertLabel_, 9, true, true);
}

void MCPageGroup::LoadSettings()
{
    QVector<feedgroups_info> records;
    if (const ShellServices* shell = ShellServices::GetInstance()) {
        qulonglong team = 0;
        qulonglong feedgroup = 0;
        shell->GetCurrentFeedGroup(records, team, feedgroup);
    }
    bool headerSeen = false;
    for (const feedgroups_info& record : records) {
        if (record.team == 0 && record.feedgroup == 0)
            continue;
        auto* item = new QListWidgetItem(groupAlertList_);
        auto* row = new FeedGroupsAlertItemWidget(record, groupAlertList_);
        if (row->IsTeamHeader() && !headerSeen) {
            row->firstTeamHeader = true;
            headerSeen = true;
        }
        row->lastRow = record.feedgroup == records.last().feedgroup;
        connect(row, &FeedGroupsAlertItemWidget::sig_AlertChanged, this, &MCPageGroup::OnFeedGroupAlertChanged);
        groupAlertList_->setItemWidget(item, row);
        if (!row->IsTeamHeader())
            groups_[record.feedgroup].confirmed = record;
    }
    ApplyScrollBarStyle(groupAlertList_);
}

void MCPageGroup::OnFeedGroupAlertChanged(feedgroups_info info)
{
    put_feedgroup_Arg arg;
    arg.feedgroup = info.feedgroup;
    arg.watchfeed = info.watchfeed ? 1 : 0;
    arg.alertfeed = info.alerttype == 1 ? (info.alertfeed ? 1 : 0) : -1;
    arg.alertreply = info.alerttype == 1 ? (info.alertreply ? 1 : 0) : -1;
    arg.star = -1;
    // The alert record travels with the request and comes back in its reply.
    arg.spare1 = info.feedgroup;
    arg.spare2 = info.alerttype;
    arg.spare3 = info.alertfeed;
    arg.spare4 = info.alertreply;

    GroupState& state = groups_[info.feedgroup];
    const quint64 sequence = nextSequence_++;
    state.latestSequence = sequence;
    state.latestFailed = false;
    ++state.awaited;
    pending_.push_back({this, sequence});
    if (!api_.put_feedgroup(arg, &pending_.back(),
                            reinterpret_cast<void*>(&MCPageGroup::_put_feedgroup_finished_callback))) {
        pending_.pop_back();
        WriteLog(1, QStringLiteral("MCPageGroup::OnFeedGroupAlertChanged"), "not sent [feedgroup:%llu]",
                 info.feedgroup);
        Finish(sequence, arg, false);
    }
}

void MCPageGroup::_put_feedgroup_finished_callback(void* context, put_feedgroup_Ret* ret)
{
    const PendingSave save = *static_cast<PendingSave*>(context);
    MCPageGroup* self = save.page;
    self->pending_.remove_if([&](const PendingSave& p) { return &p == context; });
    if (ret->code != 0)
        WriteLog(1, QStringLiteral("MCPageGroup::_put_feedgroup_finished_callback"),
                 "refused [feedgroup:%llu, code:%d]", ret->arg.feedgroup, ret->code);
    self->Finish(save.sequence, ret->arg, ret->code == 0);
}

void MCPageGroup::Finish(quint64 sequence, const put_feedgroup_Arg& arg, bool ok)
{
    GroupState& state = groups_[arg.feedgroup];
    --state.awaited;
    if (ok && sequence > state.confirmedSequence) {
        state.confirmedSequence = sequence;
        if (arg.watchfeed != -1)
            state.confirmed.watchfeed = arg.watchfeed == 1;
        if (arg.alertfeed != -1)
            state.confirmed.alertfeed = arg.alertfeed == 1;
        if (arg.alertreply != -1)
            state.confirmed.alertreply = arg.alertreply == 1;
    }
    if (!ok && sequence == state.latestSequence)
        state.latestFailed = true;
    if (state.awaited == 0)
        Settle(state);
}

void MCPageGroup::Settle(GroupState& state)
{
    const feedgroups_info& confirmed = state.confirmed;
    if (state.confirmedSequence > 0)
        Store(confirmed);
    if (!state.latestFailed)
        return;
    state.latestFailed = false;
    if (FeedGroupsAlertItemWidget* row = FindRow(confirmed.feedgroup))
        row->ShowSwitches(confirmed.watchfeed, confirmed.alertfeed, confirmed.alertreply);
    prompts_->Warn(this, tr("Settings"), tr("The group's notification setting could not be saved."));
}

// Into the process-wide alert cache and the feed area's record of the group, when it is still listed.
void MCPageGroup::Store(const feedgroups_info& info)
{
    AlertSettingCache::GetInstance()->SetFeedGroupAlert(
        info.feedgroup, FeedGroupAlert{info.feedgroup, info.alerttype, info.alertfeed, info.alertreply});
    ShellServices* shell = ShellServices::GetInstance();
    feedgroups_info listed;
    if (!shell || !shell->GetFeedGroupInfo(info.feedgroup, listed))
        return;
    listed.watchfeed = info.watchfeed;
    listed.alertfeed = info.alertfeed;
    listed.alertreply = info.alertreply;
    shell->UpdateFeedGroupInfo(listed);
}

FeedGroupsAlertItemWidget* MCPageGroup::FindRow(quint64 feedgroup) const
{
    for (int i = 0; i < groupAlertList_->count(); ++i) {
        FeedGroupsAlertItemWidget* row = groupAlertList_->RowWidget(i);
        if (row && !row->IsTeamHeader() && row->feedgroup == feedgroup)
            return row;
    }
    return nullptr;
}

// The news feed applies the setting when it loads.
void MCPageGroup::OnHideGroupCheckClicked()
{
    ShellServices* shell = ShellServices::GetInstance();
    if (SaveFlag(GetUserConfig(), &UserConfig::SetHideNoNotiGroupsOnNewsFeed, hideGroupsCheck_) && shell)
        shell->ReloadNewsFeed();
}

void MCPageGroup::OnHiddenMenuAction()
{
    hideGroupsCheck_->show();
    update();
}

void MCPageGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(219, 219, 219));
    const QRect list = groupAlertList_->geometry();
    painter.drawRect(QRect(list.topLeft() - QPoint(1, 1), list.bottomRight()));
}
