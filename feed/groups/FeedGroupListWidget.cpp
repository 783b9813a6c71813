#include "FeedGroupListWidget.h"

#include "common/widgets/StyleSheets.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>

FeedGroupListWidget::FeedGroupListWidget(QWidget* parent)
    : ScrollListWidget(parent)
    , delegate_(new FeedGroupListItemDelegate(this))
{
    setItemDelegate(delegate_);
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
    ApplyScrollBarStyle(this);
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
    delegate_->SetSelection(team, feedGroup);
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

FeedGroupListWidget::HitArea FeedGroupListWidget::HitAt(const FeedGroupListItem& item, const QPoint& point) const
{
    const QRect row = visualItemRect(&item);
    switch (item.Kind()) {
    case FeedGroupRowKind::GroupRow:
    case FeedGroupRowKind::FavoriteRow:
        return delegate_->FavoriteIconRect(row).adjusted(-5, -5, 5, 5).contains(point) ? HitArea::Star : HitArea::None;
    case FeedGroupRowKind::TeamRow:
        return delegate_->TeamArrowRect(row).adjusted(-5, -5, 5, 5).contains(point) ? HitArea::TeamArrow
                                                                                    : HitArea::None;
    case FeedGroupRowKind::FavoritesHeaderRow:
        return delegate_->EditOrderRect(row).adjusted(-3, -3, 3, 3).contains(point) ? HitArea::EditOrder
                                                                                    : HitArea::None;
    case FeedGroupRowKind::NoGroupRow:
        break;
    }
    return HitArea::None;
}

void FeedGroupListWidget::ToggleSection(FeedGroupListItem& header)
{
    header.expanded = !header.expanded;
    const bool favorites = header.Kind() == FeedGroupRowKind::FavoritesHeaderRow;
    ForEachItem([&](FeedGroupListItem& it) {
        const bool inSection =
            favorites ? it.Kind() == FeedGroupRowKind::FavoriteRow
                      : (it.Kind() == FeedGroupRowKind::GroupRow || it.Kind() == FeedGroupRowKind::NoGroupRow) &&
                            it.SectionTeam() == header.SectionTeam();
        if (inSection)
            it.setHidden(!header.expanded);
    });
    viewport()->update();
    // Rows that came into view want their covers.
    RestartScrollTimer();
}

void FeedGroupListWidget::OnItemClicked(QListWidgetItem* item)
{
    auto* row = dynamic_cast<FeedGroupListItem*>(item);
    if (!row)
        return;
    const HitArea hit = HitAt(*row, clickPoint_);
    switch (row->Kind()) {
    case FeedGroupRowKind::GroupRow:
    case FeedGroupRowKind::FavoriteRow:
        if (hit == HitArea::Star)
            emit sig_ToggleFavorite(row->Info().feedgroup);
        else
            emit sig_FeedGroupClicked(row->Info().team, row->Info().feedgroup);
        break;
    case FeedGroupRowKind::TeamRow:
        if (hit == HitArea::TeamArrow)
            emit sig_TeamClicked(row->SectionTeam());
        else
            ToggleSection(*row);
        break;
    case FeedGroupRowKind::FavoritesHeaderRow:
        if (hit == HitArea::EditOrder)
            emit sig_EditOrderClicked();
        else
            ToggleSection(*row);
        break;
    case FeedGroupRowKind::NoGroupRow:
        break;
    }
}

void FeedGroupListWidget::mouseMoveEvent(QMouseEvent* event)
{
    ScrollListWidget::mouseMoveEvent(event);
    const auto* row = dynamic_cast<const FeedGroupListItem*>(itemAt(event->pos()));
    const bool active = row && HitAt(*row, event->pos()) != HitArea::None;
    viewport()->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FeedGroupListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    clickPoint_ = event->pos();
    ScrollListWidget::mouseReleaseEvent(event);
}

void FeedGroupListWidget::leaveEvent(QEvent* event)
{
    ScrollListWidget::leaveEvent(event);
    viewport()->setCursor(Qt::ArrowCursor);
}

void FeedGroupListWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), Qt::white);
    }
    ScrollListWidget::paintEvent(event);
}

// The rows follow the viewport's width.
void FeedGroupListWidget::resizeEvent(QResizeEvent* event)
{
    ScrollListWidget::resizeEvent(event);
    doItemsLayout();
}
