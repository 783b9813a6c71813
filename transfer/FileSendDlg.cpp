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
    openButton_->hide();
    acceptButton_->hide();
    autoAcceptCheck_->hide();
    setWindowTitle(tr("FileSendDlgCaption"));
    FileSendTransfer* transfer = SendTransfer();
    connect(transfer, &FileSendTransfer::sig_TreeBuilt, this, &FileSendDlg::OnTreeThreadFinish);
    connect(transfer, &FileTransfer::sig_Completed, this, &FileSendDlg::OnTransferComplete);
    connect(transfer, &FileTransfer::sig_Message, this, &FileSendDlg::OnMessage);
}

FileSendTransfer* FileSendDlg::SendTransfer() const
{
    return static_cast<FileSendTransfer*>(Transfer());
}

void FileSendDlg::SetPeerName(const QString& name)
{
    peerName_ = name;
    if (Transfer())
        Transfer()->SetPeerName(name);
    SetTitle(tr("FileSendDlgCaption"), tr("Connected to %0.").replace(QStringLiteral("%0"), name));
}

void FileSendDlg::ThreadTreeConstruct(const QStringList& paths)
{
    infoLabel_->setText(tr("prepare to send."));
    WriteLog(2, QStringLiteral("FileSendDlg::ThreadTreeConstruct"), "file node construct start [file list size:%d]",
             int(paths.size()));
    if (SendTransfer())
        SendTransfer()->ThreadTreeConstruct(paths);
}

void FileSendDlg::OnTreeThreadFinish()
{
    infoLabel_->setText(tr("Waiting for %0's response.").replace(QStringLiteral("%0"), peerName_));
}

void FileSendDlg::OnTransferComplete()
{
    FileTransfer* transfer = Transfer();
    P2P_SessionWidget* manager = transfer ? transfer->Manager() : nullptr;
    P2P_SessionRequest* request = manager ? manager->FindRequest(transfer->Session()) : nullptr;
    // Only a transfer whose file bytes all arrived is reported into the room.
    if (!request || transfer->BytesDone() < transfer->BytesTotal())
        return;
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->PostFileSendResult(1, request->roomId, peerName_, transfer->Nodes().MakeListing());
}

void FileSendDlg::OnMessage(const QString& text)
{
    ShowInfo(tr("FileSendDlgCaption"), text);
}

void FileSendDlg::OnPeerCancelled()
{
    SetCloseButton();
    if (isVisible() && !ShowInfo(tr("FileSendDlgCaption"), tr("cancel by receiver.")))
        return;
    CloseDialogTimer("FileSendDlg cmd_file_request_cancel");
}

void FileSendDlg::OnConnectionLost()
{
    SetCloseButton();
    SetTitle(tr("FileSendDlgCaption"), tr("Closed the connection with %0.").replace(QStringLiteral("%0"), peerName_));
}
