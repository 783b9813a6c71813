#pragma once

#include "TreeItemData.h"
#include "api/ItemRecords.h"

#include <QVector>

// The two forms of the member's favourites: the server's groups (a path and its members) and the
// tree's leaf records (one per member, one per empty group, each with its group's path).

// One record per member of each group in order; a group without members gives one record with team
// and index 0.
QVector<TreeItemData> BookmarksToRecords(const QVector<bookmark_info>& groups);

// One group per run of records with the same path; members whose team or index is 0 are left out.
QVector<bookmark_info> RecordsToBookmarks(const QVector<TreeItemData>& records);
