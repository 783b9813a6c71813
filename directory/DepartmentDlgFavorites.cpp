#include "DepartmentDlg.h"

#include "DepartmentFavoritesNameDlg.h"
#include "DepartmentTree.h"
#include "FavoritesRecords.h"
#include "api/Norvaneapi.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/SessionStore.h"
#include "common/widgets/MsgBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

int DepartmentDlg::loadRetryMs = DepartmentDlg::DefaultLoadRetryMs;
int DepartmentDlg::saveWaitMs = DepartmentDlg::DefaultSaveWaitMs;

namespace {

const QString kLoadTag = QStringLiteral("DepartmentDlg::LoadFavorites");
const QString kSaveTag = QStringLiteral("DepartmentDlg::SaveFavorites");
const QString kLoadedTag = QStringLiteral("DepartmentDlg::_get_user_bookmark_finished_callback");
const QString kSavedTag = QStringLiteral("DepartmentDlg::_put_user_bookmark_finished_callback");
constexpr int kAccepted = QMessageBox::Ok; // the name dialog's answer for a confirmed name

bool FavoritesEnabled()
{
    const EditionConfig* config = GetEditionConfig();
    return config && config->favoritesEnabled;
}

// The session is on while the head bar knows who is signed in.
bool SignedIn()
{
    return SessionStore::GetInstance()->GetMyUserIndex() != 0;
}

bool InFavorites(const QTreeWidgetItem* row)
{
    const TreeItemData* data = DepartmentTreeItem::DataOf(row);
    return data && data->inFavorites;
}

} // namespace

void DepartmentDlg::LoadFavorites()
{
    WriteLog(2, kLoadTag, "");
    const int previous = depTree_->GetFavoritesState();
    if (!FavoritesEnabled() || previous == DepartmentTree::FavoritesLoading)
        return;
    if (saveSchedule_.IsDirty()) {
        // The server's copy is older than the branch until the edit is saved.
        WriteLog(2, kLoadTag, "load skip!! unsaved favorites");
        return;
    }
    if (QApplication::activeModalWidget()) {
        WriteLog(2, kLoadTag, "load skip!! active modal exist");
        return;
    }
    if (!depTree_->SetFavoritesState(DepartmentTree::FavoritesLoading, kLoadTag))
        return;
    if (!api_->get_user_bookmark(get_user_bookmark_Arg(), this,
                                 reinterpret_cast<void*>(&DepartmentDlg::_get_user_bookmark_finished_callback)))
        depTree_->SetFavoritesState(previous, kLoadTag);
}

void DepartmentDlg::_get_user_bookmark_finished_callback(void* context, get_user_bookmark_Ret* ret)
{
    static_cast<DepartmentDlg*>(context)->OnBookmarksLoaded(ret);
}

void DepartmentDlg::OnBookmarksLoaded(get_user_bookmark_Ret* ret)
{
    const int fallback = loadedOnce_ ? DepartmentTree::FavoritesIdle : DepartmentTree::FavoritesNone;
    if (!SignedIn()) {
        depTree_->SetFavoritesState(fallback, kLoadedTag);
        return;
    }
    if (ret->code != 0) {
        depTree_->SetFavoritesState(fallback, kLoadedTag);
        WriteLog(1, kLoadedTag, "load failed. result[%d] retries[%d]", ret->code, loadRetries_);
        if (loadedOnce_ || loadRetries_ >= MaxLoadRetries)
            return;
        ++loadRetries_;
        QTimer::singleShot(loadRetryMs, this, &DepartmentDlg::LoadFavorites);
        return;
    }
    if (saveSchedule_.IsDirty()) {
        // An edit made meanwhile wins over the answer.
        depTree_->SetFavoritesState(DepartmentTree::FavoritesIdle, kLoadedTag);
        return;
    }
    loadedOnce_ = true;
    depTree_->SetFavorites(BookmarksToRecords(ret->bookmarks));
    depTree_->SetFavoritesState(DepartmentTree::FavoritesIdle, kLoadedTag);
}

void DepartmentDlg::SaveFavorites(bool wait)
{
    WriteLog(2, kSaveTag, "");
    if (!FavoritesEnabled())
        return;
    const auto send = [this] {
        switch (depTree_->GetFavoritesState()) {
        case DepartmentTree::FavoritesNone:
            WriteLog(2, kSaveTag, "save skip!! favorites status is none");
            return;
        case DepartmentTree::FavoritesLoading:
            WriteLog(1, kSaveTag, "favorites status is loading! unexpected state!!");
            return;
        default:
            break;
        }
        if (!saveSchedule_.IsDirty()) {
            WriteLog(2, kSaveTag, "save skip!! favorites status is idle");
            return;
        }
        if (saveSchedule_.IsSaving()) {
            // Its answer starts the delay again while the branch has newer edits.
            WriteLog(2, kSaveTag, "save skip!! a save is on its way");
            return;
        }
        if (QApplication::activeModalWidget()) {
            WriteLog(2, kSaveTag, "save skip!! active modal exist");
            return;
        }
        QVector<TreeItemData> records;
        depTree_->CollectLeafItemData(depTree_->GetFavoritesRoot(), records);
        put_user_bookmark_Arg arg;
        arg.bookmarks = RecordsToBookmarks(records);
        if (api_->put_user_bookmark(arg, this,
                                    reinterpret_cast<void*>(&DepartmentDlg::_put_user_bookmark_finished_callback)))
            savingEdit_ = saveSchedule_.BeginSave();
    };
    send();
    if (!wait)
        return;
    if (saveSchedule_.IsSaving()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &DepartmentDlg::sig_put_user_bookmark, &loop, &QEventLoop::quit);
        timer.start(saveWaitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (saveSchedule_.IsDirty())
        MsgBox::Information(this, tr("error"), tr("The favorites could not be saved."), QMessageBox::Ok);
}

void DepartmentDlg::_put_user_bookmark_finished_callback(void* context, put_user_bookmark_Ret* ret)
{
    static_cast<DepartmentDlg*>(context)->OnBookmarksSaved(ret);
}

void DepartmentDlg::OnBookmarksSaved(put_user_bookmark_Ret* ret)
{
    if (ret->code != 0)
        WriteLog(1, kSavedTag, "save failed, tried again later. result[%d]", ret->code);
    saveSchedule_.EndSave(savingEdit_, ret->code == 0);
    if (depTree_->GetFavoritesState() == DepartmentTree::FavoritesEditing && !QApplication::activeModalWidget())
        depTree_->SetFavoritesState(DepartmentTree::FavoritesIdle, kSavedTag);
    emit sig_put_user_bookmark();
}

void DepartmentDlg::OnFavoritesChanged(bool success)
{
    if (depTree_->GetFavoritesState() != DepartmentTree::FavoritesEditing)
        return;
    if (success)
        saveSchedule_.MarkEdited();
    else if (saveSchedule_.IsDelayRunning())
        saveSchedule_.RestartDelay();
    else if (!saveSchedule_.IsDirty())
        depTree_->SetFavoritesState(DepartmentTree::FavoritesIdle, QStringLiteral("DepartmentDlg::OnFavoritesChanged"));
}

// Every action ends as the tree's own edits do, so an action that changed nothing leaves Editing.
void DepartmentDlg::EndFavoritesAction()
{
    emit depTree_->sig_FavoritesEditEnded(false);
}

void DepartmentDlg::OnAddFavoritesAction()
{
    const QList<QTreeWidgetItem*> rows = depTree_->selectedItems();
    if (!FavoritesEnabled() || rows.isEmpty())
        return;
    if (!depTree_->SetFavoritesState(DepartmentTree::FavoritesEditing,
                                     QStringLiteral("DepartmentDlg::OnAddFavoritesAction")))
        return;
    depTree_->AddToFavorites(rows, nullptr, false, QPoint(0, 0));
    EndFavoritesAction();
}

QString DepartmentDlg::AskGroupName(QTreeWidgetItem* parent, const QString& current)
{
    for (;;) {
        DepartmentFavoritesNameDlg dialog(this);
        if (!current.isEmpty())
            dialog.SetName(current);
        if (dialog.exec() != kAccepted)
            return QString();
        const QString name = dialog.GetName();
        if ((!current.isEmpty() && name == current) || !depTree_->FindFavoritesGroup(name, parent))
            return name;
        MsgBox::Information(this, tr("error"), tr("There is already the same group name."), QMessageBox::Ok);
    }
}

void DepartmentDlg::OnAddFavoritesGroupAction()
{
    QTreeWidgetItem* row = SingleSelectedRow();
    const int type = DepartmentTreeItem::TypeOf(row);
    if (!FavoritesEnabled() || !InFavorites(row) ||
        (type != TreeItemData::TeamRow && type != TreeItemData::DepartmentRow))
        return;
    if (DepartmentTree::GetGroupPathNames(row, false).size() + 1 > DepartmentTree::MaxFavoritesDepth) {
        MsgBox::Information(this, tr("error"), tr("Group can not be created because the maximum length is exceeded."),
                            QMessageBox::Ok);
        return;
    }
    if (!depTree_->SetFavoritesState(DepartmentTree::FavoritesEditing,
                                     QStringLiteral("DepartmentDlg::OnAddFavoritesGroupAction")))
        return;
    const QString name = AskGroupName(row, QString());
    if (!name.isEmpty() && depTree_->AddFavoritesGroup(name, row, -1) && row->treeWidget())
        row->setExpanded(true);
    EndFavoritesAction();
}

void DepartmentDlg::OnRenameFavoritesAction()
{
    QTreeWidgetItem* row = SingleSelectedRow();
    if (!FavoritesEnabled() || !InFavorites(row) || DepartmentTreeItem::TypeOf(row) != TreeItemData::DepartmentRow ||
        !row->parent())
        return;
    if (!depTree_->SetFavoritesState(DepartmentTree::FavoritesEditing,
                                     QStringLiteral("DepartmentDlg::OnRenameFavoritesAction")))
        return;
    const QString name = AskGroupName(row->parent(), DepartmentTreeItem::DataOf(row)->name);
    if (!name.isEmpty())
        depTree_->RenameFavoritesItem(row, name);
    EndFavoritesAction();
}

void DepartmentDlg::OnDelFavoritesAction()
{
    const QList<QTreeWidgetItem*> rows = depTree_->selectedItems();
    if (!FavoritesEnabled() || rows.isEmpty() || !InFavorites(rows.first()) || !rows.first()->parent())
        return;
    if (!depTree_->SetFavoritesState(DepartmentTree::FavoritesEditing,
                                     QStringLiteral("DepartmentDlg::OnDelFavoritesAction")))
        return;
    // A removed group takes its rows with it, so each row is looked up again before it goes.
    QVector<TreeItemKey> keys;
    for (QTreeWidgetItem* row : rows)
        keys << depTree_->MakeItemKey(row);
    for (const TreeItemKey& key : qAsConst(keys)) {
        if (QTreeWidgetItem* row = depTree_->FindItemByKey(key))
            depTree_->RemoveFavoritesItem(row);
    }
    EndFavoritesAction();
}
