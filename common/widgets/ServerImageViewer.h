#pragma once

#include "ImageViewer.h"
#include "WaitCursor.h"

#include "api/Norvaneapi.h"

struct get_file_Ret;
struct get_thumb_file_Ret;
struct post_storage_files_Ret;

// The picture window over files stored on the service: the picture of a file from the disk cache,
// the pool's preview or the file server, videos and ordinary files as cards, and paging through the
// subclass's list with previous and next. Each viewer owns its API object, so closing it cancels
// its own requests only.
class ServerImageViewer : public ImageViewer
{
    Q_OBJECT
public:
    // How long a close waits before it is tried again while a download runs.
    static int CloseRetryMs;
    // The size asked of the pool for picture previews and video stills.
    static constexpr int PicturePreviewSize = 1024;
    static constexpr int VideoStillSize = 300;

    explicit ServerImageViewer(QWidget* parent = nullptr);
    ~ServerImageViewer() override;

    void SetIndexes(quint64 team, quint64 room, quint64 group);
    // Shows a file; nothing when it is the one shown (same id, message and post).
    void ShowFile(file_info info);
    bool IsRequestPending() const { return requestPending_; }
    Norvaneapi* GetApi() { return &api_; }

    // The disk cache file of a picture: the SHA-256 of team, file id and size in the image cache folder.
    static QString PictureCachePath(quint64 team, const file_info& info);

    static void OnGetFileFinished(void* context, get_file_Ret* ret);
    static void OnGetThumbFileFinished(void* context, get_thumb_file_Ret* ret);
    static void OnPostStorageFilesFinished(void* context, post_storage_files_Ret* ret);
    // The copy into the member's cloud that saving the file there sends: by room and message for a
    // message's file, by feed group and post otherwise.
    static post_storage_files_Arg CloudSaveArg(quint64 team, quint64 room, quint64 group, const file_info& file);

protected:
    virtual void ShowPrev() = 0;
    virtual void ShowNext() = 0;
    virtual void UpdateNavButtons() = 0;

    void AddContextActions() override;
    void ShowToolBox(bool show) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    void EnableFileActions();
    void RequestFile(const file_info& info, const QString& cachePath);
    void RequestThumbnail(const file_info& info, const QString& url);
    // Opens (open) or keeps the file shown through a download dialog.
    void DownloadToPc(bool open);
    // The file's picture cannot be had: a card that says so takes the loading state's place.
    void ShowUnavailable(const file_info& info);
    // Paging is refused while anything of this viewer is in flight.
    bool IsBusy() const;

protected slots:
    void OnButtonPrev();
    void OnButtonNext();
    void OnButtonOpen();
    void OnButtonSaveToPc();
    void OnButtonSaveToCloud();
    // The shared-files window on the shown file's place; the viewer gives way to it.
    void OnButtonFileView();

protected:
    quint64 teamIndex_ = 0;
    quint64 roomIndex_ = 0;
    quint64 groupIndex_ = 0;
    bool requestPending_ = false;
    WaitCursor waitCursor_{true};
    QAction* openAction_;
    QAction* saveToPcAction_;
    QAction* saveToCloudAction_;
    QPixmap fileNonePixmap_;
    QPixmap imageNonePixmap_;
    Norvaneapi api_;

private:
    // True (and the close retried later) while a download of this viewer runs.
    bool DeferClose();
    void ShowPreviewOrRequest(const file_info& info);

    bool downloadBusy_ = false;
    bool fileViewBusy_ = false;
};
