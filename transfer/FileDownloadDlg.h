#pragma once

#include "api/Norvaneapi.h"
#include "common/session/FileDownloadOrder.h"
#include "common/widgets/WindowBoxes.h"

#include <QDialog>
#include <QVector>

class QProgressBar;
class QSkinButton;
struct get_file_Ret;

// Downloads stored files (attachments of messages and posts, shared files) into a folder one after
// the other with a progress bar, then offers to open the file or its folder; in open mode it opens
// the one file as soon as it is complete. The download starts at the first show.
class FileDownloadDlg : public QDialog
{
    Q_OBJECT
public:
    // The pause before a finished dialog opens its file or closes itself.
    static int FinishDelayMs;

    explicit FileDownloadDlg(QWidget* parent = nullptr);
    ~FileDownloadDlg() override;

    // Received names become plain file names: the characters \ / : * ? " < > | turn into "_" and
    // whatever else could make a name a path or a device is taken out.
    void SetFiles(const FileDownloadOrder& order);
    // False (nothing stored) without files or when the folder does not exist.
    bool SetSavePath(const QString& folder);

    // What the dialog shows, for its owner and tests.
    int GetFileCount() const { return fileCount_; }
    int GetQueueLength() const { return queue_.size(); }
    QString GetCurrentLocalName() const { return localName_; }
    QString GetSavePath() const { return savePath_; }
    bool IsDone() const { return done_; }
    bool IsCancelRequested() const { return cancelRequested_; }
    bool IsDownloading() const { return running_; }
    int GetProgress() const;
    // "(n/m)" under the name while several files are downloaded; empty for one file.
    QString CounterText() const;

    static void _get_file_progress_callback(void* context, QString localPath, qint64 received, qint64 expected,
                                            bool* cancel);
    static void _get_file_finished_callback(void* context, get_file_Ret* ret);

public slots:
    void OnCancelButtonClicked();

protected slots:
    void OnFolderOpenButtonClicked();
    void OnFileOpenButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void DownloadNext();
    void FinishAll();
    // The box of a failed file; the queue goes on with the next one, or the dialog closes.
    void FailFile(int code, const QString& name);
    // A box of this dialog; false when the dialog is closing: it was asked to while the box was open.
    bool ShowInfo(const QString& text);
    // The dialog finishes now, or once its open boxes have returned.
    void Finish();
    void Completed(int code, const QString& name);
    // Takes a free name in the destination so that no other download picks it meanwhile.
    QString ReserveLocalPath(const QString& name);
    void ReleaseReservation();
    // Stops the transfer without waiting for its completion.
    void DropTransfer();
    QString CurrentFilePath() const;
    // Whether the member wants to open a program that came from someone else.
    bool ConfirmOpen(const QString& path);
    void PaintLabel();
    void PaintProgressBar();

    QWidget* labelWidget_;
    QProgressBar* progressBar_;
    QWidget* buttonWidget_;
    QSkinButton* openDirButton_;
    QSkinButton* openFileButton_;
    QSkinButton* cancelButton_;

    qint64 received_ = 0;
    qint64 expected_ = 0;
    int fileCount_ = 0;
    QString savePath_;
    QString localName_;
    quint64 team_ = 0;
    bool open_ = false;
    QVector<file_info> queue_;
    file_info current_;    // the file being downloaded, or the last one
    QString reservedPath_; // the empty file holding the current file's name until it arrives
    bool done_ = false;
    bool cancelRequested_ = false;
    bool firstShow_ = true;
    bool running_ = false;  // a get_file of this dialog is in flight
    bool starting_ = false; // inside the get_file call itself
    int startCode_ = 0;     // a code reported from inside that call
    // The dialog belongs to the session it was opened in: at that session's end it closes at once,
    // without asking or telling.
    quint64 session_;
    Norvaneapi api_;
    WindowBoxes boxes_{this};
};
