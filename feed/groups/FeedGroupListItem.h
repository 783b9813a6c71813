#pragma once

#include "api/ItemRecords.h"

#include <QListWidgetItem>

// What a row of the feed-group list is.
enum class FeedGroupRowKind
{
    GroupRow = 0,          // one of the member's feed groups, under its team
    NoGroupRow = 1,        // "No feed group." under a team without groups
    TeamRow = 2,           // a team's header
    FavoriteRow = 3,       // a starred group, in the favourites section
    FavoritesHeaderRow = 4 // the favourites section's header, always row 0
};

// One row of the feed-group list, owned by the list.
class FeedGroupListItem : public QListWidgetItem
{
public:
    // The key under which the picture pool holds a group row's cover; empty for other rows and
    // for a group without a cover.
    static constexpr int CoverKeyRole = Qt::UserRole + 1;
    // Covers are asked for at this size.
    static constexpr int CoverThumbSize = 720;

    FeedGroupListItem(FeedGroupRowKind kind, quint64 sectionTeam, const feedgroups_info& info);

    QVariant data(int role) const override;

    FeedGroupRowKind Kind() const { return kind_; }
    quint64 SectionTeam() const { return sectionTeam_; }
    const feedgroups_info& Info() const { return info_; }
    feedgroups_info& Info() { return info_; }
    void SetInfo(const feedgroups_info& info);
    // Header rows: the section is open.
    bool expanded = true;

private:
    void UpdateText();

    feedgroups_info info_;
    quint64 sectionTeam_;
    FeedGroupRowKind kind_;
};
