#pragma once

#include "ImgRect.h"
#include "feed/Feed.h"

#include "api/Norvaneapi.h"
#include "common/foundation/TagRange.h"
#include "common/widgets/WaitCursor.h"
#include "common/widgets/WindowBoxes.h"

#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVector>
#include <QWidget>

class AddNewFeedDlg;
class ContentsEdit;
class DetailReplyList;
class EmojiPeekWidget;
class FeedContentsBrowser;
class FeedDetailScrollArea;
class FeedFileList;
class FeedImageViewer;
class FeedLikeDetailView;
class QHBoxLayout;
class QLineEdit;
class QSkinButton;
class QSplitter;
class QVBoxLayout;
class ReplyModificationDlg;

// One post in full inside the feed area (or, read-only, in the search window): a title bar with the
// back button, a find bar, the scrolled content (header, body, pictures, files, likes, replies) and
// the reply box under a splitter. The feed area keeps one view while the member walks from post to
// post; changes of the post go back to every list as Feed copies.
class FeedDetailView : public QWidget
{
    Q_OBJECT
public:
    FeedDetailView(qulonglong feedIndex, QWidget* parent);
    ~FeedDetailView() override;

    // Loads the post index in `feed` again; with clearReplyInput a new post: the reply box empties.
    void ReloadFeed(bool clearReplyInput);
    // 0 in the feed area, 1 in the search window (no title bar, no reply box, no actions).
    void SetViewMode(int mode);
    void SetFeedGroupName(const QString& name);
    // Asks before the view is left with work in progress; false keeps it.
    bool ConfirmLeave();
    bool CloseFindBar();
    bool HideReplyEditPopups();
    // Pushed events about the post shown; ignored while a load runs.
    void OnNewLike(qulonglong user);
    void OnCancelLike(qulonglong user);
    void RefreshReplies(bool scrollToEnd);

    // The feed area puts another post here before it reloads the view.
    void SetFeedIndex(qulonglong post) { feed.feed = post; }
    qulonglong GetFeedIndex() const { return feed.feed; }
    const Feed& GetFeed() const { return feed; }
    bool IsLoaded() const { return loaded; }
    bool IsLoadingShown() const { return showLoading; }
    bool IsReplyRequestRunning() const { return replyRequestRunning; }
    // Answers that came back for a post no longer shown, and were dropped.
    int GetDroppedAnswerCount() const { return droppedAnswers_; }
    // Loads of the post that failed, whether the view stepped back or kept what it showed.
    int GetFailedLoadCount() const { return failedLoads_; }
    int GetReplyFindRow() const { return replyFindRow; }
    const QTextCursor& GetFindCursor() const { return findCursor; }
    const QVector<ImgRect>& GetImageRects() const { return imageRects; }
    const QVector<QRect>& GetLikerRects() const { return likerRects; }
    FeedContentsBrowser* GetContentsBrowser() const { return contentsBrowser_; }
    DetailReplyList* GetReplyList() const { return replyList_; }
    FeedFileList* GetFileList() const { return fileList_; }
    ContentsEdit* GetReplyInput() const { return replyInputEdit_; }
    QLineEdit* GetFindEdit() const { return findEdit_; }
    FeedDetailScrollArea* GetScrollArea() const { return scrollArea; }
    QWidget* GetBaseWidget() const { return baseWidget_; }
    // The author's picture in the base widget, once painted.
    QRect GetAvatarRect() const { return avatarRect; }
    QSkinButton* GetLikeButton() const { return likeButton_; }
    QSkinButton* GetSendButton() const { return replySendButton_; }

    // The wait before the loading picture shows, and the repaint after a load; tests shorten them.
    static int LoadingPictureMs;
    static int CompleteRepaintMs;
    static constexpr int ReplyPageSize = 100;
    static constexpr int ProfileSize = 150;
    static constexpr int ThumbSize = 300;

    QString highlightText;     // marked in the body at every load; the search window sets it
    bool scrollBottom = false; // scroll to the end once after the next load; the feed area sets it

signals:
    void sig_loadComplete();
    void sig_FeedDataChanged(Feed feed, bool updateDoc);
    void sig_UserIconClicked(qulonglong userIndex);
    void sig_FeedGroupNameClicked(qulonglong feedGroupIndex);
    void sig_LikeWidgetClicked(QPoint pt);
    void sig_FeedDeleted(const Feed* feed);
    void sig_FeedThumbClicked(ImgRect img);
    void sig_NotifyFeedRead(qulonglong feedIndex);
    void sig_FeedWatchStateChange(qulonglong feedIndex);

public slots:
    void OnLoadingCheck();
    void OnCompleteRepaint();
    void OnPrevButtonClicked();
    void OnEmojiPeek();
    void OnEmojiDlgDestroyed(QObject* obj);
    void OnLikeButtonClicked();
    void OnFindAction();
    void OnSendReplyButtonClicked();
    void OnReplyModify_Self(reply_info& replyInfo);
    void OnLikeNextButtonClicked();
    void OnDestroyedLikeDetailView(QObject* obj);
    void OnDestroyedAddNewFeedDlg(QObject* obj);
    void OnDestroyedReplyModificationDlg(QObject* obj);
    void OnContentsAnchorClicked(QUrl link);
    void OnTagClicked(TagRange tag);
    void OnTagOver(QPoint pt, TagRange tag);
    void OnSaveCloudFiles(QVector<file_info>& files);
    void OnImageViewerDestroyed(QObject* obj);
    void OnDeleteButtonClicked();
    void OnModificationButtonClicked();
    void OnWatchButtonClicked();
    void OnUserIconClicked();
    void OnFeedGroupNameClicked();
    void OnReplyDeleteButtonClicked(qulonglong replyIndex);
    void OnReplyModificationButtonClicked(reply_info& replyInfo);
    void OnLikeWidgetClicked(QPoint clickedPt);
    void OnFeedNumberClicked();
    void OnScrollShowHide();
    void OnScrollVisibleRect(QRect viewRC);
    void OnFeedThumbClicked(ImgRect img);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The view's boxes, all through boxes_: once the view is closing they answer Cancel at once.
    int Inform(const QString& title, const QString& text);
    int Ask(const QString& title, const QString& text, const QString& yes, const QString& no);
    bool AskCancelWork();

    // Construction (FeedDetailView.cpp)
    void SetupUi();
    void BuildContent();
    void BuildReplyPanel();
    void BuildSplitter();
    void LoadPixmaps();
    void ConfigureButtons();
    void ConnectChildren();
    // Loading and leaving (FeedDetailView.cpp)
    void ApplyFeed();
    void UpdateContents();
    void FillBody();
    void FailLoad(int code);
    void ShowPreviewFailure(int code);
    void GoBack();
    void CloseChildWindows();
    static void _get_feed_finished_callback(void* context, get_feed_Ret* ret);
    static void _get_feed_markup_finished_callback(void* context, get_feed_markup_Ret* ret);
    static void _get_feedgroup_finished_callback(void* context, get_feedgroup_Ret* ret);

    // Actions (FeedDetailViewActions.cpp)
    void AddLike(qulonglong user);
    void RemoveLike(qulonglong user);
    void ShowLikeState();
    void ClearFindHighlight();
    void FindInBody(const QString& text);
    void FindInReplies(const QString& text, int& row);
    void OnFindReturn();
    void ScrollToContentY(int y);
    bool FilterFindEdit(QEvent* event);
    void PaintFindEdit();
    static void _post_feed_like_finished_callback(void* context, post_feed_like_Ret* ret);
    static void _delete_feed_like_finished_callback(void* context, delete_feed_like_Ret* ret);
    static void _put_feed_watch_finished_callback(void* context, put_feed_watch_Ret* ret);
    static void _delete_feed_finished_callback(void* context, delete_feed_Ret* ret);
    static void _post_storage_files_finished_callback(void* context, post_storage_files_Ret* ret);
    static void _get_feed_summary_finished_callback(void* context, get_feed_summary_Ret* ret);

    // Replies (FeedDetailViewReplies.cpp)
    void PrepareReplyInput();
    void GetReplies(bool scrollToEnd);
    bool RequestReplyPage(int mode, quint64 anchor, bool scrollToEnd);
    void FillReplyList();
    void AppendReplies(const QVector<reply_info>& replies);
    void RemoveReply(qulonglong replyIndex);
    void AfterReplyWalk(bool scrollToEnd);
    void EndReplyWalk();
    void RefreshRepliesAfterSend();
    bool CountersAgree() const;
    static void _post_feed_reply_finished_callback(void* context, post_feed_reply_Ret* ret);
    static void _get_feed_replies_finished_callback(void* context, get_feed_replies_Ret* ret);
    static void _delete_feed_reply_finished_callback(void* context, delete_feed_reply_Ret* ret);

    // Layout (FeedDetailViewLayout.cpp)
    void Relayout();
    void RelayoutOrLater();
    // The reply list grew or shrank as its rows were made: the content ends where it ends.
    void OnReplyListHeightChanged();
    void PlaceHeaderButtons(const QRect& r);
    int PlaceImages(const QRect& r, int y);
    int PlaceLikeRow(int width, int y);
    void UpdateLikeButton();
    void UpdateReplyButton();
    void UpdateNumberButton();
    void SizeCounterButton(QSkinButton* button);

    // Painting and the painted areas (FeedDetailViewPaint.cpp)
    void PaintContent(QPaintEvent* event);
    void PaintHeader(QPainter* painter, const QRect& r);
    void DrawImages(QPainter* painter);
    void PaintTitle(QWidget* widget, QEvent* event);
    void PaintFrameLines(QWidget* widget, bool sides);
    void PaintLikers();
    bool FilterBaseMouse(QEvent* event);
    bool FilterLikeUserWidget(QEvent* event);
    void ClearBodyHover();
    void LoadVisible(const QRect& view);
    void LoadThumbnail(ImgRect& img);
    static void _get_thumb_file_finished_callback(void* context, get_thumb_file_Ret* ret);

    bool replyRequestRunning = false;
    bool replyReloadPending = false;
    QTextCursor findCursor;
    QTextCharFormat findSavedFormat;
    int replyFindRow = -1;
    bool loadedOnce = false;
    Feed feed;

    // The form
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* titleWidget_ = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QSkinButton* backButton_ = nullptr;
    QWidget* findWidget_ = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLineEdit* findEdit_ = nullptr;
    FeedDetailScrollArea* scrollArea = nullptr;
    QWidget* baseWidget_ = nullptr;
    FeedContentsBrowser* contentsBrowser_ = nullptr;
    QWidget* likeButtonWidget_ = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QSkinButton* likeButton_ = nullptr;
    QSkinButton* replyButton_ = nullptr;
    QSkinButton* numberButton_ = nullptr;
    QWidget* likeUserWidget_ = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QSkinButton* likeDetailButton_ = nullptr;
    DetailReplyList* replyList_ = nullptr;
    FeedFileList* fileList_ = nullptr;
    QSkinButton* watchButton_ = nullptr;
    QSkinButton* modificationButton_ = nullptr;
    QSkinButton* deleteButton_ = nullptr;
    QSkinButton* pushButton_ = nullptr;
    QWidget* replyPanel_ = nullptr;
    QHBoxLayout* replyPanelLayout_ = nullptr;
    ContentsEdit* replyInputEdit_ = nullptr;
    QWidget* emojiWidget_ = nullptr;
    QSkinButton* emojiButton_ = nullptr;
    QWidget* buttonWidget_ = nullptr;
    QSkinButton* replySendButton_ = nullptr;

    FeedLikeDetailView* likeDetailView = nullptr;
    FeedImageViewer* imageViewer = nullptr;
    QVector<QRect> likerRects;
    QPoint likePressPos;
    int viewMode = 0;
    QPixmap profilePixmap;
    QPixmap likePixmap;
    QPixmap likedPixmap;
    QPixmap alarmPixmap;
    QMap<QString, QPixmap> thumbnails;
    QVector<ImgRect> imageRects;
    AddNewFeedDlg* modifyDialog = nullptr;
    ReplyModificationDlg* replyEditDialog = nullptr;
    QPixmap watchOffPixmap;
    QPixmap watchOnPixmap;
    Norvaneapi api;
    quint64 summaryFeedIndex = 0;
    QString summaryText;
    bool showLoading = false;
    bool loaded = false;
    WaitCursor saveWaitCursor{true};
    QPixmap loadingPixmap;
    QPixmap brokenThumbPixmap;
    QPixmap noImagePixmap;
    QPixmap arrowPixmap;
    QPixmap teamLabelPixmap;
    bool summaryRequestRunning = false;
    EmojiPeekWidget* emojiPicker = nullptr;
    bool relayoutPending = false;
    QRect avatarRect{0, 0, -1, -1};
    QRect groupNameRect{0, 0, -1, -1};
    QRect authorNameRect{0, 0, -1, -1};
    QSplitter* splitter = nullptr;
    QStringList thumbRequests;
    QList<reply_info> walkReplies_; // the pages of the reply walk in flight
    int droppedAnswers_ = 0;
    WindowBoxes boxes_{this};
    int failedLoads_ = 0;
    quint64 shownPost_ = 0;      // the post last shown whole
    bool refreshing_ = false;    // the load on its way is a refresh of shownPost_
    quint64 replyEditIndex_ = 0; // the reply open in replyEditDialog

    // The find edit's clear button and the pending input-method text it is painted around.
    QRect findClearRect_;
    QString findPreedit_;
    QPixmap findIconPixmap_;
    QPixmap findClearPixmap_;
    bool findPressedOnClear_ = false;

    // Armed by a press, fired by a release on the same target.
    bool authorArmed_ = false;
    bool groupArmed_ = false;
    bool imageArmed_ = false;

    // Requests may run nested event loops: a nested call only queues its rectangle.
    QVector<QRect> visibleQueue_;
    bool loadingVisible_ = false;

    // Handlers that may open a box or a window with its own event loop.
    bool updatingContents_ = false;
    bool watchBusy_ = false;
    bool thumbClickBusy_ = false;
    bool sendReplyBusy_ = false;
};
