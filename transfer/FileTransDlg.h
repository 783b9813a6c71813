#pragma once

#include "common/widgets/WindowBoxes.h"

#include <QAbstractSocket>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>

class FileTransfer;
class FileTreeWidget;
class P2P_SessionWidget;
class QLabel;
class QProgressBar;
class QSkinButton;
class QSkinCheckButton;
class QTimer;

// The window of one direct transfer, shared by the send and the receive window: the tree list of
// files, a status line, a progress bar and a row of buttons over the transfer it owns. It cannot be
// closed while the transfer runs; a cancel tells the peer first, and the window closes itself
// 1000 ms after a cancel.
class FileTransDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DefaultCloseDelayMs = 1000;
    static void SetCloseDelayMs(int ms);
    // How often the window looks for a stalled transfer, and after how long without data it says so.
    static constexpr int DefaultStallCheckMs = 1000;
    static constexpr int DefaultStallMs = 5000;
    static void SetStallDelays(int checkMs, int stallMs);

    ~FileTransDlg() override;

    // The socket belongs to the session request; pending holds what followed the handshake.
    void SetSocket(QAbstractSocket* socket, bool relay, const QByteArray& pending = QByteArray());
    // The peer's display name, also in the title.
    void SetPeerName(const QString& name);
    void SetSessionInfo(P2P_SessionWidget* manager, const QString& session);
    FileTransfer* Transfer() const { return transfer_; }

    void CloseDialogTimer(const char* reason);
    // The session ends under the window: it goes at once, or, while a box of its own is open, once
    // that box has been closed for it and has returned.
    void Release();
    // "1 hours 2 minutes 5 seconds", "2 minutes 0 seconds", "59 seconds".
    static QString FormatRemainTime(quint32 seconds);
    QString StatusText() const;

public slots:
    void OnButtonCancel();

protected:
    // Takes the transfer over.
    FileTransDlg(FileTransfer* transfer, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

    // Window title "<caption> (<text>)".
    void SetTitle(const QString& caption, const QString& text);
    bool IsDoneOrCancelled() const;
    bool IsCloseable();
    // The peer's side ended: the button reads Close.
    void SetCloseButton();
    // A modal box of this window; its answer (Cancel when it was closed for the window). The window
    // is never deleted while one of its boxes runs: a close asked for meanwhile closes the boxes and
    // happens once the outermost has returned.
    int ShowBox(const QString& title, const QString& text, QMessageBox::StandardButtons buttons);
    // False when the window is closing: it was asked to while the box was open.
    bool ShowInfo(const QString& title, const QString& text);
    // The side's words: its caption, "Connected to %0." and "Closed the connection with %0.", and
    // what it says when the peer cancelled.
    virtual QString Caption() const = 0;
    virtual QString ConnectedText() const = 0;
    virtual QString ClosedText() const = 0;
    virtual QString PeerCancelText() const = 0;

    FileTreeWidget* fileTreeWidget_;
    QLabel* infoLabel_;
    QProgressBar* progressBar_;
    QWidget* buttonWidget_;
    QSkinCheckButton* autoAcceptCheck_;
    QSkinButton* acceptButton_;
    QSkinButton* openButton_;
    QSkinButton* cancelButton_;
    QString peerName_;

private slots:
    void OnTimerClose();
    void OnProgress(qint64 done, qint64 total);
    void OnCompleted();
    void OnCancelled(bool byPeer);
    void OnSocketLost(QAbstractSocket::SocketError code);
    void OnMessage(const QString& text);
    void OnStallCheck();

private:
    void BuildForm();
    // The status line, cut to its one row; stalledMs names a stall when it is not 0.
    void ShowStatus(qint64 stalledMs);

    static int closeDelayMs_;
    static int stallCheckMs_;
    static int stallMs_;

    QPointer<FileTransfer> transfer_;
    QTimer* closeTimer_ = nullptr;
    QTimer* stallTimer_ = nullptr;
    bool firstShow_ = true;
    WindowBoxes boxes_{this};
    // The speed and remaining time of this transfer's last status, in bytes per millisecond and
    // seconds.
    qint64 lastSpeed_ = 0;
    quint32 lastRemain_ = 0;
};
