#pragma once

#include <QString>
#include <QThread>

// Checks the signature of a downloaded installer away from the GUI thread.
class VerifyThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;

    // Set before start, read once the result has arrived.
    void SetFilePath(const QString& path) { filePath_ = path; }
    QString GetFilePath() const { return filePath_; }

signals:
    // 0: the file passed; -1: it did not.
    void sig_VerifyThreadFinish(int value);

protected:
    void run() override;

private:
    QString filePath_;
};
