#include "FeedGroupListItem.h"

#include <QCoreApplication>

FeedGroupListItem::FeedGroupListItem(FeedGroupRowKind kind, quint64 sectionTeam, const feedgroups_info& info)
    : QListWidgetItem(nullptr, QListWidgetItem::UserType)
    , info_(info)
    , sectionTeam_(sectionTeam)
    , kind_(kind)
{
    UpdateText();
}

void FeedGroupListItem::SetInfo(const feedgroups_info& info)
{
    info_ = info;
    UpdateText();
}

// The row's own text: what accessibility and a plain item view show of it.
void FeedGroupListItem::UpdateText()
{
    if (kind_ == FeedGroupRowKind::NoGroupRow)
        setText(QCoreApplication::translate("FeedGroupListWidget", "No feed group."));
    else if (kind_ == FeedGroupRowKind::FavoritesHeaderRow)
        setText(QCoreApplication::translate("FeedGroupListWidget", "Favorites"));
    else
        setText(info_.groupname);
}
