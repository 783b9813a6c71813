#pragma once

#include "FileTransDlg.h"

#include <QPointer>

class FileRecvTransfer;
class QFileDialog;

// The receiving member's transfer window: shows the sender's list, asks the member (or accepts on
// its own when Auto Accept is on and the program is not locked) for the folder, then receives the
// files into it.
class FileRecvDlg : public FileTransDlg
{
    Q_OBJECT
public:
    explicit FileRecvDlg(QWidget* parent = nullptr);

    FileRecvTransfer* RecvTransfer() const;

public slots:
    void OnButtonAccept();
    void OnButtonOpen();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    QString Caption() const override;
    QString ConnectedText() const override;
    QString ClosedText() const override;
    QString PeerCancelText() const override;

private slots:
    void OnListReceived();

private:
    // The folder the member picks, or the stored one; empty when none was chosen.
    QString ChooseFolder();
    void CloseFolderChooser(const char* reason);
    void StoreAutoAccept();

    QPointer<QFileDialog> folderChooser_;
};
