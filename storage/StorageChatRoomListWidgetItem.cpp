/*
 * Defines the room item's defaulted destructor out of line, in one place.
 */
#include "StorageChatRoomListWidgetItem.h"

StorageChatRoomListWidgetItem::~StorageChatRoomListWidgetItem() = default;
