/*
 * Keeps the check boxes of the team tree and the list of chosen members in step. A tick arrives
 * from the tree with one item, MemberItems turns it into member items, and each of those adds a
 * row to joinList_ or joins a row that exists; a cleared tick or a click on a row's remove mark
 * goes back through UnchooseMember. The rows are the store of the choice, so the getters and the
 * OK button read them from the list. Each row holds plain pointers to its tree items, which must
 * stay alive as long as the row does.
 */
#include "JoinOtherDlg.h"

#include "DepartmentDlg.h"
#include "DepartmentTree.h"
#include "DepartmentTreeItem.h"
#include "DirectorySearchBox.h"
#include "JoinList.h"
#include "JoinListItem.h"
#include "chat/QuickChatListWidget.h"
#include "common/session/SessionStore.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/QSkinButton.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>

namespace {

const QColor kEdge(219, 219, 219);

} // namespace

JoinOtherDlg::JoinOtherDlg(quint64 team, QWidget* parent)
    : MemberPickerDlg(parent)
    , team_(team)
{
    // The form comes first: the search box and the connections below take widgets that are null
    // until BuildForm has created them.
    BuildForm();
    searchBox_ = std::make_unique<DirectorySearchBox>(searchEdit_, searchWidget_, depTree_, hitList_, &api_);
    connect(searchBox_.get(), &DirectorySearchBox::sig_Revealed, this, [] {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->SendAnalyticsEvent(QStringLiteral("05_Search"), QStringLiteral("0501_Search"),
                                      QStringLiteral("050101_Colleagues"), {});
    });
    connect(joinList_, &JoinList::sig_XRectClicked, this, &JoinOtherDlg::OnJoinItemRemoveClicked);
    connect(depTree_, &DepartmentTree::sig_ItemChecked, this, &JoinOtherDlg::OnDepartmentTreeItemChecked);
    connect(depTree_, &DepartmentTree::sig_ItemUnchecked, this, &JoinOtherDlg::OnDepartmentTreeItemUnchecked);
    connect(okButton_, &QPushButton::clicked, this, &JoinOtherDlg::OnOkButtonClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &JoinOtherDlg::OnCancelButtonClicked);
    // An emitter of sig_Done closes the picker with a result of its own, which matters in the mode
    // where OK leaves it open.
    connect(this, &JoinOtherDlg::sig_Done, this, &JoinOtherDlg::OnDone);
    joinListBaseWidget_->installEventFilter(this);
    departmentTreeBaseWidget_->installEventFilter(this);
}

// Defined here and not in the header because unique_ptr needs the complete DirectorySearchBox to
// delete it, and the header only declares that class.
JoinOtherDlg::~JoinOtherDlg() = default;

QVector<JoinItemData> JoinOtherDlg::GetChosenUsers() const
{
    return joinList_->Records();
}

QVector<quint64> JoinOtherDlg::ChosenUserIndexes() const
{
    QVector<quint64> users;
    for (const JoinItemData& data : GetChosenUsers())
        users.append(data.user);
    return users;
}

void JoinOtherDlg::OnDone(int result)
{
    done(result);
}

void JoinOtherDlg::OnOkButtonClicked()
{
    // Without the join signal, OK ends the dialog with QMessageBox::Ok, so a caller compares the
    // result with that and not with QDialog::Accepted. With it, the owner gets the indexes and
    // this dialog's pointer, and nothing here closes the window. An empty choice is passed on like
    // any other.
    if (!EmitsJoinUsers()) {
        done(QMessageBox::Ok);
        return;
    }
    QVector<quint64> users = ChosenUserIndexes();
    emit sig_JoinUsers(users, this);
}

void JoinOtherDlg::OnCancelButtonClicked()
{
    done(QMessageBox::Cancel);
}

void JoinOtherDlg::showEvent(QShowEvent* event)
{
    // A later show keeps the tree as it is, and with it the ticks and the item pointers held by
    // the chosen rows.
    if (firstShow_) {
        firstShow_ = false;
        LoadDirectory();
    }
    QDialog::showEvent(event);
}

// The picker's team only, and of the directory window's favourites those of that team or of none.
void JoinOtherDlg::LoadDirectory()
{
    QVector<team_info> teams;
    TeamPool::GetInstance()->GetTeamList(teams);
    QVector<team_info> shown;
    // A team the pool does not know leaves the list empty, and the tree is then given no team at
    // all.
    for (const team_info& team : qAsConst(teams)) {
        if (team.index == team_) {
            shown.append(team);
            break;
        }
    }
    depTree_->SetTeams(shown);

    if (const DepartmentDlg* directory = DepartmentDlg::OfSession()) {
        QVector<TreeItemData> favorites;
        directory->GetFavoritesList(favorites);
        QVector<TreeItemData> kept;
        for (const TreeItemData& record : qAsConst(favorites)) {
            if (record.team == 0 || record.team == team_)
                kept.append(record);
        }
        depTree_->SetFavorites(kept);
    }
    searchEdit_->setFocus(Qt::OtherFocusReason);
}

QVector<QTreeWidgetItem*> JoinOtherDlg::MemberItems(QTreeWidgetItem* item)
{
    // A member's item stands for itself; any other item, such as a department, stands for the
    // member items collected below it. One tick can therefore choose many members.
    QVector<QTreeWidgetItem*> members;
    if (DepartmentTreeItem::TypeOf(item) == TreeItemData::UserRow)
        members.append(item);
    else
        DepartmentTree::CollectUserItems(item, members);
    return members;
}

void JoinOtherDlg::ChooseMember(QTreeWidgetItem* item)
{
    const TreeItemData* member = DepartmentTreeItem::DataOf(item);
    if (!member || member->index == SessionStore::GetInstance()->GetMyUserIndex())
        return;
    // A member can appear in the tree more than once, but gets one row per user index. Member 7
    // ticked in two places has one row whose treeItems holds both items, so that removing the row
    // can clear both ticks.
    if (JoinListItem* row = joinList_->FindUserItem(member->index)) {
        row->data.treeItems.append(item);
        return;
    }
    JoinItemData data;
    data.subText = member->departmentName;
    data.name = member->name;
    data.user = member->index;
    data.team = member->team;
    data.showSubText = 1;
    data.source = JoinItemData::FromPicker;
    data.treeItems = {item};
    joinList_->AddRow(data);
}

// The row goes first, then every appearance of the member in the tree is unchecked; the tree's
// signals for those find no row any more.
void JoinOtherDlg::UnchooseMember(QTreeWidgetItem* item)
{
    const int row = joinList_->IndexFromTreeItem(item).row();
    // An invalid index has row -1, so a member who was never listed, such as the signed-in user,
    // ends here.
    if (row < 0)
        return;
    // takeItem hands the row over to the caller, hence the delete. The item list is copied out
    // before that, because the loop still needs it afterwards.
    JoinListItem* taken = static_cast<JoinListItem*>(joinList_->takeItem(row));
    const QVector<QTreeWidgetItem*> appearances = taken->data.treeItems;
    delete taken;
    for (QTreeWidgetItem* appearance : appearances)
        appearance->setCheckState(0, Qt::Unchecked);
}

void JoinOtherDlg::OnDepartmentTreeItemChecked(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    for (QTreeWidgetItem* member : MemberItems(item))
        ChooseMember(member);
}

void JoinOtherDlg::OnDepartmentTreeItemUnchecked(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    for (QTreeWidgetItem* member : MemberItems(item))
        UnchooseMember(member);
}

// Only the picker's own rows; taking the row out unchecks every tree appearance of the member.
void JoinOtherDlg::OnJoinItemRemoveClicked(JoinListItem* item)
{
    // One tree item is enough to find the row again. The row behind item is deleted by this call
    // and must not be used after it.
    if (item && item->data.source == JoinItemData::FromPicker && !item->data.treeItems.isEmpty())
        UnchooseMember(item->data.treeItems.constFirst());
}

void JoinOtherDlg::PaintEdges(QWidget* widget, bool leftAndBottom)
{
    // The bottom line is common to both widgets; the flag chooses between a left line for the list
    // and a top line for the tree. The layouts in BuildForm leave one pixel free on just these
    // sides.
    QPainter painter(widget);
    painter.setPen(kEdge);
    const QRect rect = widget->rect();
    if (leftAndBottom)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    else
        painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

bool JoinOtherDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the widget's own paint handler from running after the lines are drawn.
    // Its child, the list or the tree, still gets its own paint event.
    if (event->type() == QEvent::Paint && (watched == joinListBaseWidget_ || watched == departmentTreeBaseWidget_)) {
        PaintEdges(static_cast<QWidget*>(watched), watched == joinListBaseWidget_);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void JoinOtherDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(kEdge);
    // drawRect puts its right and bottom lines one pixel beyond the given width and height: at 560
    // by 400 the rectangle is reduced to 559 by 399, and the lines fall on pixels 559 and 399.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void JoinOtherDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Makes the list view lay its rows out again, so that they follow the new width.
    emit joinList_->model()->layoutChanged();
}
