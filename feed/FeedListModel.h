#pragma once

#include "Feed.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

// The rows of a feed list: one Feed per row, in display order. It offers no data roles; the
// owners read and change the rows through the operations below. Every lookup answers null or an
// invalid index for a 0 key or a missing row.
class FeedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // One row of the list.
    struct Row
    {
        Feed feed;
        bool hasMedia = false; // an attached image or video
    };

    explicit FeedListModel(QObject* parent = nullptr);
    ~FeedListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // No rows; noMoreFlag stays as it is.
    void Clear();
    // Appends the posts as they come (no duplicate test); with the footer, the one loading row
    // moves behind them. The index of the first appended row, or invalid when none was.
    QModelIndex InsertFeeds(const QVector<Feed>& feeds, bool withFooter);
    // Inserts one post at row unless it is listed already (the listed row stays as it is).
    QModelIndex InsertFeed(int row, const Feed& feed);
    void RemoveRow(int row);

    Row* GetRow(const QModelIndex& index) const;
    Feed* FindFeed(quint64 post) const;
    QModelIndex IndexOfFeed(quint64 post) const;
    QModelIndex IndexOfGroup(quint64 feedGroup) const;
    QModelIndex IndexOfTeam(quint64 team) const;
    QModelIndex IndexOfFooter() const;
    // The first and the last post row, skipping header, guide and footer rows; null when none.
    Feed* GetFirstFeedIndex() const;
    Feed* GetLastFeedIndex() const;
    bool HasNoFeeds() const;

    // The service has no older posts for this list; the owner sets and clears it.
    bool noMoreFlag = false;

private:
    template<class Match>
    QModelIndex FirstRow(Match match) const;
    static bool HasMedia(const Feed& feed);

    std::vector<std::unique_ptr<Row>> rows_;
};
