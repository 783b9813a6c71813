#pragma once

#include "api/CallRecords.h"

// A page of posts as every feed list asks for it: count posts in mode 0 (first), 1 (older than
// anchor) or 2 (newer than anchor), with up to 20 of their images and videos. No filter set.
get_feeds_Arg FeedPageRequest(int count, int mode, quint64 anchor);
