#pragma once

#include "feed/Feed.h"

#include "api/Norvaneapi.h"
#include "common/foundation/FileHold.h"
#include "common/widgets/WindowBoxes.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QTextCharFormat>
#include <QUrl>
#include <QVector>

#include <vector>

class ColorPeekWidget;
class ContentsEdit;
class EmojiPeekWidget;
class ImageAttachList;
class ImageAttachListItem;
class MyCloudDlg;
class QSkinButton;
class QSkinColorButton;
class QSkinComboBox;
class QSkinToggleButton;
class ScreenCaptureWidget;
class TabCountButton;
class TeamComboBox;

// The composer of a post: a new one into a chosen feed group, or a change of one of the member's
// posts. Writing runs in a fixed order: the form is checked, the storage state asked for, the
// local attachments uploaded one at a time, then the post sent with the collected file ids. A post
// or upload that fails keeps the dialog open with everything the member wrote and attached.
class AddNewFeedDlg : public QDialog
{
    Q_OBJECT
public:
    enum FeedMode
    {
        NewFeedMode = 0,
        ModifyFeedMode = 1
    };
    // The team's limits when the service tells none.
    static constexpr quint64 DefaultStorageCapacity = 30ull * 1024 * 1024 * 1024;
    static constexpr quint64 DefaultFileSizeLimit = 2ull * 1024 * 1024 * 1024;
    static constexpr int AttachAreaMaxHeight = 210;

    explicit AddNewFeedDlg(QWidget* parent);

    void InitFeedMode(int mode);
    int GetFeedMode() const { return feedMode_; }
    // The groups offered; feedGroup (0 for none) is preselected.
    void SetFeedGroupList(const QVector<feedgroups_info>& groups, qulonglong feedGroup);
    // Modify mode: the post being changed.
    void SetModifyFeed(const Feed& feed);
    void SetStorageLimits(quint64 capacity, quint64 fileSizeLimit);
    // Dropped files in natural order: digit runs compare as numbers, letters without case (a2 before a10).
    static void SortDroppedUrls(QList<QUrl>& urls);

    ContentsEdit* GetEditor() const { return inputEdit_; }
    ImageAttachList* GetAttachList() const { return imageList_; }
    QSkinButton* GetWriteButton() const { return writetButton_; }
    TeamComboBox* GetGroupCombo() const { return teamCombo_; }
    bool IsUploading() const { return uploading_; }
    bool IsPosting() const { return posting_; }
    const QVector<QString>& GetFileIds() const { return fileIds_; }
    // Where the forcing-push label is painted, in the button bar's coordinates.
    QRect GetForcingPushLabelRect() const;

public slots:
    // Closes the dialog without asking, once no message box of it is open.
    void Close();
    void AdjustControl();
    void OnEditDropFile(QList<QUrl>& urls);
    void OnEditEscape();
    void OnAttachImage(QPixmap& pix);
    void OnWriteFeedButtonClicked();
    void OnStartWrite();
    void OnDestroyedColorPeekWidget(QObject* object);
    void OnApplyColor(QColor colour);
    void OnToolSize(const QString& size);
    void OnToolColor();
    void OnToolBold();
    void OnToolUnderline();
    void OnToolStrikeOut();
    void OnToolShortcutBold();
    void OnToolShortcutUnderline();
    void OnToolShortcutStrikeOut();
    void CurrentCharFormatChanged(const QTextCharFormat& format);
    void OnEmojiPeek();
    void OnEmojiDlgDestroyed(QObject* object);
    void OnShowListWidget();
    void OnImageWidgetToggled();
    void OnImageButtonClicked();
    void OnCloudButtonClicked();
    void OnCloudAttach(QVector<file_info>& files);
    void OnCaptureButtonClicked();
    void OnForcingPushButtonClicked();
    void OnGroupComboChanged(int index);
    void OnCaptureImage(QPixmap image);

signals:
    // A new post was accepted in that feed group.
    void sig_PostFeed(qlonglong feedGroupIndex);
    // A change of that post was accepted.
    void sig_PutFeed(qulonglong feedIndex);
    void sig_DropFile(QList<QUrl>& urls);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void BuildToolBar();
    void BuildButtonBar();
    void ConnectForm();
    feedgroups_info CurrentRecord() const;
    void UpdatePlaceholder();
    void SyncToolButtons(const QFont& font);
    void ApplyCharFormat(const QTextCharFormat& format);
    void LoadModifyFeed();
    void OnFirstShow();
    bool IsWriting() const;
    void SendFeed();
    void Notice(const QString& title, const QString& text);
    void NoticeWithIcon(const QString& title, const QString& text, const QPixmap& icon = QPixmap());
    void SetUploading(bool on);
    // The post itself is on its way: nothing can be changed or cancelled until it answers.
    void SetPosting(bool on);
    void LockForm(bool locked);
    // Cancel while uploading: the running upload is aborted and the state left.
    void CancelUpload(bool tell);
    void UploadNextFile();
    bool HasLocalFiles() const;
    bool CheckStorage(const get_storage_Ret& ret);
    void AskCapacity(quint64 team);
    void SaveAndAttachImage(const QPixmap& pixmap);
    void PaintFramedChild(QWidget* widget, bool fill, bool bottomOnly, bool allSides);
    static QString ForcingPushText();
    void PaintForcingPushLabel(QPainter& painter);
    static void _get_storage_finished_callback(void* context, get_storage_Ret* ret);
    static void _post_files_finished_callback(void* context, post_files_premium_Ret* ret);
    static void _post_feed_finished_callback(void* context, post_feed_Ret* ret);
    static void _put_feed_finished_callback(void* context, put_feed_Ret* ret);
    void FinishPost(int code, bool modify);

    TeamComboBox* teamCombo_ = nullptr;
    QWidget* inputWidget_ = nullptr;
    QWidget* toolWidget_ = nullptr;
    QSkinComboBox* cbSize_ = nullptr;
    QSkinColorButton* btnColor_ = nullptr;
    QSkinToggleButton* btnBold_ = nullptr;
    QSkinToggleButton* btnUnderLine_ = nullptr;
    QSkinToggleButton* btnStrikeOut_ = nullptr;
    QSkinButton* emojiButton_ = nullptr;
    QSkinButton* clearButton_ = nullptr;
    ContentsEdit* inputEdit_ = nullptr;
    QSkinToggleButton* imageWidgetToggleBtn_ = nullptr;
    QWidget* imageWidget_ = nullptr;
    ImageAttachList* imageList_ = nullptr;
    // Pasted and captured pictures in the clip folder, kept from "clear cache" while the post may
    // still send them.
    std::vector<FileHold> clipHolds_;
    QWidget* buttonWidget_ = nullptr;
    TabCountButton* imageButton_ = nullptr;
    TabCountButton* cloudButton_ = nullptr;
    QSkinButton* captureButton_ = nullptr;
    QSkinToggleButton* forcingPushButton_ = nullptr;
    QSkinButton* writetButton_ = nullptr;

    ColorPeekWidget* colorPeek_ = nullptr;
    QPixmap dividerPixmaps_[2];
    int feedMode_ = NewFeedMode;
    bool uploading_ = false;
    bool posting_ = false;
    QVector<ImageAttachListItem*> pendingItems_;
    ImageAttachListItem* uploadingItem_ = nullptr; // the local file on its way
    QVector<QString> fileIds_;
    QPointer<ScreenCaptureWidget> captureWidget_;
    Norvaneapi api_;
    Norvaneapi uploadApi_;
    bool firstShowPending_ = true;
    bool forceClose_ = false;
    // Every box of the composer runs through it, so that a close meanwhile waits for the box.
    WindowBoxes boxes_{this};
    Feed modifyFeed_;
    EmojiPeekWidget* emojiPeek_ = nullptr;
    int lastGroupIndex_ = 0;
    // A child window, deleted at the composer's own end, when no slot of the composer may run any
    // more: the pointer clears itself.
    QPointer<MyCloudDlg> cloudDlg_;
    quint64 storageCapacity_ = DefaultStorageCapacity;
    quint64 fileSizeLimit_ = DefaultFileSizeLimit;
};
