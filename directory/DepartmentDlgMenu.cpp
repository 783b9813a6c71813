#include "DepartmentDlg.h"

#include "DepartmentTree.h"
#include "chat/RoomListDlg.h"
#include "chat/RoomMaxUserCount.h"
#include "common/foundation/EditionConfig.h"
#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/MsgBox.h"
#include "custom/CustomData.h"

#include <QAction>
#include <QMenu>

namespace {

bool FavoritesEnabled()
{
    const EditionConfig* config = GetEditionConfig();
    return config && config->favoritesEnabled;
}

// The customer data that rings phones, in an edition with the call actions.
CustomData* CallData()
{
    EditionConfig* edition = GetEditionConfig();
    return edition && edition->callActionsEnabled ? edition->GetCustomData() : nullptr;
}

int TypeOf(const QTreeWidgetItem* row)
{
    return DepartmentTreeItem::TypeOf(row);
}

bool IsContainer(const QTreeWidgetItem* row)
{
    return TypeOf(row) == TreeItemData::TeamRow || TypeOf(row) == TreeItemData::DepartmentRow;
}

} // namespace

QTreeWidgetItem* DepartmentDlg::SingleSelectedRow() const
{
    const QList<QTreeWidgetItem*> rows = depTree_->selectedItems();
    return rows.size() == 1 ? rows.first() : nullptr;
}

bool DepartmentDlg::IsOwnRow(const QTreeWidgetItem* row) const
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    return data && data->type == TreeItemData::UserRow && data->index == SessionStore::GetInstance()->GetMyUserIndex();
}

void DepartmentDlg::OnDepartmentRButtonClick(QPoint globalPt, QTreeWidgetItem* item)
{
    QTreeWidgetItem* clicked = depTree_->itemAt(depTree_->viewport()->mapFromGlobal(globalPt));
    if (!clicked || !clicked->flags().testFlag(Qt::ItemIsEnabled))
        return;
    Q_UNUSED(item);
    menu_->clear();
    const int n = depTree_->selectedItems().size();
    const TreeItemData* data = DepartmentTreeItem::DataOf(clicked);
    const bool one = n == 1;
    const bool memberRow = TypeOf(clicked) == TreeItemData::UserRow;

    const bool teamPage = one && TypeOf(clicked) == TreeItemData::TeamRow && data->team != 0;
    const bool chatting = n > 0 && !(one && IsOwnRow(clicked));
    if (chatting) {
        QString text = tr("Chatting");
        if (one && IsContainer(clicked)) {
            QVector<quint64> users;
            DepartmentTree::CollectUserIndexes(clicked, users);
            text += tr(" (%0 people)").arg(users.size());
        }
        chattingAction_->setText(text);
    }
    const bool memberPages = one && memberRow;

    callMenu_->clear();
    CustomData* custom = CallData();
    if (custom && one && memberRow && !IsOwnRow(clicked)) {
        // The member's own record is keyed by the login id, the same in every team.
        const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
        if (!custom->GetUserInfo(data->team, me).extension.isEmpty()) {
            const custom_user_info callee = custom->GetUserInfo(data->team, data->index);
            if (!callee.extension.isEmpty())
                callMenu_->addAction(callHotlineAction_);
            if (!callee.mobile.isEmpty())
                callMenu_->addAction(callMobileAction_);
        }
    }

    QList<QAction*> favorites;
    if (FavoritesEnabled() && n > 0) {
        const TreeItemData* top = DepartmentTreeItem::DataOf(DepartmentTree::GetTopItem(clicked));
        if (top && top->inFavorites) {
            if (one && IsContainer(clicked))
                favorites << addGroupAction_;
            if (one && TypeOf(clicked) == TreeItemData::DepartmentRow)
                favorites << renameGroupAction_;
            if (TypeOf(clicked) != TreeItemData::TeamRow)
                favorites << deleteAction_;
        } else if (!(one && IsOwnRow(clicked))) {
            favorites << addFavoritesAction_;
        }
    }

    if (teamPage)
        menu_->addAction(teamPageAction_);
    if (chatting)
        menu_->addAction(chattingAction_);
    if (!callMenu_->isEmpty())
        menu_->addMenu(callMenu_);
    if (memberPages) {
        menu_->addAction(personalFeedAction_);
        menu_->addAction(profileAction_);
    }
    if (!favorites.isEmpty()) {
        menu_->addSeparator();
        menu_->addActions(favorites);
    }
    if (menu_->isEmpty())
        return;
    PopupMenuAt(menu_, globalPt);
}

void DepartmentDlg::OnProfileAction()
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(SingleSelectedRow());
    if (data && data->type == TreeItemData::UserRow)
        emit sig_ShowProfileDlg(data->team, data->index);
}

void DepartmentDlg::OnPersonalFeedPageAction()
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(SingleSelectedRow());
    if (data && data->type == TreeItemData::UserRow)
        emit sig_ShowPersonalFeedPage(data->team, data->index);
}

void DepartmentDlg::OnTeamPageAction()
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(SingleSelectedRow());
    if (data && data->type == TreeItemData::TeamRow)
        emit sig_ShowTeamFeedPage(data->team);
}

void DepartmentDlg::OnCallHotlineAction()
{
    RequestCall(false);
}

void DepartmentDlg::OnCallMobileAction()
{
    RequestCall(true);
}

void DepartmentDlg::RequestCall(bool mobile)
{
    CustomData* custom = CallData();
    const TreeItemData* data = DepartmentTreeItem::DataOf(SingleSelectedRow());
    const quint64 me = SessionStore::GetInstance()->GetMyUserIndex();
    if (!custom || !data || data->type != TreeItemData::UserRow || data->index == me)
        return;
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* caller = pool->FindUser(data->team, me);
    const user_info* callee = pool->FindUser(data->team, data->index);
    if (!caller || !callee || caller->account.isEmpty() || callee->account.isEmpty())
        return;
    if (mobile)
        custom->RequestCallMobile(data->team, me, data->index);
    else
        custom->RequestCallHotline(data->team, me, data->index);
}

void DepartmentDlg::OnItemDoubleClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    const QList<QTreeWidgetItem*> rows = depTree_->selectedItems();
    if (!item || rows.size() > 1 || (rows.size() == 1 && rows.first() != item))
        return;
    if (TypeOf(item) == TreeItemData::UserRow)
        OnChattingSelectedUser();
}

void DepartmentDlg::OnChattingSelectedUser()
{
    StartChat(0, 0, {}, QString());
}

void DepartmentDlg::OnChattingSinlgeUser(qulonglong team, qulonglong user)
{
    if (team && user)
        StartChat(team, user, {}, QString());
}

void DepartmentDlg::OnDropFile(QList<QUrl>& urls)
{
    const QList<QTreeWidgetItem*> rows = depTree_->selectedItems();
    if (rows.isEmpty())
        return;
    const int answer = MsgBox::QuestionWithTexts(
        this, tr("Notice"), tr("Are you sure you want to send the file to %0?").arg(rows.first()->text(0)), tr("yes"),
        tr("no"));
    if (answer == QMessageBox::No || answer == QMessageBox::Cancel)
        return;
    StartChat(0, 0, urls, QString());
}

void DepartmentDlg::StartChat(quint64 team, quint64 user, const QList<QUrl>& files, const QString& text)
{
    QVector<quint64> users;
    if (team || user) {
        users << user;
    } else {
        const QList<QTreeWidgetItem*> rows = depTree_->selectedItems();
        if (rows.isEmpty())
            return;
        // Every member must belong to the team of the first member found.
        for (QTreeWidgetItem* row : rows) {
            QVector<QTreeWidgetItem*> members;
            if (TypeOf(row) == TreeItemData::UserRow)
                members << row;
            else
                DepartmentTree::CollectUserItems(row, members);
            for (QTreeWidgetItem* member : qAsConst(members)) {
                const quint64 memberTeam = DepartmentTreeItem::DataOf(member)->team;
                if (!team)
                    team = memberTeam;
                else if (memberTeam && memberTeam != team) {
                    MsgBox::Information(this, tr("Notify"), tr("Contains non-invite users."), QMessageBox::Ok);
                    return;
                }
            }
        }
        depTree_->GetSelectedUsers(users);
        if (users.isEmpty()) {
            MsgBox::Information(this, tr("Notify"), tr("There is no user to invite."), QMessageBox::Ok);
            return;
        }
        users.removeOne(SessionStore::GetInstance()->GetMyUserIndex());
        if (users.size() + 1 > RoomMaxUserCount) {
            MsgBox::Information(this, tr("Notify"), tr("You can not invite more than %0 people.").arg(RoomMaxUserCount),
                                QMessageBox::Ok);
            return;
        }
    }
    if (roomList_)
        roomList_->OpenChatRoom(team, 0, text, files, users);
}
