#pragma once

#include "FeedGroupListItem.h"
#include "FeedGroupListItemDelegate.h"

#include "common/widgets/ScrollListWidget.h"

#include <functional>

// The feed-group navigation list of the feed area: the favourites section, then one section per
// team with its feed groups. The feed area fills it; the list keeps the rows and the selection.
class FeedGroupListWidget : public ScrollListWidget
{
    Q_OBJECT
public:
    explicit FeedGroupListWidget(QWidget* parent = nullptr);

    FeedGroupListItem* Item(int row) const;
    // Appends, or inserts at row, and hides the row when its section is folded.
    void AddRow(FeedGroupListItem* item, bool folded);
    void InsertRowAt(int row, FeedGroupListItem* item, bool folded);

    // The team header and the group drawn as selected.
    void SetSelection(quint64 team, quint64 feedGroup);
    bool HasSelectedFeedGroup() const { return delegate_->SelectedFeedGroup() != 0; }
    bool HasSelectedTeam() const { return delegate_->SelectedTeam() != 0; }
    quint64 SelectedTeam() const { return delegate_->SelectedTeam(); }
    quint64 SelectedFeedGroup() const { return delegate_->SelectedFeedGroup(); }
    const FeedGroupListItemDelegate* Delegate() const { return delegate_; }

    // The first header of team (or of the favourites) with its open flag; -1 when none, flag untouched.
    int FindTeamRow(quint64 team, bool& expanded) const;
    int FindFavoritesHeaderRow(bool& expanded) const;
    // The first row of the kind whose record is of feedGroup; null for 0 or none.
    FeedGroupListItem* FindGroupItem(quint64 feedGroup, FeedGroupRowKind kind) const;
    FeedGroupListItem* FindAnyGroupItem(quint64 feedGroup) const;

    void RemoveFavoriteRows();
    // Every row of the group, its favourite included; nothing for 0.
    void RemoveFeedGroupRows(quint64 feedGroup);
    // Every row of the team's section, header included; nothing for 0.
    void RemoveTeamRows(quint64 team);
    // A "No feed group." row under every team header left without groups.
    void InsertNoGroupRows();
    // Every row of the record's group takes the record.
    void ReplaceFeedGroupInfo(const feedgroups_info& info);

    // The keys of the folded headers: 0 for the favourites, a team index for a team.
    QVector<qulonglong> FoldedKeys() const;
    // Calls visit on every row in list order.
    void ForEachItem(const std::function<void(FeedGroupListItem&)>& visit) const;

signals:
    // A click on a group (or favourite) row, on a group's star, on a team header's arrow, on the
    // favourites header's "Edit order".
    void sig_FeedGroupClicked(qulonglong team, qulonglong feedGroup);
    void sig_ToggleFavorite(qulonglong feedGroup);
    void sig_TeamClicked(qulonglong team);
    void sig_EditOrderClicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnItemClicked(QListWidgetItem* item);

private:
    enum class HitArea
    {
        None,
        Star,
        TeamArrow,
        EditOrder
    };
    // The active part of the row under point (viewport coordinates), each grown by its margin.
    HitArea HitAt(const FeedGroupListItem& item, const QPoint& point) const;
    // Opens or folds a header's section and hides or shows its rows.
    void ToggleSection(FeedGroupListItem& header);
    void RemoveRowsWhere(const std::function<bool(const FeedGroupListItem&)>& match);
    int FindHeaderRow(FeedGroupRowKind kind, quint64 team, bool& expanded) const;

    FeedGroupListItemDelegate* delegate_;
    // Where the last button release happened: the point a click is judged by.
    QPoint clickPoint_;
};
