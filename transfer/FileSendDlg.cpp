/*
 * Fits the shared transfer window to the sending side. The chosen paths and their holds go
 * straight to the FileSendTransfer created here. Its sig_TreeBuilt turns the status line from
 * preparing to waiting, and its completion signal leads to the result posted into the chat room.
 * The base window owns the transfer, runs the buttons and progress, and fills the %0 of the texts
 * returned at the end.
 */
#include "FileSendDlg.h"

#include "FileSendTransfer.h"
#include "P2P_SessionRequest.h"
#include "P2P_SessionWidget.h"

#include "common/foundation/Log.h"
#include "common/session/ShellServices.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"

#include <QLabel>
#include <QProgressBar>

FileSendDlg::FileSendDlg(QWidget* parent)
    : FileTransDlg(new FileSendTransfer, parent)
{
    // The base constructor has already built every button, so the ones for accepting and opening
    // are hidden here and Cancel stays.
    openButton_->hide();
    acceptButton_->hide();
    autoAcceptCheck_->hide();
    setWindowTitle(tr("FileSendDlgCaption"));
    FileSendTransfer* transfer = SendTransfer();
    connect(transfer, &FileSendTransfer::sig_TreeBuilt, this, &FileSendDlg::OnTreeThreadFinish);
    connect(transfer, &FileTransfer::sig_Completed, this, &FileSendDlg::OnTransferComplete);
}

// The cast holds because the constructor passes in a FileSendTransfer; once the transfer is
// deleted, Transfer() gives null and so does this.
FileSendTransfer* FileSendDlg::SendTransfer() const
{
    return static_cast<FileSendTransfer*>(Transfer());
}

void FileSendDlg::ThreadTreeConstruct(const QStringList& paths, std::vector<FileHold> holds)
{
    infoLabel_->setText(tr("prepare to send."));
    WriteLog(2, QStringLiteral("FileSendDlg::ThreadTreeConstruct"), "file node construct start [file list size:%d]",
             int(paths.size()));
    if (SendTransfer())
        SendTransfer()->ThreadTreeConstruct(paths, std::move(holds));
}

// Runs just before the transfer sends cmd_file_request, so the line already says waiting when the
// request goes out.
void FileSendDlg::OnTreeThreadFinish()
{
    infoLabel_->setText(tr("Waiting for %0's response.").replace(QStringLiteral("%0"), peerName_));
}

void FileSendDlg::OnTransferComplete()
{
    FileTransfer* transfer = Transfer();
    P2P_SessionWidget* manager = transfer ? transfer->Manager() : nullptr;
    // The request supplies the room to report into; without a transfer, a manager or a matching
    // request there is nowhere to post.
    P2P_SessionRequest* request = manager ? manager->FindRequest(transfer->Session()) : nullptr;
    // Only a transfer whose file bytes all arrived is reported into the room.
    if (!request || transfer->BytesDone() < transfer->BytesTotal()) {
        WriteLog(1, QStringLiteral("FileSendDlg::OnTransferComplete"),
                 "[ERROR] not reported [request:%d, done:%lld, total:%lld]", int(request != nullptr),
                 transfer ? transfer->BytesDone() : 0, transfer ? transfer->BytesTotal() : 0);
        return;
    }
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->PostFileSendResult(1, request->roomId, peerName_, transfer->Nodes().MakeListing());
}

QString FileSendDlg::Caption() const
{
    return tr("FileSendDlgCaption");
}

QString FileSendDlg::ConnectedText() const
{
    return tr("Connected to %0.");
}

QString FileSendDlg::ClosedText() const
{
    return tr("Closed the connection with %0.");
}

QString FileSendDlg::PeerCancelText() const
{
    return tr("cancel by receiver.");
}
