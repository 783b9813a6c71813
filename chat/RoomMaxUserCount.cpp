/*
 * Defines the shared limit, which starts at the default 100.
 */
#include "RoomMaxUserCount.h"

int RoomMaxUserCount = DefaultRoomMaxUserCount;
