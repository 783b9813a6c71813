#pragma once

#include "api/Norvaneapi.h"

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QVector>

struct get_feed_summary_Ret;
struct get_thumb_file_Ret;
class QWidget;

// The kinds of rows of a chat message list: 1 to 4 come from the service, the negative ones are
// local rows that the owners of the list put in for display.
enum MsgRowKind
{
    MsgText = 1,
    MsgFile = 2,
    MsgInvite = 3,
    MsgQuit = 4,
    RowNotice = -1,
    RowWidget = -2,
    RowUploadFile = -3,
    RowUploadImage = -4,
    RowSending = -5,
    RowSendFailed = -6,
    RowUploadFailed = -7,
    RowDate = -8,
    RowLoading = -9
};

// The role under which a row's msg_info travels.
constexpr int MsgInfoRole = Qt::UserRole + 1;

// The rows of a chat message list, oldest at the top, one heap record per row so that pages
// inserted at the top move pointers only. Record pointers handed out stay valid until their row
// is removed. It also fetches what the rows on screen show: the senders' pictures, the thumbnails
// (kept here) and the captions of post tags. GUI thread only.
class MsgListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int MaxThumbnails = 30;

    explicit MsgListModel(QObject* parent = nullptr);
    ~MsgListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // MsgInfoRole: a copy of the record; DisplayRole: the row's copy text.
    QVariant data(const QModelIndex& index, int role) const override;
    // MsgInfoRole only; emits no dataChanged.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // A row outside the list means the end.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // A count of -1 or one past the end removes to the last row.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Inserts the message at row (the end when negative); an invalid index when that failed.
    QModelIndex AddMessage(int row, const msg_info& message);
    QModelIndex AppendMessage(const msg_info& message);

    msg_info* GetMsg(const QModelIndex& index) const;
    // Row 0 and the last row, whatever their kind.
    msg_info* FirstMsg() const;
    msg_info* LastMsg() const;
    // The first and last real message (kind 1 or 2).
    msg_info* GetFirstMsg() const;
    msg_info* GetLastMsg() const;
    // The first row holding the message; nothing for index 0.
    msg_info* FindMsg(quint64 msgIndex) const;
    QModelIndex FindMsgIndex(quint64 msgIndex) const;

    // The text a row copies as: sender, time and text, or the sentence of a system line.
    static QString CopyText(const msg_info& message);

    // Thumbnails by file id, the oldest dropped beyond MaxThumbnails.
    void CacheThumbnail(const QString& key, const QPixmap& pixmap);
    bool HasThumbnail(const QString& key) const { return thumbnails_.contains(key); }
    // What a picture row shows: the thumbnail, a grey box of the announced size, or the placeholder.
    QPixmap GetThumbnail(const file_info& file) const;

    // The rows first to last came into view: their senders' pictures (once per member; the pool
    // repaints widget when one arrives) and their thumbnails are fetched.
    void FetchRowPictures(int first, int last, QWidget* widget);

    // The caption of a post tag: the one kept for the post asked about last, or empty.
    QString KeptPostSummary(quint64 post) const;
    // Asks for the caption; sig_PostSummary follows unless the request could not be sent.
    bool RequestPostSummary(quint64 post);
    bool IsPostSummaryPending() const { return summaryPending_; }

signals:
    // A caption that arrived; a refusal's text is shown but not kept.
    void sig_PostSummary(quint64 post, QString text);

private:
    int FindRow(quint64 msgIndex) const;
    // Every row may show a new thumbnail.
    void ThumbnailsChanged();
    static void OnThumbFileFinished(void* context, get_thumb_file_Ret* ret);
    static void OnFeedSummaryFinished(void* context, get_feed_summary_Ret* ret);

    QList<msg_info*> rows_;
    Norvaneapi api_;
    QVector<quint64> requestedAvatars_;
    QMap<QString, QPixmap> thumbnails_;
    QList<QString> thumbnailOrder_;
    QPixmap placeholder_;
    quint64 summaryPost_ = 0;
    QString summaryText_;
    bool summaryPending_ = false;
};
