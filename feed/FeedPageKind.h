#pragma once

// The pages of the feed area, as the current-page record names them.
enum class FeedPageKind
{
    NewsPage = 1,
    MyPostsPage = 2,
    MemberPostsPage = 3,
    GroupPage = 4,
    TeamPage = 5,
    DetailPage = 6,
    PreviousPage = 7 // back to the page under the detail view
};
