#pragma once

#include <QString>

struct TreeItemData;
struct user_info;

// A member's tooltip: the name, then a line each for the non-empty job title, position, direct phone,
// mobile and e-mail, in that order.
QString MakeUserToolTip(const user_info& user);
// The same from a tree row's own copy, for a member the team pool no longer holds.
QString MakeUserToolTip(const TreeItemData& row);
