/*
 * Converts favourites between server groups and flat leaf records; both directions keep the order,
 * which the way back relies on to find its groups.
 */
#include "FavoritesRecords.h"

QVector<TreeItemData> BookmarksToRecords(const QVector<bookmark_info>& groups)
{
    QVector<TreeItemData> records;
    for (const bookmark_info& group : groups) {
        TreeItemData record;
        record.favoritesPath = group.path;
        if (group.users.isEmpty()) {
            records << record;
            continue;
        }
        for (const bookmark_user_info& user : group.users) {
            // The record is reused, so the path stays while both ids are overwritten.
            record.team = user.team_idx;
            record.index = user.user_idx;
            records << record;
        }
    }
    return records;
}

QVector<bookmark_info> RecordsToBookmarks(const QVector<TreeItemData>& records)
{
    QVector<bookmark_info> groups;
    bookmark_info current;
    for (int i = 0; i < records.size(); ++i) {
        const TreeItemData& record = records.at(i);
        if (record.team && record.index)
            current.users.append({record.team, record.index});
        const bool last = i + 1 == records.size();
        // Only neighbours are compared: paths A, A, B, A give three groups. Testing last first
        // keeps at() inside the vector. A record with zero ids still closes its run, so an empty
        // group survives.
        if (last || records.at(i + 1).favoritesPath != record.favoritesPath) {
            current.path = record.favoritesPath;
            groups << current;
            current = bookmark_info();
        }
    }
    return groups;
}
