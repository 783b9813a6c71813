/*
 * Searches the messages of the team chosen in the combo and previews the conversation around a
 * hit. Search starts at anchor 0 and OnListScrollEnd asks for the page after the last row; both go
 * through Request, whose answer comes back in the static callback and is appended to the list. The
 * answered word and the end mark live in the list, and paging depends on them. The base class's
 * timer leads to ShowPreview, and preview_ is null whenever no view is open.
 */
#include "SearchRetMsgWidget.h"

#include "SearchRetMsgList.h"
#include "SearchRetMsgListItem.h"
#include "common/session/ShellServices.h"

#include "chat/MsgReadView.h"
#include "chat/RoomListDlg.h"
#include "common/foundation/Log.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/MsgButton.h"
#include "directory/TeamComboBox.h"

#include <QVBoxLayout>

namespace {

// The request type: rooms the member left are searched too when the account lists them.
int SearchType()
{
    const UserConfig* config = GetUserConfig();
    return config && config->GetShowExitRoom() ? 2 : 0;
}

// Null when the session has no room list or the lookup finds nothing; callers must check.
const RoomInfo* FindRoom(quint64 room)
{
    const RoomListDlg* rooms = RoomListDlg::OfSession();
    return rooms ? rooms->GetRoomInfo(room) : nullptr;
}

} // namespace

SearchRetMsgWidget::SearchRetMsgWidget(QWidget* parent)
    : SearchRetPane(parent, QStringLiteral("SearchRetMsgWidget"), QStringLiteral("roomInfoWidget_"),
                    QStringLiteral("msgViewWidget_"), new SearchRetMsgList)
{
    connect(GetResultList(), &ScrollListWidget::sig_scrollStop, this, &SearchRetMsgWidget::OnListScrollStop);
}

SearchRetMsgWidget::~SearchRetMsgWidget() = default;

SearchRetMsgList* SearchRetMsgWidget::GetList() const
{
    // The cast holds because the constructor hands the base a SearchRetMsgList.
    return static_cast<SearchRetMsgList*>(GetResultList());
}

// Refills the combo; an empty list leaves the old entries. With entries for teams 7 and 9 and team
// 9 asked for, the second addItem makes the count 2 and index 1 becomes current. The index changes
// reach OnTeamComboChanged, which ignores the -1 of the cleared combo.
void SearchRetMsgWidget::SetTeamList(const QVector<feedgroups_info>& list, quint64 team)
{
    if (list.isEmpty())
        return;
    TeamComboBox* combo = GetTeamCombo();
    combo->clear();
    for (const feedgroups_info& entry : list) {
        if (entry.feedgroup != 0)
            continue;
        // The whole record is the item's user data; CurrentEntry reads the team back from it.
        combo->addItem(QIcon(), entry.groupname, QVariant::fromValue(entry));
        if (entry.team == team && team != 0)
            combo->setCurrentIndex(combo->count() - 1);
    }
    if (team == 0 && combo->count() > 0)
        combo->setCurrentIndex(0);
}

// Starts a new search with the first page. While a request is in flight the call does nothing and
// the present hits stay, because the guards come before ClearResults.
void SearchRetMsgWidget::Search(const QString& word)
{
    if (!AcceptWord(word))
        return;
    const quint64 team = CurrentEntry().team;
    if (team == 0 || !IsIdle())
        return;
    ClearResults(false);
    GetList()->SetSearchEnd(false);
    Request(team, 0, word);
}

void SearchRetMsgWidget::Request(quint64 team, quint64 anchor, const QString& word)
{
    get_message_search_Arg arg;
    arg.team = team;
    arg.count = PageSize;
    arg.anchor = anchor;
    arg.keyword = word;
    arg.type = SearchType();
    // The callback is static, so the pane travels along as the context and is cast back there.
    if (!api_.get_message_search(arg, this,
                                 reinterpret_cast<void*>(&SearchRetMsgWidget::_get_message_search_finished_callback)))
        WriteLog(1, QStringLiteral("SearchRetMsgWidget::Request"), "not sent [team:%llu, anchor:%llu]",
                 qulonglong(team), qulonglong(anchor));
    update();
}

// Asks for the next page, anchored at the msg of the last row; the count check keeps that row
// lookup valid. The word comes from the list, not from the edit, so paging continues the search
// whose hits are shown even after the member has typed something else.
void SearchRetMsgWidget::OnListScrollEnd()
{
    SearchRetMsgList* list = GetList();
    if (list->IsSearchEnd() || list->GetSearchWord().isEmpty() || list->count() == 0)
        return;
    const quint64 team = CurrentEntry().team;
    if (team == 0 || !IsIdle())
        return;
    Request(team, static_cast<SearchRetMsgListItem*>(list->item(list->count() - 1))->msg, list->GetSearchWord());
}

void SearchRetMsgWidget::_get_message_search_finished_callback(void* context, get_message_search_Ret* ret)
{
    auto* pane = static_cast<SearchRetMsgWidget*>(context);
    SearchRetMsgList* list = pane->GetList();
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("SearchRetMsgWidget::_get_message_search_finished_callback"), "[code:%d]",
                 ret->code);
        pane->update();
        pane->ShowUnknownError();
        return;
    }
    // Recorded only on success: after an error the list keeps its former word, rows and end mark.
    list->SetSearchWord(ret->arg.keyword);
    list->SetSearchEnd(false);
    if (ret->msgs.isEmpty() && list->count() == 0) {
        pane->ClearResults(true);
        return;
    }
    pane->AddResults(ret->msgs);
    // Only a first page selects a row; doing it for later pages would throw the member back to the
    // top.
    if (ret->arg.anchor == 0 && list->count() > 0)
        list->setCurrentRow(0);
    // A short page is the last one: 13 hits of 20 end the search. Exactly 20 leave it open, and an
    // empty page after them ends it here, since the list already has rows.
    if (ret->msgs.size() < int(ret->arg.count))
        list->SetSearchEnd(true);
    pane->update();
}

void SearchRetMsgWidget::AddResults(const QVector<msg_search_info>& hits)
{
    SearchRetMsgList* list = GetList();
    for (const msg_search_info& hit : hits)
        list->insertItem(list->count(), new SearchRetMsgListItem(hit));
}

void SearchRetMsgWidget::OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    // One queue for all panes of this class; RequestPhotos relies on it surviving the call.
    static PhotoQueue queue;
    RequestPhotos(queue, firstIndex, lastIndex);
}

void SearchRetMsgWidget::RowMember(QListWidgetItem* item, quint64& team, quint64& user) const
{
    const auto* hit = static_cast<const SearchRetMsgListItem*>(item);
    team = hit->team;
    user = hit->user;
}

void SearchRetMsgWidget::ShowPreview(QListWidgetItem* item)
{
    if (!item)
        return;
    const auto* hit = static_cast<const SearchRetMsgListItem*>(item);
    if (hit->room == 0) {
        HidePreview();
        return;
    }
    const RoomInfo* room = FindRoom(hit->room);
    if (!room)
        return;
    // The old view goes first, so that viewLayout_ holds one preview at a time.
    ClosePreview();
    preview_ = new MsgReadView(GetViewWidget());
    // A view that is destroyed without ClosePreview would otherwise leave preview_ dangling.
    connect(preview_, &QObject::destroyed, this, &SearchRetMsgWidget::OnDestroyedRoomSearch);
    viewLayout_->addWidget(preview_);
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->SetRoomMessage(*room, hit->msg);
    preview_->SetSearchKeyword(GetList()->GetSearchWord());
    preview_->show();
    preview_->ApplyScrollStyle();
    GetInfoBar()->show();
    GetInfoBar()->update();
}

void SearchRetMsgWidget::ClosePreview()
{
    if (!preview_)
        return;
    MsgReadView* preview = preview_;
    // Cleared before close(), so HasPreview and the title getters no longer reach the closing
    // view.
    preview_ = nullptr;
    viewLayout_->removeWidget(preview);
    // It is deleted later, maybe after this pane: nothing of it may reach the pane any more.
    preview->disconnect(this);
    preview->close();
}

void SearchRetMsgWidget::OnDestroyedRoomSearch(QObject* obj)
{
    // The object is already being destroyed, so its address is compared and nothing on it is
    // called.
    if (obj == preview_)
        preview_ = nullptr;
}

QString SearchRetMsgWidget::PreviewTitle() const
{
    return preview_ ? preview_->GetRoomTitle() : QString();
}

QString SearchRetMsgWidget::PreviewTeamName() const
{
    return preview_ ? preview_->GetTeamName() : QString();
}

QString SearchRetMsgWidget::NoResultText() const
{
    return tr("No results were found.");
}

// Opens the chat room of the selected hit and then closes the search window. Without a selection,
// a known room or a room list, the window stays open.
void SearchRetMsgWidget::OnLinkButtonClicked()
{
    const QList<QListWidgetItem*> selected = GetList()->selectedItems();
    if (selected.isEmpty())
        return;
    const RoomInfo* room = FindRoom(static_cast<const SearchRetMsgListItem*>(selected.first())->room);
    RoomListDlg* rooms = RoomListDlg::OfSession();
    if (!room || !rooms)
        return;
    rooms->OpenChatRoom(room->team, room->room, QString(), {}, room->users);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->CloseSearchWidget();
}
