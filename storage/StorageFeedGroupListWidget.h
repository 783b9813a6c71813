#pragma once

#include "StorageSideListWidget.h"

#include "api/Norvaneapi.h"

#include <QPixmap>
#include <QVector>

struct get_thumb_file_Ret;

// The feed groups of one team in the shared-files browser, a snapshot of the feed area's group
// list: a round cover, the name and a star for favourites. Covers of the rows in view are fetched
// once scrolling pauses.
class StorageFeedGroupListWidget : public StorageSideListWidget
{
    Q_OBJECT
public:
    static constexpr int CoverSize = 720;

    explicit StorageFeedGroupListWidget(QWidget* parent = nullptr);

    // Fills the list with the team's groups of the feed area.
    void SetTeam(quint64 team);
    // Fills the list with the team's groups of a given snapshot.
    void SetFeedGroups(const QVector<feedgroups_info>& groups, quint64 team);
    void SelectFeedGroup(quint64 feedGroup);
    QString GetSelectedGroupName() const;

    static QString CoverKey(const feedgroups_info& group);
    const QPixmap& DefaultCover() const { return defaultCover_; }
    const QPixmap& FavoriteMark() const { return favoriteMark_; }

    static void _get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret);

protected:
    void FetchPicture(const QListWidgetItem* entry) override;

private:
    QVector<feedgroups_info> feedGroups_;
    QPixmap defaultCover_;
    QPixmap favoriteMark_;
};
