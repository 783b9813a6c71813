#include "FeedGroupListItem.h"

#include "common/widgets/PixPool.h"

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

QVariant FeedGroupListItem::data(int role) const
{
    if (role != CoverKeyRole)
        return QListWidgetItem::data(role);
    if (kind_ != FeedGroupRowKind::GroupRow && kind_ != FeedGroupRowKind::FavoriteRow)
        return QString();
    const thumbnail_info& thumb = info_.thumbnail;
    return PixPool::MakeThumbUrl(thumb.host, thumb.path, thumb.width, thumb.height, CoverThumbSize);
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
