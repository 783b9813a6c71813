#pragma once

#include "feed/Feed.h"
#include "feed/groups/FeedGroupDetail.h"

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

#include <memory>
#include <vector>

class QTextDocument;
class QWidget;
struct FeedCardLayout;
struct get_thumb_file_Ret;

// The rows of a feed list: one Feed per row, in display order, each with the document its text is
// laid out in and the mention and tag runs of that text. It offers no data roles; the owners read
// and change the rows through the operations below. Every lookup answers null or an invalid index
// for a 0 key or a missing row. It also fetches the pictures the rows in view need.
class FeedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // One row of the list. The document is built once and rebuilt only by RefreshFeedRow.
    struct Row
    {
        Row() = default;
        Row(const Row&) = delete;
        Row& operator=(const Row&) = delete;
        ~Row();

        // The document's height at a text width, laid out once per width.
        int DocumentHeight(int width);
        void DropCardLayout();

        Feed feed;
        QTextDocument* document = nullptr;
        QVector<TagRange> tags;           // document positions, in text order
        bool hasMedia = false;            // an attached image or video
        QHash<int, int> heightByWidth;    // the document's, by text width
        QHash<int, int> rowHeightByWidth; // the whole row's, by view width, kept by the painter
        // The painter's last card layout, at the origin, and the texts and width it was made for.
        FeedCardLayout* cardLayout = nullptr;
        QString cardStamp;
    };

    // The feed group of a feed-group page, for its header row, as the service last described it.
    using GroupInfo = FeedGroupDetail;

    // Sizes the pictures of a row are fetched at.
    static constexpr int ProfilePictureSize = 150;
    static constexpr int ThumbnailSize = 150;

    explicit FeedListModel(QObject* parent = nullptr);
    ~FeedListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // No rows; noMoreFlag and the group stay as they are.
    void Clear();
    // Appends the posts as they come (no duplicate test); with the footer, the one loading row
    // moves behind them. The index of the first appended row, or invalid when none was.
    QModelIndex InsertFeeds(const QVector<Feed>& feeds, bool withFooter);
    // Inserts one post at row unless it is listed already (the listed row stays as it is).
    QModelIndex InsertFeed(int row, const Feed& feed);
    // The row of feed's post takes its media flag from feed and lays out its own (already
    // overwritten) Feed again; false for null, an unlisted post or a blank text.
    bool RefreshFeedRow(const Feed* feed);
    void RemoveRow(int row);
    void SetGroupInfo(const GroupInfo& group);
    const GroupInfo& GetGroupInfo() const { return group_; }

    Row* GetRow(const QModelIndex& index) const;
    QTextDocument* GetDocument(const QModelIndex& index) const;
    Feed* FindFeed(quint64 post) const;
    QModelIndex IndexOfFeed(quint64 post) const;
    QModelIndex IndexOfGroup(quint64 feedGroup) const;
    QModelIndex IndexOfTeam(quint64 team) const;
    QModelIndex IndexOfUserFrom(quint64 user, int startRow) const;
    QModelIndex IndexOfFooter() const;
    // The first and the last post row, skipping header, guide and footer rows; null when none.
    Feed* GetFirstFeedIndex() const;
    Feed* GetLastFeedIndex() const;
    bool HasNoFeeds() const;
    // The kind of row 0 (0 for an empty list), and whether it is a page's header.
    int FirstRowKind() const;
    bool HasHeaderRow() const;

    // Fetches the profile pictures and thumbnails of the post rows first .. last that the picture
    // pool lacks; each picture once while it is on its way. widget is repainted as they come.
    void FetchPictures(int first, int last, QWidget* widget);
    bool IsThumbnailInFlight(const QString& key) const { return thumbsInFlight_.contains(key); }
    // The picture pool's key of an attachment's thumbnail; empty when the file has none.
    static QString ThumbnailKey(const file_info& file);

    // The service has no older posts for this list; the owner sets and clears it.
    bool noMoreFlag = false;

signals:
    // A picture that rows of the list show has arrived.
    void sig_PictureArrived();

private:
    template<class Match>
    QModelIndex FirstRow(Match match) const;
    static bool HasMedia(const Feed& feed);
    void FillRow(Row& entry, const Feed& feed);
    void RequestThumbnail(const file_info& file);
    static void _get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret);

    std::vector<std::unique_ptr<Row>> rows_;
    GroupInfo group_;
    Norvaneapi api_;
    QSet<QString> thumbsInFlight_;
};
