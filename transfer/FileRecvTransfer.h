#pragma once

#include "FileTransfer.h"

#include <QStringList>

// The receiving side of a transfer: collects the sender's file list, waits for the member to
// accept into a folder, then asks for the files one by one and writes each under a temporary name
// that becomes its own only when every listed byte arrived.
class FileRecvTransfer : public FileTransfer
{
    Q_OBJECT
public:
    // The extension of a file still being received.
    static constexpr const char* TemporaryExtension = "norvane";

    explicit FileRecvTransfer(QObject* parent = nullptr);

    // The list is complete and the member may accept.
    bool IsAwaitingAcceptance() const { return listEnded_ && !accepted_ && !IsCancelled(); }
    bool IsAccepted() const { return accepted_; }
    const QString& SaveFolder() const { return saveFolder_; }

    // Starts receiving into folder (an existing, writable folder with room for the listed files).
    // False with the reason in error, and nothing sent, when it cannot.
    bool Accept(const QString& folder, QString& error);

signals:
    // The sender's list is complete; the rows are in the model.
    void sig_ListReceived();

protected:
    void HandleFrameHead(int command, int bodySize) override;
    void HandleFrame(int command, const QByteArray& body) override;
    QString MissingText() const override;

private:
    void OnFileList(const QByteArray& body);
    // A block is acknowledged as soon as its size is known, so that the sender reads and encrypts
    // the next one while this one is decrypted and written; true when it is to be written.
    bool AcknowledgeBlock(int size);
    void OnFileData(const QByteArray& body);
    void OnFileEnd();
    void NextFile();
    bool CreateItemFolder();
    bool OpenReceiveFile();
    // The final place of the current item below the save folder; empty when it would leave it.
    QString ItemPath() const;
    // "Docs/a.txt: 65536 of 131073 bytes arrived; kept as a_123.norvane" for the current item.
    QString ShortFileLine() const;

    bool requested_ = false;
    bool listEnded_ = false;
    bool accepted_ = false;
    // The block being decoded was acknowledged and is to be written.
    bool blockToWrite_ = false;
    QString temporaryPath_;
    // The files whose end came before their last byte.
    QStringList shortFiles_;
};
