#pragma once

#include <QStringList>
#include <QThread>

class FileNodeTree;

// Walks the paths chosen for a send into the send dialog's node tree off the GUI thread. The tree
// belongs to the walk until sig_FileTreeThreadFinish has been delivered; Stop ends a walk early.
class FileTreeThread : public QThread
{
    Q_OBJECT
public:
    explicit FileTreeThread(QObject* parent = nullptr);
    ~FileTreeThread() override;

    void SetPaths(FileNodeTree* tree, const QStringList& paths);
    // Asks a running walk to stop and waits until it has; the tree then holds what was walked.
    void Stop();

signals:
    // The whole walk is done (a stopped walk does not signal).
    void sig_FileTreeThreadFinish(int value);

protected:
    void run() override;

private:
    FileNodeTree* tree_ = nullptr;
    QStringList paths_;
};
