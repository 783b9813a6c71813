#pragma once

#include "common/session/RoomInfo.h"

#include "ChatUploadState.h"

#include "api/Norvaneapi.h"
#include "common/foundation/FileHold.h"
#include "common/widgets/CloudAttachDlg.h"
#include "common/widgets/WaitCursor.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <vector>

class ContentsEdit;
class EmojiPeekWidget;
class MemberPickerDlg;
class MsgListView;
class PreViewDlg;
class QFileInfo;
class QMenu;
class QSkinButton;
class QSplitter;
class QTimer;
class RoomMenuWidget;
class TranslucentMsgNoticeDlg;

// The chat window of one room: the title bar, the messages and the input area. The room list
// owns it; it has no parent and deletes itself when closed. The room list writes its room record
// before the first show and keeps it current. Every completion returns at once once the window
// has begun to close.
class ChattingDlg : public QDialog
{
    Q_OBJECT
public:
    // Messages of one page.
    static constexpr int PageSize = 20;
    // How long a closing window waits for each send still in flight; tests shorten it.
    static int CloseWaitPerPostMs;
    // The most files of one upload run and the largest file uploaded; more, larger files or a
    // folder go to the members by direct transfer instead.
    static constexpr int MaxUploadFiles = 10;
    static constexpr qint64 MaxUploadFileSize = 104857600;

    explicit ChattingDlg(qulonglong team, QWidget* parent = nullptr);
    ~ChattingDlg() override;

    quint64 GetRoomIndex() const { return roomInfo_.room; }
    quint64 GetTeamIndex() const { return team_; }
    const RoomInfo& GetRoomInfo() const { return roomInfo_; }
    void SetRoomInfo(const RoomInfo& room) { roomInfo_ = room; }
    MsgListView* GetMsgListView() const { return msgListView_; }
    ContentsEdit* GetEditor() const { return inputText_; }
    int GetPendingPosts() const { return pendingPosts_; }
    // Own messages that came before their post's answer.
    int GetArrivedBeforeAnswerCount() const { return arrivedMsgs_.size(); }
    QWidget* GetRoomSearchWidget() const { return roomSearch_; }
    // An upload runs while a run is going and its file was not cancelled.
    bool IsUploading() const { return uploading_ && !uploadState_.cancel; }
    const ChatUploadState& GetUploadState() const { return uploadState_; }
    QStringList GetUploadQueue() const { return uploadQueue_; }

    // Merges the fields of the record's mask into the window's own copy; the mask is cleared.
    void UpdateRoomInfo(RoomInfo& room);
    // Titles and repaints the window after its room or a member changed.
    void Refresh();
    // Fetches the messages newer than the newest one shown, page after page until one is short.
    void RequestNewerMessages();
    void RequestReadCounts();
    void RequestReadCountsUpdate(bool read);
    bool IsEmojiPickerVisible() const;
    void RepaintRoomMenu();
    // Kept until the first page of messages has loaded, then sent.
    void SetPendingFiles(const QList<QUrl>& files);
    void SetPendingText(const QString& text);
    // Puts the text into the editor and sends it.
    void SendText(const QString& text);
    // Sends a prepared message; also the road of a resend.
    void PostTextMessage(post_message_Arg& arg);
    // The session ends: the window closes without a question and without waiting for sends, its
    // own dialogs first; a window hidden while it waited goes too.
    void CloseForSessionEnd();

    // Invites the members through the context (the picker or this window, parent of the boxes).
    void InviteUsers(QVector<quint64> selected, QObject* context);
    // Starts an upload run of the files; false when it did not start (also when they went to
    // direct transfer).
    bool UploadFiles(const QStringList& files);
    // Offers the files to every member of the room by direct transfer, with a notice row first.
    void StartDirectTransfer(const QStringList& files, const QString& message);
    void StartRelayedTransfer(const post_relay_Ret& relay);
    // Rows dragged from the open cloud picker, or members from the directory's tree of this room's
    // team; the drop sends the files or invites the members (ChattingDlgAttach.cpp).
    bool AcceptsDraggedRows(const QObject* source) const;
    bool DropDraggedRows(const QObject* source);
    CloudAttachDlg* GetCloudDlg() const { return cloudDlg_; }

    static void _get_messages_finished_callback_init(void* context, get_messages_Ret* ret);
    static void _get_messages_finished_callback(void* context, get_messages_Ret* ret);
    static void _get_messages_status_finished_callback(void* context, get_messages_status_Ret* ret);
    static void _get_messages_status_finished_callback_update(void* context, get_messages_status_Ret* ret);
    static void _post_message_finished_callback(void* context, post_message_Ret* ret);
    static void _get_user_team_finished_callback_init(void* context, get_user_team_Ret* ret);
    static void _get_user_pcstatus_team_finished_callback_init(void* context, get_user_pcstatus_team_Ret* ret);
    static void _post_room_join_finished_callback(void* context, post_room_join_Ret* ret);
    static void _get_room_finished_callback_join(void* context, get_room_Ret* ret);
    static void _put_room_finished_callback(void* context, put_room_Ret* ret);
    static void _delete_room_finished_callback(void* context, delete_room_Ret* ret);
    static void _get_room_finished_callback(void* context, get_room_Ret* ret);
    static void _get_storage_finished_callback(void* context, get_storage_Ret* ret);
    static void _post_files_finished_callback(void* context, post_files_premium_Ret* ret);
    static void _post_message_files_finished_callback(void* context, post_message_Ret* ret);
    static void _post_relay_finished_callback(void* context, post_relay_Ret* ret);

signals:
    void sig_ReturnKeyPressed();
    void sig_ApplyEnable(bool val);

public slots:
    // Server events about the room, delivered by the event thread while it waits.
    void OnEventUpdateAfterMsgs();
    void OnEventUpdateReadCount();
    // Files dropped or handed over: the local ones, links left out, are uploaded.
    void OnDropFile(const QList<QUrl>& files);
    void OnFileButtonClicked();
    void OnCaptureButtonClicked();
    void OnCaptureImage(QPixmap captureImage);
    void OnAttachImage(QPixmap& pix);
    void OnSendImageFile(QPixmap& pixmap);
    void OnCloudButtonClicked();
    void OnCloudAttach(QVector<file_info>& files);
    void OnFileUploadCancel(QModelIndex index);
    // The room as a whole: members, alert, leaving, side menu, rename, search, profiles.
    void OnJoinRoomAction();
    void OnJoinUsers(QVector<quint64>& joinList, QWidget* widget);
    void OnDropUser(QVector<quint64>& users);
    void OnAlertOnOffButtonClicked();
    void OnExitRoomAction();
    void OnMenuButtonClicked();
    void OnChangeNameButtonClicked();
    void OnFileViewAction(QString fileId);
    void OnRoomSearchAction();
    void OnShowProfile(qulonglong user);
    void OnPrevMsgListClicked();
    void OnMsgListViewScrollEnd();
    void ScrolltoLast();
    void RedrawListView();
    void SetEnable(bool val);
    void OnSendButtonClicked();
    void OnSendFailMsgClicked(QModelIndex index);
    void OnFailMsgResendAction();
    void OnRemoveFailMsgAction();
    void OnFileViewButtonClicked();
    void OnEmojiPeek();
    // An emoji picked: it goes into the editor, which takes the keyboard back.
    void OnEmojiPicked(uint code);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SetUpForm();
    void SetUpSplitter();
    void OnFirstShow();
    void InitWindowState();
    void UpdateTitle();
    bool HandleEditorKey(QKeyEvent* event);
    // False when the close has to wait for sends in flight.
    bool ReadyToClose();
    void CancelCloseWait();
    void PrepareClose();
    // A close asked for while one of the window's own modal dialogs runs closes that dialog first;
    // the window follows once its exec() has returned, so nothing is deleted under a running dialog.
    QWidget* OwnModalDialog() const;
    bool CloseOwnDialogFirst();
    // After one of the window's own dialogs returned: false when the caller must leave the window
    // alone (it is gone or closing); a close asked for meanwhile is carried out here.
    static bool ResumeAfterDialog(const QPointer<ChattingDlg>& window);

    // Rows (ChattingDlgMessages.cpp).
    int InsertMessageRow(const msg_info& message, int row);
    int InsertDateRow(const QString& text, int row);
    void AddNoticeRow(const QString& text);
    bool RemovePendingRow(quint64 msgIndex);
    void RemoveRow(int row);
    quint64 NewestMessageIndex() const;
    bool IsShown(quint64 msgIndex) const;
    void RequestFirstPage();
    void RequestMessages(int mode, quint64 anchor, void* callback);
    void InsertOlderMessages(const QVector<msg_info>& messages);
    void AppendNewerMessages(const QVector<msg_info>& messages);
    void AfterNewerMessages();
    void FollowNewMessages();
    void ShowLastMessageNotice(const msg_info& message);
    void PrefetchThumbnails(const QVector<msg_info>& messages);
    void MarkRoomRead();
    void HandReadCounts(const QVector<msg_count_info>& counts);

    // Sending (ChattingDlgSend.cpp).
    QModelIndex AddPendingTextRow(const QString& text, qint64 temporaryId);
    void MarkRowFailed(qint64 temporaryId);
    qint64 NextTemporaryId();

    // Room actions (ChattingDlgRoom.cpp).
    void CreateActions();
    bool OpenExistingRoom(const QVector<quint64>& users, const QVector<quint64>& invitees);
    void SendJoin(post_room_join_Arg& arg);
    void ApplyJoinedMembers(const QVector<quint64>& users);
    void EnterLeftState();
    // Uploads (ChattingDlgUpload.cpp).
    void UploadNextFile();
    void ReleaseClipHold(const QString& path);
    QModelIndex AddPendingFileRow(int kind, const QFileInfo& local, qint64 temporaryId);
    void SetAttachButtonsEnabled(bool enabled);
    // True when an upload runs; then a notice row says so.
    bool RefuseWhileUploading();
    void ShowImagePreview(const QPixmap& picture);
    // False when the member declined to cancel a running upload.
    bool ConfirmCancelUpload();
    static QString CloudFileFailedText();

    // Painting (ChattingDlgPaint.cpp).
    bool FilterTitleBar(QEvent* event);
    void PaintTitleBar();
    bool PaintInputArea(QObject* watched);
    quint64 Partner() const;

    quint64 team_;
    bool firstShow_ = true;
    RoomInfo roomInfo_;
    bool readPending_ = false;
    // The room's unread count when its first page was asked for: a read mark made meanwhile (the
    // window's activation) must not take the first unread row out of view.
    int unreadAtOpen_ = 0;
    msg_info oldestMsg_;
    bool followNew_ = false;
    bool closing_ = false;
    bool closeAsked_ = false;
    bool closeAfterDialog_ = false;
    bool sessionEnding_ = false;
    QTimer* closeWaitTimer_ = nullptr;
    QList<QUrl> pendingDropFiles_;
    QString pendingText_;
    QMap<qint64, post_message_Arg> failedSends_;
    QHash<qint64, bool> arrivedMsgs_;
    QRect partnerPictureRect_;
    int pendingPosts_ = 0;
    qint64 lastTemporaryId_ = 0;
    bool noOlderMessages_ = false;
    WaitCursor waitCursor_;
    QString windowTitleText_;
    Norvaneapi api_;
    Norvaneapi uploadApi_;
    bool uploading_ = false;
    QStringList uploadQueue_;
    // Pasted pictures in the clip folder, kept from "clear cache" until their upload has opened them.
    std::vector<FileHold> clipHolds_;
    // Pasted pictures handed to direct transfers, held while members' relay answers are awaited.
    std::vector<FileHold> relayHolds_;
    int pendingRelays_ = 0;
    ChatUploadState uploadState_;
    bool pickerOpen_ = false;
    QPointer<QWidget> joinContext_;
    QPixmap defaultPicture_;
    QPixmap groupPicture_;
    QPixmap teamLabel_;

    QWidget* titleWidget_ = nullptr;
    QSkinButton* searchButton_ = nullptr;
    QSkinButton* optionButton_ = nullptr;
    QSkinButton* fileViewButton_ = nullptr;
    MsgListView* msgListView_ = nullptr;
    QWidget* inputWidget_ = nullptr;
    QWidget* editWidget_ = nullptr;
    ContentsEdit* inputText_ = nullptr;
    QWidget* sendWidget_ = nullptr;
    QSkinButton* sendButton_ = nullptr;
    QWidget* attachButtonWidget_ = nullptr;
    QSkinButton* emojiButton_ = nullptr;
    QSkinButton* fileButton_ = nullptr;
    QSkinButton* cloudButton_ = nullptr;
    QSkinButton* captureButton_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QMenu* failMenu_ = nullptr;
    QAction* resendAction_ = nullptr;
    QAction* removeAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    // The pickers and panels the window opened; each guard clears itself when its window goes
    // (a slot on their destroyed signal would find them half destroyed).
    QPointer<EmojiPeekWidget> emojiPicker_;
    QPointer<RoomMenuWidget> roomMenu_;
    QPointer<QWidget> roomSearch_;
    QPointer<PreViewDlg> preview_;
    QPointer<CloudAttachDlg> cloudDlg_;
    TranslucentMsgNoticeDlg* lastMsgNotice_ = nullptr;
};
