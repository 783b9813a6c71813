#pragma once

#include "common/session/RoomInfo.h"

#include <QListWidgetItem>

// One room of the shared-files browser's room list.
class StorageChatRoomListWidgetItem : public QListWidgetItem
{
public:
    StorageChatRoomListWidgetItem() = default;
    ~StorageChatRoomListWidgetItem() override;

    RoomInfo GetRoomInfo() const { return room_; }
    void SetRoomInfo(const RoomInfo& room) { room_ = room; }

private:
    RoomInfo room_;
};
