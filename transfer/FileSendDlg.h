#pragma once

#include "FileTransDlg.h"

#include "common/foundation/FileHold.h"

#include <QStringList>

class FileSendTransfer;

// The sending member's transfer window: walks the chosen paths, announces them and sends each file
// the receiver asks for; when the receiver reports completion it writes the result into the chat
// room the transfer was started from.
class FileSendDlg : public FileTransDlg
{
    Q_OBJECT
public:
    explicit FileSendDlg(QWidget* parent = nullptr);

    void ThreadTreeConstruct(const QStringList& paths, std::vector<FileHold> holds = {});
    FileSendTransfer* SendTransfer() const;

protected:
    QString Caption() const override;
    QString ConnectedText() const override;
    QString ClosedText() const override;
    QString PeerCancelText() const override;

private slots:
    void OnTreeThreadFinish();
    void OnTransferComplete();
};
