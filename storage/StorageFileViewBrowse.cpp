/*
 * Takes the shared-files browser from the choice of a place to the rows on screen. A selected feed
 * group or chat room is stored in the model, and LoadFiles or a scroll handler turns the list's
 * paging request into a service call, whose callback appends the page. Changing a filter or the
 * sort stores the new query, empties the list and loads it again for the same place. Replies
 * arrive later, so a page is checked against the place and sort now in force before it is added.
 * The wait cursor set for a request is restored by its callback, a refused send or a cleared list.
 */
#include "StorageFileView.h"

#include "StorageChatRoomListWidget.h"
#include "StorageChatRoomListWidgetItem.h"
#include "StorageFeedGroupListWidget.h"
#include "StorageFeedGroupListWidgetItem.h"
#include "StorageFileListHeaderView.h"
#include "StorageFileListView.h"
#include "StorageFileModel.h"
#include "common/session/ShellServices.h"

#include "common/foundation/UserConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/MenuPlacement.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinTabButton.h"
#include "directory/TeamComboBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QMenu>

// Choosing the place, paging through its files, and the filters and sort the service applies.

namespace {

// The order names sent to the service. SortColumnOf is the inverse and must change together with
// this, because AcceptsPage maps the echoed name back to a column and drops the page on a
// mismatch.
QString OrderText(int sortColumn)
{
    if (sortColumn == StorageFileView::SortByName)
        return QStringLiteral("name");
    if (sortColumn == StorageFileView::SortByDate)
        return QStringLiteral("created");
    return QString();
}

int SortColumnOf(const QString& order)
{
    if (order == QLatin1String("name"))
        return StorageFileView::SortByName;
    if (order == QLatin1String("created"))
        return StorageFileView::SortByDate;
    // No sort column has this value, so a page with an unknown order name matches no current sort.
    return -1;
}

} // namespace

// The order of steps matters: OnSelChangeTeam hands the team to both side lists and clears the
// place, so the team comes first, then the tab, then the row. A zero feed group or room leaves its
// tab alone; if both are given, the room is handled last.
void StorageFileView::SelectLocation(quint64 team, quint64 feedGroup, quint64 room, const QString& text)
{
    locationText_ = text;
    for (int i = 0; i < teamCombo_->count(); ++i) {
        const quint64 data = teamCombo_->itemData(i).toULongLong();
        // Zero is what an entry without a numeric team yields, so it must not match a team of 0.
        if (data != 0 && data == team)
            teamCombo_->setCurrentIndex(i);
    }
    if (feedGroup != 0) {
        tabGroupBtn_->setChecked(true);
        feedGroupList_->SelectFeedGroup(feedGroup);
    }
    if (room != 0) {
        tabChatBtn_->setChecked(true);
        chatRoomList_->SelectRoom(room);
    }
}

quint64 StorageFileView::CurrentTeam() const
{
    bool ok = false;
    const quint64 team = teamCombo_->currentData().toULongLong(&ok);
    // With no current entry the data is an invalid variant, the conversion fails and the result is
    // 0, meaning no team.
    return ok ? team : 0;
}

void StorageFileView::ClearFileList()
{
    listApi_->Clear();
    // The listing being waited for is thrown away here, so its wait cursor goes too.
    listCursor_.Restore();
    model_->Clear();
    model_->ClearThumbnails();
}

void StorageFileView::ClearPlace()
{
    ClearFileList();
    // With both indexes at 0, NextPage refuses, so a later scroll or refresh sends no request
    // until a place is chosen.
    model_->SetPlace(0, 0);
    fileList_->SetDisplayState(StorageFileListView::NoPlace);
    fileList_->viewport()->update();
    navigationBarWidget_->update();
}

// Asks the list which rows to fetch: those missing in view when fill is set, otherwise the page
// after the loaded ones. Returns false, and no request may be sent, when no place is chosen or the
// list wants nothing.
bool StorageFileView::NextPage(bool fill, qint64& anchor, int& count) const
{
    if (model_->GetFeedGroupIndex() == 0 && model_->GetRoomIndex() == 0)
        return false;
    anchor = 0;
    count = 0;
    if (fill)
        fileList_->GetFillRequest(MaxPageCount, anchor, count);
    else
        fileList_->GetNextPageRequest(MaxPageCount, anchor, count);
    return count > 0;
}

void StorageFileView::LoadFiles()
{
    qint64 anchor = 0;
    int count = 0;
    // Leaving before the state changes keeps the list from showing Loading with no request under
    // way to end it.
    if (!NextPage(false, anchor, count))
        return;
    fileList_->SetDisplayState(StorageFileListView::Loading);
    fileList_->viewport()->update();
    if (model_->GetFeedGroupIndex() != 0)
        fileListHeader_->ShowColumn(StorageFileModel::FeedColumn);
    else
        fileListHeader_->HideColumn(StorageFileModel::FeedColumn);
    RequestFiles(anchor, count);
}

void StorageFileView::RequestFiles(qint64 anchor, int count)
{
    // The service takes the direction as a number: 1 for descending, 0 for ascending. AcceptsPage
    // reads the echoed value the same way.
    const int reverse = sortOrder_ == SkinSortDown ? 1 : 0;
    const int own = ownFiles_ ? 1 : 0;
    if (model_->GetFeedGroupIndex() != 0)
        RequestFeedGroupFiles(model_->GetFeedGroupIndex(), count, anchor, filterType_, sortColumn_, reverse, own);
    else
        RequestRoomFiles(model_->GetRoomIndex(), count, anchor, filterType_, sortColumn_, reverse, own);
}

void StorageFileView::RequestFeedGroupFiles(quint64 feedGroup, int count, qint64 anchor, const QString& type,
                                            int sortColumn, int reverse, int own)
{
    // Set before the send and undone if the call is refused, since no callback would then come to
    // restore it.
    listCursor_.Set();
    get_feedgroup_files_Arg arg;
    arg.feedgroup = feedGroup;
    arg.count = std::min(count, MaxPageCount);
    arg.anchor = quint64(anchor);
    arg.type = type;
    arg.order = OrderText(sortColumn);
    arg.reverse = reverse;
    arg.own = own;
    if (!listApi_->get_feedgroup_files(
            arg, this, reinterpret_cast<void*>(&StorageFileView::_get_feedgroup_files_finished_callback)))
        listCursor_.Restore();
}

void StorageFileView::RequestRoomFiles(quint64 room, int count, qint64 anchor, const QString& type, int sortColumn,
                                       int reverse, int own)
{
    listCursor_.Set();
    get_room_files_Arg arg;
    arg.room = room;
    arg.count = std::min(count, MaxPageCount);
    arg.anchor = quint64(anchor);
    arg.type = type;
    arg.order = OrderText(sortColumn);
    arg.reverse = reverse;
    arg.own = own;
    if (!listApi_->get_room_files(arg, this,
                                  reinterpret_cast<void*>(&StorageFileView::_get_room_files_finished_callback)))
        listCursor_.Restore();
}

void StorageFileView::RequestVisibleFiles()
{
    qint64 anchor = 0;
    int count = 0;
    if (NextPage(true, anchor, count))
        RequestFiles(anchor, count);
}

// Tells whether a reply still belongs to what is shown. If group 7 was requested and the user has
// moved to group 9, 7 differs from 9 and the page is dropped; a page requested by name is likewise
// dropped once the list is sorted by date. Failed and empty replies are refused too.
bool StorageFileView::AcceptsPage(int code, int files, quint64 place, quint64 shown, const QString& order,
                                  int reverse) const
{
    const int expectedOrder = reverse == 1 ? SkinSortDown : SkinSortUp;
    return code == 0 && files > 0 && place == shown && SortColumnOf(order) == sortColumn_ &&
           expectedOrder == sortOrder_;
}

// Runs for refused pages as well, so the wait cursor and the Loading state end either way. The
// state follows the total row count: if 40 rows are loaded and the next page fails, the rows stay,
// while a failed first page shows NoFiles.
void StorageFileView::PageDone(int added)
{
    fileList_->SetDisplayState(model_->rowCount() > 0 ? StorageFileListView::Rows : StorageFileListView::NoFiles);
    listCursor_.Restore();
    fileList_->viewport()->update();
    // New rows can come into view without a scroll, so the scroll-stop timer is started by hand.
    if (added > 0)
        fileList_->StartScrollStopTimer();
}

void StorageFileView::_get_feedgroup_files_finished_callback(void* context, get_feedgroup_files_Ret* ret)
{
    auto* view = static_cast<StorageFileView*>(context);
    int added = 0;
    // The arguments echoed in the reply are compared, not the view's fields, which may have
    // changed since the request was sent.
    if (view->AcceptsPage(ret->code, ret->files.size(), ret->arg.feedgroup, view->model_->GetFeedGroupIndex(),
                          ret->arg.order, ret->arg.reverse))
        added = view->model_->AppendFiles(int(ret->arg.anchor), ret->files, ret->cnt);
    view->PageDone(added);
}

void StorageFileView::_get_room_files_finished_callback(void* context, get_room_files_Ret* ret)
{
    auto* view = static_cast<StorageFileView*>(context);
    int added = 0;
    if (view->AcceptsPage(ret->code, ret->files.size(), ret->arg.room, view->model_->GetRoomIndex(), ret->arg.order,
                          ret->arg.reverse))
        added = view->model_->AppendFiles(int(ret->arg.anchor), ret->files, ret->cnt);
    view->PageDone(added);
}

void StorageFileView::InitTeamCombo()
{
    teams_.clear();
    TeamPool::GetInstance()->GetTeamList(teams_);
    const UserConfig* account = GetUserConfig();
    const quint64 saved = account ? account->GetFileViewSelectedTeam() : 0;
    // Read before the combo is cleared, so that the former position can serve when the saved team
    // is not in the list.
    int current = teamCombo_->currentIndex();
    teamCombo_->clear();
    for (int i = 0; i < teams_.size(); ++i) {
        teamCombo_->addItem(QIcon(), teams_.at(i).name, QVariant::fromValue<qulonglong>(teams_.at(i).index));
        if (teams_.at(i).index == saved)
            current = i;
    }
    // The index is -1 if nothing was selected before and no saved team matched; the first team is
    // then taken.
    teamCombo_->setCurrentIndex(current < 0 ? 0 : current);
}

void StorageFileView::OnSelChangeTeam(int)
{
    const quint64 team = CurrentTeam();
    feedGroupList_->SetTeam(team);
    chatRoomList_->SetTeam(team);
    // The place belonged to the former team, so its files must not stay beside the new team's
    // lists.
    ClearPlace();
}

void StorageFileView::OnSelectView(int buttonId, bool checked)
{
    // A switch of tabs can report the button being released as well as the one being pressed; just
    // the pressed one counts.
    if (!checked || !viewButtonGroup_->button(buttonId))
        return;
    // Cleared first because the handlers below return early when their list has no selection, and
    // the other tab's files would otherwise stay on screen.
    ClearPlace();
    if (buttonId == 0) {
        chatRoomList_->hide();
        feedGroupList_->show();
        OnSelChangeGroupFeed();
    } else {
        feedGroupList_->hide();
        chatRoomList_->show();
        OnSelChangeChatRoom();
    }
}

void StorageFileView::OnSelChangeGroupFeed()
{
    const QList<QListWidgetItem*> selected = feedGroupList_->selectedItems();
    if (selected.isEmpty())
        return;
    const feedgroups_info group = static_cast<StorageFeedGroupListWidgetItem*>(selected.first())->GetFeedGroupInfo();
    if (group.team == 0 || group.feedgroup == 0)
        return;
    ClearFileList();
    // Goes between clearing and loading: LoadFiles reads the place from the model, and the old
    // rows must be gone before it changes.
    model_->SetLocation(group.team, 0, group.feedgroup);
    LoadFiles();
    navigationBarWidget_->update();
}

void StorageFileView::OnSelChangeChatRoom()
{
    const QList<QListWidgetItem*> selected = chatRoomList_->selectedItems();
    if (selected.isEmpty())
        return;
    const RoomInfo room = static_cast<StorageChatRoomListWidgetItem*>(selected.first())->GetRoomInfo();
    if (room.team == 0 || room.room == 0)
        return;
    ClearFileList();
    model_->SetLocation(room.team, room.room, 0);
    LoadFiles();
    navigationBarWidget_->update();
}

void StorageFileView::OnFilterOnlyMyFiles()
{
    ownFiles_ = !ownFiles_;
    // The check mark is set from the flag, so the two agree even if the action has toggled itself.
    onlyMyFilesAction_->setChecked(ownFiles_);
    OnRefresh();
}

void StorageFileView::OnFilterAllFiles()
{
    filterType_.clear();
    allFilesAction_->setChecked(true);
    OnRefresh();
}

void StorageFileView::OnFilterOnlyMedia()
{
    filterType_ = QStringLiteral("media");
    onlyMediaAction_->setChecked(true);
    OnRefresh();
}

void StorageFileView::OnFilterOnlyNormalFiles()
{
    filterType_ = QStringLiteral("normal");
    onlyNormalAction_->setChecked(true);
    OnRefresh();
}

void StorageFileView::OnFilterBtnClicked()
{
    // Opens the menu below the button, with its left edge 150 scaled pixels before the button's
    // right edge. At scale 1 a button 30 wide gives x = -120, so the menu extends to the left.
    PopupMenuAt(filterMenu_,
                filterBtn_->mapToGlobal(QPoint(filterBtn_->width() - ScaleByDpi(150), filterBtn_->height())));
}

void StorageFileView::OnFilterMenuHide()
{
    filterBtn_->update();
}

void StorageFileView::CheckSortActions()
{
    (sortColumn_ == SortByName ? sortNameAction_ : sortDateAction_)->setChecked(true);
    (sortOrder_ == SkinSortUp ? ascendingAction_ : descendingAction_)->setChecked(true);
}

// Both the menu and the header show the sort, so each is brought into line whichever of them was
// clicked, before the files are fetched anew.
void StorageFileView::ReloadWithSort()
{
    CheckSortActions();
    fileListHeader_->SetSortOrder(sortColumn_, SkinSortOrder(sortOrder_));
    fileListHeader_->viewport()->update();
    OnRefresh();
}

void StorageFileView::OnSortName()
{
    sortColumn_ = SortByName;
    ReloadWithSort();
}

void StorageFileView::OnSortDate()
{
    sortColumn_ = SortByDate;
    ReloadWithSort();
}

void StorageFileView::OnAscendingOrder()
{
    sortOrder_ = SkinSortUp;
    ReloadWithSort();
}

void StorageFileView::OnDescendingOrder()
{
    sortOrder_ = SkinSortDown;
    ReloadWithSort();
}

void StorageFileView::OnHeaderSectionClicked(int logicalIndex, SkinSortOrder orderType)
{
    if (logicalIndex != SortByName && logicalIndex != SortByDate)
        return;
    // A newly chosen column starts in its natural order: names A to Z, dates newest first.
    if (logicalIndex != sortColumn_)
        sortOrder_ = logicalIndex == SortByName ? SkinSortUp : SkinSortDown;
    else
        sortOrder_ = orderType;
    // Stored after the comparison above, which needs the former column. With the list sorted by
    // name, a click on the date header gives newest first whatever orderType says; a second click
    // follows orderType.
    sortColumn_ = logicalIndex;
    ReloadWithSort();
}

void StorageFileView::OnClickViewModeBtn()
{
    fileList_->SetViewMode(fileList_->viewMode() == QListView::IconMode ? QListView::ListMode : QListView::IconMode);
    fileList_->setFocus();
}

// Stores the mode as the user's preference and changes the button's picture to match. Without a
// user configuration just the picture changes.
void StorageFileView::OnViewModeChanged()
{
    const bool list = fileList_->viewMode() == QListView::ListMode;
    if (UserConfig* account = GetUserConfig())
        account->SetFileViewListMode(list);
    viewModeBtn_->SetImage(
        LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_filter_view.png"), 0, list ? 50 : 25, 99, 24), false);
    viewModeBtn_->update();
}

void StorageFileView::OnFileViewScrollStop()
{
    // Files missing in view are requested first; the visible range then goes to the model for the
    // rows it already has.
    RequestVisibleFiles();
    int first = 0;
    int count = 0;
    fileList_->GetVisibleRange(first, count);
    model_->SetVisibleRange(first, count, fileList_->viewport());
}

void StorageFileView::OnFileViewScrollTop() {}

void StorageFileView::OnFileViewScrollEnd()
{
    qint64 anchor = 0;
    int count = 0;
    if (NextPage(false, anchor, count))
        RequestFiles(anchor, count);
}

void StorageFileView::OnRefresh()
{
    ClearFileList();
    LoadFiles();
}

void StorageFileView::OnEscapeKeyPressed()
{
    // With rows selected, the first Escape just drops the selection and a second one closes the
    // window.
    if (fileList_->selectionModel()->selectedRows().isEmpty())
        close();
    else
        fileList_->clearSelection();
}

void StorageFileView::OnCloudButtonClicked()
{
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->OpenCloudWeb(CurrentTeam());
}
