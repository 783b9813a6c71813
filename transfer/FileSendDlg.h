#pragma once

#include "FileTransDlg.h"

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

    void SetPeerName(const QString& name);
    void ThreadTreeConstruct(const QStringList& paths);
    FileSendTransfer* SendTransfer() const;

protected:
    void OnPeerCancelled() override;
    void OnConnectionLost() override;

private slots:
    void OnTreeThreadFinish();
    void OnTransferComplete();
    void OnMessage(const QString& text);
};
