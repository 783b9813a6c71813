#include "DepartmentTree.h"

#include "DepartmentTreeItemDelegate.h"
#include "api/Norvaneapi.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/PixPool.h"

#include <QTimer>

void DepartmentTree::OnItemExpanded(QTreeWidgetItem* item)
{
    const int type = DepartmentTreeItem::TypeOf(item);
    if (type != TreeItemData::TeamRow && type != TreeItemData::DepartmentRow) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        return;
    }
    if (searchInProgress_) {
        for (int i = 0; i < item->childCount(); ++i) {
            if (const TreeItemData* data = DepartmentTreeItem::DataOf(item->child(i));
                data && data->type == TreeItemData::UserRow)
                pendingPresence_ << *data;
        }
        return;
    }
    QMap<quint64, QVector<quint64>> usersByTeam;
    for (int i = 0; i < item->childCount(); ++i) {
        const TreeItemData* data = DepartmentTreeItem::DataOf(item->child(i));
        if (!data || data->type != TreeItemData::UserRow)
            continue;
        RequestProfileThumb(data->team, data->index);
        usersByTeam[data->team] << data->index;
    }
    if (!rebuildGuard_.IsSet())
        RequestPresence(usersByTeam);
}

void DepartmentTree::RequestProfileThumb(quint64 team, quint64 user)
{
    PixPool* pool = PixPool::GetInstance();
    pool->RequestProfileThumb(api_.get(), team, user, ProfileThumbSize, viewport());
    delegate_->ForgetAvatar(pool->GetProfileThumbKey(team, user, ProfileThumbSize));
}

void DepartmentTree::RequestPresence(const QMap<quint64, QVector<quint64>>& usersByTeam)
{
    for (auto it = usersByTeam.cbegin(); it != usersByTeam.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        get_user_pcstatus_team_Arg arg;
        arg.team = it.key();
        arg.users = it.value();
        api_->get_user_pcstatus_team(arg, this, reinterpret_cast<void*>(&_get_user_pcstatus_team_finished_callback));
    }
}

void DepartmentTree::_get_user_pcstatus_team_finished_callback(void* context, get_user_pcstatus_team_Ret* ret)
{
    if (ret->code != 0)
        return;
    TeamPool* pool = TeamPool::GetInstance();
    if (!pool->HasTeam(ret->team_index))
        return;
    pool->SetPresences(ret->team_index, ret->users,
                       QStringLiteral("DepartmentTree::_get_user_pcstatus_team_finished_callback"));
    // The tree's own requests die with it, so a reply only ever reaches a living tree.
    static_cast<DepartmentTree*>(context)->viewport()->update();
    if (ShellServices* shell = ShellServices::GetInstance()) {
        shell->CheckMyPresence(ret->team_index);
        shell->RepaintUserViews();
    }
}

void DepartmentTree::StartProfileUpdateTimer()
{
    if (tickInProgress_)
        return;
    profileTimer_->setInterval(presenceDelayMs);
    profileTimer_->start();
}

void DepartmentTree::StopProfileUpdateTimer()
{
    profileTimer_->stop();
}

void DepartmentTree::OnUserProfileUpdate_Timer()
{
    tickInProgress_ = true;
    // One request per team: a queue that spans teams must not ask one team for another's members.
    QMap<quint64, QVector<quint64>> usersByTeam;
    while (!pendingPresence_.isEmpty()) {
        const TreeItemData data = pendingPresence_.takeFirst();
        QVector<quint64>& users = usersByTeam[data.team];
        if (!users.contains(data.index))
            users << data.index;
        RequestProfileThumb(data.team, data.index);
    }
    RequestPresence(usersByTeam);
    tickInProgress_ = false;
}
