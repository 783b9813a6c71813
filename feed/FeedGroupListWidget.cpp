#include "FeedGroupListWidget.h"

#include <QHash>

FeedGroupListWidget::FeedGroupListWidget(QWidget* parent)
    : ScrollListWidget(parent)
{
    setObjectName(QStringLiteral("groupList_"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setViewMode(QListView::ListMode);
    connect(this, &QListWidget::itemClicked, this, &FeedGroupListWidget::OnItemClicked);
    setSortingEnabled(false);
}

FeedGroupListItem* FeedGroupListWidget::Item(int row) const
{
    return static_cast<FeedGroupListItem*>(item(row));
}

void FeedGroupListWidget::AddRow(FeedGroupListItem* item, bool folded)
{
    InsertRowAt(count(), item, folded);
}

void FeedGroupListWidget::InsertRowAt(int row, FeedGroupListItem* item, bool folded)
{
    insertItem(row, item);
    item->setHidden(folded);
}

void FeedGroupListWidget::SetSelection(quint64 team, quint64 feedGroup)
{
    selectedTeam_ = team;
    selectedFeedGroup_ = feedGroup;
}

int FeedGroupListWidget::FindHeaderRow(FeedGroupRowKind kind, quint64 team, bool& expanded) const
{
    for (int row = 0; row < count(); ++row) {
        const FeedGroupListItem* it = Item(row);
        if (it->Kind() == kind && it->Info().team == team) {
            expanded = it->expanded;
            return row;
        }
    }
    return -1;
}

int FeedGroupListWidget::FindTeamRow(quint64 team, bool& expanded) const
{
    return FindHeaderRow(FeedGroupRowKind::TeamRow, team, expanded);
}

int FeedGroupListWidget::FindFavoritesHeaderRow(bool& expanded) const
{
    return FindHeaderRow(FeedGroupRowKind::FavoritesHeaderRow, 0, expanded);
}

FeedGroupListItem* FeedGroupListWidget::FindGroupItem(quint64 feedGroup, FeedGroupRowKind kind) const
{
    for (int row = 0; feedGroup != 0 && row < count(); ++row) {
        FeedGroupListItem* it = Item(row);
        if (it->Kind() == kind && it->Info().feedgroup == feedGroup)
            return it;
    }
    return nullptr;
}

FeedGroupListItem* FeedGroupListWidget::FindAnyGroupItem(quint64 feedGroup) const
{
    for (int row = 0; feedGroup != 0 && row < count(); ++row) {
        if (Item(row)->Info().feedgroup == feedGroup)
            return Item(row);
    }
    return nullptr;
}

void FeedGroupListWidget::RemoveRowsWhere(const std::function<bool(const FeedGroupListItem&)>& match)
{
    for (int row = count() - 1; row >= 0; --row) {
        if (match(*Item(row)))
            delete takeItem(row);
    }
}

void FeedGroupListWidget::RemoveFavoriteRows()
{
    RemoveRowsWhere([](const FeedGroupListItem& it) { return it.Kind() == FeedGroupRowKind::FavoriteRow; });
}

void FeedGroupListWidget::RemoveFeedGroupRows(quint64 feedGroup)
{
    if (feedGroup != 0)
        RemoveRowsWhere([feedGroup](const FeedGroupListItem& it) { return it.Info().feedgroup == feedGroup; });
}

void FeedGroupListWidget::RemoveTeamRows(quint64 team)
{
    if (team != 0)
        RemoveRowsWhere([team](const FeedGroupListItem& it) { return it.SectionTeam() == team; });
}

void FeedGroupListWidget::InsertNoGroupRows()
{
    QHash<quint64, int> groups;
    QVector<quint64> teams; // in list order
    ForEachItem([&](FeedGroupListItem& it) {
        switch (it.Kind()) {
        case FeedGroupRowKind::TeamRow:
            if (!groups.contains(it.SectionTeam()))
                teams.append(it.SectionTeam());
            groups[it.SectionTeam()] = 0;
            break;
        case FeedGroupRowKind::GroupRow:
        case FeedGroupRowKind::NoGroupRow:
            ++groups[it.SectionTeam()];
            break;
        default:
            break;
        }
    });
    for (quint64 team : qAsConst(teams)) {
        bool expanded = true;
        const int header = FindTeamRow(team, expanded);
        if (groups.value(team) == 0 && header >= 0)
            InsertRowAt(header + 1, new FeedGroupListItem(FeedGroupRowKind::NoGroupRow, team, feedgroups_info()),
                        !expanded);
    }
}

void FeedGroupListWidget::ReplaceFeedGroupInfo(const feedgroups_info& info)
{
    if (info.feedgroup == 0)
        return;
    ForEachItem([&info](FeedGroupListItem& it) {
        if (it.Info().feedgroup == info.feedgroup)
            it.SetInfo(info);
    });
}

QVector<qulonglong> FeedGroupListWidget::FoldedKeys() const
{
    QVector<qulonglong> keys;
    ForEachItem([&keys](FeedGroupListItem& it) {
        const bool header = it.Kind() == FeedGroupRowKind::FavoritesHeaderRow || it.Kind() == FeedGroupRowKind::TeamRow;
        if (header && !it.expanded)
            keys.append(it.SectionTeam());
    });
    return keys;
}

void FeedGroupListWidget::ForEachItem(const std::function<void(FeedGroupListItem&)>& visit) const
{
    for (int row = 0; row < count(); ++row)
        visit(*Item(row));
}

void FeedGroupListWidget::OnItemClicked(QListWidgetItem* item)
{
    const auto* row = static_cast<FeedGroupListItem*>(item);
    if (!row)
        return;
    switch (row->Kind()) {
    case FeedGroupRowKind::GroupRow:
    case FeedGroupRowKind::FavoriteRow:
        emit sig_FeedGroupClicked(row->Info().team, row->Info().feedgroup);
        break;
    case FeedGroupRowKind::TeamRow:
        emit sig_TeamClicked(row->SectionTeam());
        break;
    case FeedGroupRowKind::FavoritesHeaderRow:
        emit sig_EditOrderClicked();
        break;
    case FeedGroupRowKind::NoGroupRow:
        break;
    }
}
