/*
 * Copies the session's room list and builds one row for each room of the chosen team. The rows
 * keep their own room records, which selection, title and picture fetching read back through
 * casts, so the list may hold only StorageChatRoomListWidgetItem entries. PictureMember is the one
 * rule for whose picture a row shows, shared by the fetch here and the painting in the delegate.
 */
#include "StorageChatRoomListWidget.h"

#include "StorageChatRoomListItemDelegate.h"
#include "StorageChatRoomListWidgetItem.h"

#include "chat/RoomListDlg.h"
#include "chat/RoomListModel.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/PixPool.h"

StorageChatRoomListWidget::StorageChatRoomListWidget(QWidget* parent)
    : StorageSideListWidget(parent)
{
    setItemDelegate(new StorageChatRoomListItemDelegate(this));
}

quint64 StorageChatRoomListWidget::PictureMember(const RoomInfo& room)
{
    // A room of type 1 with users {7} gives 7; with {7, 9}, or with any other type, it gives 0 and
    // no picture is fetched.
    return room.room != 0 && room.roomtype == 1 && room.users.size() == 1 ? room.users.first() : 0;
}

void StorageChatRoomListWidget::SetTeam(quint64 team)
{
    const RoomListDlg* list = RoomListDlg::OfSession();
    // Without a room list dialog the copy is empty, so the list ends up cleared rather than
    // keeping the previous team's rows.
    rooms_ = list ? list->GetRoomListModel()->GetRooms() : QVector<RoomInfo>();
    clear();
    const UserConfig* account = GetUserConfig();
    const bool showExited = account && account->GetShowExitRoom();
    for (const RoomInfo& room : qAsConst(rooms_)) {
        // State 0 marks a room the member has left; it is listed only when the account's setting
        // asks for it, and without an account it is left out.
        if (room.team == 0 || room.room == 0 || room.team != team || (!showExited && room.state == 0))
            continue;
        auto* item = new StorageChatRoomListWidgetItem;
        item->SetRoomInfo(room);
        addItem(item);
    }
}

void StorageChatRoomListWidget::SelectRoom(quint64 room)
{
    ReselectRows([room](const QListWidgetItem* entry) {
        const RoomInfo info = static_cast<const StorageChatRoomListWidgetItem*>(entry)->GetRoomInfo();
        // The zero checks keep a call with room 0 from matching a record that has no ids.
        return info.team != 0 && info.room != 0 && info.room == room;
    });
}

QString StorageChatRoomListWidget::GetSelectedRoomTitle() const
{
    const auto* entry = static_cast<const StorageChatRoomListWidgetItem*>(FirstSelectedItem());
    if (!entry)
        return QString();
    const RoomInfo room = entry->GetRoomInfo();
    return RoomListDlg::MakeRoomTitle(room.team, room.name, room.users);
}

void StorageChatRoomListWidget::FetchPicture(const QListWidgetItem* entry)
{
    const RoomInfo room = static_cast<const StorageChatRoomListWidgetItem*>(entry)->GetRoomInfo();
    const quint64 member = PictureMember(room);
    if (member == 0)
        return;
    PixPool* pool = PixPool::GetInstance();
    const QString key = pool->GetProfileThumbKey(room.team, member, PictureSize);
    // A picture already in the pool is not requested again when its row returns to view.
    if (!key.isEmpty() && !pool->IsCached(key))
        pool->RequestProfileThumb(Api(), room.team, member, PictureSize, viewport());
}
