#pragma once

#include "api/Norvaneapi.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QVector>

struct get_feed_summary_Ret;
struct get_thumb_file_Ret;

// The shared files of one feed group or chat room, page after page, as rows of five columns (name,
// post number, owner, date, size). For the rows on screen it fetches image and video thumbnails and
// the captions of their posts, coalesced by a short timer; member pictures come from the pixmap pool.
class StorageFileModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn = 0,
        FeedColumn = 1,
        OwnerColumn = 2,
        DateColumn = 3,
        SizeColumn = 4
    };
    // The size asked of the service for thumbnails, and of the pool for member pictures.
    static constexpr int ThumbnailSize = 300;
    static constexpr int MemberPictureSize = 150;
    static constexpr int RequestTimerMs = 10;
    // Thumbnails kept, least recently painted dropped first: a few screens of rows, not a whole
    // place of pictures at 300 px each.
    static constexpr int ThumbnailCacheCount = 120;

    explicit StorageFileModel(QObject* parent = nullptr);
    ~StorageFileModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The place shown and how far it is loaded.
    quint64 GetTeamIndex() const { return team_; }
    quint64 GetRoomIndex() const { return room_; }
    quint64 GetFeedGroupIndex() const { return feedGroup_; }
    void SetLocation(quint64 team, quint64 room, quint64 feedGroup);
    void SetPlace(quint64 room, quint64 feedGroup);
    int GetTotalCount() const { return totalCount_; }
    int GetNextOffset() const { return nextOffset_; }

    // Appends a page that began at offset; a file already listed (same post, message and id) is
    // refreshed in place and a repeat inside the page dropped. Returns the rows added.
    int AppendFiles(int offset, QVector<file_info>& files, int total);
    void Clear();
    // Drops the thumbnails and everything still queued or on its way for the place shown so far.
    void ClearThumbnails();
    int GetThumbnailCount() const { return thumbnails_.size(); }
    file_info GetFileInfo(int row) const;
    QVector<file_info> GetFileList() const;
    QString GetCaption(quint64 feed) const;
    bool HasThumbnail(const QString& url) const;
    QPixmap GetThumbnail(const QString& url) const;
    // The rows now on screen: their thumbnails, captions and member pictures are fetched.
    void SetVisibleRange(int first, int count, QWidget* widget);

    static QString FileKey(const file_info& file);
    static QString ThumbnailUrl(const file_info& file);

    static void _get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret);
    static void _get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret);

signals:
    void sig_UpdateSummary();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QIcon NameDecoration(const file_info& file) const;
    QIcon OwnerDecoration(const file_info& file) const;
    QString OwnerName(const file_info& file) const;
    bool RequestThumbnail(const file_info& file);
    void StoreThumbnail(const QString& url, const QPixmap& pixmap);
    void StartRequestTimer();

    Norvaneapi* api_;
    quint64 team_ = 0;
    quint64 room_ = 0;
    quint64 feedGroup_ = 0;
    int totalCount_ = 0;
    int nextOffset_ = 0;
    QStringList labels_;
    QVector<file_info> rows_;
    QMap<QString, int> rowKeys_;
    QPixmap errorIcon_;
    QPixmap defaultMemberPicture_;
    QCache<QString, QPixmap> thumbnails_{ThumbnailCacheCount};
    QMap<QString, file_info> thumbnailQueue_;
    QMap<quint64, QString> captions_;
    QVector<quint64> captionQueue_;
    int visibleFirst_ = 0;
    int visibleLast_ = 0;
    int requestTimer_ = 0;
    // Raised when the place's rows or thumbnails are cleared; a reply carrying an older value is
    // for a place no longer shown.
    quint64 generation_ = 0;
};
