#pragma once

#include "api/ItemRecords.h"

// Which fields a partial copy of a room carries when it is merged into the stored one.
enum RoomUpdateBits
{
    UpdateRoom = 0x001,
    UpdateTime = 0x002,
    UpdateLastMsg = 0x008,
    UpdateContent = 0x010,
    UpdateMsgType = 0x020,
    UpdateUnread = 0x040,
    UpdateName = 0x080,
    UpdateState = 0x100,
    UpdateMembers = 0x200,
    UpdateAll = -1
};

// The client's record of one chat room: the service's room record, the update mask and a flag byte.
// Passed by value between the windows that show or open rooms.
struct RoomInfo : room_info
{
    RoomInfo() = default;
    explicit RoomInfo(const room_info& room)
        : room_info(room)
    {}

    int updateMask = 0;
    quint8 flag = 1;
};

Q_DECLARE_METATYPE(RoomInfo)
