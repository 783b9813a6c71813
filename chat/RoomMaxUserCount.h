#pragma once

// The most people a room may hold, the signed-in member counted. The service's edge settings
// replace the default once they arrive; everyone who invites reads it first.
constexpr int DefaultRoomMaxUserCount = 100;
extern int RoomMaxUserCount;
