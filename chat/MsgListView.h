#pragma once

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"
#include "common/widgets/ChatImageViewer.h"
#include "common/widgets/WaitCursor.h"

#include <QList>
#include <QListView>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QVector>

class MsgListItemDelegate;
class MsgListModel;
class QMenu;
struct get_feed_summary_Ret;
struct get_thumb_file_Ret;
struct post_storage_files_Ret;

// The scrolling list of chat messages of a chat window and of the read view around a search hit.
// It owns its model and row painter and does in place what the member can do with a message:
// select and copy rows or part of a text, open links and pictures, and it loads the avatars and
// thumbnails of the rows on screen once scrolling has stopped.
class MsgListView : public QListView
{
    Q_OBJECT
public:
    // Scrolling or resizing must rest this long before the visible rows' pictures are loaded.
    static int ImageTimerMs;
    static constexpr int MaxThumbnails = 30;

    explicit MsgListView(QWidget* parent = nullptr);
    ~MsgListView() override;

    MsgListModel* GetModel() const { return model_; }
    MsgListItemDelegate* GetDelegate() const { return delegate_; }

    // The heading handed to the picture viewer the list opens.
    void SetTitle(const QString& title) { title_ = title; }
    QString GetTitle() const { return title_; }
    void SetSearchKeyword(const QString& keyword);
    void CloseImageViewer();
    void RefreshImageViewer();
    ChatImageViewer* GetImageViewer() const { return imageViewer_; }
    void RestartImageTimer();

    // Thumbnails by file id, the oldest dropped beyond MaxThumbnails.
    void CacheThumbnail(const QString& key, const QPixmap& pixmap);
    bool HasThumbnail(const QString& key) const { return thumbnails_.contains(key); }
    // What a picture row shows: the thumbnail, a grey box of the announced size, or the placeholder.
    QPixmap GetThumbnail(const file_info& file) const;

    // The row whose text is partly selected and the two character positions; false when none.
    bool TextSelection(const QModelIndex& index, int* first, int* second) const;

    // The text Ctrl+C would copy now.
    QString CopyText() const;

signals:
    void sig_FileUploadCancel(QModelIndex index);
    void sig_close();
    void sig_ScrollEnd();
    void sig_VerticalScrollTop();
    void sig_SendFailMsgClicked(QModelIndex index);

public slots:
    void OnSelectAllItem();
    void OnCopyText2Clipboard();
    // The file of the one selected row, kept on the PC or copied into the member's cloud.
    void OnFileSaveToPc();
    void OnFileSaveToCloud();
    void OnPageUp();
    void OnPageDown();
    void OnHome();
    void OnEnd();

protected slots:
    void OnImageViewerFinished(QObject* obj);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void LoadImages(int first, int last);
    void ClearTextSelection();
    void HandleClick(const QPoint& point);
    void HandleTextClick(const QModelIndex& index, const QPoint& point);
    void OpenPicture(const QModelIndex& index);
    void HandleFileClick(const QModelIndex& index, const QPoint& point);
    // Downloads a file row's file into a folder, or into the file cache to open it.
    void DownloadFile(const QModelIndex& index, bool open);
    void SaveFileToCloud(const QModelIndex& index);
    // The file row the save actions act on: the one selected row when it holds a file.
    QModelIndex SelectedFileRow() const;
    void UpdateHoverCursor(const QModelIndex& index, const QPoint& point);
    void UpdateTextSelection(const QModelIndex& index, const QPoint& point);
    // Character position under point (viewport coordinates) in the row's laid-out text; -1 when none.
    int HitText(const QModelIndex& index, const QPoint& point) const;
    QString LinkAt(const QModelIndex& index, const QPoint& point) const;
    // The mention or post tag under point (viewport coordinates) in the row's text; false when none.
    bool TagAt(const QModelIndex& index, const QPoint& point, TagRange* tag) const;
    void ShowPostSummary(quint64 post, const QPoint& point);
    static void OnThumbFileFinished(void* context, get_thumb_file_Ret* ret);
    static void OnFeedSummaryFinished(void* context, get_feed_summary_Ret* ret);
    static void OnStorageFilesFinished(void* context, post_storage_files_Ret* ret);

    MsgListModel* model_;
    MsgListItemDelegate* delegate_;
    QVector<quint64> requestedAvatars_;
    QMap<QString, QPixmap> thumbnails_;
    QList<QString> thumbnailOrder_;
    bool pressInBubble_ = false;
    QPersistentModelIndex pressIndex_;
    QPoint pressPoint_;
    int pressScroll_ = 0;
    QPersistentModelIndex selectionIndex_;
    int selectionFirst_ = -1;
    int selectionSecond_ = -1;
    QAction* selectAllAction_;
    QAction* copyAction_;
    QAction* saveToPcAction_;
    QAction* saveToCloudAction_;
    QMenu* menu_;
    int timerId_ = 0;
    Norvaneapi api_;
    quint64 summaryPost_ = 0;
    QString summaryText_;
    bool summaryPending_ = false;
    bool atBottom_ = false;
    QPixmap placeholder_;
    QPointer<ChatImageViewer> imageViewer_;
    QString title_;
    WaitCursor waitCursor_{true};
};
