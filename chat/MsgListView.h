#pragma once

#include "MsgListModel.h"

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"
#include "common/widgets/ChatImageViewer.h"
#include "common/widgets/WaitCursor.h"

#include <QListView>
#include <QPixmap>
#include <QPointer>

class LongMsgView;
class MsgListItemDelegate;
class MsgRowText;
class QMenu;
struct post_storage_files_Ret;

// The scrolling list of chat messages of a chat window and of the read view around a search hit.
// It owns its model and row painter and does in place what the member can do with a message:
// select and copy rows or part of a text, open links and pictures; once scrolling has stopped it
// has the model fetch the avatars and thumbnails of the rows on screen.
class MsgListView : public QListView
{
    Q_OBJECT
public:
    // Scrolling or resizing must rest this long before the visible rows' pictures are loaded.
    static int ImageTimerMs;
    static constexpr int MaxThumbnails = MsgListModel::MaxThumbnails;

    explicit MsgListView(QWidget* parent = nullptr);
    ~MsgListView() override;

    // Rows above and below the view whose text is measured with the rows in view, for every this
    // many pixels of the view's height.
    static constexpr int MeasuredMarginPx = 20;

    MsgListModel* GetModel() const { return model_; }
    // On (the default), a layout measures the texts of the rows in view and a margin and estimates
    // the others, correcting them as they scroll in while the top row in view stays in place. Off,
    // every row is measured at every layout.
    void SetLazyRowHeights(bool on);

    void doItemsLayout() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    MsgListItemDelegate* GetDelegate() const { return delegate_; }

    // The heading handed to the picture viewer the list opens.
    void SetTitle(const QString& title) { title_ = title; }
    QString GetTitle() const { return title_; }
    void SetSearchKeyword(const QString& keyword);
    void CloseImageViewer();
    void RefreshImageViewer();
    ChatImageViewer* GetImageViewer() const { return imageViewer_; }
    void RestartImageTimer();

    // The model's thumbnails by file id (see MsgListModel).
    void CacheThumbnail(const QString& key, const QPixmap& pixmap);
    bool HasThumbnail(const QString& key) const;
    QPixmap GetThumbnail(const file_info& file) const;

    // The row whose text is partly selected and the two character positions; false when none.
    bool TextSelection(const QModelIndex& index, int* first, int* second) const;

    // The text Ctrl+C would copy now.
    QString CopyText() const;

    // The whole text of a shortened message in a window of its own; one window per message.
    void OpenLongText(const QModelIndex& index);
    void CloseLongMsgViews();
    QVector<LongMsgView*> GetLongMsgViews() const;
    // The picture of a file row in the viewer, which pages through the room's pictures.
    void OpenPicture(const QModelIndex& index);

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
    void OnPostSummary(quint64 post, const QString& text);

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
    // A row in view and where its top is in the viewport, to hold it there across a re-layout.
    struct RowAnchor
    {
        QPersistentModelIndex index;
        int top = 0;
        bool atBottom = false;
    };
    bool RowsInView(int* first, int* last) const;
    // The top row in view; with measuredFirst, the top one of those in view measured already, so
    // that what was on screen stays put while the rows that came in are corrected.
    RowAnchor TopRowAnchor(bool measuredFirst = false) const;
    void RestoreAnchor(const RowAnchor& anchor);
    int MeasuredMargin() const;
    // Measures the rows around row at the next layout; true when some were estimated until now.
    bool MeasureAround(int first, int last);
    // Lays out again until every row in view is measured, the top row in view held in place.
    void SettleRowHeights();

    void ClearTextSelection();
    void HandleClick(const QPoint& point);
    void HandleTextClick(const MsgRowText& text, const QPoint& point);
    void HandleFileClick(const QModelIndex& index, const QPoint& point);
    // Downloads a file row's file into a folder, or into the file cache to open it.
    void DownloadFile(const QModelIndex& index, bool open);
    void SaveFileToCloud(const QModelIndex& index);
    // The file row the save actions act on: the one selected row when it holds a file.
    QModelIndex SelectedFileRow() const;
    void UpdateHoverCursor(const QModelIndex& index, const QPoint& point);
    void UpdateTextSelection(const QModelIndex& index, const QPoint& point);
    void ShowPostSummary(quint64 post, const QPoint& point);
    static void OnStorageFilesFinished(void* context, post_storage_files_Ret* ret);
    static void OnLongTextFinished(void* context, get_message_Ret* ret);

    MsgListModel* model_;
    MsgListItemDelegate* delegate_;
    bool pressInBubble_ = false;
    QPersistentModelIndex pressIndex_;
    QPoint pressPoint_;
    int pressScroll_ = 0;
    QAction* selectAllAction_;
    QAction* copyAction_;
    QAction* saveToPcAction_;
    QAction* saveToCloudAction_;
    QMenu* menu_;
    int timerId_ = 0;
    Norvaneapi api_;
    QPoint summaryPoint_; // where the caption asked for goes, in screen coordinates
    bool atBottom_ = false;
    bool lazyHeights_ = true;
    bool settling_ = false;
    QPointer<ChatImageViewer> imageViewer_;
    QString title_;
    bool longTextPending_ = false;
    quint64 longTextCreated_ = 0;
    QVector<QPointer<LongMsgView>> longViews_;
    WaitCursor waitCursor_{true};
    // A click may open a window with its own event loop while the release is handled.
    bool releaseBusy_ = false;
};
