#include "FileTreeThread.h"

#include "FileNodeTree.h"

FileTreeThread::FileTreeThread(QObject* parent)
    : QThread(parent)
{}

FileTreeThread::~FileTreeThread()
{
    Stop();
}

void FileTreeThread::SetPaths(FileNodeTree* tree, const QStringList& paths)
{
    tree_ = tree;
    paths_ = paths;
}

void FileTreeThread::Stop()
{
    requestInterruption();
    wait();
}

void FileTreeThread::run()
{
    if (!tree_)
        return;
    for (const QString& path : qAsConst(paths_)) {
        if (isInterruptionRequested())
            return;
        tree_->AddPath(path, 0, 0);
    }
    if (!isInterruptionRequested())
        emit sig_FileTreeThreadFinish(0);
}
